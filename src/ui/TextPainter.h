// Text made at run time from the game's glyph table: key names, values and
// labels that no baked mesh holds. Each text in each colour becomes one flat
// mesh the first time it is drawn and is kept for the next frames.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include <glm/glm.hpp>

#include "assets/Mesh.h"
#include "render/ShaderProgram.h"
#include "render/Texture.h"

namespace plinkastrovenor::ui {

// The size of one glyph cell in mesh units, as the baked labels have it;
// a text drawn at the labels' scale matches them.
inline constexpr glm::vec2 kTextCell(0.033f, 0.042f);

enum class TextAlign { kLeft, kCentre, kRight };

class TextPainter {
 public:
  // Needs a GL context; loads the white texture the meshes are drawn with.
  TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // Draws the text with the texture program, which must be current, its
  // anchor (left end, centre or right end, at the vertical middle) at the
  // screen point `at`, scaled as a HUD element of that scale is for the
  // window shape `aspect` (height over width).
  void draw(const render::ShaderProgram& program, const std::string& text, const glm::vec2& at, float scale,
            float aspect, const glm::vec3& colour, TextAlign align = TextAlign::kCentre) const;

  // The text's width on screen at that scale and shape.
  static float screenWidth(const std::string& text, float scale, float aspect);
  // Its height on screen at that scale.
  static float screenHeight(float scale);

  // How many meshes are kept (for the tests).
  std::size_t keptMeshes() const { return meshes_.size(); }

 private:
  const assets::Mesh& meshFor(const std::string& text, const glm::vec3& colour) const;

  std::unique_ptr<render::Texture> white_;
  // A cache of what drawing needs, not state of the game: drawing a text
  // makes its mesh once.
  mutable std::map<std::pair<std::string, std::tuple<float, float, float>>, std::unique_ptr<assets::Mesh>> meshes_;
};

}  // namespace plinkastrovenor::ui
