// COLLADA text output. Matrices are written row by row, translation in the
// last column, as COLLADA has them.
#include "ColladaWriter.h"

#include <cstdio>

#include "Output.h"

namespace assetgen {

namespace {

// Builds a whole COLLADA document in one string, section by section, and writes it out in a single
// call at the end. Small helpers format numbers, matrices and source elements, and the main
// function strings them together as material, geometry, skin, animation and scene. The sections
// refer to each other through ids made from the mesh, animation and bone names, so an id must
// change together with its references. Bone order is shared as well: joint names, inverse bind
// matrices, influences and poses all use the index in the bone list.
std::string number(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6f", static_cast<double>(value));
  std::string text(buffer);
  // A tiny negative value rounds to minus zero in text; folding it to plain zero keeps the sign of
  // rounding noise out of the file.
  if (text == "-0.000000") text = "0.000000";
  return text;
}

// glm indexes by column first, so m[column][row] with the row in the outer loop yields row order.
// The translation lands in the 4th, 8th and 12th numbers.
std::string matrix(const glm::mat4& m) {
  std::string text;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) text += (text.empty() ? "" : " ") + number(m[column][row]);
  return text;
}

// The array count is in floats and the accessor count in elements: 24 floats at stride 3 are
// written as 24 and 8. The length should therefore be a multiple of the stride, and params must
// hold finished param lines that describe one element.
std::string floatSource(const std::string& id, const std::vector<float>& values, int stride,
                        const std::string& params) {
  std::string text = "      <source id=\"" + id + "\">\n        <float_array id=\"" + id + "-array\" count=\"" +
                     std::to_string(values.size()) + "\">";
  for (size_t i = 0; i < values.size(); ++i) text += (i ? " " : "") + number(values[i]);
  text += "</float_array>\n        <technique_common>\n          <accessor source=\"#" + id + "-array\" count=\"" +
          std::to_string(values.size() / static_cast<size_t>(stride)) + "\" stride=\"" + std::to_string(stride) +
          "\">\n" + params + "          </accessor>\n        </technique_common>\n      </source>\n";
  return text;
}

// Ends in a newline so that several results can be joined directly, as for X, Y and Z.
std::string param(const std::string& name, const std::string& type) {
  return "            <param name=\"" + name + "\" type=\"" + type + "\"/>\n";
}

// Names are separated by spaces inside the array, so a name containing a space would be read as
// two.
std::string nameSource(const std::string& id, const std::vector<std::string>& names, const std::string& paramName) {
  std::string text = "      <source id=\"" + id + "\">\n        <Name_array id=\"" + id + "-array\" count=\"" +
                     std::to_string(names.size()) + "\">";
  for (size_t i = 0; i < names.size(); ++i) text += (i ? " " : "") + names[i];
  text += "</Name_array>\n        <technique_common>\n          <accessor source=\"#" + id + "-array\" count=\"" +
          std::to_string(names.size()) + "\" stride=\"1\">\n" + param(paramName, "name") +
          "          </accessor>\n        </technique_common>\n      </source>\n";
  return text;
}

// Emits the children of one parent, with each child's own subtree nested inside its node. The
// recursion starts at -1, so a bone whose parent chain does not lead there is left out. Siblings
// keep their order in the list.
std::string boneNodes(const std::vector<ColladaBone>& bones, int parent, const std::string& indent) {
  std::string text;
  for (size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].parent != parent) continue;
    const std::string& name = bones[i].name;
    // The same name serves as id, which channels and the skeleton refer to, and as sid, which the
    // joint list refers to. Bone names must therefore be unique in the document.
    text += indent + "<node id=\"" + name + "\" name=\"" + name + "\" sid=\"" + name + "\" type=\"JOINT\">\n";
    // The sid "transform" is the second half of the animation channels' target path.
    text += indent + "  <matrix sid=\"transform\">" + matrix(bones[i].bindLocal) + "</matrix>\n";
    text += boneNodes(bones, static_cast<int>(i), indent + "  ");
    text += indent + "</node>\n";
  }
  return text;
}

}  // namespace

void writeCollada(const std::string& path, const std::string& meshName, const ColladaSkin& skin,
                  const std::vector<ColladaBone>& bones, const ColladaAnimation& animation) {
  std::string doc =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n"
      "  <asset>\n    <contributor><authoring_tool>assetgen</authoring_tool></contributor>\n"
      "    <unit name=\"meter\" meter=\"1\"/>\n    <up_axis>Y_UP</up_axis>\n  </asset>\n";

  // Material.
  const std::string colour = number(skin.colour.r) + " " + number(skin.colour.g) + " " + number(skin.colour.b) + " 1.000000";
  doc += "  <library_effects>\n    <effect id=\"" + meshName + "-effect\">\n      <profile_COMMON>\n"
         "        <technique sid=\"common\">\n          <phong>\n"
         "            <diffuse><color sid=\"diffuse\">" + colour + "</color></diffuse>\n"
         "            <specular><color sid=\"specular\">0.500000 0.500000 0.500000 1.000000</color></specular>\n"
         "            <shininess><float sid=\"shininess\">32.000000</float></shininess>\n"
         "          </phong>\n        </technique>\n      </profile_COMMON>\n    </effect>\n  </library_effects>\n";
  // The geometry and the scene use this material id, and the material in turn points at the effect
  // that holds the colours.
  doc += "  <library_materials>\n    <material id=\"" + meshName + "-material\" name=\"" + meshName +
         "-material\">\n      <instance_effect url=\"#" + meshName + "-effect\"/>\n    </material>\n"
         "  </library_materials>\n";

  // Geometry.
  std::vector<float> positions, normals;
  for (const glm::vec3& p : skin.positions) positions.insert(positions.end(), {p.x, p.y, p.z});
  for (const glm::vec3& n : skin.normals) normals.insert(normals.end(), {n.x, n.y, n.z});
  const std::string xyz = param("X", "float") + param("Y", "float") + param("Z", "float");
  const std::string g = meshName + "-mesh";
  doc += "  <library_geometries>\n    <geometry id=\"" + g + "\" name=\"" + meshName + "\">\n      <mesh>\n";
  doc += floatSource(g + "-positions", positions, 3, xyz);
  doc += floatSource(g + "-normals", normals, 3, xyz);
  doc += "      <vertices id=\"" + g + "-vertices\">\n        <input semantic=\"POSITION\" source=\"#" + g +
         "-positions\"/>\n      </vertices>\n";
  // Indices are counted in threes, so the list must hold whole triangles.
  doc += "      <triangles material=\"" + meshName + "-material\" count=\"" + std::to_string(skin.indices.size() / 3) +
         "\">\n        <input semantic=\"VERTEX\" source=\"#" + g + "-vertices\" offset=\"0\"/>\n"
         "        <input semantic=\"NORMAL\" source=\"#" + g + "-normals\" offset=\"1\"/>\n        <p>";
  // Every corner needs one index per input. Positions and normals run in parallel, so index 7 is
  // written as "7 7".
  for (size_t i = 0; i < skin.indices.size(); ++i)
    doc += (i ? " " : "") + std::to_string(skin.indices[i]) + " " + std::to_string(skin.indices[i]);
  doc += "</p>\n      </triangles>\n      </mesh>\n    </geometry>\n  </library_geometries>\n";

  // Skin controller.
  const std::string c = meshName + "-skin";
  std::vector<std::string> jointNames;
  std::vector<float> inverseBinds;
  std::vector<glm::mat4> world(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) {
    jointNames.push_back(bones[i].name);
    // Reads the parent's world matrix from an earlier turn of the loop, so parents must come
    // before their children in the list.
    world[i] = bones[i].parent < 0 ? bones[i].bindLocal : world[static_cast<size_t>(bones[i].parent)] * bones[i].bindLocal;
    // Takes a bind-pose vertex into the bone's own space. The mesh node and the bind shape matrix
    // are both identity, so no further transform enters here.
    const glm::mat4 inverse = glm::inverse(world[i]);
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 4; ++column) inverseBinds.push_back(inverse[column][row]);
  }
  std::vector<float> weights;
  std::string vcount, v;
  for (const auto& influences : skin.influences) {
    vcount += (vcount.empty() ? "" : " ") + std::to_string(influences.size());
    for (const ColladaInfluence& influence : influences) {
      // Each pair is a bone index and a weight index, and the size before the push is the index of
      // the weight about to be added. One vertex on bone 0 followed by one on bones 0 and 1 gives
      // vcount "1 2" and v "0 0 0 1 1 2".
      v += (v.empty() ? "" : " ") + std::to_string(influence.bone) + " " + std::to_string(weights.size());
      weights.push_back(influence.weight);
    }
  }
  doc += "  <library_controllers>\n    <controller id=\"" + c + "\" name=\"" + meshName + "-skin\">\n      <skin source=\"#" +
         g + "\">\n        <bind_shape_matrix>" + matrix(glm::mat4(1.0f)) + "</bind_shape_matrix>\n";
  // Joint names and bind poses are matched by position, so both follow the order of the bone list.
  doc += nameSource(c + "-joints", jointNames, "JOINT");
  doc += floatSource(c + "-bind-poses", inverseBinds, 16, param("TRANSFORM", "float4x4"));
  doc += floatSource(c + "-weights", weights, 1, param("WEIGHT", "float"));
  doc += "        <joints>\n          <input semantic=\"JOINT\" source=\"#" + c + "-joints\"/>\n"
         "          <input semantic=\"INV_BIND_MATRIX\" source=\"#" + c + "-bind-poses\"/>\n        </joints>\n";
  // The count is the number of influence lists, so there must be one list per vertex, in vertex
  // order.
  doc += "        <vertex_weights count=\"" + std::to_string(skin.influences.size()) + "\">\n"
         "          <input semantic=\"JOINT\" source=\"#" + c + "-joints\" offset=\"0\"/>\n"
         "          <input semantic=\"WEIGHT\" source=\"#" + c + "-weights\" offset=\"1\"/>\n"
         "          <vcount>" + vcount + "</vcount>\n          <v>" + v + "</v>\n        </vertex_weights>\n";
  doc += "      </skin>\n    </controller>\n  </library_controllers>\n";

  // Animation: one sampler and channel per bone, all in one animation.
  doc += "  <library_animations>\n    <animation id=\"" + animation.name + "\" name=\"" + animation.name + "\">\n";
  // Poses are stored by key and then by bone, while COLLADA wants one track per bone. This loop
  // regroups them, so every pose needs a matrix for every bone.
  for (size_t b = 0; b < bones.size(); ++b) {
    const std::string a = animation.name + "-" + bones[b].name;
    std::vector<float> outputs;
    for (const auto& pose : animation.poses) {
      const glm::mat4& m = pose[b];
      for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) outputs.push_back(m[column][row]);
    }
    // The key times are repeated for each bone under its own id. There must be as many times as
    // poses, or input and output differ in length.
    doc += floatSource(a + "-input", animation.times, 1, param("TIME", "float"));
    doc += floatSource(a + "-output", outputs, 16, param("TRANSFORM", "float4x4"));
    doc += nameSource(a + "-interpolation", std::vector<std::string>(animation.times.size(), "LINEAR"), "INTERPOLATION");
    doc += "      <sampler id=\"" + a + "-sampler\">\n"
           "        <input semantic=\"INPUT\" source=\"#" + a + "-input\"/>\n"
           "        <input semantic=\"OUTPUT\" source=\"#" + a + "-output\"/>\n"
           "        <input semantic=\"INTERPOLATION\" source=\"#" + a + "-interpolation\"/>\n      </sampler>\n";
    // The target is the bone node's id followed by the sid of its matrix. The animated matrix
    // replaces the bind transform, so poses must hold complete local transforms, not differences
    // from the bind pose.
    doc += "      <channel source=\"#" + a + "-sampler\" target=\"" + bones[b].name + "/transform\"/>\n";
  }
  doc += "    </animation>\n  </library_animations>\n";

  // Scene.
  doc += "  <library_visual_scenes>\n    <visual_scene id=\"Scene\" name=\"Scene\">\n"
         "      <node id=\"Armature\" name=\"Armature\" type=\"NODE\">\n        <matrix sid=\"transform\">" +
         matrix(glm::mat4(1.0f)) + "</matrix>\n";
  // Bones nest under the armature, whose identity matrix leaves their world transforms as computed
  // for the skin.
  doc += boneNodes(bones, -1, "        ");
  // The mesh node stands beside the armature rather than under a bone. The skeleton reference
  // takes the first bone, so the list must not be empty and should begin with the root.
  doc += "      </node>\n      <node id=\"" + meshName + "\" name=\"" + meshName + "\" type=\"NODE\">\n"
         "        <matrix sid=\"transform\">" + matrix(glm::mat4(1.0f)) + "</matrix>\n"
         "        <instance_controller url=\"#" + c + "\">\n          <skeleton>#" + bones.front().name +
         "</skeleton>\n          <bind_material>\n            <technique_common>\n"
         "              <instance_material symbol=\"" + meshName + "-material\" target=\"#" + meshName +
         "-material\"/>\n            </technique_common>\n          </bind_material>\n"
         "        </instance_controller>\n      </node>\n    </visual_scene>\n  </library_visual_scenes>\n";
  doc += "  <scene>\n    <instance_visual_scene url=\"#Scene\"/>\n  </scene>\n</COLLADA>\n";
  writeTextFile(path, doc);
}

}  // namespace assetgen
