// Bullet's debug drawer for the collision-shape view: the segments Bullet
// hands over are gathered in a batch of fixed size and drawn as lines with
// the current program when it is full and when the view is flushed.
#pragma once

#include <LinearMath/btIDebugDraw.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/GlObject.h"

namespace plinkastrovenor::render {

class DebugDraw : public btIDebugDraw {
 public:
  // The segments one upload and one draw call take. The batch and its GL
  // buffer are made at this size once and reused every frame: the view's
  // memory stays the same however long it is on and however many shapes
  // a level holds (more segments only cost more draw calls). 8192 segments
  // are 192 KiB of vertices, about a dense level's frame.
  static constexpr std::size_t kBatchSegments = 8192;

  DebugDraw();
  DebugDraw(const DebugDraw&) = delete;
  DebugDraw& operator=(const DebugDraw&) = delete;

  // The transform forms of drawSphere and drawBox keep Bullet's behaviour:
  // they split the shape into segments and call drawLine.
  using btIDebugDraw::drawBox;
  using btIDebugDraw::drawSphere;

  // Adds the segment (world coordinates) to the batch, drawing the batch
  // first when it is full; the colours are ignored.
  void drawLine(const btVector3& from, const btVector3& to, const btVector3& fromColor,
                const btVector3& toColor) override;
  // The same segment, one colour for both ends.
  void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
  // Draws the batch as GL_LINES with whatever program is current, feeding
  // attribute 0, and empties it. The collision world does not call it: its
  // caller does, after debugDrawWorld, with the program still current.
  void flushLines() override;
  // Draws nothing: only shapes at their transforms are shown.
  void drawSphere(const btVector3& p, btScalar radius, const btVector3& color) override;
  // Draws nothing: contact points are not shown.
  void drawContactPoint(const btVector3& pointOnB, const btVector3& normalOnB, btScalar distance,
                        int lifeTime, const btVector3& color) override;
  // Writes "debug warning: " and the text as one line on standard output.
  void reportErrorWarning(const char* warningString) override;
  // Draws nothing: there is no text in the collision view.
  void draw3dText(const btVector3& location, const char* textString) override;
  // Stores Bullet's debug-mode bit set.
  void setDebugMode(int mode) override;
  // The bit set last stored (0 until set).
  int getDebugMode() const override;
  // Draws nothing: bounding boxes are not shown.
  void drawBox(const btVector3& bbMin, const btVector3& bbMax, const btVector3& color) override;

  // What the batch holds room for in main memory, and the GL buffer's
  // size, in bytes.
  std::size_t batchBytes() const { return batch_.capacity() * sizeof(float); }
  std::size_t bufferBytes() const;

  int32_t debugMode = 0;
  GlVertexArray vertexArray;
  GlBuffer vertexBuffer;

 private:
  std::vector<float> batch_;  // six floats a segment, world coordinates
};

}  // namespace plinkastrovenor::render
