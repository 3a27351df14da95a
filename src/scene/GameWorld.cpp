// World construction, level population and the culling of passed objects.
#include "scene/GameWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <iostream>

#include "assets/Model.h"
#include "game/Level.h"
#include "render/ShaderProgram.h"
#include "render/ShaderPrograms.h"
#include "scene/Camera.h"

namespace plinkastrovenor::scene {

namespace {

using game::kCellSpacing;
constexpr float kAsteroidRadius = 0.45f;
constexpr float kPumpkinRadius = 0.9f;
const glm::vec3 kPlayerStart{0.0f, 0.0f, 3.0f};
constexpr float kQuarterTurn = 1.5707964f;
// Passed objects: low ones (below the player) stay longer in view.
constexpr float kLowObjectMargin = -15.0f;
constexpr float kObjectMargin = -4.0f;
// Level objects added to the broadphase between two rebalancings of its tree.
constexpr size_t kRebalanceInterval = 256;
// Leaves per subtree below which Bullet's top-down rebuild switches to its
// cubic bottom-up merge; kept small so a rebuild stays n log n.
constexpr int kRebalanceBottomUpLeaves = 4;

glm::mat4 translation(const glm::vec3& offset) { return glm::translate(glm::mat4(1.0f), offset); }

// Bullet's dynamic AABB tree never rebalances on insertion, and the level
// adds its objects slice by slice along the flight: each new leaf lands next
// to the previous one, the tree degenerates into a chain, and every insertion
// (and the overlap query that comes with it) walks the whole chain. Rebuilding
// the tree top-down now and then keeps population close to n log n. Only the
// tree's shape changes: proxies, pairs and the object order stay as they are.
void rebalanceBroadphase(btCollisionWorld& world) {
  if (auto* dbvt = dynamic_cast<btDbvtBroadphase*>(world.getBroadphase())) {
    for (btDbvt& set : dbvt->m_sets) {
      set.optimizeTopDown(kRebalanceBottomUpLeaves);
    }
  }
}

}  // namespace

GameWorld::GameWorld(assets::Model* spaceshipModelIn, std::vector<assets::Model*> asteroidModelsIn,
                     assets::Model* pumpkinModelIn, assets::Model* laserModelIn,
                     assets::Model* tongueModelIn, btCollisionWorld* collisionWorldIn,
                     game::GameEvents* eventsIn, int32_t windowWidthIn, int32_t windowHeightIn,
                     float renderScaleIn, Drawing drawing, render::SkyFacesAhead* skyFaces)
    : tongueModel(tongueModelIn),
      spaceshipModel(spaceshipModelIn),
      asteroidModels(std::move(asteroidModelsIn)),
      pumpkinModel(pumpkinModelIn),
      laserModel(laserModelIn),
      events(eventsIn),
      collisionWorld(collisionWorldIn),
      windowWidth(windowWidthIn),
      windowHeight(windowHeightIn),
      drawing_(drawing) {
  setRenderScale(renderScaleIn);
  if (drawing_ == Drawing::kNotDrawn) {
    return;
  }
  bloomProgram = render::createBloomProgram();
  tongueProgram = render::createTongueProgram();
  lightBoxProgram = render::createLightBoxProgram();
  bloomDownsampleProgram = render::createBloomDownsampleProgram();
  blurProgram = render::createBlurProgram();
  bloomFinalProgram = render::createBloomFinalProgram();
  skyboxProgram = render::createSkyboxProgram();
  skyBox = std::make_unique<render::SkyBox>(render::kSkyBoxFaces, skyFaces);
  motionBlurProgram = render::createMotionBlurProgram();
  upscaleProgram = render::createUpscaleProgram();
  wireframeProgram = render::createWireframeProgram();
  laneGuideProgram = render::createLaneGuideProgram();
  laneGuide = std::make_unique<LaneGuide>(*laneGuideProgram);
}

GameWorld::~GameWorld() = default;

void GameWorld::rebuildWorld(camera::Camera* newCamera, const game::Level& level, core::RandomSequence& random) {
  camera = newCamera;
  populateLevel(level, random);
  createPlayerGroup();
  if (drawing_ == Drawing::kDrawn) {
    createRenderTargets();
  }
}

std::unique_ptr<Asteroid> GameWorld::makeAsteroid(const glm::vec3& position, const assets::Model* model,
                                                   core::RandomSequence& random) {
  auto asteroid = std::make_unique<Asteroid>(glm::mat4(1.0f), events, bloomProgram.get(), wireframeProgram.get());
  asteroid->spinAxis = drawSpinAxis(random);
  placeLevelObject(*asteroid, position, model, kAsteroidRadius, kAsteroidFilter);
  return asteroid;
}

std::unique_ptr<Pumpkin> GameWorld::makePumpkin(const glm::vec3& position) {
  auto pumpkin = std::make_unique<Pumpkin>(glm::mat4(1.0f), events, bloomProgram.get(), wireframeProgram.get());
  placeLevelObject(*pumpkin, position, pumpkinModel, kPumpkinRadius, kPumpkinFilter);
  return pumpkin;
}

void GameWorld::placeLevelObject(LevelObject& object, const glm::vec3& position,
                                 const assets::Model* model, float radius,
                                 const CollisionFilter& filter) {
  object.transform = glm::translate(object.transform, position);
  if (model) {
    for (const auto& mesh : model->meshes) {
      object.meshes.push_back(mesh.get());
    }
  }
  object.attachCollision(std::make_unique<btSphereShape>(radius), translation(position), *collisionWorld,
                         filter);
}

void GameWorld::createPlayerGroup() {
  const glm::mat4 identity(1.0f);
  // The old group goes first, children before the nodes they hang from.
  tongue.reset();
  spaceshipLight.reset();
  spaceship.reset();
  playerRoot = std::make_unique<SceneObject>(identity, kPlainNodeType, events, wireframeProgram.get());
  playerRoot->modelMatrix = glm::translate(playerRoot->modelMatrix, kPlayerStart);

  tongue = std::make_unique<Tongue>(identity, kTongueType, events, tongueProgram.get(),
                                  wireframeProgram.get());
  if (tongueModel) {
    tongue->takeModel(*tongueModel);
  }
  tongue->transform = glm::translate(tongue->transform, glm::vec3(0.0f, -0.27f, -1.6f));
  tongue->transform = glm::scale(tongue->transform, glm::vec3(0.2f, 0.3f, 0.2f));
  tongue->transform = glm::rotate(tongue->transform, kQuarterTurn, glm::vec3(0.0f, 0.0f, 1.0f));
  tongue->transform = glm::rotate(tongue->transform, kQuarterTurn, glm::vec3(0.0f, 1.0f, 0.0f));
  tongue->attachCollision(std::make_unique<btBoxShape>(btVector3(8, 8, 8)),
                          translation(tongue->getPosition() + playerRoot->getPosition()),
                          *collisionWorld, kTongueFilter);

  spaceship = std::make_unique<Spaceship>(identity, kSpaceshipType, events, bloomProgram.get(),
                                          lightBoxProgram.get(), wireframeProgram.get());
  if (spaceshipModel) {
    for (const auto& mesh : spaceshipModel->meshes) {
      spaceship->meshes.push_back(mesh.get());
    }
  }
  spaceship->laserModel = laserModel;

  spaceship->children.push_back(tongue.get());
  playerRoot->children.push_back(spaceship.get());
  if (camera) {
    playerRoot->children.push_back(camera);
  }

  // The hull is built from every vertex of every mesh, in stored order.
  auto hull = std::make_unique<btConvexHullShape>();
  for (const assets::Mesh* mesh : spaceship->meshes) {
    for (const glm::vec3& position : mesh->positions) {
      // The bounding box depends only on the final set of points: computed
      // once below rather than after every point, which scans the whole
      // hull each time (quadratic in the ship's vertex count).
      hull->addPoint(btVector3(position.x, position.y, position.z), false);
    }
  }
  hull->recalcLocalAabb();
  const glm::mat4 shipPlacement = translation(spaceship->getPosition() + playerRoot->getPosition());
  spaceship->attachCollision(std::move(hull), shipPlacement, *collisionWorld, kSpaceshipFilter);

  spaceshipLight = std::make_unique<SpaceshipLight>(identity, kSpaceshipType, events,
                                                    lightBoxProgram.get(), wireframeProgram.get());
  if (laserModel) {
    for (const auto& mesh : laserModel->meshes) {
      spaceshipLight->meshes.push_back(mesh.get());
    }
  }
  spaceshipLight->attachCollision(std::make_unique<btBoxShape>(btVector3(0.1f, 0.1f, 0.3f)),
                                  shipPlacement, *collisionWorld, kSpaceshipLightFilter);
}

void GameWorld::populateLevel(const game::Level& level, core::RandomSequence& random) {
  size_t asteroidCount = 0;
  size_t pumpkinCount = 0;
  for (const auto& slice : level.grid) {
    for (const auto& column : slice) {
      asteroidCount += static_cast<size_t>(std::count(column.begin(), column.end(), game::kAsteroidCell));
      pumpkinCount += static_cast<size_t>(std::count(column.begin(), column.end(), game::kPumpkinCell));
    }
  }
  // levelRoot's child list points at the old objects: drop it first.
  levelRoot.reset();
  asteroids.clear();
  pumpkins.clear();
  asteroids.reserve(asteroidCount);
  pumpkins.reserve(pumpkinCount);

  const glm::mat4 identity(1.0f);
  for (size_t i = 0; i < level.grid.size(); ++i) {
    const auto& slice = level.grid[i];
    for (size_t j = 0; j < slice.size(); ++j) {
      for (size_t k = 0; k < slice[j].size(); ++k) {
        const char cell = slice[j][k];
        if (cell != game::kAsteroidCell && cell != game::kPumpkinCell) {
          continue;
        }
        const glm::vec3 position(
            static_cast<float>(kCellSpacing * (static_cast<double>(j) - 1.0)),
            static_cast<float>(kCellSpacing * (static_cast<double>(k) - 1.0)),
            static_cast<float>(-kCellSpacing * static_cast<double>(i)));
        if (cell == game::kAsteroidCell) {
          const assets::Model* model =
              asteroidModels.empty() ? nullptr : asteroidModels[(i + j + k) % asteroidModels.size()];
          asteroids.push_back(makeAsteroid(position, model, random));
        } else {
          std::cout << "pumpkin coordinates: (" << i << "," << static_cast<long>(j) - 1 << ","
                    << static_cast<long>(k) - 1 << ")\n";
          pumpkins.push_back(makePumpkin(position));
        }
        if ((asteroids.size() + pumpkins.size()) % kRebalanceInterval == 0) {
          rebalanceBroadphase(*collisionWorld);
        }
      }
    }
  }

  levelRoot = std::make_unique<SceneObject>(identity, kPlainNodeType, events, wireframeProgram.get());
  auto& children = levelRoot->children;
  for (const auto& asteroid : asteroids) {
    children.push_back(asteroid.get());
  }
  for (const auto& pumpkin : pumpkins) {
    children.push_back(pumpkin.get());
  }
  std::sort(children.begin(), children.end(), [](const SceneObject* a, const SceneObject* b) {
    return a->getPosition().z > b->getPosition().z;
  });
}

void GameWorld::placeTrailingCollisions() {
  const glm::mat4 shipModel = spaceship->shownModel(playerRoot->modelMatrix);
  for (const auto& beam : spaceship->lasers) {
    beam->placeCollision(shipModel);
  }
  tongue->placeTipCollision(shipModel);
}

std::vector<SceneObject*> GameWorld::fastMovers() const {
  std::vector<SceneObject*> movers;
  if (spaceship) {
    movers.reserve(spaceship->lasers.size() + 1);
    movers.push_back(spaceship.get());
    for (const auto& beam : spaceship->lasers) {
      movers.push_back(beam.get());
    }
  }
  return movers;
}

void GameWorld::removePassedObjects() {
  const glm::vec3 root = playerRoot->getPosition();
  auto& children = levelRoot->children;
  size_t index = 0;
  while (index < children.size()) {
    SceneObject* child = children[index];
    const glm::vec3 position = child->getPosition();
    const float behind = root.z - position.z;
    const bool low = position.y < 0.0f || position.y < root.y;
    if (behind < (low ? kLowObjectMargin : kObjectMargin)) {
      child->removeFromCollisionWorld();
      children.erase(children.begin() + static_cast<std::ptrdiff_t>(index));
    } else if (low) {
      ++index;
    } else {
      // The children are sorted front to back: nothing further is passed.
      break;
    }
  }
}

}  // namespace plinkastrovenor::scene
