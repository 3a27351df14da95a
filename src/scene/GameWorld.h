// Everything of the running level: the player group (spaceship, light box,
// tongue, camera), the level's asteroids and pumpkins, the scene's shader
// programs, the sky and the render targets.
#pragma once

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/RandomSequence.h"
#include "core/RenderSettings.h"
#include "render/FrameView.h"
#include "render/RenderTargets.h"
#include "render/SkyBox.h"
#include "scene/Asteroid.h"
#include "scene/CollisionDispatch.h"
#include "scene/LaneGuide.h"
#include "scene/Pumpkin.h"
#include "scene/SceneObject.h"
#include "scene/Spaceship.h"
#include "scene/SpaceshipLight.h"
#include "scene/Tongue.h"

class btCollisionWorld;

namespace camera {
class Camera;
}
namespace plinkastrovenor::assets {
class Model;
}
namespace plinkastrovenor::game {
class GameEvents;
class Level;
}  // namespace plinkastrovenor::game
namespace plinkastrovenor::render {
class ShaderProgram;
}

namespace plinkastrovenor::scene {

// Whether the world is drawn: a game without a window (a replay checked on
// its own) makes no programs, sky or render targets.
enum class Drawing { kDrawn, kNotDrawn };

class GameWorld {
 public:
  // Stores the shared models (not owned), the collision world, where the
  // objects report what happens to them, the window size and the render
  // scale (see setRenderScale), and, when drawn, creates the scene's
  // programs and the sky (with the face images read ahead in skyFaces, when
  // given). No scene object exists until the first rebuildWorld.
  GameWorld(assets::Model* spaceshipModel, std::vector<assets::Model*> asteroidModels,
            assets::Model* pumpkinModel, assets::Model* laserModel, assets::Model* tongueModel,
            btCollisionWorld* collisionWorld, game::GameEvents* events, int32_t windowWidth,
            int32_t windowHeight, float renderScale = 1.0f, Drawing drawing = Drawing::kDrawn,
            render::SkyFacesAhead* skyFaces = nullptr, bool varyingRenderScale = false);
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // Sets the world up for the level: replaces every scene object and
  // collision object of the previous level; the camera and the programs
  // stay. The collision world must have been emptied before.
  // The rocks' spins come from the game's random numbers.
  void rebuildWorld(camera::Camera* newCamera, const game::Level& level, core::RandomSequence& random);

  // Turns the level's 'a' and 'p' cells into asteroids and pumpkins under a
  // new levelRoot, sorted front (largest z) to back.
  void populateLevel(const game::Level& level, core::RandomSequence& random);

  // The scene pass into the scene target with this frame's lights, the sky,
  // the collision shapes in their render mode and the light box, then bloom
  // and motion blur into the window, tinted red by hitFlash (0 to 1) after
  // a life is lost. Everything is seen in the frame's view, the player
  // group drawn with its root at the frame's player pose, as the settings
  // say. Drawing changes nothing of the world.
  void render(const render::FrameView& frame, const core::RenderSettings& settings, float boost,
              float hitFlash = 0.0f) const;
  // The three parts of render: the scene pass into the scene target (at
  // the targets' viewport); bloom and motion blur, which leave the finished
  // picture bound (the window, or at a render scale below 1 the picture
  // still to scale up, with the viewport at its size); and the scaling up
  // to the window, which leaves the viewport at the window's size.
  void renderScene(const render::FrameView& frame, const core::RenderSettings& settings) const;
  void renderEffects(const render::FrameView& frame, const core::RenderSettings& settings, float boost,
                     float hitFlash = 0.0f) const;
  void scaleUpToWindow() const;

  // Creates this level's render targets at the window's size times the
  // render scale (with a varying scale: times the largest one); the
  // previous level's are released, or kept for the new level when they
  // already have that size.
  void createRenderTargets();

  // Draws the scene and its effects at `scale` (clamped to 0.25 to 1, and
  // to largestRenderScale) times the window's size from now on, and keeps
  // that through size changes; 1 draws every pass at the window's size.
  // Remakes the render targets when they exist, unless the scale varies:
  // then the frames draw into part of the targets made for the largest
  // scale, and a change costs nothing.
  void setRenderScale(float scale);
  // The scale drawn at: the one set, held to largestRenderScale.
  float renderScale() const;

  // With `varying`, the render scale changes from frame to frame (a frame
  // rate is held): the targets are made once for the largest scale and
  // every frame draws into part of them. Remakes the render targets when
  // they exist.
  void letRenderScaleVary(bool varying);
  bool renderScaleVaries() const { return varyingRenderScale_; }

  // The largest render scale whose targets fit the memory budget at the
  // window's size: 1 for any usual window, less for a huge one (even below
  // the smallest scale a player may choose).
  float largestRenderScale() const;

  // Draws the full-screen quad with whatever program and textures are current.
  void drawScreenQuad() const;

  // The camera's world position, with the player root at rootPose, as a
  // translation matrix.
  glm::mat4 cameraTransform(const glm::mat4& rootPose) const;

  // Drops the level objects the player has passed from levelRoot and from
  // collision detection; they stay owned by the world until the next level.
  void removePassedObjects();

  // After the collision step: the beams' collision objects move to where
  // the beams now are (the next step tests them there and sweeps the way
  // between), and the tongue's to its tip for the collision view.
  void placeTrailingCollisions();

  // The objects that can cross a rock within one slow frame, for the
  // collision step to sweep: the spaceship and its beams in flight.
  std::vector<SceneObject*> fastMovers() const;

  // Models, not owned; loaded once at start-up.
  assets::Model* tongueModel;
  assets::Model* spaceshipModel;
  std::vector<assets::Model*> asteroidModels;  // M, L, XL, XXL
  assets::Model* pumpkinModel;
  assets::Model* laserModel;

  std::unique_ptr<render::SkyBox> skyBox;

  // Programs, released in reverse order: the lane guide's first (after the
  // guide), wireframe last, then
  // the sky. Declared before the scene objects, which hold plain pointers to
  // them, so that they outlive every object.
  std::unique_ptr<render::ShaderProgram> wireframeProgram;
  std::unique_ptr<render::ShaderProgram> motionBlurProgram;
  std::unique_ptr<render::ShaderProgram> upscaleProgram;
  std::unique_ptr<render::ShaderProgram> bloomProgram;
  std::unique_ptr<render::ShaderProgram> lightBoxProgram;
  std::unique_ptr<render::ShaderProgram> blurProgram;
  std::unique_ptr<render::ShaderProgram> bloomDownsampleProgram;
  std::unique_ptr<render::ShaderProgram> bloomFinalProgram;
  std::unique_ptr<render::ShaderProgram> skyboxProgram;
  std::unique_ptr<render::ShaderProgram> tongueProgram;
  std::unique_ptr<render::ShaderProgram> laneGuideProgram;
  // The tunnel's lanes drawn for the player; uses laneGuideProgram.
  std::unique_ptr<LaneGuide> laneGuide;

  std::unique_ptr<SceneObject> playerRoot;
  std::unique_ptr<Spaceship> spaceship;
  std::unique_ptr<SpaceshipLight> spaceshipLight;
  std::unique_ptr<Tongue> tongue;
  std::unique_ptr<SceneObject> levelRoot;
  game::GameEvents* events;           // not owned
  btCollisionWorld* collisionWorld;   // not owned
  camera::Camera* camera = nullptr;   // not owned; hung under playerRoot
  // The window's size in pixels, which the render targets take.
  int32_t windowWidth;
  int32_t windowHeight;
  std::vector<std::unique_ptr<Asteroid>> asteroids;  // creation order
  std::vector<std::unique_ptr<Pumpkin>> pumpkins;    // creation order
  render::RenderTargets renderTargets;  // this level's; replaced at every rebuild

 private:
  void createPlayerGroup();
  // A new asteroid (with the model's meshes, when there is a model) or
  // pumpkin at the position, its collision sphere registered.
  std::unique_ptr<Asteroid> makeAsteroid(const glm::vec3& position, const assets::Model* model,
                                         core::RandomSequence& random);
  std::unique_ptr<Pumpkin> makePumpkin(const glm::vec3& position);
  void placeLevelObject(LevelObject& object, const glm::vec3& position, const assets::Model* model,
                        float radius, const CollisionFilter& filter);
  // Draws levelRoot's children except those wholly outside the depth range.
  void drawLevelInDepthRange(const render::FrameView& frame, const core::RenderSettings& settings) const;
  // Points the render targets' drawn part at the render scale.
  void drawAtRenderScale();

  float renderScale_ = 1.0f;
  bool varyingRenderScale_ = false;
  Drawing drawing_;
};

}  // namespace plinkastrovenor::scene
