// Writes the COLLADA 1.4.1 text of a ColladaDocument.
#include "ColladaFixture.h"

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace plinktest {

namespace {

void writeFloats(std::ostream& out, const std::vector<float>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    // The separator goes before each value except the first: {1, 0, 2} becomes "1 0 2".
    out << (i ? " " : "") << values[i];
  }
}

// Joins the matrices end to end, 16 values each. Two matrices give 32 floats, which floatSource
// with stride 16 announces as two elements.
std::vector<float> flatten(const std::vector<RowMatrix>& matrices) {
  std::vector<float> values;
  for (const auto& matrix : matrices) {
    values.insert(values.end(), matrix.begin(), matrix.end());
  }
  return values;
}

// Writes two different counts: the array's is in single floats, the accessor's in whole elements.
// Nine floats with stride 3 give 9 and 3. The accessor finds its data through the id with "-array"
// appended, while other elements refer to the plain id.
void floatSource(std::ostream& out, const std::string& id, const std::vector<float>& values,
                 int stride, const std::string& params) {
  out << "<source id=\"" << id << "\"><float_array id=\"" << id << "-array\" count=\""
      << values.size() << "\">";
  writeFloats(out, values);
  out << "</float_array><technique_common><accessor source=\"#" << id << "-array\" count=\""
      << values.size() / static_cast<size_t>(stride) << "\" stride=\"" << stride << "\">"
      << params << "</accessor></technique_common></source>\n";
}

// Whitespace separates the entries of a Name_array, so a name containing a space would be read as
// two and no longer match the count.
void nameSource(std::ostream& out, const std::string& id, const std::vector<std::string>& names,
                const std::string& param) {
  out << "<source id=\"" << id << "\"><Name_array id=\"" << id << "-array\" count=\""
      << names.size() << "\">";
  for (size_t i = 0; i < names.size(); ++i) {
    out << (i ? " " : "") << names[i];
  }
  out << "</Name_array><technique_common><accessor source=\"#" << id << "-array\" count=\""
      << names.size() << "\" stride=\"1\"><param name=\"" << param
      << "\" type=\"name\"/></accessor></technique_common></source>\n";
}

const char* kXyz =
    "<param name=\"X\" type=\"float\"/><param name=\"Y\" type=\"float\"/>"
    "<param name=\"Z\" type=\"float\"/>";

void writeGeometry(std::ostream& out, const ColladaSkin& skin) {
  const size_t vertexCount = skin.positions.size() / 3;
  out << "<geometry id=\"" << skin.id << "-geometry\" name=\"" << skin.id << "\"><mesh>\n";
  floatSource(out, skin.id + "-positions", skin.positions, 3, kXyz);
  if (skin.withNormals) {
    std::vector<float> normals;
    for (size_t i = 0; i < vertexCount; ++i) {
      normals.insert(normals.end(), {0.0f, 0.0f, 1.0f});
    }
    floatSource(out, skin.id + "-normals", normals, 3, kXyz);
  }
  out << "<vertices id=\"" << skin.id << "-vertices\"><input semantic=\"POSITION\" source=\"#"
      << skin.id << "-positions\"/></vertices>\n";
  out << "<triangles count=\"" << skin.triangles.size() / 3
      << "\"><input semantic=\"VERTEX\" source=\"#" << skin.id << "-vertices\" offset=\"0\"/>";
  if (skin.withNormals) {
    out << "<input semantic=\"NORMAL\" source=\"#" << skin.id << "-normals\" offset=\"0\"/>";
  }
  out << "<p>";
  for (size_t i = 0; i < skin.triangles.size(); ++i) {
    out << (i ? " " : "") << skin.triangles[i];
  }
  out << "</p></triangles>\n</mesh></geometry>\n";
}

// Binds the geometry to its joints. Influences of {joint 0, 1.0} for one vertex and {0, 0.5}, {1,
// 0.5} for the next give vcount "1 2", v "0 0 0 1 1 2" and weights "1 0.5 0.5".
void writeController(std::ostream& out, const ColladaSkin& skin) {
  out << "<controller id=\"" << skin.id << "\"><skin source=\"#" << skin.id << "-geometry\">"
      << "<bind_shape_matrix>1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1</bind_shape_matrix>\n";
  nameSource(out, skin.id + "-joints", skin.joints, "JOINT");
  // Matrices pair with joints by position, so inverseBinds must follow the order of the joints
  // list.
  floatSource(out, skin.id + "-binds", flatten(skin.inverseBinds), 16,
              "<param name=\"TRANSFORM\" type=\"float4x4\"/>");
  std::vector<float> weights;
  std::ostringstream vcount;
  std::ostringstream v;
  for (const auto& vertex : skin.influences) {
    vcount << vertex.size() << " ";
    for (const auto& influence : vertex) {
      // The current size of weights is the index this influence's weight is about to get, so it
      // must be written before the push_back. Weights are not shared, even when equal.
      v << influence.joint << " " << weights.size() << " ";
      weights.push_back(influence.weight);
    }
  }
  floatSource(out, skin.id + "-weights", weights, 1, "<param name=\"WEIGHT\" type=\"float\"/>");
  out << "<joints><input semantic=\"JOINT\" source=\"#" << skin.id
      << "-joints\"/><input semantic=\"INV_BIND_MATRIX\" source=\"#" << skin.id
      << "-binds\"/></joints>\n"
      << "<vertex_weights count=\"" << skin.influences.size()
      << "\"><input semantic=\"JOINT\" source=\"#" << skin.id
      << "-joints\" offset=\"0\"/><input semantic=\"WEIGHT\" source=\"#" << skin.id
      << "-weights\" offset=\"1\"/><vcount>" << vcount.str() << "</vcount><v>" << v.str()
      << "</v></vertex_weights>\n</skin></controller>\n";
}

// Times, matrices and interpolation names run in parallel, one of each per key, so a track needs
// as many matrices as times.
void writeTrack(std::ostream& out, const ColladaTrack& track) {
  const std::string id = "track-" + track.node;
  out << "<animation id=\"" << id << "\">\n";
  floatSource(out, id + "-input", track.times, 1, "<param name=\"TIME\" type=\"float\"/>");
  floatSource(out, id + "-output", flatten(track.matrices), 16,
              "<param name=\"TRANSFORM\" type=\"float4x4\"/>");
  nameSource(out, id + "-interpolation", std::vector<std::string>(track.times.size(), "LINEAR"),
             "INTERPOLATION");
  // The channel's target ends in "/transform", the sid writeNode gives each node's matrix; the two
  // must stay the same for the animation to reach its node.
  out << "<sampler id=\"" << id << "-sampler\"><input semantic=\"INPUT\" source=\"#" << id
      << "-input\"/><input semantic=\"OUTPUT\" source=\"#" << id
      << "-output\"/><input semantic=\"INTERPOLATION\" source=\"#" << id
      << "-interpolation\"/></sampler>\n<channel source=\"#" << id << "-sampler\" target=\""
      << track.node << "/transform\"/>\n</animation>\n";
}

// Writes a node and, nested inside it, its children, found by scanning the whole list for this id
// as parent. Siblings keep their order in the list. A parent chain that loops back on itself must
// not be reachable from here, as the recursion ends only at nodes without children.
void writeNode(std::ostream& out, const ColladaDocument& document, const ColladaNode& node) {
  // The sid repeats the id because a skin's joint names are looked up by sid.
  out << "<node id=\"" << node.id << "\" name=\"" << node.id << "\" sid=\"" << node.id
      << "\" type=\"" << (node.skin.empty() ? "JOINT" : "NODE") << "\"><matrix sid=\"transform\">";
  writeFloats(out, std::vector<float>(node.transform.begin(), node.transform.end()));
  out << "</matrix>\n";
  if (!node.skin.empty()) {
    // The url matches the controller id written by writeController, which is the skin's id without
    // a suffix.
    out << "<instance_controller url=\"#" << node.skin << "\"/>\n";
  }
  for (const auto& child : document.nodes) {
    if (child.parent == node.id) {
      writeNode(out, document, child);
    }
  }
  out << "</node>\n";
}

}  // namespace

RowMatrix identityMatrix() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

RowMatrix translationMatrix(float x, float y, float z) {
  return {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1};
}

RowMatrix scaleMatrix(float x, float y, float z) {
  return {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
}

// Meant for column vectors: at 90 degrees c is about 0 and s is 1, so (1, 0, 0) turns to (0, 1, 0)
// before x, y and z are added.
RowMatrix rotationZMatrix(float angleDegrees, float x, float y, float z) {
  const float radians = angleDegrees * 3.14159265358979f / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {c, -s, 0, x, s, c, 0, y, 0, 0, 1, z, 0, 0, 0, 1};
}

std::string ColladaDocument::text() const {
  std::ostringstream out;
  // Nine significant digits are enough for any float to survive the trip through text unchanged.
  // Set once here, it covers all the writers, since they share this stream.
  out.precision(9);
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      << "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n"
      << "<asset><unit name=\"meter\" meter=\"1\"/><up_axis>Y_UP</up_axis></asset>\n";
  out << "<library_geometries>\n";
  for (const auto& skin : skins) {
    writeGeometry(out, skin);
  }
  out << "</library_geometries>\n<library_controllers>\n";
  for (const auto& skin : skins) {
    writeController(out, skin);
  }
  out << "</library_controllers>\n";
  if (!tracks.empty()) {
    out << "<library_animations>\n";
    for (const auto& track : tracks) {
      writeTrack(out, track);
    }
    out << "</library_animations>\n";
  }
  out << "<library_visual_scenes><visual_scene id=\"Scene\" name=\"Scene\">\n";
  for (const auto& node : nodes) {
    // Only top-level nodes start here; the rest are reached through their parents. A node whose
    // parent id matches no node is therefore left out of the text.
    if (node.parent.empty()) {
      writeNode(out, *this, node);
    }
  }
  out << "</visual_scene></library_visual_scenes>\n"
      << "<scene><instance_visual_scene url=\"#Scene\"/></scene>\n</COLLADA>\n";
  return out.str();
}

TempDirectory::TempDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "plinktest-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs the string's own writable storage. On
  // failure path_ stays empty, and the destructor then removes nothing.
  if (mkdtemp(pattern.data()) != nullptr) {
    path_ = pattern;
  }
}

TempDirectory::~TempDirectory() {
  if (!path_.empty()) {
    std::error_code ignored;
    // The error_code overload reports failure without a filesystem exception, which must not leave
    // a destructor.
    std::filesystem::remove_all(path_, ignored);
  }
}

std::string TempDirectory::write(const std::string& name, const std::string& text) const {
  const std::string file = path_ + "/" + name;
  // The temporary stream closes at the end of this statement, so the text is flushed before the
  // caller gets the path. An existing file of that name is overwritten.
  std::ofstream(file) << text;
  return file;
}

}  // namespace plinktest
