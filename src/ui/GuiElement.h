// One flat HUD or menu mesh placed in screen space: a position in normalised
// device coordinates, a scale, and the window size that keeps it in shape.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "assets/Mesh.h"
#include "render/ShaderProgram.h"

namespace plinkastrovenor::ui {

// Screen-space placement of a mesh: translate(x, y, -1) x scale(s * a, s, s)
// with a = height / width, so meshes keep their proportions on wide windows.
glm::mat4 screenMatrix(const glm::vec2& position, float scale, float aspect);

// How HUD and menu meshes are drawn, whatever the render mode and the
// texture settings of the scene: lit, nearest texels, no mipmaps.
inline constexpr core::RenderSettings kGuiDrawing{core::RenderMode::kLit, 0, 0};

// Window height over width, as the HUD's matrices use it.
float heightToWidth(int32_t width, int32_t height);

class GuiElement {
 public:
  // Places the element once, from the window size at this moment, and
  // prints its "aspect ratio: " line. The size is read through the given
  // references, which must outlive the element.
  GuiElement(const glm::vec2& position, const int32_t& width, const int32_t& height, float scale);
  GuiElement(const GuiElement&) = delete;
  GuiElement& operator=(const GuiElement&) = delete;

  // Places the element again from the window size now, after a resize:
  // same position and scale, proportions kept for the new shape.
  void place();

  // The meshes stay owned by their model.
  void setMeshes(std::vector<assets::Mesh*> newMeshes);

  // Makes the program current and draws every mesh at modelMatrix.
  void draw(const render::ShaderProgram& program) const;
  // The same at the given placement instead of modelMatrix.
  void drawAt(const render::ShaderProgram& program, const glm::mat4& placement) const;

  glm::vec2 position;
  std::vector<assets::Mesh*> meshes;
  glm::mat4 modelMatrix;
  float scale;
  const int32_t* width;
  const int32_t* height;
};

}  // namespace plinkastrovenor::ui
