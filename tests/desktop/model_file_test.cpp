#include "app/render/model_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace furrow {
namespace {

// A binary glTF of `json` and the bytes of its one buffer, as the format lays them out.
std::vector<unsigned char> Glb(std::string json, std::vector<unsigned char> bin) {
  while (json.size() % 4) json += ' ';
  while (bin.size() % 4) bin.push_back(0);
  std::vector<unsigned char> out;
  auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  out.insert(out.end(), {'g', 'l', 'T', 'F'});
  u32(2);
  u32(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
  u32(static_cast<std::uint32_t>(json.size()));
  out.insert(out.end(), {'J', 'S', 'O', 'N'});
  out.insert(out.end(), json.begin(), json.end());
  u32(static_cast<std::uint32_t>(bin.size()));
  out.insert(out.end(), {'B', 'I', 'N', 0});
  out.insert(out.end(), bin.begin(), bin.end());
  return out;
}

// One triangle in the xy plane, counter-clockwise seen from +z (glTF's front), its three
// corners then three indices; `indices` and `material` as the file would name them.
std::vector<unsigned char> Triangle(const std::string& indices = "0, 1, 2",
                                    const std::string& accessorCount = "3",
                                    const std::string& extra = "") {
  const float corners[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  std::vector<unsigned char> bin(sizeof corners);
  std::memcpy(bin.data(), corners, sizeof corners);
  std::string values = indices;
  std::vector<std::uint16_t> order;
  for (std::size_t at = 0; at < values.size();) {
    order.push_back(static_cast<std::uint16_t>(std::stoi(values.substr(at))));
    at = values.find(',', at);
    if (at == std::string::npos) break;
    ++at;
  }
  for (std::uint16_t i : order) {
    bin.push_back(static_cast<unsigned char>(i & 0xff));
    bin.push_back(static_cast<unsigned char>(i >> 8));
  }
  const std::string json = R"({"asset": {"version": "2.0"}, "scene": 0,
    "scenes": [{"nodes": [0])" +
                           extra + R"(}],
    "nodes": [{"name": "body", "mesh": 0}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
    "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 1, 1]}}],
    "buffers": [{"byteLength": )" +
                           std::to_string(bin.size()) + R"(}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                    {"buffer": 0, "byteOffset": 36, "byteLength": )" +
                           std::to_string(order.size() * 2) + R"(}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": )" +
                           accessorCount +
                           R"(, "type": "VEC3"},
                  {"bufferView": 1, "componentType": 5123, "count": )" +
                           std::to_string(order.size()) + R"(, "type": "SCALAR"}]})";
  return Glb(json, bin);
}

TEST(ModelFile, ATriangleIsReadFlatIntoTheGamesAxesAndPaintedWhenMagenta) {
  const ModelFile model = ReadModel(Triangle(), "triangle");
  ASSERT_EQ(model.parts.size(), 1u);
  const std::vector<float>& v = model.parts[0].vertices;
  ASSERT_EQ(v.size(), 30u);
  // z turns round into the engine's axes; the face looked at from glTF's front now faces -z.
  EXPECT_FLOAT_EQ(v[10 + 0], 1);
  EXPECT_FLOAT_EQ(v[5], -1);
  EXPECT_FLOAT_EQ(v[3], 0);
  EXPECT_FLOAT_EQ(v[9], 1);  // magenta: the object's colour paints it
  EXPECT_EQ(model.repeat, 0);
}

TEST(ModelFile, ARepeatLengthIsReadFromTheScene) {
  EXPECT_FLOAT_EQ(
      ReadModel(Triangle("0, 1, 2", "3", R"(, "extras": {"repeat": 2.5})"), "fence").repeat, 2.5f);
}

TEST(ModelFile, BrokenFilesAreErrorsNamingTheModelAndWhatIsWrong) {
  struct Case {
    std::vector<unsigned char> bytes;
    std::string expected;
  };
  // A file cut short by its last 8 bytes (not resize: GCC 12 sees an unbounded memset in it
  // under the sanitizer build).
  const std::vector<unsigned char> whole = Triangle();
  ASSERT_GT(whole.size(), 8u);
  const std::vector<unsigned char> cut(whole.begin(), whole.end() - 8);
  const std::vector<Case> cases = {
      {{'n', 'o', 't'}, "not a binary glTF file"},
      {cut, "not a binary glTF file"},
      {Triangle("0, 1, 7"), "names vertex 7 of 3"},
      {Triangle("0, 1"), "a triangle without all its corners"},
      {Triangle("0, 1, 2", "9"), "positions runs past the end of its buffer"},
      {Triangle("0, 1, 2", "3", R"(, "extras": {"repeat": -1})"), "\"repeat\" must be"},
  };
  for (const Case& c : cases) {
    try {
      ReadModel(c.bytes, "bad");
      ADD_FAILURE() << "expected an error with " << c.expected;
    } catch (const ModelError& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.rfind("model bad: ", 0), 0u) << what;
      EXPECT_NE(what.find(c.expected), std::string::npos) << what;
    }
  }
}

// Every model the content holds reads, and the moving parts the scenes rely on are there.
TEST(ModelFile, EveryContentModelReadsWithItsMovingParts) {
  int models = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(FURROW_CONTENT_DIR) + "/models")) {
    if (entry.path().extension() != ".glb") continue;
    ++models;
    EXPECT_NO_THROW(ReadModel(entry.path().string())) << entry.path();
  }
  EXPECT_GT(models, 0);
  auto motions = [](const std::string& name) {
    std::vector<PartMotion> out;
    for (const ModelPart& part :
         ReadModel(std::string(FURROW_CONTENT_DIR) + "/models/" + name + ".glb").parts)
      if (!part.vertices.empty()) out.push_back(part.motion);
    return out;
  };
  EXPECT_EQ(motions("sprinkler"), (std::vector<PartMotion>{PartMotion::Still, PartMotion::Spin}));
  EXPECT_EQ(motions("horse").size(), 5u);
  EXPECT_GT(ReadModel(std::string(FURROW_CONTENT_DIR) + "/models/fence.glb").repeat, 0);
}

// Every model a scene, part or template names is there: a missing one would only be logged
// when first drawn, its object left as its shape.
TEST(ModelFile, EveryModelTheContentNamesIsThere) {
  std::set<std::string> named;
  std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& v) {
    if (v.is_object()) {
      if (auto it = v.find("model"); it != v.end() && it->is_string())
        named.insert(it->get<std::string>());
      for (const auto& item : v.items()) visit(item.value());
    } else if (v.is_array()) {
      for (const auto& item : v) visit(item);
    }
  };
  for (const auto& entry : std::filesystem::recursive_directory_iterator(FURROW_CONTENT_DIR))
    if (entry.path().extension() == ".json") {
      std::ifstream in(entry.path());
      visit(nlohmann::json::parse(in));
    }
  EXPECT_FALSE(named.empty());
  for (const std::string& name : named)
    EXPECT_TRUE(
        std::filesystem::exists(std::string(FURROW_CONTENT_DIR) + "/models/" + name + ".glb"))
        << name;
}

}  // namespace
}  // namespace furrow
