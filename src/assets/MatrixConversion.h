// The two ways an Assimp matrix becomes a GLM matrix in skinning.
#pragma once

#include <assimp/matrix4x4.h>
// The element access of aiMatrix4x4 is defined inline there.
#include <assimp/types.h>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace plinkastrovenor::assets {

// The same mathematical matrix: row r, column c of the one is row r,
// column c of the other (Assimp keeps translation in a4, b4, c4).
inline glm::mat4 toGlm(const aiMatrix4x4& m) {
  glm::mat4 result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      result[column][row] = m[row][column];
    }
  }
  return result;
}

// The 16 values in Assimp's row order laid into GLM's column-major storage,
// i.e. the transpose of the mathematical matrix.
inline glm::mat4 rowOrderIntoGlm(const aiMatrix4x4& m) { return glm::transpose(toGlm(m)); }

}  // namespace plinkastrovenor::assets
