// The camera: a scene node with a fixed view that moves only with its parent.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

#include "scene/SceneObject.h"

namespace camera {

class Camera : public plinkastrovenor::scene::SceneObject {
 public:
  Camera(const glm::mat4& initialMatrix, int32_t initialTypeId, plinkastrovenor::game::GameEvents* events,
         const plinkastrovenor::render::ShaderProgram* wireframe);

  // The camera never moves on its own: it ignores the frame time and has no
  // children to pass it on to.
  void update(float dt) override;

  // The eye in world coordinates below the given parent world matrix: the
  // point the view inverse(parent x inverse(localView)) maps to the origin.
  glm::vec3 worldPosition(const glm::mat4& parent) const;

  glm::mat4 localView;  // view relative to the parent, fixed at construction
  glm::vec3 eye{0.0f, 3.5f, 12.0f};
  glm::vec3 center{0.0f, 0.0f, -2.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
};

// Creates a camera on the heap; the caller keeps it for the whole run.
std::unique_ptr<Camera> createCamera(
    const glm::mat4& modelMatrix, int32_t typeId, plinkastrovenor::game::GameEvents* events,
    const plinkastrovenor::render::ShaderProgram* wireframe);

}  // namespace camera
