// Every uniform the game sets, with its GLSL name and value type, and the
// declaration by which a program lists the uniforms it takes.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace plinkastrovenor::render {

// One slot per uniform name: a program keeps its looked-up locations by slot.
enum class UniformSlot : uint8_t {
  kModel,
  kView,
  kProjection,
  kViewProject,
  kViewPos,
  kColorChange,
  kSpecularStrength,
  kSpaceship,
  kSpaceshipLight,
  kEngineLight,
  kPlayerShip,
  kLightColor,
  kLightNr,
  kLightPositions,
  kLightColors,
  kSingleLightPosition,
  kSingleLightColor,
  kBoneOffsets,
  kBoneTransforms,
  kColorTexture,
  kSkybox,
  kHorizontal,
  kScene,
  kBloomBlur,
  kBloom,
  kExposure,
  kViewProjectInverse,
  kPrevViewProject,
  kNumSamples,
  kStrength,
  kHitFlash,
  kDepth,
  kRegion,
  kBloomRegion,
  kCount
};
inline constexpr size_t kUniformSlotCount = static_cast<size_t>(UniformSlot::kCount);

// The GLSL type a uniform has; samplers are set with their unit number.
enum class UniformType : uint8_t { kInt, kFloat, kVec3, kMat4, kSampler2D, kSamplerCube, kVec2 };

// A single uniform whose value is a T.
template <typename T>
struct Uniform {
  UniformSlot slot;
  const char* name;
  UniformType type;
};

// An array of uniforms whose elements are Ts, named prefix + index + suffix
// ("lights[" 3 "].Position"); the programs hold `length` elements.
template <typename T>
struct UniformArray {
  UniformSlot slot;
  const char* prefix;
  const char* suffix;
  UniformType type;
  int32_t length;
};

// The lit programs hold the key light, the ship's light box and 9 beams.
inline constexpr int32_t kLightSlots = 11;
// The tongue program's skeleton has at most this many bones.
inline constexpr int32_t kBoneSlots = 11;

// ---- names ------------------------------------------------------------------

inline constexpr Uniform<glm::mat4> kModel{UniformSlot::kModel, "model", UniformType::kMat4};
inline constexpr Uniform<glm::mat4> kView{UniformSlot::kView, "view", UniformType::kMat4};
inline constexpr Uniform<glm::mat4> kProjection{UniformSlot::kProjection, "projection", UniformType::kMat4};
inline constexpr Uniform<glm::mat4> kViewProject{UniformSlot::kViewProject, "view_project", UniformType::kMat4};
inline constexpr Uniform<glm::vec3> kViewPos{UniformSlot::kViewPos, "viewPos", UniformType::kVec3};
inline constexpr Uniform<glm::vec3> kColorChange{UniformSlot::kColorChange, "colorChange", UniformType::kVec3};
inline constexpr Uniform<float> kSpecularStrength{UniformSlot::kSpecularStrength, "specularStrength",
                                                  UniformType::kFloat};
inline constexpr Uniform<int32_t> kSpaceship{UniformSlot::kSpaceship, "spaceship", UniformType::kInt};
inline constexpr Uniform<int32_t> kSpaceshipLight{UniformSlot::kSpaceshipLight, "spaceshipLight",
                                                  UniformType::kInt};
inline constexpr Uniform<int32_t> kEngineLight{UniformSlot::kEngineLight, "engineLight", UniformType::kInt};
inline constexpr Uniform<int32_t> kPlayerShip{UniformSlot::kPlayerShip, "playerShip", UniformType::kInt};
inline constexpr Uniform<glm::vec3> kLightColor{UniformSlot::kLightColor, "lightColor", UniformType::kVec3};
inline constexpr Uniform<int32_t> kLightNr{UniformSlot::kLightNr, "lightNr", UniformType::kInt};
inline constexpr UniformArray<glm::vec3> kLightPositions{UniformSlot::kLightPositions, "lights[", "].Position",
                                                         UniformType::kVec3, kLightSlots};
inline constexpr UniformArray<glm::vec3> kLightColors{UniformSlot::kLightColors, "lights[", "].Color",
                                                      UniformType::kVec3, kLightSlots};
// The tongue program's one light: the key light of the frame.
inline constexpr Uniform<glm::vec3> kSingleLightPosition{UniformSlot::kSingleLightPosition, "light.Position",
                                                      UniformType::kVec3};
inline constexpr Uniform<glm::vec3> kSingleLightColor{UniformSlot::kSingleLightColor, "light.Color",
                                                   UniformType::kVec3};
inline constexpr UniformArray<glm::mat4> kBoneOffsets{UniformSlot::kBoneOffsets, "boneOffsets[", "]",
                                                      UniformType::kMat4, kBoneSlots};
inline constexpr UniformArray<glm::mat4> kBoneTransforms{UniformSlot::kBoneTransforms, "boneTransforms[", "]",
                                                         UniformType::kMat4, kBoneSlots};
inline constexpr Uniform<int32_t> kColorTexture{UniformSlot::kColorTexture, "colorTexture",
                                                UniformType::kSampler2D};
inline constexpr Uniform<int32_t> kSkybox{UniformSlot::kSkybox, "skybox", UniformType::kSamplerCube};
inline constexpr Uniform<int32_t> kHorizontal{UniformSlot::kHorizontal, "horizontal", UniformType::kInt};
inline constexpr Uniform<int32_t> kScene{UniformSlot::kScene, "scene", UniformType::kSampler2D};
inline constexpr Uniform<int32_t> kBloomBlur{UniformSlot::kBloomBlur, "bloomBlur", UniformType::kSampler2D};
inline constexpr Uniform<int32_t> kBloom{UniformSlot::kBloom, "bloom", UniformType::kInt};
inline constexpr Uniform<float> kExposure{UniformSlot::kExposure, "exposure", UniformType::kFloat};
inline constexpr Uniform<glm::mat4> kViewProjectInverse{UniformSlot::kViewProjectInverse, "viewProjectInverse",
                                                        UniformType::kMat4};
inline constexpr Uniform<glm::mat4> kPrevViewProject{UniformSlot::kPrevViewProject, "prevViewProject",
                                                     UniformType::kMat4};
inline constexpr Uniform<int32_t> kNumSamples{UniformSlot::kNumSamples, "numSamples", UniformType::kInt};
inline constexpr Uniform<float> kStrength{UniformSlot::kStrength, "strength", UniformType::kFloat};
inline constexpr Uniform<float> kHitFlash{UniformSlot::kHitFlash, "hitFlash", UniformType::kFloat};
inline constexpr Uniform<int32_t> kDepth{UniformSlot::kDepth, "depth", UniformType::kSampler2D};
// The part of a full-screen pass's source texture that holds the picture,
// as a fraction of its size in each direction: (1, 1) unless the scene is
// drawn into part of targets larger than it (a render scale that changes
// from frame to frame). "bloomRegion" is the same for the composite's blur.
inline constexpr Uniform<glm::vec2> kRegion{UniformSlot::kRegion, "region", UniformType::kVec2};
inline constexpr Uniform<glm::vec2> kBloomRegion{UniformSlot::kBloomRegion, "bloomRegion", UniformType::kVec2};

// ---- declarations -----------------------------------------------------------

// Whether the program's GLSL reads a declared uniform. A known-unused one is
// set by the game for objects that share code with other programs, and the
// program does without it: setting it is accepted and writes nothing.
enum class UniformUse : uint8_t { kRead, kKnownUnused };

// One uniform (or a whole array) a program takes.
struct UniformDeclaration {
  template <typename T>
  constexpr UniformDeclaration(const Uniform<T>& uniform, UniformUse how = UniformUse::kRead)
      : slot(uniform.slot), prefix(uniform.name), suffix(""), type(uniform.type), length(0), use(how) {}
  template <typename T>
  constexpr UniformDeclaration(const UniformArray<T>& array, UniformUse how = UniformUse::kRead)
      : slot(array.slot),
        prefix(array.prefix),
        suffix(array.suffix),
        type(array.type),
        length(array.length),
        use(how) {}

  // The GLSL name of element `index` (of the uniform itself when it is no
  // array).
  std::string elementName(int32_t index) const {
    return length == 0 ? std::string(prefix) : prefix + std::to_string(index) + suffix;
  }
  // How many locations the declaration takes: 1, or the array's length.
  int32_t elements() const { return length == 0 ? 1 : length; }

  UniformSlot slot;
  const char* prefix;  // the whole name when it is no array
  const char* suffix;
  UniformType type;
  int32_t length;  // 0 for a single uniform
  UniformUse use;
};

}  // namespace plinkastrovenor::render
