// Collision-shape segments, one upload and one line draw each.
#include "render/DebugDraw.h"

#include <GL/glew.h>

#include <iostream>

namespace plinkastrovenor::render {

DebugDraw::DebugDraw() : vertexArray(GlVertexArray::create()), vertexBuffer(GlBuffer::create()) {}

void DebugDraw::drawLine(const btVector3& from, const btVector3& to, const btVector3& /*fromColor*/,
                         const btVector3& /*toColor*/) {
  const float segment[6] = {
      static_cast<float>(from.x()), static_cast<float>(from.y()), static_cast<float>(from.z()),
      static_cast<float>(to.x()),   static_cast<float>(to.y()),   static_cast<float>(to.z()),
  };
  glBindVertexArray(vertexArray.id());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.id());
  glBufferData(GL_ARRAY_BUFFER, sizeof segment, segment, GL_STATIC_DRAW);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  glEnableVertexAttribArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDrawArrays(GL_LINES, 0, 2);
  glBindVertexArray(0);
}

void DebugDraw::drawLine(const btVector3& from, const btVector3& to, const btVector3& color) {
  drawLine(from, to, color, color);
}

void DebugDraw::drawSphere(const btVector3& /*p*/, btScalar /*radius*/, const btVector3& /*color*/) {}

void DebugDraw::drawContactPoint(const btVector3& /*pointOnB*/, const btVector3& /*normalOnB*/,
                                 btScalar /*distance*/, int /*lifeTime*/,
                                 const btVector3& /*color*/) {}

void DebugDraw::reportErrorWarning(const char* warningString) {
  std::cout << "debug warning: " << warningString << std::endl;
}

void DebugDraw::draw3dText(const btVector3& /*location*/, const char* /*textString*/) {}

void DebugDraw::setDebugMode(int mode) { debugMode = mode; }

int DebugDraw::getDebugMode() const { return debugMode; }

void DebugDraw::drawBox(const btVector3& /*bbMin*/, const btVector3& /*bbMax*/,
                        const btVector3& /*color*/) {}

}  // namespace plinkastrovenor::render
