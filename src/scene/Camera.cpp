// Camera construction, its still update and its eye in world space.
#include "scene/Camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace camera {

Camera::Camera(const glm::mat4& initialMatrix, int32_t initialTypeId,
               plinkastrovenor::game::GameEvents* eventsIn,
               const plinkastrovenor::render::ShaderProgram* wireframe)
    : SceneObject(initialMatrix, initialTypeId, eventsIn, wireframe) {
  // Set in the body: localView is declared before the eye it is built from.
  localView = glm::lookAt(eye, center, up);
}

void Camera::update(float /*dt*/) {}

glm::vec3 Camera::worldPosition(const glm::mat4& parent) const {
  const glm::mat4 view = glm::inverse(parent * glm::inverse(localView));
  // Rows of the view's rotation block and its translation column.
  const glm::vec3 a(view[0][0], view[1][0], view[2][0]);
  const glm::vec3 b(view[0][1], view[1][1], view[2][1]);
  const glm::vec3 c(view[0][2], view[1][2], view[2][2]);
  const float p = view[3][0];
  const float q = view[3][1];
  const float r = view[3][2];
  // Solving a.x = -p, b.x = -q, c.x = -r by Cramer's rule.
  return (p * glm::cross(b, c) + q * glm::cross(c, a) + r * glm::cross(a, b)) /
         -glm::dot(a, glm::cross(b, c));
}

std::unique_ptr<Camera> createCamera(
    const glm::mat4& modelMatrix, int32_t typeId, plinkastrovenor::game::GameEvents* events,
    const plinkastrovenor::render::ShaderProgram* wireframe) {
  return std::make_unique<Camera>(modelMatrix, typeId, events, wireframe);
}

}  // namespace camera
