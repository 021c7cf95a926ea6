// Every kind of content mistake is reported with the file, the object path, the field and what was
// expected; a file set reports all of its mistakes at once.
#include <gtest/gtest.h>

#include <vector>

#include "ErrorMatch.h"
#include "TestComponents.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Feeds small sets of content files to Content and checks that each mistake is reported at the
// right place with the right words. The first part is a table: a case holds its files and the
// expected error, and one parameterised test compiles the files and looks for that error. The
// tests after it cover what a single expected error cannot show: several mistakes reported
// together, sound templates surviving a failed compile, a template's mistake not being repeated at
// its instances, and a limit on nesting. Files go in as name and text, so nothing is read from
// disk.
struct File {
    const char* name;
    const char* text;
};
// One row of the table: the files to compile and the one error they must produce. The members are
// filled by position, so a new row has to keep this order. The strings are plain pointers that the
// row does not own, so their text must live as long as the tests run.
struct Case {
    const char* what;
    // Added in this order, which matters when two files clash: for a template defined twice, the
    // error belongs to the second file.
    std::vector<File> files;
    const char* file; // where the error must be reported
    // Normally the path of names from the root, as in /A/B, with ? for an object that has no name.
    // Mistakes in the JSON itself, such as a repeated key, use the position in the text instead,
    // as in root.components.Turret. Assets and data entries are named by kind and name, and the
    // path is empty when the top level of the file is at fault.
    const char* objectPath;
    // Component and field, with an index for list elements, as in Turret.crew[0].rank. For a key
    // of the object itself it is just the key, and it is empty when the file as a whole cannot be
    // used.
    const char* field;
    const char* message; // a part of the message
};

// A template file "t.json" around one root object.
std::string T(const std::string& root) {
    // The template is always called T, whatever the root object is named. Two files made with this
    // in one set would therefore clash.
    return R"({"template": "T", "root": )" + root + "}";
}

// A Turret, a Counter and one child, shared by the rows that need a sound template to start from.
// Those rows keep pointers into this string, so it must stay alive and unchanged.
const std::string kTurretWithBarrel =
    T(R"({"name": "A", "components": {"Turret": {}, "Counter": {}}, "children": [{"name": "Barrel"}]})");

std::vector<Case> Cases() {
    static std::vector<std::string> texts; // keeps the generated texts alive for the const char*s
    // Stores the text first and returns a pointer into the stored copy; a pointer into the result
    // of T would dangle as soon as the row was built.
    auto t = [](const std::string& root) { return texts.emplace_back(T(root)).c_str(); };
    // Must come before the first use of t. If the vector had to grow it would move its strings,
    // and pointers handed out earlier could dangle, so this number has to stay at least as large
    // as the number of t calls below.
    texts.reserve(64);
    // Loops are reported where they close: TA contains TB and TB contains TA, so the error sits in
    // b.json with the chain TA -> TB -> TA. A data entry of the wrong shape is reported at the
    // entry, with the place that uses it added to the message. Number limits differ by type: 1e400
    // is too large for a double and fails with its position in the text, 1e39 fits a double but
    // not a float, and 18446744073709551615 must be refused for an int rather than wrap round to
    // -1.
    return {
        {"unknown component",
         {{"t.json", t(R"({"name": "A", "components": {"Turet": {}}})")}},
         "t.json",
         "/A",
         "Turet",
         "unknown component 'Turet'"},
        {"unknown field",
         {{"t.json", t(R"({"name": "A", "components": {"Turret": {"helth": 1}}})")}},
         "t.json",
         "/A",
         "Turret.helth",
         "unknown field 'helth' of Turret"},
        {"wrong type",
         {{"t.json", t(R"({"name": "A", "components": {"Turret": {"health": "lots"}}})")}},
         "t.json",
         "/A",
         "Turret.health",
         "expected float, got string \"lots\""},
        {"fraction for an int",
         {{"t.json", t(R"({"name": "A", "components": {"Counter": {"count": 1.5}}})")}},
         "t.json",
         "/A",
         "Counter.count",
         "expected int, got number 1.5"},
        {"enum by number",
         {{"t.json", t(R"({"name": "A", "components": {"Turret": {"mode": 3}}})")}},
         "t.json",
         "/A",
         "Turret.mode",
         "expected one of Mode (Idle, Alert), got number 3"},
        {"enum by unknown name",
         {{"t.json", t(R"({"name": "A", "components": {"Turret": {"mode": "Angry"}}})")}},
         "t.json",
         "/A",
         "Turret.mode",
         "got string \"Angry\""},
        {"colour of three numbers",
         {{"t.json", t(R"({"name": "A", "components": {"Turret": {"paintColor": [1, 0, 0]}}})")}},
         "t.json",
         "/A",
         "Turret.paintColor",
         "expected colour as [r,g,b,a] or \"#rrggbb\", got array of 3"},
        {"vector of the wrong size",
         {{"t.json", t(R"({"name": "A", "position": [1, 2]})")}},
         "t.json",
         "/A",
         "position",
         "expected vector of 3 numbers, got array of 2"},
        {"unknown key on an object",
         {{"t.json", t(R"({"name": "A", "postion": [0, 0, 0]})")}},
         "t.json",
         "/A",
         "postion",
         "unknown key 'postion'"},
        {"object without a name",
         {{"t.json", t(R"({"name": "A", "children": [{"position": [0, 0, 0]}]})")}},
         "t.json",
         "/A/?",
         "name",
         "missing required value"},
        {"dangling path",
         {{"t.json", t(R"({"name": "A", "components": {"Turret": {"muzzle": "Barrel/Tip"}}})")}},
         "t.json",
         "/A",
         "Turret.muzzle",
         "dangling reference: 'Barrel/Tip': no object named 'Barrel' under /A"},
        {"path above the file",
         {{"t.json", t(R"({"name": "A", "components": {"Turret": {"target": "../B"}}})")}},
         "t.json",
         "/A",
         "Turret.target",
         "goes above the top of the file"},
        {"dangling id",
         {{"t.json", t(R"({"name": "A", "components": {"Turret": {"target": "#nope"}}})")}},
         "t.json",
         "/A",
         "Turret.target",
         "no object has the id 'nope'"},
        {"ambiguous path",
         {{"t.json",
           t(R"({"name": "A", "components": {"Turret": {"spots": ["S"]}}, "children": [{"name": "S"}, {"name": "S"}]})")}},
         "t.json",
         "/A",
         "Turret.spots[0]",
         "2 objects named 'S' under /A"},
        {"component reference to an object without it",
         {{"t.json",
           t(R"({"name": "A", "components": {"Turret": {"counter": "B"}}, "children": [{"name": "B"}]})")}},
         "t.json",
         "/A",
         "Turret.counter",
         "'B' points at /A/B, which has no Counter"},
        {"dangling scene reference",
         {{"t.json", t(R"({"name": "A", "components": {"Turret": {"target": "scene:/Nowhere"}}})")}},
         "t.json",
         "/A",
         "Turret.target",
         "no scene file makes an object at /Nowhere"},
        {"missing required field",
         {{"t.json", t(R"({"name": "A", "components": {"Gate": {}}})")}},
         "t.json",
         "/A",
         "Gate.width",
         "missing required value (expected float)"},
        {"missing required record field",
         {{"t.json", t(R"({"name": "A", "components": {"Turret": {"crew": [{"timer": 1}]}}})")}},
         "t.json",
         "/A",
         "Turret.crew[0].rank",
         "missing required value (expected int)"},
        {"unknown field of a record",
         {{"t.json", t(R"({"name": "A", "components": {"Turret": {"crew": [{"rank": 1, "rnak": 2}]}}})")}},
         "t.json",
         "/A",
         "Turret.crew[0].rnak",
         "unknown field 'rnak' of Crew"},
        {"model part of an unknown mesh",
         {{"t.json", t(R"({"name": "A", "model": [{"mesh": "Pyramid"}]})")}},
         "t.json",
         "/A/Model0",
         "MeshRenderer.mesh",
         "expected one of PrimitiveMesh (Box, Cylinder, Sphere, Cone, Plane), got string \"Pyramid\""},
        {"model part without a mesh",
         {{"t.json", t(R"({"name": "A", "model": [{"color": "#ffffff"}]})")}},
         "t.json",
         "/A",
         "model[0].mesh",
         "missing required value"},
        {"unknown template",
         {{"t.json", t(R"({"name": "A", "children": [{"template": "Nope", "name": "x"}]})")}},
         "t.json",
         "/A/x",
         "template",
         "no template named 'Nope'"},
        {"template field naming no template",
         {{"t.json", t(R"({"name": "A", "components": {"Turret": {"shell": "Nope"}}})")}},
         "t.json",
         "/A",
         "Turret.shell",
         "no template named 'Nope'"},
        {"template containing itself",
         {{"a.json", R"({"template": "TA", "root": {"name": "A", "children": [{"template": "TB"}]}})"},
          {"b.json", R"({"template": "TB", "root": {"name": "B", "children": [{"template": "TA"}]}})"}},
         "b.json",
         "/B/?",
         "template",
         "template 'TA' contains itself (TA -> TB -> TA)"},
        {"override of a missing object",
         {{"t.json", kTurretWithBarrel.c_str()},
          {"u.json",
           R"({"template": "U", "root": {"template": "T", "name": "A2", "overrides": {"Barrel/Nope": {"active": false}}}})"}},
         "u.json",
         "/A2",
         "overrides.Barrel/Nope",
         "no object 'Barrel/Nope' in template T"},
        {"unknown asset",
         {{"t.json", t(R"({"name": "A", "components": {"Turret": {"paint": "Gold"}}})")}},
         "t.json",
         "/A",
         "Turret.paint",
         "no Material named 'Gold'"},
        {"unknown action",
         {{"t.json",
           t(R"({"name": "A", "components": {"Counter": {}, "Turret": {"onFire": [{"target": ".", "component": "Counter", "action": "Explode"}]}}})")}},
         "t.json",
         "/A",
         "Turret.onFire[0].action",
         "unknown action 'Explode' of Counter (expected one of Add, Bump, Take)"},
        {"event target without the component",
         {{"t.json",
           t(R"({"name": "A", "components": {"Turret": {"onFire": [{"target": ".", "component": "Counter", "action": "Bump"}]}}})")}},
         "t.json",
         "/A",
         "Turret.onFire[0].target",
         "/A has no Counter to call Bump on"},
        {"event argument of the wrong type",
         {{"t.json",
           t(R"({"name": "A", "components": {"Counter": {}, "Turret": {"onFire": [{"target": ".", "component": "Counter", "action": "Add", "arg": "two"}]}}})")}},
         "t.json",
         "/A",
         "Turret.onFire[0].arg",
         "expected an int for Counter.Add, got string \"two\""},
        {"$invoke for an action that takes no object",
         {{"t.json",
           t(R"({"name": "A", "components": {"Counter": {}, "Turret": {"onFire": [{"target": ".", "component": "Counter", "action": "Add", "arg": "$invoke"}]}}})")}},
         "t.json",
         "/A",
         "Turret.onFire[0].arg",
         "\"$invoke\" passes an object; Counter.Add does not take one"},
        {"not JSON", {{"t.json", "{\"template\": \"T\", "}}, "t.json", "", "", "not valid JSON"},
        {"file of no known kind",
         {{"t.json", R"({"prefab": "T"})"}},
         "t.json",
         "",
         "",
         "expected an object with \"template\""},
        {"template defined twice",
         {{"t.json", kTurretWithBarrel.c_str()}, {"u.json", kTurretWithBarrel.c_str()}},
         "u.json",
         "",
         "template",
         "template 'T' is also defined in t.json"},
        {"unknown asset kind",
         {{"a.json", R"({"assets": [{"kind": "Texture", "name": "X"}]})"}},
         "a.json",
         "",
         "assets[0].kind",
         "unknown asset kind 'Texture' (expected one of AnimationClip, Material, Sprite)"},
        {"asset field of the wrong type",
         {{"a.json", R"({"assets": [{"kind": "Material", "name": "M", "color": "red"}]})"}},
         "a.json",
         "Material 'M'",
         "color",
         "expected colour"},
        {"data entry of the wrong shape for its field",
         {{"d.json", R"({"data": {"crews": {"value": [{"rank": "high"}]}}})"},
          {"t.json", t(R"({"name": "A", "components": {"Turret": {"crew": {"$data": "crews"}}}})")}},
         "d.json",
         "data 'crews'",
         "Turret.crew[0].rank",
         "expected int, got string \"high\" (used by t.json: /A: Turret.crew)"},
        {"unknown data entry",
         {{"t.json", t(R"({"name": "A", "components": {"Turret": {"crew": {"$data": "crewz"}}}})")}},
         "t.json",
         "/A",
         "Turret.crew",
         "no data entry named 'crewz'"},
        // Mistakes that once passed unseen and broke the game, or the checker itself.
        {"key given twice",
         {{"t.json", t(R"({"name": "A", "components": {"Turret": {"health": 5, "health": 50}}})")}},
         "t.json",
         "root.components.Turret",
         "health",
         "key 'health' is given twice in the same object"},
        {"top-level key given twice",
         {{"t.json", R"({"template": "T", "template": "U", "root": {"name": "A"}})"}},
         "t.json",
         "",
         "template",
         "given twice"},
        {"number beyond a double",
         {{"t.json", t(R"({"name": "A", "position": [0, 1e400, 0]})")}},
         "t.json",
         "root",
         "position[1]",
         "number out of range"},
        {"number beyond a float",
         {{"t.json", t(R"({"name": "A", "components": {"Turret": {"health": 1e39}}})")}},
         "t.json",
         "/A",
         "Turret.health",
         "beyond what a float holds"},
        {"whole number beyond an int",
         {{"t.json", t(R"({"name": "A", "components": {"Counter": {"count": 18446744073709551615}}})")}},
         "t.json",
         "/A",
         "Counter.count",
         "expected int"},
        {"layer beyond the last",
         {{"t.json", t(R"({"name": "A", "layer": 40})")}},
         "t.json",
         "/A",
         "layer",
         "layer 40 is out of range (layers are 0 to 31)"},
        {"negative layer",
         {{"t.json", t(R"({"name": "A", "layer": -1})")}},
         "t.json",
         "/A",
         "layer",
         "layer -1 is out of range"},
        {"placed beyond reach",
         {{"t.json", t(R"({"name": "A", "children": [{"name": "B", "position": [1e38, 0, 0]}]})")}},
         "t.json",
         "/A/B",
         "position",
         "nothing there can be reached"},
        {"scaled beyond reach",
         {{"t.json", t(R"({"name": "A", "scale": 1e30})")}},
         "t.json",
         "/A",
         "scale",
         "nothing there can be reached"},
        {"template that spawns itself",
         {{"t.json", t(R"({"name": "A", "components": {"Turret": {"shell": "T"}}})")}},
         "t.json",
         "/A",
         "Turret.shell",
         "template 'T' spawns itself without end (T -> T)"},
        {"templates that spawn each other",
         {{"t.json",
           t(R"({"name": "A", "children": [{"name": "Gun", "components": {"Turret": {"shell": "U"}}}]})")},
          {"u.json",
           R"({"template": "U", "root": {"name": "U", "components": {"Turret": {"shell": "T"}}}})"}},
         "u.json",
         "/U",
         "Turret.shell",
         "spawns itself without end (T -> U -> T)"},
        {"typed data entry checked on its own",
         {{"d.json", R"({"data": {"crews": {"type": "Crew", "value": [{"timer": 1}]}}})"}},
         "d.json",
         "data 'crews'",
         "value[0].rank",
         "missing required value"},
    };
}

// Needs no state of its own, since every case builds a fresh Content and no error can carry over
// from one to the next.
class ContentErrorTest : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(ContentErrorTest, NamesTheFileTheObjectTheFieldAndWhatWasExpected) {
    const Case& c = GetParam();
    Content content;
    // The whole set goes in before Compile, because references between files can only be settled
    // once all of them are known.
    for (const File& f : c.files) content.AddFile(f.name, f.text);
    EXPECT_FALSE(content.Compile());
    // Checks place and message together, so an error with the right words in the wrong file or at
    // the wrong object still fails.
    EXPECT_TRUE(ReportsErrorAt(content, c.file, c.objectPath, c.field, c.message));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ContentErrorTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so the description, with its spaces and signs, is turned
                             // into a name. Two rows should not share a description.
                             return CaseName(info.param.what);
                         });

TEST(ContentErrorsTest, AFileSetReportsEveryMistakeAndKeepsWhatIsSound) {
    Content content;
    // T names the template T although its object is called Good, which is why the lookup further
    // down asks for T.
    content.AddFile("good.json", T(R"({"name": "Good", "components": {"Counter": {"count": 3}}})"));
    content.AddFile(
        "one.json",
        R"({"template": "One", "root": {"name": "A", "components": {"Turret": {"health": true}}}})");
    // Two mistakes in one object: Gate lacks its required width and Nope does not exist.
    content.AddFile("two.json",
                    R"({"template": "Two", "root": {"name": "B", "components": {"Gate": {}, "Nope": {}}}})");
    EXPECT_FALSE(content.Compile());
    EXPECT_EQ(content.errors().size(), 3u) << content.ErrorReport();
    // Files follow the order they were added. Within /B the unknown component comes before the
    // missing field, although Gate is written first, so the order inside an object is not simply
    // that of the text.
    EXPECT_EQ(content.ErrorReport(), "one.json: /A: Turret.health: expected float, got true\n"
                                     "two.json: /B: Nope: unknown component 'Nope'\n"
                                     "two.json: /B: Gate.width: missing required value (expected float)\n");
    // Compile has failed, yet the template from good.json can still be found and built with its
    // authored count.
    World world;
    GameObject* good = world.Instantiate(*content.FindTemplate("T"));
    EXPECT_EQ(good->GetComponent<contenttest::Counter>()->count, 3);
}

TEST(ContentErrorsTest, ATemplatesMissingValueIsReportedInItsOwnFileNotAtEveryInstance) {
    Content content;
    content.AddFile("gate.json",
                    R"({"template": "GateT", "root": {"name": "G", "components": {"Gate": {}}}})");
    // G1 says nothing about Gate, so it only inherits the gap and is not reported. G2 fills in the
    // width and is sound. G3 writes its own Gate block and leaves the width out again, which
    // counts as a mistake of this file.
    content.AddFile("level.json", R"({"template": "L", "root": {"name": "L", "children": [
        {"template": "GateT", "name": "G1"},
        {"template": "GateT", "name": "G2", "components": {"Gate": {"width": 3}}},
        {"template": "GateT", "name": "G3", "components": {"Gate": {}}}]}})");
    EXPECT_FALSE(content.Compile());
    EXPECT_EQ(content.ErrorReport(),
              "gate.json: /G: Gate.width: missing required value (expected float)\n"
              "level.json: /L/G3: Gate.width: missing required value (expected float)\n");
}

// The checker once overflowed its stack on objects nested 20 000 deep: nesting has a limit, and
// going past it is one error naming the file and where the nesting runs on.
TEST(ContentErrorsTest, ChildrenNestedWithoutEndAreOneErrorNotACrash) {
    // Each level of children adds two levels of nesting, the object and its array. Even 200 of
    // them make about 400, past the limit of 256, and the larger depths show that reading stops
    // there instead of recursing to the end.
    for (int depth : {200, 5000, 20000}) {
        std::string deep = R"({"template": "T", "root": )";
        for (int i = 0; i < depth; ++i) deep += R"({"name": "A", "children": [)";
        deep += R"({"name": "B"})";
        // Closes every level properly, so the depth is the only thing wrong with the text.
        for (int i = 0; i < depth; ++i) deep += "]}";
        Content content;
        content.AddFile("t.json", deep + "}");
        EXPECT_FALSE(content.Compile());
        // A single error, not one for each level beyond the limit.
        ASSERT_EQ(content.errors().size(), 1u) << depth;
        const ContentError& e = content.errors()[0];
        EXPECT_EQ(e.file, "t.json");
        // A find that may only match at position 0 is a test for a prefix: the path must begin at
        // the root.
        EXPECT_EQ(e.objectPath.rfind("root.children[0].children[0]", 0), 0u) << e.objectPath;
        // Each level adds 12 characters to the path, so 128 levels written out in full would come
        // to about 1500. The bound therefore requires the path to be shortened.
        EXPECT_LT(e.objectPath.size(), 300u);
        EXPECT_NE(e.message.find("nested deeper than 256 levels"), std::string::npos) << e.message;
    }
    Content shallow; // a hundred levels of children is deep, and fine
    std::string text = R"({"template": "T", "root": )";
    // 100 levels come to about 200 of nesting, under the limit of 256, so this one must compile.
    for (int i = 0; i < 100; ++i) text += R"({"name": "A", "children": [)";
    text += R"({"name": "B"})";
    for (int i = 0; i < 100; ++i) text += "]}";
    shallow.AddFile("t.json", text + "}");
    EXPECT_TRUE(shallow.Compile()) << shallow.ErrorReport();
}
