// Collision-shape segments, gathered and drawn a batch at a time.
#include "render/DebugDraw.h"

#include <GL/glew.h>

#include <iostream>

namespace plinkastrovenor::render {

namespace {
constexpr std::size_t kFloatsPerSegment = 6;
constexpr std::size_t kBatchFloats = DebugDraw::kBatchSegments * kFloatsPerSegment;
}  // namespace

DebugDraw::DebugDraw() : vertexArray(GlVertexArray::create()), vertexBuffer(GlBuffer::create()) {
  batch_.reserve(kBatchFloats);
  // The buffer's storage is made once; every batch goes into it. Its
  // attribute pointer is part of the vertex array, so it is set once too.
  glBindVertexArray(vertexArray.id());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kBatchFloats * sizeof(float)), nullptr, GL_STREAM_DRAW);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  glEnableVertexAttribArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindVertexArray(0);
}

void DebugDraw::drawLine(const btVector3& from, const btVector3& to, const btVector3& /*fromColor*/,
                         const btVector3& /*toColor*/) {
  if (batch_.size() + kFloatsPerSegment > kBatchFloats) {
    flushLines();
  }
  batch_.insert(batch_.end(), {
                                  static_cast<float>(from.x()),
                                  static_cast<float>(from.y()),
                                  static_cast<float>(from.z()),
                                  static_cast<float>(to.x()),
                                  static_cast<float>(to.y()),
                                  static_cast<float>(to.z()),
                              });
}

void DebugDraw::drawLine(const btVector3& from, const btVector3& to, const btVector3& color) {
  drawLine(from, to, color, color);
}

void DebugDraw::flushLines() {
  if (batch_.empty()) {
    return;
  }
  glBindVertexArray(vertexArray.id());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.id());
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(batch_.size() * sizeof(float)), batch_.data());
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(batch_.size() / 3));
  glBindVertexArray(0);
  // Emptied, not given back: the next batch fills the same storage.
  batch_.clear();
}

std::size_t DebugDraw::bufferBytes() const {
  GLint64 size = 0;
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.id());
  glGetBufferParameteri64v(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return static_cast<std::size_t>(size);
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
