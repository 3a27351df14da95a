// The contact sheet reads back what the generator wrote, through the same
// importer and flags the game uses, and lays out one picture of everything.
#include "ContactSheet.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "Glyphs.h"
#include "Hud.h"
#include "Image.h"
#include "Output.h"
#include "Rasteriser.h"
#include "ShadedModel.h"
#include "Sky.h"
#include "Tongue.h"

namespace assetgen {

namespace {

// Draws one overview picture from the generated files: a row of models, a row of tongue poses,
// then the unfolded sky and two mock screens. Models are loaded, rendered into square cells and
// pasted onto a shared sheet with a label below. The tongue is skinned on the CPU: node transforms
// at a given time are combined with bone offsets and weights into plain triangles. Everything is
// read from the resources directory, so the generator must have written its files before this
// runs. Cell and label sizes fix the grid that the layout sums depend on.
constexpr int kCell = 240;
constexpr int kLabel = 22;
const glm::vec3 kSheetBackground(0.10f, 0.11f, 0.13f);

// Interpolated local transform of an animated node at a time in ticks.
glm::mat4 channelTransform(const aiNodeAnim* channel, double ticks) {
  // Finds the last key at or before the time; a time before the first key gives index 0.
  auto findKey = [ticks](const auto* keys, unsigned count) {
    unsigned k = 0;
    while (k + 1 < count && keys[k + 1].mTime <= ticks) ++k;
    return k;
  };
  unsigned k = findKey(channel->mPositionKeys, channel->mNumPositionKeys);
  // On the last key next equals k, so the span is 0 and f stays 0, which holds the final value.
  // Between keys at 0 and 2 ticks, a time of 0.5 gives f = 0.25.
  unsigned next = std::min(k + 1, channel->mNumPositionKeys - 1);
  double span = channel->mPositionKeys[next].mTime - channel->mPositionKeys[k].mTime;
  float f = span > 0.0 ? static_cast<float>((ticks - channel->mPositionKeys[k].mTime) / span) : 0.0f;
  f = std::clamp(f, 0.0f, 1.0f);
  const aiVector3D position = channel->mPositionKeys[k].mValue + (channel->mPositionKeys[next].mValue - channel->mPositionKeys[k].mValue) * f;
  // Rotation keys carry their own times, so the search is repeated instead of reusing the
  // position's index.
  k = findKey(channel->mRotationKeys, channel->mNumRotationKeys);
  next = std::min(k + 1, channel->mNumRotationKeys - 1);
  span = channel->mRotationKeys[next].mTime - channel->mRotationKeys[k].mTime;
  f = span > 0.0 ? std::clamp(static_cast<float>((ticks - channel->mRotationKeys[k].mTime) / span), 0.0f, 1.0f) : 0.0f;
  aiQuaternion rotation;
  aiQuaternion::Interpolate(rotation, channel->mRotationKeys[k].mValue, channel->mRotationKeys[next].mValue, f);
  aiMatrix4x4 m(rotation.GetMatrix());
  // Assimp keeps the translation in the fourth column, a4 to c4. The matrix is made from rotation
  // and position alone, so it suits nodes without scale.
  m.a4 = position.x;
  m.b4 = position.y;
  m.c4 = position.z;
  return toGlm(m);
}

// The tongue skinned at a time of its clip, in seconds, as the skinning
// shader would place it: inverse mesh node x bone node x offset.
ShadedMesh posedTongue(const std::string& resources, float seconds, const glm::mat4& transform) {
  // The importer owns the scene, so it has to outlive each use of it; the returned mesh holds
  // copies.
  Assimp::Importer importer;
  const aiScene* scene = importScene(importer, resources + "/tongue.dae");
  const aiAnimation* animation = scene->mAnimations[0];
  // A clip that states no tick rate is taken as one tick per second.
  const double ticks = seconds * (animation->mTicksPerSecond > 0.0 ? animation->mTicksPerSecond : 1.0);
  std::map<std::string, const aiNodeAnim*> channels;
  for (unsigned c = 0; c < animation->mNumChannels; ++c) channels[animation->mChannels[c]->mNodeName.C_Str()] = animation->mChannels[c];
  std::map<std::string, glm::mat4> globals;
  const aiNode* meshNode = nullptr;
  // The lambda receives itself as an argument because it cannot otherwise call itself by name.
  // Parents are visited first, so a child's global transform builds on a finished one.
  auto walk = [&](auto&& self, const aiNode* node, const glm::mat4& parent) -> void {
    auto channel = channels.find(node->mName.C_Str());
    // A channel replaces the node's stored transform; it is not applied on top of it.
    const glm::mat4 local = channel != channels.end() ? channelTransform(channel->second, ticks) : toGlm(node->mTransformation);
    const glm::mat4 global = parent * local;
    globals[node->mName.C_Str()] = global;
    if (node->mNumMeshes > 0) meshNode = node;
    for (unsigned i = 0; i < node->mNumChildren; ++i) self(self, node->mChildren[i], global);
  };
  walk(walk, scene->mRootNode, glm::mat4(1.0f));
  const aiMesh* source = scene->mMeshes[meshNode->mMeshes[0]];
  const glm::mat4 inverseMesh = glm::inverse(globals[meshNode->mName.C_Str()]);
  // Starts from zero because weighted bone matrices are added up per vertex. The weights of a
  // vertex should sum to 1, for example 0.25 and 0.75, or the vertex is scaled as well as moved.
  std::vector<glm::mat4> skinned(source->mNumVertices, glm::mat4(0.0f));
  for (unsigned b = 0; b < source->mNumBones; ++b) {
    const aiBone* bone = source->mBones[b];
    // Read from right to left: the offset takes the vertex from bind pose into bone space, the
    // bone's global transform poses it, and the inverse brings it back into mesh space.
    const glm::mat4 matrix = inverseMesh * globals[bone->mName.C_Str()] * toGlm(bone->mOffsetMatrix);
    for (unsigned w = 0; w < bone->mNumWeights; ++w) skinned[bone->mWeights[w].mVertexId] += matrix * bone->mWeights[w].mWeight;
  }
  ShadedMesh mesh;
  mesh.colour = glm::vec3(0.87f, 0.45f, 0.61f);
  const glm::mat4 meshWorld = transform * globals[meshNode->mName.C_Str()];
  for (unsigned i = 0; i < source->mNumVertices; ++i) {
    const glm::mat4 m = meshWorld * skinned[i];
    ShadedVertex v;
    v.position = glm::vec3(m * glm::vec4(source->mVertices[i].x, source->mVertices[i].y, source->mVertices[i].z, 1.0f));
    // The inverse transpose keeps normals perpendicular to the surface under the uneven scale of
    // the mount.
    v.normal = glm::normalize(glm::mat3(glm::transpose(glm::inverse(m))) * glm::vec3(source->mNormals[i].x, source->mNormals[i].y, source->mNormals[i].z));
    mesh.vertices.push_back(v);
  }
  // Three indices are read per face, so the imported faces must be triangles.
  for (unsigned f = 0; f < source->mNumFaces; ++f)
    for (unsigned k = 0; k < 3; ++k) mesh.indices.push_back(source->mFaces[f].mIndices[k]);
  return mesh;
}

// Where the ship carries its tongue and its engine-glow plate.
glm::mat4 tongueMount() {
  // The calls apply to a vertex in reverse: turn about y, turn about z, scale, move. The model's
  // +X ends up along the ship's -Z and its +Z along +Y, and the scale acts on the ship's axes.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -0.27f, -1.6f));
  m = glm::scale(m, glm::vec3(0.2f, 0.3f, 0.2f));
  m = glm::rotate(m, 1.5707964f, glm::vec3(0.0f, 0.0f, 1.0f));
  return glm::rotate(m, 1.5707964f, glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::mat4 glowPlate() {
  // The scale acts first and flattens the model along its own x; the quarter turn then points that
  // thin side along the ship's z.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -0.12f, 1.8f));
  m = glm::rotate(m, 1.5708f, glm::vec3(0.0f, 1.0f, 0.0f));
  return glm::scale(m, glm::vec3(0.001f, 1.1f, 0.8f));
}

// Clips at the right and bottom edges, so x and y must not be negative.
void paste(Image& sheet, const Image& picture, int x, int y) {
  for (int py = 0; py < picture.height; ++py)
    for (int px = 0; px < picture.width; ++px)
      if (x + px < sheet.width && y + py < sheet.height) sheet.at(x + px, y + py) = picture.at(px, py);
}

void label(Image& sheet, int x, int y, const std::string& text) { drawText(sheet, x + 4, y + 5, text, 2, glm::vec3(0.85f)); }

Image renderCell(const std::vector<ShadedMesh>& meshes, const glm::vec3& direction, float fieldOfView = 30.0f) {
  Rasteriser rasteriser(kCell, kCell, glm::vec3(0.16f, 0.17f, 0.20f));
  // Framing takes the whole list before anything is drawn, so the meshes of a cell share one view.
  rasteriser.frame(meshes, direction, fieldOfView);
  for (const ShadedMesh& mesh : meshes) rasteriser.draw(mesh);
  return rasteriser.image();
}

// A mock screen: the elements where the game draws them, with a sample score.
Image renderScreen(const std::string& resources, Textures& textures, int width, int height, bool menu) {
  Rasteriser rasteriser(width, height, glm::vec3(0.03f, 0.04f, 0.08f));
  const float aspect = static_cast<float>(height) / static_cast<float>(width);
  std::map<std::string, std::vector<ShadedMesh>> models;
  // Each model is loaded on first use and then reused for repeated digits. References into a
  // std::map stay valid when more entries are added, so returning one is fine.
  auto model = [&](const std::string& name) -> const std::vector<ShadedMesh>& {
    auto found = models.find(name);
    if (found == models.end()) found = models.emplace(name, loadModel(resources, "gui_objects/" + name + ".obj", textures)).first;
    return found->second;
  };
  auto place = [&](const HudPlacement& p, const std::string& name, const glm::vec3& change) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(p.x, p.y, -1.0f));
    // The x scale is reduced by height over width to offset the wider screen: at 640 by 512 it is
    // 0.8 of the y scale.
    m = glm::scale(m, glm::vec3(p.scale * aspect, p.scale, p.scale));
    for (const ShadedMesh& mesh : model(name)) rasteriser.drawFlat(mesh, m, change);
  };
  const std::string score = "04250", level = "03", highscore = "12345";
  int scoreDigit = 0, levelDigit = 0;
  for (const HudPlacement& p : hudPlacements()) {
    if (p.file != "digit") {
      place(p, p.file, glm::vec3(0.0f));
      continue;
    }
    // Digit slots below 0.5 in y belong to the score and the others to the level. The characters
    // are handed out in placement order, so each string must be at least as long as its group of
    // slots.
    const bool isScore = p.y < 0.5f;
    const char digit = isScore ? score[static_cast<size_t>(scoreDigit++)] : level[static_cast<size_t>(levelDigit++)];
    place(p, std::string(1, digit), glm::vec3(0.0f));
  }
  if (menu) {
    int digitIndex = 0;
    for (const HudPlacement& p : menuPlacements()) {
      // The high score fills the menu's digit slots in order, and the start text gets a blue
      // colour change.
      if (p.file == "digit") place(p, std::string(1, highscore[static_cast<size_t>(digitIndex++)]), glm::vec3(0.0f));
      else place(p, p.file, p.file == "start_game_text" ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f));
    }
  }
  return rasteriser.image();
}

Image downsample(const Image& source, int size) {
  Image result(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      glm::vec4 sum(0.0f);
      // Averages four samples, each a quarter of an output pixel from its centre in x and y, which
      // softens the reduction.
      for (int k = 0; k < 4; ++k)
        sum += source.sample(u + (static_cast<float>(k % 2) - 0.5f) / (2.0f * static_cast<float>(size)),
                             v + (static_cast<float>(k / 2) - 0.5f) / (2.0f * static_cast<float>(size)));
      result.at(x, y) = sum / 4.0f;
    }
  return result;
}

}  // namespace

void renderContactSheet(const std::string& resources, const std::string& outputPng) {
  Textures textures(resources);
  const int columns = 8;
  const int skyFace = 150;
  const int screenWidth = 640, screenHeight = 512;
  const int sheetWidth = columns * kCell;
  const int rowHeight = kCell + kLabel;
  // Two rows of 262 pixels, a 512-pixel screen, its label and a margin of 8 give a height of 1066;
  // the width is 1920.
  Image sheet(sheetWidth, 2 * rowHeight + screenHeight + kLabel + 8, glm::vec4(kSheetBackground, 1.0f));

  // Row 1: the models.
  const glm::vec3 threeQuarter(0.55f, -0.45f, 0.7f);
  // The viewing direction is the looked-at point minus the camera position, here (0, -3.5, -14).
  const glm::vec3 gameView = glm::vec3(0.0f, 0.0f, -2.0f) - glm::vec3(0.0f, 3.5f, 12.0f);
  struct Entry {
    std::string title, file;
    glm::vec3 direction;
  };
  // Seven entries fill columns 0 to 6 and leave the last one for the game view. An eighth entry
  // would be painted over.
  const std::vector<Entry> models = {
      {"SPACESHIP", "spaceship.obj", glm::vec3(0.65f, -0.35f, 0.7f)}, {"ASTEROID M", "asteroid_M.obj", threeQuarter},
      {"ASTEROID L", "asteroid_L.obj", threeQuarter},                 {"ASTEROID XL", "asteroid_XL.obj", threeQuarter},
      {"ASTEROID XXL", "asteroid_XXL.obj", threeQuarter},             {"PUMPKIN", "pumpkin_clean.obj", glm::vec3(0.3f, -0.5f, -0.8f)},
      {"LASER", "laser.obj", glm::vec3(0.6f, -0.5f, -0.6f)},
  };
  for (size_t i = 0; i < models.size(); ++i) {
    const int x = static_cast<int>(i) * kCell;
    paste(sheet, renderCell(loadModel(resources, models[i].file, textures), models[i].direction), x, 0);
    label(sheet, x, kCell, models[i].title);
  }
  // The ship as the game camera sees it, with its glow plate and tongue.
  {
    std::vector<ShadedMesh> scene = loadModel(resources, "spaceship.obj", textures);
    // The laser model doubles as the glow plate, recoloured and marked emissive.
    for (ShadedMesh& plate : loadModel(resources, "laser.obj", textures, glowPlate())) {
      plate.colour = glm::vec3(0.3f, 0.6f, 1.0f);
      plate.emissive = true;
      scene.push_back(plate);
    }
    scene.push_back(posedTongue(resources, kTongueSwayStart, tongueMount()));
    paste(sheet, renderCell(scene, gameView), 7 * kCell, 0);
    label(sheet, 7 * kCell, kCell, "GAME VIEW");
  }

  // Row 2: the tongue through its clip, under the ship seen from the left.
  const float times[] = {kTongueSwayStart, kTongueSwayEnd, 0.62f, 0.72f, 0.85f, 0.95f, 1.1f};
  for (size_t i = 0; i < 7; ++i) {
    std::vector<ShadedMesh> scene = loadModel(resources, "spaceship.obj", textures);
    scene.push_back(posedTongue(resources, times[i], tongueMount()));
    const int x = static_cast<int>(i) * kCell;
    paste(sheet, renderCell(scene, glm::vec3(1.0f, -0.15f, 0.1f)), x, rowHeight);
    char title[32];
    std::snprintf(title, sizeof title, "TONGUE %.2f S", static_cast<double>(times[i]));
    label(sheet, x, rowHeight + kCell, title);
  }
  {
    // The identity transform shows the tongue at time 0 in its own coordinates, without the ship's
    // mount.
    std::vector<ShadedMesh> tongue = {posedTongue(resources, 0.0f, glm::mat4(1.0f))};
    paste(sheet, renderCell(tongue, glm::vec3(0.4f, -0.8f, -0.5f)), 7 * kCell, rowHeight);
    label(sheet, 7 * kCell, rowHeight + kCell, "TONGUE REST");
  }

  // Row 3: the sky as an unfolded cube, then the HUD and menu.
  const int skyY = 2 * rowHeight;
  // Each pair is a column and row in the cross, in the same order as kSkyFaceFiles. The first face
  // goes to {2, 1}, which is 300 pixels across and 150 down.
  const int cross[6][2] = {{2, 1}, {0, 1}, {1, 0}, {1, 2}, {3, 1}, {1, 1}};  // +X -X +Y -Y +Z -Z
  for (int face = 0; face < 6; ++face) {
    const Image picture = loadImage(resources + "/textures/" + kSkyFaceFiles[face]);
    // A width of 0 marks an image that could not be read, and the run fails instead of leaving a
    // gap in the sky.
    if (picture.width == 0) fail(std::string("sky face ") + kSkyFaceFiles[face] + " does not load");
    paste(sheet, downsample(picture, skyFace), cross[face][0] * skyFace, skyY + cross[face][1] * skyFace);
  }
  label(sheet, 0, skyY + 3 * skyFace, "SKY: FRONT (-Z) IN THE MIDDLE");
  // Starts 16 pixels to the right of the four-column cross, at x = 616.
  const int screenX = 4 * skyFace + 16;
  // Drawn at half of 1280 by 1024. The second screen is 0.6 of 800 by 600, so both keep the
  // proportions their labels name.
  paste(sheet, renderScreen(resources, textures, screenWidth, screenHeight, true), screenX, skyY);
  label(sheet, screenX, skyY + screenHeight, "HUD AND MENU 1280X1024");
  const int smallX = screenX + screenWidth + 16;
  paste(sheet, renderScreen(resources, textures, 480, 360, false), smallX, skyY);
  label(sheet, smallX, skyY + 360, "HUD 800X600");
  savePng(outputPng, sheet);
}

}  // namespace assetgen
