// How frames are drawn: the render toggles the function keys F3 to F9
// switch. One value per run, changed by the keys and read by drawing.
#pragma once

#include <cstdint>

namespace plinkastrovenor::core {

// F3 steps through these in order; the key's message prints the number.
enum class RenderMode : int32_t {
  kLit = 0,              // the lit, textured scene
  kWireframe = 1,        // every mesh as lines in the wireframe program
  kCollisionShapes = 2,  // lit, with the collision shapes drawn over it
};
inline constexpr int32_t kRenderModeCount = 3;

struct RenderSettings {
  RenderMode renderMode = RenderMode::kLit;  // F3
  int32_t textureSampling = 1;               // F4: 0 nearest, 1 linear
  int32_t mipMapping = 0;                    // F5: 0 none, 1 nearest mip, 2 linear mip
  bool bloom = true;                         // F6
  bool motionBlur = true;                    // F7
  bool viewFrustumCulling = true;            // F8: drop objects the player has passed
  bool blending = true;                      // F9: blend the HUD and menu over the scene

  bool wireframe() const { return renderMode == RenderMode::kWireframe; }
};

}  // namespace plinkastrovenor::core
