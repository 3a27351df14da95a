// Bullet's debug drawer for the collision-shape view: every segment Bullet
// hands over is drawn at once as a line with the current program.
#pragma once

#include <LinearMath/btIDebugDraw.h>

#include <cstdint>

#include "render/GlObject.h"

namespace plinkastrovenor::render {

class DebugDraw : public btIDebugDraw {
 public:
  DebugDraw();
  DebugDraw(const DebugDraw&) = delete;
  DebugDraw& operator=(const DebugDraw&) = delete;

  // The transform forms of drawSphere and drawBox keep Bullet's behaviour:
  // they split the shape into segments and call drawLine.
  using btIDebugDraw::drawBox;
  using btIDebugDraw::drawSphere;

  // Draws the segment (world coordinates) as GL_LINES with whatever program
  // is current, feeding attribute 0; the colours are ignored.
  void drawLine(const btVector3& from, const btVector3& to, const btVector3& fromColor,
                const btVector3& toColor) override;
  // The same segment, one colour for both ends.
  void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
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

  int32_t debugMode = 0;
  GlVertexArray vertexArray;
  GlBuffer vertexBuffer;
};

}  // namespace plinkastrovenor::render
