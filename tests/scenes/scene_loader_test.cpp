/*
 * Reads scene, template and part files through SceneLoader and checks both what is built from them
 * and how bad input is refused. Most tests turn JSON text into a description with ReadSceneText,
 * then either build it into a World with SceneBuilder or catch the SceneLoadError and search its
 * message for the file, object path and field. The Probe component registered here supplies the
 * fields to write and the methods that events call. SceneLoaderTest provides a temporary content
 * folder, which SceneManagerTest fills with a build list and scenes to switch between.
 */
#include "engine/scene/scene_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

namespace furrow {
namespace {

// A component with one field of every kind the loader writes.
class Probe : public Behaviour {
 public:
  // The values must stay in the order of the names listed in Describe: "Off" stands for 0 and "On"
  // for 1.
  enum class Mode : int { Off, On };
  // The strings are the keys and method names the JSON in these tests uses. Since pokes is a
  // RuntimeField, a scene that sets it is refused, while queries is not described at all and is
  // visible only to the C++ code here.
  static void Describe(TypeBuilder<Probe>& type) {
    type.Field("flag", &Probe::flag)
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("offset", &Probe::offset)
        .Field("tint", &Probe::tint)
        .Field("mode", &Probe::mode, {"Off", "On"})
        .Field("target", &Probe::target)
        .Field("peer", &Probe::peer)
        .Field("node", &Probe::node)
        .Field("prefab", &Probe::prefab)
        .Field("clip", &Probe::clip)
        .Field("numbers", &Probe::numbers)
        .Field("targets", &Probe::targets)
        .Field("onPoke", &Probe::onPoke)
        .RuntimeField("pokes", &Probe::pokes)
        .Method("Poke", &Probe::Poke)
        .Method("PokeWith", &Probe::PokeWith)
        .Method("PokeBy", &Probe::PokeBy)
        .Method("CountPokes", &Probe::CountPokes);
  }
  void Poke() { ++pokes; }
  // The argument comes from the "int" key of an event call, so a call with "int": 3 adds 3.
  void PokeWith(int n) { pokes += n; }
  // A call written in a scene gives one argument at most, so this method with two exists to be
  // refused when an event names it.
  void PokeBy(const std::string& who, float strength) {
    label = who;
    pokes += static_cast<int>(strength);
  }
  // A query a button may call, though its answer goes nowhere.
  int CountPokes() const {
    // The counter is the only trace such a call leaves, because the event drops the returned
    // value. It is mutable so that the method can stay const.
    ++queries;
    return pokes;
  }

  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  Vector3 offset;
  Color tint;
  Mode mode = Mode::Off;
  // This and the next two are filled from the same kind of path, and the field's type decides what
  // is taken there: the object itself, its Probe or its Transform.
  Ref<GameObject> target;
  Ref<Probe> peer;
  Ref<Transform> node;
  Template prefab;
  // Stays null until a scene names a clip, so a test may read its name only after that.
  AudioClip* clip = nullptr;
  std::vector<int> numbers;
  std::vector<Ref<GameObject>> targets;
  // Holds a list of calls, each with a target, a component and a method. An error in one names its
  // index, as in "Probe.onPoke[0]".
  Event onPoke;
  int pokes = 0;
  mutable int queries = 0;
};
// Registration runs during static initialisation, so the type name "Probe" is known before any
// test reads a scene.
const TypeInfo& probeType = RegisterType<Probe>("Probe");

// Wraps objects in a format 1 file on a single line. The text before them is 26 bytes long, and
// the columns expected in the bad-JSON test count it: after {"name": "A"}, 13 bytes, the closing
// "]}" ends at 41, so the x of a trailing " x" is at column 43. Changing this wrapper shifts those
// numbers.
std::string Scene(const std::string& objects) {
  return R"({"format": 1, "objects": [)" + objects + "]}";
}

// Gives a test a content folder on disk, laid out as the loader expects it, and removes it
// afterwards.
class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's own name is part of the path, so tests running side by side do not share files.
    dir = std::filesystem::temp_directory_path() /
          ("furrow-scenes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "templates");
    std::filesystem::create_directories(dir / "parts");
  }
  // googletest calls this after a failed assertion too, so a failing test leaves no folder behind.
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The path is relative to the content folder. No folders are created here, so the file has to go
  // into one that SetUp has made.
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(dir / relative) << text;
  }
  std::filesystem::path dir;
};

TEST_F(SceneLoaderTest, EveryFieldKindIsWrittenAndReferencesResolve) {
  // The template must be on disk before the scene is read, because a name that cannot be loaded is
  // already an error at that point.
  Write("templates/Crate.json", R"({"format": 1, "object": {"name": "Crate"}})");
  SceneLoader loader(dir.string());
  // A points to B and to B's child before either has appeared in the text, so references can be
  // resolved only once all objects are known. The two onPoke entries call methods on B, not on A.
  auto desc = loader.ReadSceneText(Scene(R"(
    {"name": "A", "position": [1, 2, 3], "components": [{"type": "Probe", "flag": true, "count": 7,
      "speed": 2.5, "label": "hi", "offset": [1, 0, -1], "tint": "#ff0000", "mode": "On",
      "target": "/B", "peer": "/B", "node": "/B/C", "prefab": "template:Crate", "clip": "click",
      "numbers": [1, 2], "targets": ["/B", null],
      "onPoke": [{"target": "/B", "component": "Probe", "method": "PokeWith", "int": 3},
                 {"target": "/B", "component": "Probe", "method": "CountPokes"}]}]},
    {"name": "B", "components": [{"type": "Probe"}], "children": [{"name": "C"}]})"),
                                   "inline.json");
  // The world gets the same content folder as the loader.
  World world(WorldOptions{dir.string()});
  SceneBuilder(world).BuildScene(*desc);
  Probe* a = world.Find("/A")->GetComponent<Probe>();
  Probe* b = world.Find("/B")->GetComponent<Probe>();
  EXPECT_TRUE(a->flag);
  EXPECT_EQ(a->count, 7);
  EXPECT_FLOAT_EQ(a->speed, 2.5f);
  EXPECT_EQ(a->label, "hi");
  EXPECT_EQ(a->offset, (Vector3{1, 0, -1}));
  // Six hex digits carry no alpha, and the colour is expected to be opaque.
  EXPECT_EQ(a->tint, (Color{1, 0, 0, 1}));
  EXPECT_EQ(a->mode, Probe::Mode::On);
  EXPECT_EQ(a->target.Get(), world.Find("/B"));
  EXPECT_EQ(a->peer.Get(), b);
  EXPECT_EQ(a->node.Get(), &world.Find("/B/C")->transform());
  EXPECT_EQ(a->prefab.name(), "Crate");
  EXPECT_EQ(a->clip->name(), "click");
  EXPECT_EQ(a->numbers, (std::vector<int>{1, 2}));
  // A null in the list keeps its place as an empty reference, so the size is 2 and not 1. The
  // assertion protects the index on the next line.
  ASSERT_EQ(a->targets.size(), 2u);
  EXPECT_FALSE(a->targets[1]);
  EXPECT_EQ(world.Find("/A")->transform().position(), (Vector3{1, 2, 3}));
  // Both calls run in one Invoke: PokeWith adds 3 to B, then CountPokes raises queries and leaves
  // pokes at 3.
  a->onPoke.Invoke(*a);
  EXPECT_EQ(b->pokes, 3);
  EXPECT_EQ(b->queries, 1);
  // A reference knows which field it belongs to, in the form type, dot, field.
  EXPECT_EQ(a->peer.name(), "Probe.peer");
}

struct BrokenCase {
  const char* name;
  const char* objects;
  const char* expected;  // part of the error
};

// Takes the folder from the fixture and the case from the parameter interface; TestWithParam would
// bring in a second Test base.
class BrokenSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSceneTest, NamesFileObjectPathAndField) {
  SceneLoader loader(dir.string());
  try {
    loader.ReadSceneText(Scene(GetParam().objects), "broken.json");
    // Reached only when the read succeeds. FAIL returns from the test, so a scene that is wrongly
    // accepted is reported here.
    FAIL() << "expected a load error";
  } catch (const SceneLoadError& e) {
    std::string text = e.what();
    // The file name and the expected part are searched separately, so a case need not spell out
    // everything between them.
    EXPECT_NE(text.find("broken.json: "), std::string::npos) << text;
    EXPECT_NE(text.find(GetParam().expected), std::string::npos) << text;
  }
}

// Each scene holds one mistake. The misspelt "postion" is deliberate: an unknown key is refused,
// not ignored. In "/A:Transform" the part after the colon picks a component, which does not fit a
// field that wants a Probe. Two siblings named "B" are refused, as a path could not tell them
// apart. For a list the message gives the element, so the "x" in [1, "x"] is reported as
// numbers[1].
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSceneTest,
    ::testing::Values(
        BrokenCase{"unknownType", R"({"name": "A", "components": [{"type": "Nope"}]})",
                   "/A: unknown component type \"Nope\""},
        BrokenCase{
            "unknownField",
            R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "colour": 1}]}]})",
            "/A/B: Probe.colour: Probe has no field \"colour\""},
        BrokenCase{"wrongType",
                   R"({"name": "A", "components": [{"type": "Probe", "count": "seven"}]})",
                   "/A: Probe.count: expected a whole number"},
        BrokenCase{"fractionForInt",
                   R"({"name": "A", "components": [{"type": "Probe", "count": 1.5}]})",
                   "/A: Probe.count: expected a whole number"},
        BrokenCase{"unresolvedPath",
                   R"({"name": "A", "components": [{"type": "Probe", "target": "/Missing"}]})",
                   "/A: Probe.target: no object at \"/Missing\""},
        BrokenCase{"wrongComponentType",
                   R"({"name": "A", "components": [{"type": "Probe", "peer": "/A:Transform"}]})",
                   "/A: Probe.peer: \"/A\" has no Transform that fits Probe"},
        BrokenCase{
            "unknownMethod",
            R"({"name": "A", "components": [{"type": "Probe", "onPoke": [{"target": "/A", "component": "Probe", "method": "Prod"}]}]})",
            "Probe.onPoke[0]: Probe has no method \"Prod\""},
        BrokenCase{
            "wrongArgument",
            R"({"name": "A", "components": [{"type": "Probe", "onPoke": [{"target": "/A", "component": "Probe", "method": "Poke", "int": 2}]}]})",
            "Probe.Poke takes no argument, the call gives an int"},
        BrokenCase{
            "severalArguments",
            R"({"name": "A", "components": [{"type": "Probe", "onPoke": [{"target": "/A", "component": "Probe", "method": "PokeBy", "string": "x"}]}]})",
            "Probe.PokeBy takes several arguments, the call gives a string"},
        BrokenCase{"runtimeField",
                   R"({"name": "A", "components": [{"type": "Probe", "pokes": 3}]})",
                   "/A: Probe.pokes: is kept by the game while it runs; a scene cannot set it"},
        BrokenCase{"badEnum",
                   R"({"name": "A", "components": [{"type": "Probe", "mode": "Maybe"}]})",
                   "Probe.mode: expected one of Off, On"},
        BrokenCase{
            "missingTemplate",
            R"({"name": "A", "components": [{"type": "Probe", "prefab": "template:Ghost"}]})",
            "template \"Ghost\" cannot be used"},
        BrokenCase{"unknownObjectKey", R"({"name": "A", "postion": [0, 0, 0]})",
                   "/A: unknown key \"postion\""},
        BrokenCase{"duplicateChild", R"({"name": "A", "children": [{"name": "B"}, {"name": "B"}]})",
                   "two children are named \"B\""},
        BrokenCase{"enabledOnAColliderThatCannotBeSwitchedOff",
                   R"({"name": "A", "components": [{"type": "BoxCollider", "enabled": false}]})",
                   "BoxCollider.enabled: a BoxCollider cannot be switched off"},
        BrokenCase{"listElement",
                   R"({"name": "A", "components": [{"type": "Probe", "numbers": [1, "x"]}]})",
                   "Probe.numbers[1]: expected a whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

// Writes all the openings first and then as many closings, so Nested("[", "]", 3) gives "[[[]]]".
std::string Nested(const std::string& open, const std::string& close, int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// Files written to break the reader: each must be a load error that says where, in a few lines.
TEST_F(SceneLoaderTest, HostileFilesAreShortLoadErrorsNamingFileAndField) {
  // The largest unsigned 64-bit value. It is valid JSON, but cut down to an int it would become
  // -1, so it must be refused and not converted.
  const std::string huge = "18446744073709551615";
  // Long enough to be shortened in the message, at a byte inside a three-byte letter.
  std::string euros = "a";
  // The single "a" in front moves each letter off a multiple of three: they start at bytes 1, 4, 7
  // and so on, 121 bytes in all.
  for (int i = 0; i < 40; ++i) euros += "\xE2\x82\xAC";
  // The text is the complete file, not just its objects, because some cases need a bad header or
  // bad leading bytes.
  struct Case {
    std::string text;
    std::string expected;
  };
  // Many numbers are chosen for what a careless conversion would make of them. 1e400 and 9e308 are
  // beyond a double, so the JSON itself is refused, while 1e39 fits a double but not a float, so
  // the field is. 4294967297 is 2 to the 32nd plus 1: cut to 32 bits it would be 1, a valid mode,
  // row count and format. In the same way 4294967299 would pass as the argument 3.
  std::vector<Case> cases = {
      {Scene(R"({"name": "A", "components": [{"type": "Probe", "speed": 1e400}]})"),
       "not valid JSON in /A at \"speed\""},
      {Scene(R"({"name": "A", "position": [0, -1e400, 0]})"), "in /A at \"position\""},
      {Scene(R"({"name": "A", "components": [{"type": "Probe", "speed": 9e308}]})"),
       "not valid JSON in /A at \"speed\": Number too big"},
      {Scene(R"({"name": "A", "components": [{"type": "Probe", "speed": 1e39}]})"),
       "/A: Probe.speed: expected a number"},
      {Scene(R"({"name": "A", "components": [{"type": "Probe", "count": )" + huge + "}]}"),
       "/A: Probe.count: expected a whole number"},
      {Scene(R"({"name": "A", "components": [{"type": "Probe", "count": -2147483649}]})"),
       "/A: Probe.count: expected a whole number"},
      {Scene(R"({"name": "A", "components": [{"type": "Probe", "numbers": [1, )" + huge + "]}]}"),
       "/A: Probe.numbers[1]: expected a whole number"},
      {Scene(R"({"name": "A", "components": [{"type": "Probe", "mode": 4294967297}]})"),
       "/A: Probe.mode: expected one of Off, On"},
      {Scene(R"({"name": "A", "components": [{"type": "Probe", "onPoke": [{"target": "/A",
          "component": "Probe", "method": "PokeWith", "int": 4294967299}]}]})"),
       "Probe.onPoke[0]: unknown or wrong argument \"int\""},
      {Scene(R"({"name": "F", "children": [{"grid": {"rows": 4294967297, "columns": 1,
          "spacing": [1, 1], "name": "C", "cell": {}}}]})"),
       "/F/<grid>: \"rows\" must be a whole number from 1 to 1000"},
      {Scene(R"({"name": "A", "components": [{"type": "Probe", "count": ")" + euros + "\"}]}"),
       "/A: Probe.count: expected a whole number, got \"a\xE2\x82\xAC"},
      {Scene(R"({"name": "A", "components": [{"type": "Probe", ")" + euros + "\": 1e400}]}"),
       "not valid JSON in /A at \"a\xE2\x82\xAC"},
      // The bytes the reader marks a name not yet read with, written into a name and a key.
      {Scene(R"({"components": [{"type": "Nope"}], "name": "\u0001x"})"),
       "/\x01x: unknown component type \"Nope\""},
      {Scene(
           R"({"name": "A", "components": [{"type": "Probe", "\u000199999999999999999999\u0002": 1e400}]})"),
       "in /A at \"\x01"
       "99999999999999999999\x02\""},
      {R"({"format": 4294967297, "objects": []})", "format 4294967297 is not known"},
      // JSON lets a key repeat and the last one win; a file that says two things is refused.
      {Scene(R"({"name": "A", "components": [{"type": "Probe", "count": 1, "count": 2}]})"),
       "/A: \"count\" is written twice in one object"},
      {Scene(R"({"name": "A", "name": "B"})"), "/A: \"name\" is written twice in one object"},
      {Scene(R"({"name": "A", "position": [0, 0, 0], "children": [], "position": [1, 1, 1]})"),
       "/A: \"position\" is written twice in one object"},
      {R"({"format": 1, "objects": [], "format": 1})", "/: \"format\" is written twice"},
      {Scene(R"({"name": "A", "components": [{"type": "Probe", "at": {"x": 1, "x": 2}}]})"),
       "/A: \"x\" is written twice in one object"},
      {"\xFF\xFE{}", "starts with a UTF-16 byte-order mark; scene files are UTF-8"},
      {R"({"format": 1, "scene": 5, "objects": []})", "\"scene\" must be a string"},
      {Scene(Nested(R"({"name": "A", "children": [)", "]}", 5000)),
       "nested deeper than 64 levels in /A/A/A"},
      {Scene(R"({"name": "A", "components": [{"type": "Probe", "count": )" +
             Nested("[", "]", 30000) + "}]}"),
       "nested deeper than 64 levels in /A at \"count\""},
  };
  // One loader reads all the cases in turn, so a refused file must leave nothing behind that
  // changes the next result.
  SceneLoader loader(dir.string());
  for (const Case& c : cases) {
    try {
      loader.ReadSceneText(c.text, "hostile.json");
      // ADD_FAILURE, unlike FAIL, lets the loop go on to the remaining cases.
      ADD_FAILURE() << "expected a load error for " << c.expected;
    } catch (const SceneLoadError& e) {
      std::string text = e.what();
      // With a start position of 0, rfind can match only at the very beginning, so this checks how
      // the message starts.
      EXPECT_EQ(text.rfind("hostile.json: ", 0), 0u) << text;
      EXPECT_NE(text.find(c.expected), std::string::npos) << text;
      // Some of these files are tens of thousands of bytes long; the bound shows that the message
      // does not repeat them.
      EXPECT_LT(text.size(), 300u) << text;
      // By default dump throws on a string that is not valid UTF-8, which is what a message cut in
      // the middle of a letter would be.
      EXPECT_NO_THROW(nlohmann::json(text).dump()) << "not UTF-8: " << text;
    } catch (const std::exception& e) {
      // Any other standard exception counts as a failure of its case but does not end the loop.
      ADD_FAILURE() << "not a load error: " << e.what();
    }
  }
}

TEST_F(SceneLoaderTest, AContentFileLargerThanTheLimitIsRefusedBeforeItIsRead) {
  // The tag alone takes up the whole limit, so the text around it puts the file just over.
  std::string big =
      Scene(R"({"name": "A", "tag": ")" + std::string(SceneLoader::kMaxFileBytes, 'x') + "\"}");
  Write("scenes/Big.json", big);
  SceneLoader loader(dir.string());
  // The same content goes in by both routes, as a file in the content folder and as text handed
  // over directly.
  for (auto read : {std::function<void()>([&] { loader.ReadScene("Big"); }),
                    std::function<void()>([&] { loader.ReadSceneText(big, "big.json"); })}) {
    try {
      read();
      ADD_FAILURE() << "expected a load error";
    } catch (const SceneLoadError& e) {
      // "ig.json" without its first letter matches both scenes/Big.json and big.json. The exact
      // size in bytes must follow the name.
      EXPECT_NE(std::string(e.what()).find("ig.json: " + std::to_string(big.size()) +
                                           " bytes; a content file holds at most"),
                std::string::npos)
          << e.what();
    }
  }
}

// Keys come in any order: an object's name may follow its children, a grid's name its cell.
TEST_F(SceneLoaderTest, KeysInAnyOrderGiveTheSameSceneAndTheSamePaths) {
  SceneLoader loader(dir.string());
  // Here the format comes last, "count" stands before "type", and the name of Root follows its
  // children. The kid's target starts with /Root, a name not yet read when the reference appears.
  auto desc = loader.ReadSceneText(R"({"objects": [{"children": [
      {"components": [{"count": 2, "type": "Probe", "target": "/Root/Cell_0_1"}], "name": "Kid"},
      {"grid": {"cell": {"tag": "T"}, "spacing": [1, 1], "rows": 1, "columns": 2, "name": "Cell"}}],
    "name": "Root"}], "format": 1})",
                                   "order.json");
  World world(WorldOptions{dir.string()});
  SceneBuilder(world).BuildScene(*desc);
  Probe* kid = world.Find("/Root/Kid")->GetComponent<Probe>();
  EXPECT_EQ(kid->count, 2);
  // The grid has one row and two columns, so its second cell is Cell_0_1.
  EXPECT_EQ(kid->target.Get(), world.Find("/Root/Cell_0_1"));
  EXPECT_EQ(world.Find("/Root/Cell_0_1")->tag(), "T");
  try {
    // Three problems in one read, and all of their paths must begin with /Root although that name
    // is the last key. The bad tag belongs to the grid's cell, so it is reported for the first
    // object made from it, Cell_0_0.
    loader.ReadSceneText(Scene(R"({"children": [{"tag": 1, "name": "Kid"},
        {"grid": {"cell": {"tag": 2}, "spacing": [1, 1], "rows": 1, "columns": 1, "name": "Cell"}},
        {"components": [{"type": "Probe", "target": "/Nowhere"}], "children": [], "name": "Late"}],
      "name": "Root"})"),
                         "order.json");
    FAIL();
  } catch (const SceneLoadError& e) {
    std::string text = e.what();
    // All three lines are looked for in the same message, so the read must not end at its first
    // problem.
    for (const char* expected : {"order.json: /Root/Kid: \"tag\" must be a string",
                                 "order.json: /Root/Cell_0_0: \"tag\" must be a string",
                                 "order.json: /Root/Late: Probe.target: no object at \"/Nowhere\""})
      EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

TEST_F(SceneLoaderTest, EveryProblemIsReportedNotOnlyTheFirst) {
  SceneLoader loader(dir.string());
  try {
    loader.ReadSceneText(
        Scene(R"({"name": "A", "components": [{"type": "Probe", "count": "x", "speed": "y"}]},
                                  {"name": "B", "components": [{"type": "Nope"}]})"),
        "many.json");
    FAIL();
  } catch (const SceneLoadError& e) {
    // Two bad fields on A and the unknown type on B make three; a field's failure hides neither
    // its neighbour nor the next object.
    EXPECT_EQ(e.problems().size(), 3u) << e.what();
  }
}

// Format 2 added an object's model; a format 1 file naming one is refused where it does, so an
// older reader's refusal is not the first sign of it.
TEST_F(SceneLoaderTest, AModelIsReadFromFormatTwoOnByItsPlainName) {
  SceneLoader loader(dir.string());
  // The same object text is used under both formats, so only the format number decides whether it
  // is accepted.
  const std::string object = R"({"name": "A", "shape": "box", "color": "#ff0000",
                                  "model": "plough_2"})";
  auto desc = loader.ReadSceneText(R"({"format": 2, "objects": [)" + object + "]}", "v2.json");
  // The visual part is optional, so it has to be present before the lines below read through it.
  ASSERT_TRUE(desc->roots[0].visual);
  EXPECT_EQ(desc->roots[0].visual->model, "plough_2");
  EXPECT_EQ(desc->roots[0].visual->color.r, 1);
  // Scene writes format 1, which makes the first case the old format. The others are in format 2
  // and fail on the name itself: a path, an empty string and a number.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {Scene(object), "/A: \"model\" needs format 2 or later"},
      {R"({"format": 2, "objects": [{"name": "A", "model": "../x"}]})",
       "/A: \"model\" must be a model's name"},
      {R"({"format": 2, "objects": [{"name": "A", "model": ""}]})",
       "/A: \"model\" must be a model's name"},
      {R"({"format": 2, "objects": [{"name": "A", "model": 3}]})",
       "/A: \"model\" must be a model's name"},
  };
  for (const auto& [text, expected] : refused) {
    try {
      loader.ReadSceneText(text, "model.json");
      ADD_FAILURE() << "expected a load error for " << expected;
    } catch (const SceneLoadError& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
  }
}

// Each number keeps its kind, and a decimal reads as the nearest double, zeros with any
// exponent included.
TEST_F(SceneLoaderTest, NumbersKeepTheirKindAndReadAsTheNearestDouble) {
  // The text is pasted into the file as it stands, so the reader sees this exact spelling of the
  // number.
  struct Case {
    std::string text;
    nlohmann::json::value_t kind;
    double value;
  };
  using Kind = nlohmann::json::value_t;
  // The entries lie on boundaries. 4.9e-324 is the smallest positive double, and 1e-400 is below
  // it, so it becomes zero and is not refused as 1e400 is. "-0" has no fraction or exponent, so it
  // is an integer and loses its sign, unlike -0.000e-400. -9223372036854775808 is the lowest
  // signed 64-bit value; one less no longer fits and becomes a double, as does
  // 18446744073709551616, one more than the unsigned maximum.
  const std::vector<Case> cases = {
      {"0e-30", Kind::number_float, 0.0},
      {"-0.000e-400", Kind::number_float, -0.0},
      {"0.1", Kind::number_float, 0.1},
      {"2.2250738585072011e-308", Kind::number_float, 2.2250738585072011e-308},
      {"4.9e-324", Kind::number_float, 4.9e-324},
      {"1e-400", Kind::number_float, 0.0},
      {"-1e-400", Kind::number_float, -0.0},
      {"7", Kind::number_unsigned, 7},
      {"-0", Kind::number_integer, 0},
      {"-9223372036854775808", Kind::number_integer, -9223372036854775808.0},
      {"-9223372036854775809", Kind::number_float, -9223372036854775809.0},
      {"18446744073709551616", Kind::number_float, 18446744073709551616.0},
  };
  SceneLoader loader(dir.string());
  for (const Case& c : cases) {
    auto desc = loader.ReadSceneText(
        Scene(R"({"name": "A", "components": [{"type": "Probe", "speed": )" + c.text + "}]}"),
        "numbers.json");
    // The number is taken from the description's JSON and not from a built Probe, whose float
    // field could not show the kind or the full precision.
    const nlohmann::json& speed = desc->roots[0].components[0].fields->at("speed");
    EXPECT_EQ(speed.type(), c.kind) << c.text;
    EXPECT_EQ(speed.get<double>(), c.value) << c.text;
    // 0.0 and -0.0 compare equal, so the line above cannot notice a lost sign.
    EXPECT_EQ(std::signbit(speed.get<double>()), std::signbit(c.value)) << c.text;
  }
}

TEST_F(SceneLoaderTest, UnknownFormatVersionAndBadJsonAreErrors) {
  SceneLoader loader(dir.string());
  // Formats 1 and 2 are read, so 3 and 0 are the nearest numbers on either side.
  EXPECT_THROW(loader.ReadSceneText(R"({"format": 3, "objects": []})", "v3.json"), SceneLoadError);
  EXPECT_THROW(loader.ReadSceneText(R"({"format": 0, "objects": []})", "v0.json"), SceneLoadError);
  // Only strict JSON is read; each refusal says where in the text it stopped.
  const std::vector<std::pair<std::string, std::string>> broken = {
      {R"({"format": 1, "objects": [)", "line 1, column 27"},
      {Scene(R"({"name": "A"})") + " x", "line 1, column 43"},
      {Scene(R"({"name": "A"})") + std::string(1, '\0') + "}", "NUL"},
      {Scene("{\"name\": \"A\xff\"}"), "line 1, column 38"},
      {Scene("{\"name\": \"A\",\n \"tag\": \"T\",}"), "line 2, column 13"},
      {Scene(R"({"name": "A", "position": [NaN, 0, 0]})"), "in /A at \"position\""},
      {Scene(R"({"name": "A", "tag": "\uDC00"})"), "half of a surrogate pair"},
      {Scene("{\"name\": \"A\", \"tag\": \"\xED\xA0\x80\"}"), "Invalid encoding"},
      {Scene("{\"name\": \"A\" // note\n}"), "line 1, column 40"},
  };
  for (const auto& [text, where] : broken) {
    try {
      loader.ReadSceneText(text, "broken.json");
      ADD_FAILURE() << "expected a load error at " << where;
    } catch (const SceneLoadError& e) {
      // A match at position 0 means the message opens with the file name and the kind of error;
      // the place follows later in it.
      EXPECT_EQ(std::string(e.what()).rfind("broken.json: not valid JSON", 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
    }
  }
  // UTF-8 names and escapes are read as written.
  EXPECT_EQ(
      loader.ReadSceneText(Scene("{\"name\": \"Pr\xC3\xBC\\u00e9\"}"), "utf8.json")->roots[0].name,
      "Pr\xC3\xBC\xC3\xA9");
  // A byte-order mark before the text is skipped, as editors may write one.
  EXPECT_EQ(
      loader.ReadSceneText("\xEF\xBB\xBF" + Scene(R"({"name": "A"})"), "bom.json")->roots.size(),
      1u);
}

TEST_F(SceneLoaderTest, ATemplateInstantiatedTwiceGivesIndependentCopiesWithInnerReferences) {
  // Paths inside a template start at its own root, so /Cart/Wheel means the wheel of whichever
  // copy is being made, not an object in the scene.
  Write("templates/Cart.json", R"({"format": 1, "object": {"name": "Cart",
    "components": [{"type": "Probe", "target": "/Cart/Wheel", "count": 1}],
    "children": [{"name": "Wheel"}]}})");
  World world(WorldOptions{dir.string()});
  Template cart = world.scenes().loader().ReadTemplate("Cart");
  GameObject* first = world.Instantiate(cart, {0, 0, 0}, Quaternion::Identity());
  GameObject* second = world.Instantiate(cart, {5, 0, 0}, Quaternion::Identity());
  Probe* p1 = first->GetComponent<Probe>();
  Probe* p2 = second->GetComponent<Probe>();
  EXPECT_NE(p1, p2);
  // Wheel is the only child, so index 0 is the copy's own wheel. If both copies pointed to one
  // wheel, one of these two checks would fail.
  EXPECT_EQ(p1->target.Get(), &first->transform().GetChild(0)->gameObject());
  EXPECT_EQ(p2->target.Get(), &second->transform().GetChild(0)->gameObject());
  // The template's value is 1, so reading 1 from the second copy after this write shows that the
  // two share no field storage.
  p1->count = 9;
  EXPECT_EQ(p2->count, 1);
  EXPECT_EQ(second->transform().position(), (Vector3{5, 0, 0}));
}

TEST_F(SceneLoaderTest, GridExpandsCellsWithSharedValues) {
  SceneLoader loader(dir.string());
  // Columns step along x by the first spacing and rows along z by the second, counted from the
  // origin. Cell_1_2 is row 1 and column 2, so x is 10 + 2 * 2 = 14 and z is 1 * 4 = 4.
  auto desc = loader.ReadSceneText(Scene(R"({"name": "Field", "children": [
    {"grid": {"rows": 2, "columns": 3, "spacing": [2, 4], "origin": [10, 0, 0], "name": "Cell",
              "cell": {"tag": "PloughField", "components": [{"type": "Probe", "count": 4}],
                       "children": [{"name": "Ploughed", "active": false}]}}}]})"),
                                   "grid.json");
  World world(WorldOptions{dir.string()});
  SceneBuilder(world).BuildScene(*desc);
  GameObject* cell = world.Find("/Field/Cell_1_2");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->transform().position(), (Vector3{14, 0, 4}));
  EXPECT_EQ(cell->tag(), "PloughField");
  EXPECT_EQ(cell->GetComponent<Probe>()->count, 4);
  EXPECT_FALSE(world.Find("/Field/Cell_1_2/Ploughed")->activeSelf());
  // Two rows of three columns, and the grid itself adds no object between Field and its cells.
  EXPECT_EQ(world.Find("/Field")->transform().childCount(), 6);
}

// Ten holders of the next part at each of seven levels would describe ten million objects.
TEST_F(SceneLoaderTest, IncludesThatFanOutPastTheObjectLimitEndTheReadNamingTheirChain) {
  // Files P0 to P6 hold ten includes each and P7 is the leaf, so a complete build would make 10 to
  // the 7th leaves.
  constexpr int kLevels = 7;
  for (int level = 0; level < kLevels; ++level) {
    std::string children;
    // Each include sits in a holder with its own name, H0 to H9, because the included parts are
    // all named "P" and siblings may not share a name.
    for (int i = 0; i < 10; ++i)
      children += std::string(i ? ", " : "") + "{\"name\": \"H" + std::to_string(i) +
                  "\", \"children\": [{\"include\": \"parts/P" + std::to_string(level + 1) +
                  "\"}]}";
    Write("parts/P" + std::to_string(level) + ".json",
          R"({"format": 1, "object": {"name": "P", "children": [)" + children + "]}}");
  }
  // The last part exists, so the read cannot end on a missing file before the object limit is
  // reached.
  Write("parts/P" + std::to_string(kLevels) + ".json",
        R"({"format": 1, "object": {"name": "Leaf"}})");
  SceneLoader loader(dir.string());
  try {
    loader.ReadSceneText(Scene(R"({"include": "parts/P0"})"), "fan.json");
    ADD_FAILURE() << "expected a load error";
  } catch (const SceneLoadError& e) {
    // The limit ends the read at once; otherwise the same problem could come back from every
    // remaining branch.
    ASSERT_EQ(e.problems().size(), 1u) << e.what();
    // The chain runs from the outermost file to the one being read when the count passed the
    // limit.
    EXPECT_EQ(e.problems()[0],
              "fan.json: builds more than 200000 objects; the count passed it in fan.json > "
              "parts/P0.json > parts/P1.json > parts/P2.json > parts/P3.json > parts/P4.json > "
              "parts/P5.json > parts/P6.json");
  }
}

TEST_F(SceneLoaderTest, IncludedPartsBecomeSubtreesAndTheirProblemsNameTheirFile) {
  // The part refers to /Root/Other, an object of the scene that includes it, so its paths are
  // resolved in the finished tree and not within the part alone.
  Write("parts/Level.json", R"({"format": 1, "object": {"name": "Level",
    "components": [{"type": "Probe", "target": "/Root/Other"}]}})");
  Write("parts/Bad.json", R"({"format": 1, "object": {"name": "Bad",
    "components": [{"type": "Probe", "target": "/Nowhere"}]}})");
  SceneLoader loader(dir.string());
  // Other is listed after the include, so the part's reference is to an object that comes later.
  auto desc = loader.ReadSceneText(
      Scene(R"({"name": "Root", "children": [{"include": "parts/Level"}, {"name": "Other"}]})"),
      "main.json");
  World world(WorldOptions{dir.string()});
  SceneBuilder(world).BuildScene(*desc);
  EXPECT_EQ(world.Find("/Root/Level")->GetComponent<Probe>()->target.Get(),
            world.Find("/Root/Other"));
  try {
    loader.ReadSceneText(Scene(R"({"name": "Root", "children": [{"include": "parts/Bad"}]})"),
                         "main.json");
    FAIL();
  } catch (const SceneLoadError& e) {
    // The message joins two views: the file is the part in which the mistake is written, the path
    // is where that part ended up in the scene.
    EXPECT_NE(std::string(e.what()).find("parts/Bad.json: /Root/Bad: Probe.target: no object"),
              std::string::npos)
        << e.what();
  }
}

class SceneManagerTest : public SceneLoaderTest {
 protected:
  void SetUp() override {
    // The base must run first, as it creates the folders the files below are written into.
    SceneLoaderTest::SetUp();
    // Broken is in the build list, so asking for it gets as far as reading its file; a name that
    // is absent from the list fails earlier and with another message.
    Write("build.json", R"({"format": 1, "scenes": ["One", "Two", "Broken"]})");
    Write("scenes/One.json", Scene(R"({"name": "Keeper"}, {"name": "OnlyInOne"})"));
    Write("scenes/Two.json", Scene(R"({"name": "OnlyInTwo", "components": [{"type": "Probe"}]})"));
    Write("scenes/Broken.json", Scene(R"({"name": "X", "components": [{"type": "Nope"}]})"));
  }
};

TEST_F(SceneManagerTest, LoadSceneSwitchesAtTheNextFrameAndKeepsSurvivors) {
  World world(WorldOptions{dir.string()});
  // LoadNow has switched by the time it returns, which gives the test a running scene without a
  // frame.
  ASSERT_TRUE(world.scenes().LoadNow("One"));
  // Marks the object to outlive the switch. OnlyInOne is not marked and shows that the rest of the
  // scene goes.
  world.DontDestroyOnLoad(*world.Find("/Keeper"));
  world.scenes().Load("Two");
  // A second request before the frame must do no harm: after one frame Two is active and its
  // object is there.
  world.scenes().Load("Two");
  EXPECT_NE(world.Find("/OnlyInOne"), nullptr) << "nothing changes before the next frame";
  world.RunFrame();
  EXPECT_EQ(world.scenes().activeScene(), "Two");
  EXPECT_EQ(world.Find("/OnlyInOne"), nullptr);
  EXPECT_NE(world.Find("/OnlyInTwo"), nullptr);
  EXPECT_NE(world.Find("/Keeper"), nullptr);
}

TEST_F(SceneManagerTest, UnknownOrBrokenScenesLeaveTheCurrentSceneRunning) {
  // The capture has to exist before the failing requests, since their errors reach only the log
  // and nothing is thrown to the caller.
  ScopedLogCapture log;
  World world(WorldOptions{dir.string()});
  ASSERT_TRUE(world.scenes().LoadNow("One"));
  world.scenes().Load("Nowhere");
  // The request is dealt with by the end of this frame, so the log is searched only afterwards.
  world.RunFrame();
  EXPECT_TRUE(
      log->ContainsError("Scene 'Nowhere' couldn't be loaded because it is not in the build list"));
  world.scenes().Load("Broken");
  world.RunFrame();
  EXPECT_TRUE(log->ContainsError("scenes/Broken.json: /X: unknown component type \"Nope\""));
  // Checked after both failures: the broken file must be refused before anything of the running
  // scene is taken down.
  EXPECT_EQ(world.scenes().activeScene(), "One");
  EXPECT_NE(world.Find("/OnlyInOne"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadReportsRisingProgressThenSwapsTheScene) {
  World world(WorldOptions{dir.string()});
  ASSERT_TRUE(world.scenes().LoadNow("One"));
  world.DontDestroyOnLoad(*world.Find("/Keeper"));
  auto op = world.scenes().LoadAsync("Two");
  // Taken before the first frame, so the first pass of the loop already has a value to compare
  // with.
  float last = op->progress();
  EXPECT_FALSE(op->isDone());
  // The limit of ten frames turns a load that never finishes into a failed check below instead of
  // a hanging test.
  for (int i = 0; i < 10 && !op->isDone(); ++i) {
    world.RunFrame();
    // Equal is allowed, as a frame may pass without visible progress, but the value must not go
    // back.
    EXPECT_GE(op->progress(), last);
    last = op->progress();
  }
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  // As with Load, the new scene's object and the marked survivor are present and the rest of the
  // old scene is gone.
  EXPECT_NE(world.Find("/OnlyInTwo"), nullptr);
  EXPECT_NE(world.Find("/Keeper"), nullptr);
  EXPECT_EQ(world.Find("/OnlyInOne"), nullptr);
}

}  // namespace
}  // namespace furrow
