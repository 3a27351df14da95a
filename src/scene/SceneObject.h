// Base node of the scene tree: a matrix, meshes, ordered children, an
// optional collision presence and the type id collision partners learn.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/RenderSettings.h"
#include "render/FrameView.h"
#include "scene/CollisionDispatch.h"

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;

namespace plinkastrovenor::assets {
class Mesh;
}
namespace plinkastrovenor::render {
class ShaderProgram;
}
namespace plinkastrovenor::game {
class GameEvents;
enum class GameEvent;
}

namespace plinkastrovenor::scene {

// Collision type ids: what an object tells the partner it collided with.
constexpr int32_t kPlainNodeType = 0;  // the player root and the level root
constexpr int32_t kSpaceshipType = 1;  // the spaceship and its light box
constexpr int32_t kTongueType = 2;
constexpr int32_t kPumpkinType = 3;
constexpr int32_t kAsteroidType = 4;
constexpr int32_t kLaserBeamType = 5;
constexpr int32_t kCameraType = 6;

// Ownership of the collision presence:
// - The object owns its shape and its collision object (collisionShape,
//   collisionObject). The collision object is declared after the shape, so it
//   is destroyed first and never outlives the shape it points at.
// - attachCollision creates the collision object and registers it in a
//   collision world; the world only ever holds non-owning pointers.
// - Emptying a world (at a level change or shut-down) only removes the
//   objects from it and deletes nothing. Culling and evaporation take a single
//   object out with removeFromCollisionWorld.
// - The destructor takes the collision object out of its world if it is still
//   registered there, so an object may be destroyed before or after its world
//   was emptied, and even after the world itself was destroyed (Bullet clears
//   the registration of every object it still held when the world goes).
// Children, meshes and the programs are never owned; the programs' owner
// outlives the objects that draw with them.
class SceneObject {
 public:
  SceneObject(const glm::mat4& initialMatrix, int32_t initialTypeId, game::GameEvents* events,
              const render::ShaderProgram* wireframe);
  // Takes the collision object out of its world if it is still registered,
  // then releases the collision parts. Children and meshes are not touched.
  virtual ~SceneObject();
  // The collision object's user pointer names this object, so it must
  // neither be copied nor moved.
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // Advances the object by dt seconds. Base: advances every child with the
  // same dt, in child order; the node itself has nothing to advance.
  virtual void update(float dt);

  // Draws the object below the parent's world matrix, in the frame's view
  // with the settings; drawing changes nothing of the object. The frame's
  // programs have this frame's view already. Base: draws nothing of its
  // own, whatever meshes it holds, and draws every child in order with the
  // same frame and settings and parent x modelMatrix as the child's parent.
  virtual void draw(const render::FrameView& frame, const core::RenderSettings& settings,
            const glm::mat4& parent) const;

  // Replaces the object's mesh list.
  virtual void setMeshes(std::vector<assets::Mesh*> newMeshes);

  // The object's position relative to its parent. Base: the translation of
  // modelMatrix.
  virtual glm::vec3 getPosition() const;

  // Reacts to having met an object of the given type id; called by the
  // collision dispatch. Base: ignores every partner.
  virtual void onCollision(int32_t partnerTypeId);

  // Whether a hit has used the object up. A spent object meets nothing
  // more, from the moment of its hit on, and leaves collision detection at
  // its next update. Base: never spent.
  virtual bool isSpent() const;

  // Gives the object its collision presence: takes the shape, creates a
  // collision object placed at placement (matrix-to-transform rule of the
  // dispatch) with this object as its user pointer, and registers it in world
  // under the filter. A previous presence is taken out and released first.
  void attachCollision(std::unique_ptr<btCollisionShape> shape, const glm::mat4& placement,
                       btCollisionWorld& world, CollisionFilter filter);

  // Takes the collision object out of its world; the object keeps its
  // collision parts. Does nothing when it is not registered.
  void removeFromCollisionWorld();

  // Whether the collision object is registered in a live collision world.
  bool inCollisionWorld() const;

  glm::mat4 modelMatrix;
  int32_t typeId;
  std::vector<assets::Mesh*> meshes;     // not owned; the loaded model owns them
  std::vector<SceneObject*> children;    // not owned
  std::unique_ptr<btCollisionShape> collisionShape;
  std::unique_ptr<btCollisionObject> collisionObject;  // user pointer: this object
  const render::ShaderProgram* const wireframeProgram;  // not owned
  // Where the object reports what happens to it (not owned): the step
  // applies the rules to it after the pass. Null: the object's lines are
  // printed at once and its events go nowhere.
  game::GameEvents* events;
  // Unique for the whole run, unlike the object's address, which a later
  // object may reuse once this one is destroyed.
  const uint64_t serial;

 protected:
  // Hands an event to the rules through the object's events.
  void emit(game::GameEvent event);
  // Makes the program for the render mode current and sets its "model": the
  // wireframe program in the wireframe mode, litProgram otherwise.
  const render::ShaderProgram& useProgramFor(const render::ShaderProgram& litProgram, const glm::mat4& model,
                                             const core::RenderSettings& settings) const;
  // Draws every mesh of the list with the current program and the settings.
  void drawMeshes(const render::ShaderProgram& program, const core::RenderSettings& settings) const;
  // The same for a part of the player's own ship: in the wireframe view its
  // lines are marked for the motion blur, which leaves them sharp, as the
  // lit programs mark the ship by their own flags.
  void drawPlayerShipMeshes(const render::ShaderProgram& program, const core::RenderSettings& settings) const;
  // The line every collision report starts with: "Collision (self,partner)"
  // when the partner is one of the expected kinds, otherwise "self collided
  // with something else than A/B" and the partner's type id. True when the
  // partner was expected, so the caller goes on to react.
  bool reportCollision(const char* self, int32_t partnerTypeId, std::initializer_list<int32_t> expected);

 private:
  btCollisionWorld* collisionWorld_ = nullptr;  // where collisionObject was registered
};

}  // namespace plinkastrovenor::scene
