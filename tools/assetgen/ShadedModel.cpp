// Reading models back through Assimp with the flags the game uses.
#include "ShadedModel.h"

#include <assimp/postprocess.h>

#include <glm/gtc/type_ptr.hpp>

#include "Output.h"

namespace assetgen {

namespace {

// Turns model files into ShadedMesh lists that can be drawn without Assimp. loadModel imports
// through importScene, then copies vertices, indices, diffuse colour and texture of each mesh,
// applying the caller's transform on the way. The result keeps nothing of the imported scene, but
// its texture pointers borrow from the Textures cache, which must outlive the meshes.
constexpr unsigned kGameImportFlags = aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices |
                                      aiProcess_Triangulate | aiProcess_LimitBoneWeights | aiProcess_SortByPType;

}  // namespace

// The cache owns each image through a unique_ptr, so returned pointers stay valid as the map
// grows. A width of 0 marks a failed load.
const Image* Textures::get(const std::string& path) {
  auto found = cache_.find(path);
  if (found != cache_.end()) return found->second.get();
  auto image = std::make_unique<Image>(loadImage(resources_ + "/" + path));
  if (image->width == 0) fail("texture " + path + " does not load");
  return (cache_[path] = std::move(image)).get();
}

// Assimp stores matrices row by row and glm column by column, hence the transpose after reading
// the sixteen floats from a1.
glm::mat4 toGlm(const aiMatrix4x4& m) { return glm::transpose(glm::make_mat4(&m.a1)); }

// The importer keeps ownership of the scene, so the pointer is valid only while that importer
// lives and reads no other file.
const aiScene* importScene(Assimp::Importer& importer, const std::string& path) {
  const aiScene* scene = importer.ReadFile(path, kGameImportFlags);
  if (scene == nullptr) fail("cannot import " + path + ": " + importer.GetErrorString());
  return scene;
}

std::vector<ShadedMesh> loadModel(const std::string& resources, const std::string& file, Textures& textures,
                                  const glm::mat4& transform) {
  Assimp::Importer importer;
  const aiScene* scene = importScene(importer, resources + "/" + file);
  std::vector<ShadedMesh> meshes;
  // The inverse transpose keeps normals perpendicular under non-uniform scaling; the transform
  // must be invertible.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  // Walks the mesh list, not the node tree, so node transforms play no part.
  for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
    const aiMesh* source = scene->mMeshes[m];
    const aiMaterial* material = scene->mMaterials[source->mMaterialIndex];
    ShadedMesh mesh;
    aiColor4D diffuse(0.0f, 0.0f, 0.0f, 0.0f);
    aiGetMaterialColor(material, AI_MATKEY_COLOR_DIFFUSE, &diffuse);
    mesh.colour = glm::vec3(diffuse.r, diffuse.g, diffuse.b);
    aiString texture;
    if (material->GetTexture(aiTextureType_DIFFUSE, 0, &texture) == AI_SUCCESS) mesh.texture = textures.get(texture.C_Str());
    for (unsigned i = 0; i < source->mNumVertices; ++i) {
      ShadedVertex v;
      v.position = glm::vec3(transform * glm::vec4(source->mVertices[i].x, source->mVertices[i].y, source->mVertices[i].z, 1.0f));
      v.normal = source->HasNormals() ? glm::normalize(normalMatrix * glm::vec3(source->mNormals[i].x, source->mNormals[i].y, source->mNormals[i].z))
                                      : glm::vec3(0.0f, 0.0f, 1.0f);
      v.uv = source->HasTextureCoords(0) ? glm::vec2(source->mTextureCoords[0][i].x, source->mTextureCoords[0][i].y) : glm::vec2(0.0f);
      mesh.vertices.push_back(v);
    }
    for (unsigned f = 0; f < source->mNumFaces; ++f)
      for (unsigned k = 0; k < source->mFaces[f].mNumIndices; ++k) mesh.indices.push_back(source->mFaces[f].mIndices[k]);
    meshes.push_back(std::move(mesh));
  }
  return meshes;
}

}  // namespace assetgen
