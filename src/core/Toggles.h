// Process-wide render and diagnostic toggles, switched by the function keys,
// and the keys the menu takes.
#pragma once

#include <cstdint>

namespace plinkastrovenor::core {

extern bool printFrameTimes;              // F2: frame-time lines on standard output
extern float frameTimeTimer;              // seconds until the next frame-time line
extern int32_t renderMode;                // F3: 0 lit, 1 wireframe, 2 collision shapes
extern int32_t textureSamplingQuality;    // F4: 0 nearest, 1 linear
extern int32_t mipMappingQuality;         // F5: 0 none, 1 nearest mip, 2 linear mip
extern int32_t showBloom;                 // F6
extern int32_t showMotionBlur;            // F7
extern bool viewFrustumCulling;           // F8: drop objects the player has passed
extern int32_t blending;                  // F9: blend the HUD and menu over the scene

// The keys the menu (and, for Space, the tongue) takes from a single press.
enum MenuKey : int32_t { kMenuKeyNone = 0, kMenuKeyUp = 1, kMenuKeyDown = 2, kMenuKeyEnter = 3, kMenuKeySpace = 4 };

// Puts every toggle back to its start value (a fresh run; used by tests).
void resetToggles();

}  // namespace plinkastrovenor::core
