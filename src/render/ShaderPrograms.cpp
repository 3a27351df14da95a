// Factories of the shader program roster and the uniforms each one takes.
#include "render/ShaderPrograms.h"

#include "render/TextureUnits.h"

namespace plinkastrovenor::render {

namespace {

std::unique_ptr<ShaderProgram> withColorTextureUnit(std::unique_ptr<ShaderProgram> program) {
  program->set(kColorTexture, kColorTextureUnit);
  return program;
}

}  // namespace

std::unique_ptr<ShaderProgram> createShaderProgram(const std::string& vertexPath,
                                                   const std::string& fragmentPath,
                                                   std::initializer_list<UniformDeclaration> uniforms) {
  return std::make_unique<ShaderProgram>(vertexPath, fragmentPath, uniforms);
}

std::unique_ptr<ShaderProgram> createBloomProgram() {
  return withColorTextureUnit(createShaderProgram(
      kBloomVertexFile, kBloomFragmentFile,
      {kModel, kView, kProjection, kViewPos, kColorChange, kSpecularStrength, kSpaceship, kEngineLight,
       kLightNr, kLightPositions, kLightColors, kColorTexture}));
}

std::unique_ptr<ShaderProgram> createTongueProgram() {
  // The bone offsets go up with the pose, but the bone transforms already
  // hold them, so the skinning does without.
  return createShaderProgram(kTongueVertexFile, kTongueFragmentFile,
                             {kModel, kView, kProjection, kSingleLightPosition, kSingleLightColor, kColorChange,
                              kSpecularStrength, kBoneTransforms, {kBoneOffsets, UniformUse::kKnownUnused}});
}

std::unique_ptr<ShaderProgram> createLightBoxProgram() {
  // The emissive boxes share the lit objects' vertex stage. The ship's light
  // box is drawn with the flags the lit program marks the ship by; this
  // program marks the engine plate by "playerShip" instead.
  constexpr UniformUse kUnused = UniformUse::kKnownUnused;
  return withColorTextureUnit(createShaderProgram(
      kBloomVertexFile, kLightBoxFragmentFile,
      {kModel, kView, kProjection, kLightColor, kPlayerShip, kColorTexture, {kSpaceship, kUnused},
       {kSpaceshipLight, kUnused}}));
}

std::unique_ptr<ShaderProgram> createBlurProgram() {
  return createShaderProgram(kBlurVertexFile, kBlurFragmentFile, {kHorizontal});
}

std::unique_ptr<ShaderProgram> createBloomDownsampleProgram() {
  // A full-screen pass like the blur, with the blur's vertex stage.
  return createShaderProgram(kBlurVertexFile, kBloomDownsampleFragmentFile, {});
}

std::unique_ptr<ShaderProgram> createBloomFinalProgram() {
  return createShaderProgram(kBloomFinalVertexFile, kBloomFinalFragmentFile,
                             {kScene, kBloomBlur, kBloom, kExposure});
}

std::unique_ptr<ShaderProgram> createSkyboxProgram() {
  return createShaderProgram(kSkyboxVertexFile, kSkyboxFragmentFile,
                             {kModel, kView, kProjection, kColorChange, kSkybox});
}

std::unique_ptr<ShaderProgram> createMotionBlurProgram() {
  return createShaderProgram(
      kMotionBlurVertexFile, kMotionBlurFragmentFile,
      {kViewProjectInverse, kPrevViewProject, kNumSamples, kStrength, kHitFlash, kDepth, kScene});
}

std::unique_ptr<ShaderProgram> createWireframeProgram() {
  return createShaderProgram(kWireframeVertexFile, kWireframeFragmentFile, {kViewProject, kModel, kPlayerShip});
}

std::unique_ptr<ShaderProgram> createLaneGuideProgram() {
  return createShaderProgram(kWireframeVertexFile, kLaneGuideFragmentFile, {kViewProject, kModel, kColorChange});
}

std::unique_ptr<ShaderProgram> createUpscaleProgram() {
  // A full-screen pass like the blur, with the blur's vertex stage.
  return createShaderProgram(kBlurVertexFile, kUpscaleFragmentFile, {});
}

std::unique_ptr<ShaderProgram> createTextureProgram() {
  return withColorTextureUnit(createShaderProgram(kTextureVertexFile, kTextureFragmentFile,
                                                  {kModel, kViewProject, kColorChange, kColorTexture}));
}

}  // namespace plinkastrovenor::render
