// The roster of shader programs: their fixed files, the uniforms each one
// takes and one factory per program.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "render/ShaderProgram.h"

namespace plinkastrovenor::render {

inline constexpr const char* kBloomVertexFile = "Shader/bloom.vert";
inline constexpr const char* kBloomFragmentFile = "Shader/bloom.frag";
inline constexpr const char* kTongueVertexFile = "Shader/tongue.vert";
inline constexpr const char* kTongueFragmentFile = "Shader/tongue.frag";
inline constexpr const char* kLightBoxFragmentFile = "Shader/light_box.frag";
inline constexpr const char* kBlurVertexFile = "Shader/blur.vert";
inline constexpr const char* kBlurFragmentFile = "Shader/blur.frag";
inline constexpr const char* kBloomDownsampleFragmentFile = "Shader/bloom_downsample.frag";
inline constexpr const char* kBloomFinalVertexFile = "Shader/bloom_final.vert";
inline constexpr const char* kBloomFinalFragmentFile = "Shader/bloom_final.frag";
inline constexpr const char* kSkyboxVertexFile = "Shader/skybox.vert";
inline constexpr const char* kSkyboxFragmentFile = "Shader/skybox.frag";
inline constexpr const char* kMotionBlurVertexFile = "Shader/motionBlur.vert";
inline constexpr const char* kMotionBlurFragmentFile = "Shader/motionBlur.frag";
inline constexpr const char* kWireframeVertexFile = "Shader/wireframe.vert";
inline constexpr const char* kWireframeFragmentFile = "Shader/wireframe.frag";
inline constexpr const char* kTextureVertexFile = "Shader/texture.vert";
inline constexpr const char* kTextureFragmentFile = "Shader/texture.frag";
inline constexpr const char* kUpscaleFragmentFile = "Shader/upscale.frag";
inline constexpr const char* kLaneGuideFragmentFile = "Shader/lane_guide.frag";

// General factory: a program from two files that takes the given uniforms.
std::unique_ptr<ShaderProgram> createShaderProgram(const std::string& vertexPath,
                                                   const std::string& fragmentPath,
                                                   std::initializer_list<UniformDeclaration> uniforms);

// The roster. The programs that sample "colorTexture" come with it pointed
// at kColorTextureUnit, where meshes bind their texture.
std::unique_ptr<ShaderProgram> createBloomProgram();
std::unique_ptr<ShaderProgram> createTongueProgram();
std::unique_ptr<ShaderProgram> createLightBoxProgram();
std::unique_ptr<ShaderProgram> createBlurProgram();
std::unique_ptr<ShaderProgram> createBloomDownsampleProgram();
std::unique_ptr<ShaderProgram> createBloomFinalProgram();
std::unique_ptr<ShaderProgram> createSkyboxProgram();
std::unique_ptr<ShaderProgram> createMotionBlurProgram();
std::unique_ptr<ShaderProgram> createWireframeProgram();
// The tunnel's lane guide: the wireframe's vertex stage, its colour in
// "colorChange".
std::unique_ptr<ShaderProgram> createLaneGuideProgram();
std::unique_ptr<ShaderProgram> createTextureProgram();
// Scales the picture drawn at the render scale up to the window.
std::unique_ptr<ShaderProgram> createUpscaleProgram();

}  // namespace plinkastrovenor::render
