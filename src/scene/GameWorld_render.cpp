// The world's part of a frame: the scene pass into the scene target, then
// bloom and motion blur into the window (or, at a render scale below 1,
// into a smaller picture that is then scaled up to the window).
#include <GL/glew.h>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <LinearMath/btIDebugDraw.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "render/LightList.h"
#include "render/PostProcessing.h"
#include "render/RenderScale.h"
#include "render/ShaderProgram.h"
#include "scene/Camera.h"
#include "scene/GameWorld.h"

namespace plinkastrovenor::scene {

namespace {

const glm::mat4 kIdentity(1.0f);

// More than any level object reaches from its position (models are about a
// unit across; a shot asteroid rises nine units as it shrinks away), so an
// object skipped for its depth could not have put a fragment on screen.
constexpr float kObjectReach = 10.0f;

}  // namespace

void GameWorld::createRenderTargets() {
  // Between levels the window mostly keeps its size, so targets of the
  // right size are kept: allocating six full-screen half-float images anew
  // (which the driver zero-fills) was a quarter of a level-50 start.
  const float madeFor = varyingRenderScale_ ? largestRenderScale() : renderScale();
  const int32_t width = render::scaledSide(windowWidth, madeFor);
  const int32_t height = render::scaledSide(windowHeight, madeFor);
  const bool windowSized = width == windowWidth && height == windowHeight;
  const bool upscaled = varyingRenderScale_ || !windowSized;
  if (renderTargets.hasSize(width, height) && renderTargets.upscaled() == upscaled) {
    renderTargets.reuse(*bloomFinalProgram);
  } else {
    renderTargets = render::RenderTargets(width, height, *bloomFinalProgram, upscaled);
  }
  drawAtRenderScale();
}

void GameWorld::drawAtRenderScale() {
  const int32_t width = std::min(render::scaledSide(windowWidth, renderScale()), renderTargets.width());
  const int32_t height = std::min(render::scaledSide(windowHeight, renderScale()), renderTargets.height());
  renderTargets.drawAt(width, height, width == windowWidth && height == windowHeight);
}

void GameWorld::setRenderScale(float scale) {
  // The budget's limit is applied as the targets are made, so a window that
  // grows huge and shrinks again gets the scale back.
  renderScale_ = std::isnan(scale) ? render::kFullRenderScale
                                   : std::clamp(scale, render::kSmallestRenderScale, render::kFullRenderScale);
  if (!renderTargets.sceneFramebuffer) {
    return;
  }
  if (varyingRenderScale_) {
    drawAtRenderScale();
  } else {
    createRenderTargets();
  }
}

void GameWorld::letRenderScaleVary(bool varying) {
  if (varying == varyingRenderScale_) {
    return;
  }
  varyingRenderScale_ = varying;
  if (renderTargets.sceneFramebuffer) {
    createRenderTargets();
  }
}

float GameWorld::renderScale() const { return std::min(renderScale_, largestRenderScale()); }

float GameWorld::largestRenderScale() const {
  return render::largestScaleWithin(render::kRenderTargetBudgetBytes, windowWidth, windowHeight);
}

void GameWorld::drawScreenQuad() const { renderTargets.drawScreenQuad(); }

glm::mat4 GameWorld::cameraTransform(const glm::mat4& rootPose) const {
  glm::mat4 transform(1.0f);
  transform[3] = glm::vec4(camera->worldPosition(rootPose), 1.0f);
  return transform;
}

void GameWorld::render(const render::FrameView& frame, const core::RenderSettings& settings, float boost,
                       float hitFlash) const {
  renderScene(frame, settings);
  renderEffects(frame, settings, boost, hitFlash);
  scaleUpToWindow();
}

void GameWorld::renderScene(const render::FrameView& frame, const core::RenderSettings& settings) const {
  const glm::mat4& projection = frame.projection;
  const glm::mat4& view = frame.view;
  const glm::mat4& viewProject = frame.viewProject;
  const glm::mat4& playerPose = frame.playerPose;

  render::LightSources sources;
  sources.playerRootPosition = glm::vec3(playerPose[3]);
  sources.spaceshipPosition = spaceship->getPosition();
  sources.spaceshipLightPosition = spaceshipLight->getPosition();
  sources.playerRootModel = playerPose;
  for (const auto& beam : spaceship->lasers) {
    sources.beamTransforms.push_back(beam->transform);
  }
  const render::LightList lights = render::buildLightList(sources);

  const bool partDrawn = renderTargets.drawnWidth() != renderTargets.width() ||
                         renderTargets.drawnHeight() != renderTargets.height();
  if (renderTargets.upscaled()) {
    // Every pass up to the motion blur draws at the drawn part's size.
    glViewport(0, 0, renderTargets.drawnWidth(), renderTargets.drawnHeight());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, renderTargets.sceneFramebuffer.id());
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  // Only the drawn part is cleared: nothing reads beyond it.
  if (partDrawn) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, renderTargets.drawnWidth(), renderTargets.drawnHeight());
  }
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (partDrawn) {
    glDisable(GL_SCISSOR_TEST);
  }

  wireframeProgram->use();
  wireframeProgram->set(render::kViewProject, viewProject);
  wireframeProgram->set(render::kPlayerShip, 0);
  tongueProgram->use();
  tongueProgram->set(render::kProjection, projection);
  tongueProgram->set(render::kView, view);
  tongueProgram->set(render::kSingleLightPosition, lights.positions[0]);
  tongueProgram->set(render::kSingleLightColor, lights.colors[0]);
  // The laser beams draw with the light-box program inside the player
  // group, so it gets this frame's matrices before anything is drawn.
  lightBoxProgram->use();
  lightBoxProgram->set(render::kProjection, projection);
  lightBoxProgram->set(render::kView, view);
  lightBoxProgram->set(render::kPlayerShip, 0);
  bloomProgram->use();
  render::uploadLights(*bloomProgram, lights);
  bloomProgram->set(render::kEngineLight, 1);
  bloomProgram->set(render::kProjection, projection);
  bloomProgram->set(render::kView, view);
  bloomProgram->set(render::kViewPos, glm::vec3(cameraTransform(playerPose)[3]));
  bloomProgram->set(render::kModel, kIdentity);

  drawLevelInDepthRange(frame, settings);
  // The lanes are part of the lit picture; the wireframe views show the
  // meshes and shapes alone.
  if (settings.renderMode == core::RenderMode::kLit) {
    laneGuide->draw(frame);
  }
  // The player root's children below the pose it is shown at.
  for (const SceneObject* child : playerRoot->children) {
    child->draw(frame, settings, playerPose);
  }
  skyBox->draw(*skyboxProgram, frame, cameraTransform(playerPose));

  if (settings.renderMode == core::RenderMode::kCollisionShapes) {
    wireframeProgram->use();
    wireframeProgram->set(render::kViewProject, viewProject);
    wireframeProgram->set(render::kModel, kIdentity);
    collisionWorld->debugDrawWorld();
    // A plain collision world leaves the drawer's last batch to its caller.
    if (btIDebugDraw* drawer = collisionWorld->getDebugDrawer()) {
      drawer->flushLines();
    }
  }

  lightBoxProgram->use();
  lightBoxProgram->set(render::kProjection, projection);
  lightBoxProgram->set(render::kView, view);
  // The engine plate moves with the ship: the motion blur leaves it sharp.
  lightBoxProgram->set(render::kPlayerShip, 1);
  // The plate is part of the ship and blinks with it; its light stays on.
  if (!spaceship->blinkedOut(frame, settings)) {
    spaceshipLight->draw(frame, settings, playerPose);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GameWorld::renderEffects(const render::FrameView& frame, const core::RenderSettings& settings, float boost,
                              float hitFlash) const {
  render::applyBloom(renderTargets, *bloomDownsampleProgram, *blurProgram, *bloomFinalProgram, settings);
  render::applyMotionBlur(renderTargets, *motionBlurProgram, glm::inverse(frame.viewProject),
                          frame.previousViewProject, settings, boost, hitFlash);
}

void GameWorld::scaleUpToWindow() const {
  render::upscaleToWindow(renderTargets, *upscaleProgram, windowWidth, windowHeight);
}

void GameWorld::drawLevelInDepthRange(const render::FrameView& frame,
                                      const core::RenderSettings& settings) const {
  // A level holds thousands of objects along the tunnel, nearly all of them
  // beyond the far plane, where the clipper would discard every triangle
  // after the vertex work was done. Skipping them keeps long levels as cheap
  // to draw as short ones; the picture is the same.
  const glm::mat4 levelWorld = levelRoot->modelMatrix;
  const glm::mat4 levelToView = frame.view * levelWorld;
  for (const SceneObject* child : levelRoot->children) {
    const float depth = -(levelToView * glm::vec4(child->getPosition(), 1.0f)).z;
    if (depth > render::kFarPlane + kObjectReach || depth < -kObjectReach) {
      continue;
    }
    child->draw(frame, settings, levelWorld);
  }
}

}  // namespace plinkastrovenor::scene
