// The spaceship: beam bookkeeping, the hit wobble, drawing and reactions.
#include "scene/Spaceship.h"

#include <btBulletCollisionCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <iostream>

#include "assets/Mesh.h"
#include "assets/Model.h"
#include "game/GameEvents.h"
#include "render/ShaderProgram.h"

namespace plinkastrovenor::scene {

namespace {
constexpr float kWobbleAmplitude = 0.1f;   // radians
constexpr float kWobbleFrequency = 40.0f;  // radians per second
constexpr float kWobbleDuration = 0.3f;    // seconds
const glm::vec3 kBeamHalfExtents{0.1f, 0.1f, 0.3f};
}  // namespace

Spaceship::Spaceship(const glm::mat4& initialMatrix, int32_t initialTypeId, game::GameEvents* eventsIn,
                     const render::ShaderProgram* bloom, const render::ShaderProgram* lightBox,
                     const render::ShaderProgram* wireframe)
    : SceneObject(initialMatrix, initialTypeId, eventsIn, wireframe),
      bloomProgram(bloom),
      lightBoxProgram(lightBox) {}

void Spaceship::update(float dt) {
  // NOTE: the index only advances past a beam that stays; after an erase
  // the next beam has moved into the slot and must not be skipped.
  size_t index = 0;
  while (index < lasers.size()) {
    LaserBeam& beam = *lasers[index];
    beam.update(dt);
    if (beam.life >= 0.0) {
      ++index;
      continue;
    }
    beam.removeFromCollisionWorld();
    lasers.erase(lasers.begin() + static_cast<std::ptrdiff_t>(index));
    std::cout << "Laser evaporated" << std::endl;
  }
  for (SceneObject* child : children) {
    child->update(dt);
  }
  hitTime += dt;
  if (hitTime > kWobbleDuration) {
    steady = true;
  }
}

glm::mat4 Spaceship::hitWobble() const {
  const float angle = kWobbleAmplitude * std::sin(kWobbleFrequency * hitTime);
  return glm::rotate(glm::mat4(1.0f), angle, glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::mat4 Spaceship::shownModel(const glm::mat4& parent) const {
  const glm::mat4 model = parent * transform;
  return steady ? model : model * hitWobble();
}

bool graceBlinkHidden(float sinceGraceStarted) {
  // Whole halves since the start: shown in the even ones, from the start.
  const auto half = static_cast<int64_t>(std::floor(sinceGraceStarted / kGraceBlinkHalfPeriod));
  return sinceGraceStarted >= 0.0f && half % 2 == 1;
}

bool Spaceship::graceShows(const render::FrameView& frame) {
  // Behind the menu or the pause the world stands still (no grace is
  // given then), and a ship caught in the dark half would stay away until
  // play resumes.
  return frame.shipGraceElapsed >= 0.0f;
}

// The ship signals a running grace (after a lost life, at a level's start),
// so the player sees that the next rocks cost nothing.
bool Spaceship::blinkedOut(const render::FrameView& frame, const core::RenderSettings& settings) const {
  if (settings.graceSignal != core::GraceSignal::kBlink || !graceShows(frame)) {
    return false;
  }
  return graceBlinkHidden(frame.shipGraceElapsed);
}

void Spaceship::draw(const render::FrameView& frame, const core::RenderSettings& settings,
                     const glm::mat4& parent) const {
  const glm::mat4 model = shownModel(parent);
  const bool hidden = blinkedOut(frame, settings);
  const bool wireframe = settings.wireframe();
  const render::ShaderProgram& program = useProgramFor(*bloomProgram, model, settings);
  if (!wireframe) {
    program.set(render::kColorChange, glm::vec3(0.0f));
    program.set(render::kSpecularStrength, 1.0f);
    program.set(render::kSpaceship, 1);
  }
  if (!hidden) {
    drawPlayerShipMeshes(program, settings);
  }
  if (!wireframe && settings.graceSignal == core::GraceSignal::kOutline && graceShows(frame)) {
    // The steady signal: the ship's lines drawn glowing over it for as long
    // as the grace runs, with nothing that comes and goes.
    core::RenderSettings lines = settings;
    lines.renderMode = core::RenderMode::kWireframe;
    drawPlayerShipMeshes(useProgramFor(*bloomProgram, model, lines), lines);
    program.use();
  }
  if (!wireframe) {
    // The flag singles out the ship's own light; nothing else wants it.
    bloomProgram->set(render::kSpaceship, 0);
  }
  for (const auto& beam : lasers) {
    beam->draw(frame, settings, model);
  }
  // The tongue blinks with the ship: alone it would hang in space.
  if (!hidden) {
    for (SceneObject* child : children) {
      child->draw(frame, settings, model);
    }
  }
}

void Spaceship::onCollision(int32_t partnerTypeId) {
  // A pumpkin is only reported.
  if (reportCollision("Spaceship", partnerTypeId, {kAsteroidType, kPumpkinType}) &&
      partnerTypeId == kAsteroidType) {
    steady = false;
    hitTime = 0.0f;
    emit(game::GameEvent::kShipStruck);
  }
}

void Spaceship::fireLaser(const glm::mat4& firingMatrix, btCollisionWorld& world) {
  // The beam flies in the ship's lane; its depth comes from the ship at
  // every draw, so its own z starts at 0.
  const glm::mat4 lane =
      glm::translate(glm::mat4(1.0f), glm::vec3(firingMatrix[3][0], firingMatrix[3][1], 0.0f));
  auto beam = std::make_unique<LaserBeam>(lane, kLaserBeamType, events, lightBoxProgram,
                                          wireframeProgram);
  beam->transform = lane;
  if (laserModel) {
    for (const auto& mesh : laserModel->meshes) {
      beam->meshes.push_back(mesh.get());
    }
  }
  LaserBeam& fired = *beam;
  lasers.push_back(std::move(beam));
  collisionWorld = &world;
  // Until its first draw, detection sees the beam at the full firing pose.
  fired.attachCollision(
      std::make_unique<btBoxShape>(btVector3(kBeamHalfExtents.x, kBeamHalfExtents.y, kBeamHalfExtents.z)),
      firingMatrix, world, kLaserBeamFilter);
}

}  // namespace plinkastrovenor::scene
