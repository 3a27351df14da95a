// One bone of a skinned model as the tongue program receives it.
#pragma once

#include <glm/mat4x4.hpp>
#include <string>

namespace plinkastrovenor::assets {

struct BoneInfo {
  std::string name;
  // The file's offset matrix, its 16 values in the file's row order laid into
  // GLM's column-major storage unchanged: uploaded as is, the shader sees the
  // transpose of the file's matrix, which is what the tongue program expects.
  glm::mat4 offset{1.0f};
};

}  // namespace plinkastrovenor::assets
