// Every kind of mistake in a scene file gives its own message naming the file, the object path and
// the field, and the scene manager keeps the scene it had.
#include <gtest/gtest.h>

#include "platform/content/content_library.h"
#include "platform/engine/engine.h"
#include "tests/platform/content/content_folder.h"
#include "tests/platform/content/test_types.h"

namespace zh {
namespace {

// The last two members have defaults, so a row without shared files gives only its label, scene
// and expected text. The expected text is searched for in the message, so it may stop early, as
// "(known: speed, count," does.
struct BrokenCase {
    const char* label;
    std::string scene;     // the file's text
    std::string expected;  // what follows "<file>: " in the message; {shared} and {scenes} name the folders
    std::vector<std::pair<std::string, std::string>> shared = {};  // shared files: name, text
    std::string file = "";  // the shared file the message names, if not the scene's
};

// The list is pasted in unchecked: it may be empty, one object text or several separated by
// commas.
std::string objects(const std::string& list) { return R"({"objects": [)" + list + "]}"; }
// Puts a Probe on a child of Player, so that messages have to give a path of two names. The fields
// land behind a comma in the component's braces, so at least one is needed: "speed": -1 becomes
// {"type": "Probe", "speed": -1}.
std::string player(const std::string& probeFields) {
    return objects(R"({"name": "Player", "children": [{"name": "GroundCheck", "components": [{"type": "Probe", )" +
                   probeFields + "}]}]}");
}
std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}
// Opens all the levels first and then closes the same number, so the JSON stays balanced. Each
// level adds two to the nesting, an object and its children list, on top of the two from
// objects(). The list of level 31 is thus at depth 2 + 62 = 64, the limit, and the object of level
// 32 is refused at 65 before its name is read. That is why the expected path has 31 times "L/" and
// then "#0".
std::string deepChildren(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"name": "L", "children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return objects(text);
}

// Has to stay above the table: objects at namespace scope are initialised in order of definition,
// and the rows build their texts from this one.
const std::string probePath = "Player/GroundCheck: component Probe: field ";

// Rows that look alike test different stages. A handler can be unknown, take another kind of
// argument, or be bound to an object that exists but has no Counter. Templates are checked even
// when no object uses them. The columns in the JSON rows can be counted: the truncated text has 13
// characters, so its error is at column 14. In the include cycle b.json is the file named, because
// its include closes the loop. The 3e38 row fits a float, so only the field's default limits can
// refuse it.
const BrokenCase brokenCases[] = {
    {"unknown type", objects(R"({"name": "Player", "components": [{"type": "Jetpack"}]})"),
     "Player: unknown component type 'Jetpack'"},
    {"unknown field", player(R"("sped": 3)"), probePath + "'sped': unknown field (known: speed, count,"},
    {"unknown handler", player(R"("onClick": [{"target": "Player", "behaviour": "Counter", "handler": "Hitt"}])"),
     probePath + "'onClick[0]': Counter has no handler 'Hitt'"},
    {"handler of an unknown type", player(R"("onClick": [{"target": "Player", "behaviour": "Nobody", "handler": "Hit"}])"),
     probePath + "'onClick[0]': unknown behaviour type 'Nobody'"},
    {"handler of another argument kind",
     player(R"("onChoose": [{"target": "Player", "behaviour": "Counter", "handler": "Hit"}])"),
     probePath + "'onChoose[0]': Counter.Hit takes no argument, but this event passes a whole number"},
    {"binding to an object without the behaviour",
     player(R"("onClick": [{"target": "Player", "behaviour": "Counter", "handler": "Hit"}])"),
     probePath + "'onClick[0]': 'Player' has no Counter to call"},
    {"string for a number", player(R"("speed": "fast")"), probePath + "'speed': expected a number, found a string"},
    {"boolean for a number", player(R"("speed": true)"), probePath + "'speed': expected a number, found a boolean"},
    {"string for a vector", player(R"("offset": "up")"),
     probePath + "'offset': expected a vector [x, y], found a string"},
    {"number for a boolean", player(R"("flag": 1)"), probePath + "'flag': expected true or false, found a number"},
    {"string in a vector", player(R"("offset": [1, "2"])"),
     probePath + "'offset': expected a vector [x, y], found a string in place 2"},
    {"out of range", player(R"("speed": -1)"), probePath + "'speed': -1 is out of range (0 to 100)"},
    {"a float field without its own range",
     player(R"("offset": [3e38, 0])"), probePath + "'offset': 3e+38 is out of range (-1000000 to 1000000)"},
    {"a position far outside any level", objects(R"({"name": "A", "transform": {"position": [1e7, 0]}})"),
     "A: field 'transform.position': 10000000 is out of range (-1000000 to 1000000)"},
    {"out of range in a record", player(R"("entries": [{"name": "a"}, {"volume": 1.5}])"),
     probePath + "'entries[1].volume': 1.5 is out of range (0 to 1)"},
    {"unknown field in a record", player(R"("entries": [{"nam": "a"}])"),
     probePath + "'entries[0].nam': unknown field (known: name, volume)"},
    {"fraction for a whole number", player(R"("count": 1.9)"), probePath + "'count': expected a whole number, found 1.9"},
    {"too big for a whole number", player(R"("count": 1e10)"),
     probePath + "'count': 10000000000 does not fit a 32-bit whole number"},
    {"colour channel out of range", player(R"("tint": [1, 2, 0])"), probePath + "'tint': 2 is out of range (0 to 1)"},
    {"unknown layer in a mask", player(R"("mask": ["Ground", "Lava"])"), probePath + "'mask': unknown layer 'Lava'"},
    {"duplicate field", player(R"("speed": 1, "speed": 2)"), probePath + "'speed': duplicate key 'speed'"},
    {"duplicate object key", objects(R"({"name": "A", "tag": "x", "tag": "y"})"), "A: field 'tag': duplicate key 'tag'"},
    {"duplicate top-level key", R"({"objects": [], "objects": []})", "field 'objects': duplicate key 'objects'"},
    {"deep nesting", deepChildren(40), repeated("L/", 31) + "#0: nested deeper than 64 levels"},
    {"unresolved reference", player(R"("target": "Player/Nowhere")"),
     probePath + "'target': no object 'Player/Nowhere' in this scene"},
    {"reference to an object without the component", player(R"("counter": "Player")"),
     probePath + "'counter': 'Player' has no Counter"},
    {"ambiguous reference",
     objects(R"({"name": "A", "components": [{"type": "Probe", "target": "B"}]}, {"name": "B"}, {"name": "B"})"),
     "A: component Probe: field 'target': 'B' is ambiguous: more than one object has that path"},
    {"unknown template", objects(R"({"name": "Coin 1", "template": "Cion"})"),
     "Coin 1: field 'template': unknown template 'Cion'"},
    {"template based on itself",
     R"({"templates": {"A": {"template": "B"}, "B": {"template": "A"}}, "objects": [{"template": "A"}]})",
     "template 'A': A: template 'A' is based on itself"},
    {"template containing itself",
     R"({"templates": {"A": {"children": [{"template": "A"}]}}, "objects": [{"template": "A"}]})",
     "template 'A': A/A: template 'A' contains an object made from itself"},
    {"broken template nobody uses", R"({"templates": {"Spike": {"components": [{"type": "Probe", "speed": "x"}]}},
     "objects": []})", "template 'Spike': Spike: component Probe: field 'speed': expected a number, found a string"},
    {"broken override of a template",
     R"({"templates": {"Coin": {"components": [{"type": "Probe"}]}},
     "objects": [{"name": "Coin 1", "template": "Coin", "components": [{"type": "Probe", "speed": "x"}]}]})",
     "Coin 1: component Probe: field 'speed': expected a number, found a string"},
    {"malformed JSON", R"({"objects": [{"name": "A",}]})",
     "A: malformed JSON: parse error at line 1, column 27: syntax error while parsing object key"},
    {"truncated file", R"({"objects": [)", "field 'objects': malformed JSON: parse error at line 1, column 14"},
    {"unknown object key", objects(R"({"name": "A", "colour": "red"})"), "A: unknown key \"colour\" (known: name,"},
    {"unknown layer", objects(R"({"name": "A", "layer": "Grund"})"), "A: field 'layer': unknown layer 'Grund'"},
    {"name with a slash", objects(R"({"name": "A/B"})"), "A/B: field 'name': 'A/B' is not an object name"},
    {"missing name", objects(R"({"tag": "Player"})"), "#0: the object has no \"name\""},
    {"not an object at the top", "[1, 2]", "expected an object with \"objects\", found a list"},
    {"include of a missing file", R"({"include": ["parts.json"], "objects": []})",
     "field 'include[0]': {shared}/parts.json: cannot be read: No such file or directory"},
    {"include outside the shared folder", R"({"include": ["../scenes/good.json"], "objects": []})",
     "field 'include[0]': '../scenes/good.json' must be a plain file name inside shared/"},
    {"include that is no name", R"({"include": [3], "objects": []})",
     "field 'include[0]': expected a shared file name, found a number"},
    {"include twice", R"({"include": ["a.json", "a.json"], "objects": []})", "field 'include[1]': 'a.json' is included twice",
     {{"a.json", R"({"templates": {}})"}}},
    {"include cycle", R"({"include": ["a.json"], "objects": []})",
     "field 'include[0]': 'a.json' includes itself: a.json -> b.json -> a.json",
     {{"a.json", R"({"include": ["b.json"]})"}, {"b.json", R"({"include": ["a.json"]})"}}, "b.json"},
    {"template in the scene and a shared file", R"({"include": ["a.json"], "templates": {"Coin": {}}, "objects": []})",
     "field 'include[0]': template 'Coin' is defined both in {scenes}/broken.json and in {shared}/a.json",
     {{"a.json", R"({"templates": {"Coin": {}}})"}}},
    {"template in two shared files", R"({"include": ["a.json", "b.json"], "objects": []})",
     "field 'include[1]': template 'Coin' is defined both in {shared}/a.json and in {shared}/b.json",
     {{"a.json", R"({"templates": {"Coin": {}}})"}, {"b.json", R"({"templates": {"Coin": {}}})"}}},
    {"shared template based on one of the includer", R"({"include": ["a.json"], "templates": {"Base": {}},
     "objects": [{"template": "Coin"}]})", "template 'Coin': Coin: field 'template': unknown template 'Base'",
     {{"a.json", R"({"templates": {"Coin": {"template": "Base"}}})"}}, "a.json"},
    {"broken shared template", R"({"include": ["a.json"], "objects": []})",
     "template 'Spike': Spike: component Probe: field 'speed': expected a number, found a string",
     {{"a.json", R"({"templates": {"Spike": {"components": [{"type": "Probe", "speed": "x"}]}}})"}}, "a.json"},
    {"objects in a shared file", R"({"include": ["a.json"], "objects": []})",
     "unknown key \"objects\" (known: include, templates)", {{"a.json", R"({"objects": []})"}}, "a.json"},
    {"family left unnamed", R"({"include": ["a.json"], "objects": [{"name": "Dial", "template": "Dial"}]})",
     "Dial: component Gauges: 'Gauges' is a family: name one of its members here (GaugeA, GaugeB)",
     {{"a.json", R"({"templates": {"Dial": {"components": [{"type": "Gauges", "level": 0.5}]}}})"}}},
    {"family member with a bad field", R"({"include": ["a.json"],
     "objects": [{"name": "Dial", "template": "Dial", "components": [{"type": "GaugeB", "level": 2}]}]})",
     "Dial: component GaugeB: field 'level': 2 is out of range (0 to 1)",
     {{"a.json", R"({"templates": {"Dial": {"components": [{"type": "Gauges"}]}}})"}}},
};

class BrokenScene : public ::testing::TestWithParam<BrokenCase> {};

// Loads a good scene first and then the broken one, through the same manager, so that each row
// proves both the message and that the earlier scene survives. The files go to disk before the
// library opens them, and the test types are registered before any scene is read.
TEST_P(BrokenScene, IsRefusedWithItsOwnMessage) {
    // Declared first and so destroyed last, after the library and the engine that use its files.
    testing::ContentFolder folder;
    folder.writeBuildOrder({{"Good", "good.json"}, {"Broken", "broken.json"}});
    folder.write("scenes/good.json", objects(R"({"name": "Kept"})"));
    folder.write("scenes/broken.json", GetParam().scene);
    // The names are plain file names, as an include list writes them; the shared/ prefix is added
    // here.
    for (const auto& [name, text] : GetParam().shared) folder.write("shared/" + name, text);
    Registry registry;
    testing::registerTestTypes(registry);
    ContentLibrary content(folder.path(), registry);
    std::string error;
    // Opening succeeds although broken.json is already in the build order: the mistake has to
    // surface when that scene is loaded, not here.
    ASSERT_TRUE(content.open(error)) << error;
    Engine engine({.sound = false, .seed = 1});
    content.attach(engine.scenes());
    // An ASSERT, because without a loaded scene the checks at the end would have nothing to find
    // kept.
    ASSERT_TRUE(engine.scenes().loadNow("Good")) << engine.scenes().lastError();
    // The log and the Probe counter outlive a single test, so both are reset right before the load
    // under test. Otherwise a message or a wake-up from an earlier row could decide the result.
    log().clear();
    testing::Probe::wokenAnywhere = 0;

    EXPECT_FALSE(engine.scenes().loadNow("Broken"));
    // A refused file must not wake any Probe, not even where the mistake lies elsewhere, such as a
    // reference that cannot be resolved.
    EXPECT_EQ(testing::Probe::wokenAnywhere, 0);
    std::string expected = GetParam().expected;
    // The folder paths are known only at run time, so the table uses placeholders. The inner loop
    // replaces until none is left, since a row can hold the same one twice: "template in two
    // shared files" names {shared} for a.json and again for b.json.
    for (auto [placeholder, folderName] : {std::pair{"{shared}", "shared"}, std::pair{"{scenes}", "scenes"}})
        for (auto at = expected.find(placeholder); at != std::string::npos; at = expected.find(placeholder))
            expected.replace(at, std::string(placeholder).size(), (folder.path() / folderName).string());
    const std::string& file = GetParam().file;
    // An empty file member means the scene file is to blame. For the broken shared template the
    // text starts with the path of a.json instead, although the scene being loaded is broken.json.
    expected = (file.empty() ? folder.scenePath("broken.json") : folder.sharedPath(file)) + ": " + expected;
    EXPECT_NE(engine.scenes().lastError().find(expected), std::string::npos)
        << "message: " << engine.scenes().lastError() << "\nexpected: " << expected;
    // The caller's lastError and the log must both carry the text, including the file name in
    // front.
    EXPECT_TRUE(log().contains(expected));
    // Stops here on null, as the next line dereferences the active scene.
    ASSERT_NE(engine.scenes().active(), nullptr);
    EXPECT_EQ(engine.scenes().active()->name(), "Good");
    // The scene's name alone would not show that its contents survived, so its object is looked up
    // too.
    EXPECT_NE(engine.scenes().find("Kept"), nullptr);
}

// GoogleTest accepts only letters, digits and underscores in parameter names and needs them to be
// unique. "string for a number" becomes string_for_a_number, so two labels must not differ in
// punctuation alone.
INSTANTIATE_TEST_SUITE_P(Table, BrokenScene, ::testing::ValuesIn(brokenCases), [](const auto& info) {
    std::string name = info.param.label;
    // Without the cast to unsigned char, a label with a character outside ASCII could pass a
    // negative value to isalnum, which is undefined.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
}  // namespace zh
