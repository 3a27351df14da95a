// Screen-space placement and drawing of HUD and menu meshes.
#include "ui/GuiElement.h"

#include <iostream>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

namespace plinkastrovenor::ui {

glm::mat4 screenMatrix(const glm::vec2& position, float scale, float aspect) {
  // z = -1 puts the flat meshes on the near plane, in front of the depth
  // (0.5) that the last full-screen pass leaves in the window's buffer.
  const glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(position, -1.0f));
  return glm::scale(moved, glm::vec3(scale * aspect, scale, scale));
}

float heightToWidth(int32_t width, int32_t height) {
  return static_cast<float>(height) / static_cast<float>(width);
}

GuiElement::GuiElement(const glm::vec2& elementPosition, const int32_t& windowWidth,
                       const int32_t& windowHeight, float elementScale)
    : position(elementPosition),
      modelMatrix(1.0f),
      scale(elementScale),
      width(&windowWidth),
      height(&windowHeight) {
  const float aspect = heightToWidth(*width, *height);
  modelMatrix = screenMatrix(position, scale, aspect);
  std::cout << "aspect ratio: " << aspect << std::endl;
}

void GuiElement::place() { modelMatrix = screenMatrix(position, scale, heightToWidth(*width, *height)); }

void GuiElement::setMeshes(std::vector<assets::Mesh*> newMeshes) { meshes = std::move(newMeshes); }

void GuiElement::draw(const render::ShaderProgram& program) const { drawAt(program, modelMatrix); }

void GuiElement::drawAt(const render::ShaderProgram& program, const glm::mat4& placement) const {
  program.use();
  program.set(render::kModel, placement);
  program.set(render::kViewProject, glm::mat4(1.0f));
  for (const assets::Mesh* mesh : meshes) {
    mesh->draw(program.attributes(), kGuiDrawing);
  }
}

}  // namespace plinkastrovenor::ui
