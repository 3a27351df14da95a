// The post-processing flags the model loader reads every file with.
#pragma once

#include <assimp/postprocess.h>

namespace plinkastrovenor::assets {

inline constexpr unsigned int kImportFlags = aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices |
                                             aiProcess_Triangulate | aiProcess_LimitBoneWeights |
                                             aiProcess_SortByPType;
static_assert(kImportFlags == 0x820B, "the import flags are part of the asset contract");

}  // namespace plinkastrovenor::assets
