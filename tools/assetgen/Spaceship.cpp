// The player's fighter: a lofted fuselage with canopy, swept wings, twin fins
// and wing cannons, one mesh over one texture atlas. The nose points to -z;
// the engine exit at the rear (z = 1.75) is where the glow plate sits.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Image.h"
#include "Mesh.h"
#include "Models.h"
#include "Noise.h"
#include "ObjWriter.h"

namespace assetgen {

namespace {

// Builds the fighter from simple solids and paints the one texture they share. The fuselage is a
// grid surface swept through interpolated cross-sections, the canopy is half an ellipsoid, and
// wings, fins and cannons are six-sided blocks. Each part picks its texture coordinates from the
// Region constants, while atlas() paints the matching areas with its own literal bounds, so the
// two must change together. generateSpaceship joins the parts, mirrors the right-hand ones, and
// writes the texture and then the model.
constexpr float kPi = 3.14159265f;

// Atlas regions in texture coordinates (v up, as OBJ has it).
struct Region {
  float u0, v0, u1, v1;
  // Maps s and t from 0 to 1 across the region; values outside that range would land in a
  // neighbouring area.
  glm::vec2 at(float s, float t) const { return {u0 + (u1 - u0) * s, v0 + (v1 - v0) * t}; }
  glm::vec2 centre() const { return at(0.5f, 0.5f); }
};
// The regions sit 0.02 inside the areas atlas() paints: the hull is painted up to 0.5 but used
// only from 0.02 to 0.48. The margin keeps texture filtering from blending in a neighbour's
// colour.
constexpr Region kHull{0.02f, 0.02f, 0.48f, 0.48f};
constexpr Region kWing{0.52f, 0.02f, 0.98f, 0.48f};
constexpr Region kGlass{0.02f, 0.52f, 0.48f, 0.98f};
constexpr Region kDark{0.52f, 0.52f, 0.73f, 0.73f};
constexpr Region kAccent{0.77f, 0.52f, 0.98f, 0.73f};
constexpr Region kEngine{0.52f, 0.77f, 0.73f, 0.98f};

// Fuselage stations from nose to tail: z, centre height, half width,
// half height and the superellipse exponent of the cross-section.
struct Station {
  float z, centreY, halfWidth, halfHeight, exponent;
};
// Order matters, as stationAt spaces the stations evenly in v whatever their z. The zero size of
// the first closes the nose to a point.
const std::vector<Station> kStations = {
    {-1.35f, -0.04f, 0.0f, 0.0f, 2.0f},   {-1.22f, -0.03f, 0.06f, 0.045f, 2.0f},
    {-0.95f, -0.01f, 0.13f, 0.095f, 2.2f}, {-0.55f, 0.0f, 0.20f, 0.14f, 2.5f},
    {-0.05f, 0.0f, 0.26f, 0.165f, 2.8f},   {0.50f, -0.02f, 0.29f, 0.17f, 3.0f},
    {1.00f, -0.08f, 0.29f, 0.15f, 3.5f},   {1.45f, -0.12f, 0.27f, 0.13f, 4.0f},
    {1.75f, -0.12f, 0.25f, 0.115f, 4.0f}};

// Passes through p1 at t = 0 and p2 at t = 1; the outer two values only shape the slope, so
// neighbouring segments join smoothly.
float catmullRom(float p0, float p1, float p2, float p3, float t) {
  return 0.5f * (2.0f * p1 + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t * t * t);
}

// With nine stations v = 0.5 gives position 4 and t = 0, which is exactly the station at z =
// -0.05. The cap on i makes v = 1 the end of the last segment (i = 7, t = 1) instead of the start
// of one that does not exist.
Station stationAt(float v) {
  const float position = v * static_cast<float>(kStations.size() - 1);
  const int i = std::min(static_cast<int>(position), static_cast<int>(kStations.size()) - 2);
  const float t = position - static_cast<float>(i);
  // Past either end the outermost station is repeated, so the end segments still have four control
  // points.
  auto pick = [&](int k) { return kStations[static_cast<size_t>(std::clamp(k, 0, static_cast<int>(kStations.size()) - 1))]; };
  const Station a = pick(i - 1), b = pick(i), c = pick(i + 1), d = pick(i + 2);
  Station s;
  s.z = catmullRom(a.z, b.z, c.z, d.z, t);
  s.centreY = catmullRom(a.centreY, b.centreY, c.centreY, d.centreY, t);
  // A cubic can swing beyond its control points, and a negative size would turn the cross-section
  // inside out.
  s.halfWidth = std::max(0.0f, catmullRom(a.halfWidth, b.halfWidth, c.halfWidth, d.halfWidth, t));
  s.halfHeight = std::max(0.0f, catmullRom(a.halfHeight, b.halfHeight, c.halfHeight, d.halfHeight, t));
  s.exponent = catmullRom(a.exponent, b.exponent, c.exponent, d.exponent, t);
  // The ends are taken straight from the table, free of rounding, so the tail ring matches the cap
  // that fuselage() builds from the last station.
  if (v >= 1.0f) s = kStations.back();
  if (v <= 0.0f) s = kStations.front();
  return s;
}

// Raises the magnitude and restores the sign, since pow of a negative base with a fractional
// exponent is not a number. Exponent 2 leaves c unchanged and gives an ellipse; exponent 4 lifts
// 0.707 to about 0.84, pushing the section towards a rounded box.
float superPower(float c, float exponent) {
  return std::copysign(std::pow(std::fabs(c), 2.0f / exponent), c);
}

// Cross-section point at angle u (0 at the bottom, counter-clockwise seen
// from behind).
glm::vec3 fuselagePoint(float u, const Station& s) {
  // A quarter turn back puts u = 0 at the bottom; u = 0.25 is then the +x side and u = 0.5 the
  // top.
  const float angle = -kPi / 2.0f + 2.0f * kPi * u;
  return {s.halfWidth * superPower(std::cos(angle), s.exponent),
          s.centreY + s.halfHeight * superPower(std::sin(angle), s.exponent), s.z};
}

Mesh fuselage() {
  Mesh body = makeGridSurface(
      28, 30, true, [](float u, float v) { return fuselagePoint(u, stationAt(v)); },
      [](float u, float v) { return kHull.at(u, 1.0f - v); });
  // Engine exit: a flat glowing plate closing the tail.
  std::vector<glm::vec3> ring;
  // Uses the same 28 divisions as the hull grid so that the rim of the plate meets the hull;
  // change both counts together.
  for (int i = 0; i < 28; ++i) ring.push_back(fuselagePoint(static_cast<float>(i) / 28.0f, kStations.back()));
  body.append(makeCap(ring, glm::vec3(0.0f, 0.0f, 1.0f), kEngine.centre()));
  return body;
}

Mesh canopy() {
  const glm::vec3 centre(0.0f, 0.10f, -0.42f);
  const glm::vec3 radius(0.135f, 0.145f, 0.40f);
  return makeGridSurface(
      20, 8, true,
      [&](float u, float v) {
        // The minus sign makes the direction of u crossed with that of v point outwards, as it
        // does on the fuselage, so both surfaces wind the same way.
        const float azimuth = -2.0f * kPi * u;
        // Runs from the rim at v = 0 to the top at v = 1, where the whole row meets in one point
        // at y = 0.245.
        const float elevation = v * kPi / 2.0f;
        return centre + glm::vec3(radius.x * std::cos(azimuth) * std::cos(elevation), radius.y * std::sin(elevation),
                                  radius.z * std::sin(azimuth) * std::cos(elevation));
      },
      [](float u, float v) { return kGlass.at(u, v); });
}

// A right-hand wing; the left one is its mirror image.
Mesh wing() {
  // The root lies within the hull's half width along its length, which buries the joint.
  const float rootX = 0.2f, tipX = 1.15f;
  const glm::vec3 corners[8] = {
      {rootX, -0.075f, -0.25f}, {tipX, -0.115f, 0.52f}, {tipX, -0.115f, 0.92f}, {rootX, -0.075f, 0.95f},
      {rootX, -0.005f, -0.25f}, {tipX, -0.085f, 0.52f}, {tipX, -0.085f, 0.92f}, {rootX, -0.005f, 0.95f}};
  return makeHexahedron(corners, [&](int face, const glm::vec3& p) {
    if (face > 1) return kDark.centre();
    // Projects the skin straight down: x from 0.2 to 1.15 becomes s from 0 to 1, and z from -0.25
    // to 0.95 becomes t from 1 to 0. The foremost part thus falls in the strip atlas() darkens.
    return kWing.at((p.x - rootX) / (tipX - rootX), 1.0f - (p.z + 0.25f) / 1.2f);
  });
}

Mesh fin() {
  const glm::vec3 corners[8] = {
      {0.17f, 0.06f, 0.80f}, {0.17f, 0.06f, 1.55f}, {0.20f, 0.06f, 1.55f}, {0.20f, 0.06f, 0.80f},
      {0.27f, 0.44f, 1.32f}, {0.27f, 0.44f, 1.62f}, {0.285f, 0.44f, 1.62f}, {0.285f, 0.44f, 1.32f}};
  return makeHexahedron(corners, [](int face, const glm::vec3& p) {
    if (face == 1) return kAccent.centre();
    // Borrows wing skin: s falls from 0.9 at the foot to 0.4 at the top, crossing the orange band,
    // while t stays between 0.2 and 0.8, clear of the dark strip.
    return kWing.at(0.9f - 0.5f * (p.y - 0.06f) / 0.38f, 0.2f + 0.6f * (p.z - 0.8f) / 0.82f);
  });
}

Mesh cannon() {
  // The height range overlaps the wing's thickness at this x, so the rear of the barrel is
  // embedded in the wing and the front projects ahead of it.
  const float x0 = 0.60f, x1 = 0.655f, y0 = -0.11f, y1 = -0.055f, z0 = -0.62f, z1 = 0.55f;
  const glm::vec3 corners[8] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1},
                                {x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}};
  return makeHexahedron(corners, [](int face, const glm::vec3&) {
    return face == 2 ? kAccent.centre() : kDark.centre();
  });
}

Image atlas() {
  const int size = 512;
  Image image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      // Image rows run downwards but v runs upwards, so row 0 gets a v just below 1.
      const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      glm::vec3 colour;
      const float grain = 0.04f * valueNoise(glm::vec3(u * 90.0f, v * 90.0f, 0.5f), 7u);
      if (u < 0.5f && v < 0.5f) {
        // Hull panels: eight around, ten along, with seams and rivet rows,
        // and a red racing stripe down each flank.
        const float s = u / 0.5f, t = v / 0.5f;
        const float panelU = s * 8.0f, panelT = t * 10.0f;
        // Distance to the nearest panel border, in panel widths: 2.98 gives 0.02, which counts as
        // seam.
        const float seamU = std::fabs(panelU - std::round(panelU));
        const float seamT = std::fabs(panelT - std::round(panelT));
        colour = glm::vec3(0.78f, 0.80f, 0.84f) + grain;
        const float panelShade = 0.05f * latticeValue(static_cast<int>(panelU), static_cast<int>(panelT), 3, 11u);
        colour -= panelShade;
        if (seamU < 0.03f || seamT < 0.035f) colour *= 0.62f;
        // The two centres are mirror images about s = 0.5, the top of the hull, so the flanks
        // match. The hull's v is flipped, so t below 0.75 leaves the nose unstriped.
        const float stripeDistance = std::min(std::fabs(s - 0.30f), std::fabs(s - 0.70f));
        if (stripeDistance < 0.025f && t < 0.75f) colour = glm::vec3(0.80f, 0.12f, 0.10f) + grain;
      } else if (u >= 0.5f && v < 0.5f) {
        // Wing skin: grey with an orange chevron band near the tip and a
        // darker leading edge.
        const float s = (u - 0.5f) / 0.5f, t = v / 0.5f;
        colour = glm::vec3(0.66f, 0.68f, 0.72f) + grain;
        if (std::fabs(s - 0.78f) < 0.06f) colour = glm::vec3(0.95f, 0.50f, 0.08f) + grain;
        if (t > 0.9f) colour *= 0.7f;
        const float seam = std::fabs(s * 5.0f - std::round(s * 5.0f));
        if (seam < 0.03f) colour *= 0.75f;
      } else if (u < 0.5f && v >= 0.5f) {
        // Canopy glass: deep teal, lighter towards the top, with a highlight.
        const float s = u / 0.5f, t = (v - 0.5f) / 0.5f;
        colour = glm::mix(glm::vec3(0.02f, 0.10f, 0.16f), glm::vec3(0.15f, 0.45f, 0.60f), t);
        const float streak = std::exp(-std::pow((s - 0.62f) * 14.0f, 2.0f)) * t;
        colour += glm::vec3(0.55f) * streak;
      } else {
        const float s = (u - 0.5f) / 0.5f, t = (v - 0.5f) / 0.5f;
        if (s < 0.5f && t < 0.5f) colour = glm::vec3(0.20f, 0.21f, 0.24f) + grain;       // dark metal
        else if (s >= 0.5f && t < 0.5f) colour = glm::vec3(0.85f, 0.15f, 0.12f);         // accent red
        else if (s < 0.5f) colour = glm::vec3(1.0f, 0.62f, 0.20f);                        // engine glow
        else colour = glm::vec3(1.0f);
      }
      // The glass highlight can push a channel above 1.
      image.at(x, y) = glm::vec4(glm::clamp(colour, 0.0f, 1.0f), 1.0f);
    }
  }
  return image;
}

}  // namespace

void generateSpaceship(const std::string& resources) {
  Mesh ship = fuselage();
  ship.append(canopy());
  const Mesh rightWing = wing();
  ship.append(rightWing);
  ship.append(rightWing.mirroredX());
  const Mesh rightFin = fin();
  ship.append(rightFin);
  ship.append(rightFin.mirroredX());
  const Mesh rightCannon = cannon();
  ship.append(rightCannon);
  ship.append(rightCannon.mirroredX());
  savePng(resources + "/textures/spaceship.png", atlas());
  // This path must name the file saved above. White leaves the atlas colours unchanged.
  Material hull{"spaceship_hull", glm::vec3(1.0f), "textures/spaceship.png", glm::vec3(0.6f), 48.0f};
  writeObj(resources, "spaceship", {MeshPart{hull, ship}});
}

}  // namespace assetgen
