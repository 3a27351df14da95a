// Factories of the shader program roster.
#include "render/ShaderPrograms.h"

namespace plinkastrovenor::render {

std::unique_ptr<ShaderProgram> createShaderProgram(const std::string& vertexPath,
                                                   const std::string& fragmentPath) {
  return std::make_unique<ShaderProgram>(vertexPath, fragmentPath);
}

std::unique_ptr<ShaderProgram> createBloomProgram() {
  return createShaderProgram(kBloomVertexFile, kBloomFragmentFile);
}

std::unique_ptr<ShaderProgram> createLightBoxProgram() {
  // The emissive boxes share the lit objects' vertex stage.
  return createShaderProgram(kBloomVertexFile, kLightBoxFragmentFile);
}

std::unique_ptr<ShaderProgram> createBlurProgram() {
  return createShaderProgram(kBlurVertexFile, kBlurFragmentFile);
}

std::unique_ptr<ShaderProgram> createBloomDownsampleProgram() {
  // A full-screen pass like the blur, with the blur's vertex stage.
  return createShaderProgram(kBlurVertexFile, kBloomDownsampleFragmentFile);
}

std::unique_ptr<ShaderProgram> createBloomFinalProgram() {
  return createShaderProgram(kBloomFinalVertexFile, kBloomFinalFragmentFile);
}

std::unique_ptr<ShaderProgram> createMotionBlurProgram() {
  return createShaderProgram(kMotionBlurVertexFile, kMotionBlurFragmentFile);
}

std::unique_ptr<ShaderProgram> createWireframeProgram() {
  return createShaderProgram(kWireframeVertexFile, kWireframeFragmentFile);
}

std::unique_ptr<ShaderProgram> createTextureProgram() {
  return createShaderProgram(kTextureVertexFile, kTextureFragmentFile);
}

}  // namespace plinkastrovenor::render
