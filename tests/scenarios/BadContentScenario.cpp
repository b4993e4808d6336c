// Bad content in a copy of the shipped assets: the real crepe executable, run headless on the copy,
// stops with exit code 2 and a message naming the broken file and field, never an abort or a run on
// half-checked content. Each case changes one thing of a fresh copy. $CREPE_BINARY, when set, names
// another build's executable to run instead (the release one, say; see ShippedCopy).
#include "engine/assets/Assets.h"
#include "tests/support/ShippedCopy.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace crepe::test {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;
using engine::test::RunResult;
using engine::test::ShippedCopy;

// Every component of _Type in a blueprint node and the nodes below it.
void ForEachComponent(Json& _Node, const std::string& _Type, const std::function<void(Json&)>& _Change) {
    // The contains() checks keep the document as it was: operator[] on a missing key would insert
    // a null entry, and the edited copy would then differ in more than the intended change.
    if (_Node.contains("components")) {
        for (Json& component : _Node["components"]) {
            // value() falls back to "" for a component without a type, so such a component is
            // passed over instead of raising an exception.
            if (component.value("type", "") == _Type) {
                _Change(component);
            }
        }
    }
    if (_Node.contains("children")) {
        for (Json& child : _Node["children"]) {
            ForEachComponent(child, _Type, _Change);
        }
    }
}

// Repeats the opening text _Depth times, then the inner text, then the closing text as often:
// Nested(2, "[", "20", "]") gives "[[20]]". A depth of 0 gives the inner text alone.
std::string Nested(int _Depth, const std::string& _Open, const std::string& _Inner,
                   const std::string& _Close) {
    std::string text;
    for (int i = 0; i < _Depth; ++i) {
        text += _Open;
    }
    text += _Inner;
    for (int i = 0; i < _Depth; ++i) {
        text += _Close;
    }
    return text;
}

// One way to break the content and the message it must lead to. The test applies mutate to a fresh
// copy, starts the program with arguments, and looks for file and field in its output.
struct BadCase {
    // Also becomes the test's name in the suite, so it must be unique and made of letters, digits
    // or underscores.
    std::string name;
    std::function<void(const ShippedCopy&)> mutate;
    std::string file;  // the message names it first
    std::string field; // and then this, field path and reason
    // Empty for the checks made at start-up. Cases whose fault shows when something is drawn pass
    // the screenshot option instead.
    std::string arguments = "";
};

// GoogleTest finds this function through the argument's namespace and prints the case by its name.
// Without it, a failure would show the raw bytes of the struct.
void PrintTo(const BadCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

// The edits take the path from the asset folder, while the messages for records leave out
// "Resources/", so the cases expect "Levels/Crepe01.json". It is defined ahead of c_Cases because
// the table's initialisers read it.
const std::string c_Level = "Resources/Levels/Crepe01.json";

std::function<void(const ShippedCopy&)> EditFile(const std::string& _File,
                                                 std::function<void(Json&)> _Change) {
    // The path and the change are captured by value, because the returned function runs much
    // later, inside the test, when the arguments given here are gone.
    return [_File, _Change](const ShippedCopy& _Copy) { _Copy.Edit(_File, _Change); };
}
std::function<void(const ShippedCopy&)> ReplaceIn(const std::string& _File, const std::string& _From,
                                                  const std::string& _To) {
    // Works on the file's text instead of parsed JSON. That is needed for a value such as 1e400,
    // which the parser refuses and which a Json object therefore could not carry into the file.
    return [_File, _From, _To](const ShippedCopy& _Copy) { _Copy.Replace(_File, _From, _To); };
}

// Each row gives a name, the change, the file and the text expected in the message. The last text
// is searched for as a part of the output, so it may stop early: "found the number 3" leaves open
// how 3e9 is printed. Some rows change one file and expect another to be named, such as a pouring
// shape whose colour index is valid by itself but too high for the level using it.
const BadCase c_Cases[] = {
    {"NumberBeyondDoubleInALevel", ReplaceIn(c_Level, R"("m_Cost": 20)", R"("m_Cost": 1e400)"),
     "Levels/Crepe01.json",
     "not valid JSON ([json.exception.out_of_range.406] number overflow parsing '1e400')"},
    {"NumberBeyondDoubleInAMaterial",
     ReplaceIn("Materials/Plate.json", R"("_Specular": 0.4)", R"("_Specular": 1e400)"),
     "Materials/Plate.json", "not valid JSON ([json.exception.out_of_range.406]"},
    {"OrderBeyondAnInt", ReplaceIn(c_Level, R"("m_Order": 1,)", R"("m_Order": 2.2e20,)"),
     "Levels/Crepe01.json",
     "m_Order: expected an integer between -2147483648 and 2147483647, found the number 2.2e+20"},
    {"CostBeyondAnInt", ReplaceIn(c_Level, R"("m_Cost": 20)", R"("m_Cost": 3e9)"), "Levels/Crepe01.json",
     "m_Cost: expected an integer between 0 and 2147483647, found the number 3"},
    {"NegativeCost", ReplaceIn(c_Level, R"("m_Cost": 20)", R"("m_Cost": -5)"), "Levels/Crepe01.json",
     "m_Cost: expected an integer between 0 and 2147483647, found the number -5"},
    {"PouringTypeNotListed", ReplaceIn(c_Level, R"("m_PouringType": "NORMAL")", R"("m_PouringType": 77)"),
     "Levels/Crepe01.json", "m_PouringType: expected one of NORMAL (0), FAST (1), found the number 77"},
    {"NoVariants", EditFile(c_Level, [](Json& _J) { _J.erase("m_Variants"); }), "Levels/Crepe01.json",
     "m_Variants: must hold at least one entry, found none"},
    {"EmptyVariants", EditFile(c_Level, [](Json& _J) { _J["m_Variants"] = Json::array(); }),
     "Levels/Crepe01.json", "m_Variants: must hold at least one entry, found none"},
    {"VariantWithoutColour",
     EditFile(c_Level, [](Json& _J) { _J["m_Variants"][0]["m_Colors"] = Json::array(); }),
     "Levels/Crepe01.json", "m_Variants[0].m_Colors: must hold at least one entry, found none"},
    {"VariantWithoutPouringData",
     EditFile(c_Level, [](Json& _J) { _J["m_Variants"][0].erase("m_PouringData"); }), "Levels/Crepe01.json",
     "m_Variants[0].m_PouringData: required for a NORMAL level, but not given"},
    {"StencilCollidersShort",
     EditFile(c_Level, [](Json& _J) { _J["m_Variants"][0]["m_StencilColliders"].erase(1); }),
     "Levels/Crepe01.json",
     "m_Variants[0].m_StencilColliders: one entry per pouring shape is needed: 2 shapes, found 1 entry"},
    {"HoleCollidersMissing",
     EditFile(
         c_Level,
         [](Json& _J) { _J["m_Variants"][0]["m_StencilColliders"][0]["m_HoleColliders"] = Json::array(); }),
     "Levels/Crepe01.json",
     "m_Variants[0].m_StencilColliders[0].m_HoleColliders: one wall per hole of shape 0 is needed: 1 hole, "
     "found "
     "0 entries"},
    {"StencilColliderWithoutItsWall",
     EditFile(c_Level,
              [](Json& _J) { _J["m_Variants"][0]["m_StencilColliders"][1].erase("m_ShapeCollider"); }),
     "Levels/Crepe01.json", "m_Variants[0].m_StencilColliders[1].m_ShapeCollider: required, but not given"},
    {"ColourIndexBeyondTheColours",
     EditFile("Resources/PouringShapes/HeartMono.json",
              [](Json& _J) { _J["m_PouringShapes"][1]["m_ColorIndex"] = 1; }),
     "Levels/Crepe01.json",
     "m_Variants[0].m_PouringData: shape 1 takes colour 1, but the variant has 1 colour"},
    {"NegativeColourIndex",
     EditFile("Resources/PouringShapes/HeartMono.json",
              [](Json& _J) { _J["m_PouringShapes"][0]["m_ColorIndex"] = -1; }),
     "PouringShapes/HeartMono.json",
     "m_PouringShapes[0].m_ColorIndex: expected an integer between 0 and 2147483647, found the number -1"},
    {"NoPouringShapes",
     EditFile("Resources/PouringShapes/Square.json", [](Json& _J) { _J["m_PouringShapes"] = Json::array(); }),
     "PouringShapes/Square.json", "m_PouringShapes: must hold at least one entry, found none"},
    {"OutlineOfTwoPoints",
     EditFile("Resources/PouringShapes/Square.json",
              [](Json& _J) { _J["m_PouringShapes"][0]["m_Shape"] = Json::parse("[[0, 0], [1, 0]]"); }),
     "PouringShapes/Square.json", "m_PouringShapes[0].m_Shape: an outline needs at least 3 points, found 2"},
    // Holes must lie strictly inside their outline: one outside it, one with an edge along it.
    {"PouringHoleOutsideItsShape",
     EditFile("Resources/PouringShapes/Square.json",
              [](Json& _J) {
                  // Replaces the holes with a single square from 2 to 2.5 on both axes, entirely
                  // beyond the outline, so the message must name hole 0.
                  _J["m_PouringShapes"][0]["m_Holes"] =
                      Json::parse(R"([{"m_Shape": [[2, 2], [2.5, 2], [2.5, 2.5], [2, 2.5]]}])");
              }),
     "PouringShapes/Square.json", "m_PouringShapes[0].m_Holes[0]: a hole is not strictly inside the outline"},
    {"PouringHoleTouchingItsShape",
     EditFile("Resources/PouringShapes/Square.json",
              [](Json& _J) {
                  // The lower edge of this hole, at y = -1.3, runs along the outline while the
                  // rest lies inside. Strictly inside means that contact is refused too.
                  _J["m_PouringShapes"][0]["m_Holes"] =
                      Json::parse(R"([{"m_Shape": [[-0.5, -1.3], [0.5, -1.3], [0.5, -0.5], [-0.5, -0.5]]}])");
              }),
     "PouringShapes/Square.json", "m_PouringShapes[0].m_Holes[0]: a hole is not strictly inside the outline"},
    {"StencilHoleWallOutsideItsShapeWall",
     EditFile("Templates/HeartMonoStencil0Hole0.json",
              [](Json& _J) {
                  // Moves the whole wall 5 units along x, keeping its form, so its position is
                  // what breaks the rule. The template is valid by itself, and the message names
                  // the level that pairs it with a shape wall.
                  for (Json& point : _J["components"][0]["m_Points"]) {
                      point[0] = point[0].get<double>() + 5.0;
                  }
              }),
     "Levels/Crepe01.json",
     "m_Variants[0].m_StencilColliders[0].m_HoleColliders[0]: a hole is not strictly inside the outline"},
    {"StencilHoleWallTouchingItsShapeWall",
     [](const ShippedCopy& _Copy) {
         // Both walls are rewritten so that the contact is exact and does not depend on the
         // shipped outline: the shape wall becomes a square from -1 to 1, and the hole wall's
         // lower edge is put on its side at y = -1.
         _Copy.Edit("Templates/HeartMonoStencil0.json", [](Json& _J) {
             _J["components"][0]["m_Points"] = Json::parse("[[-1, -1], [1, -1], [1, 1], [-1, 1]]");
         });
         _Copy.Edit("Templates/HeartMonoStencil0Hole0.json", [](Json& _J) {
             _J["components"][0]["m_Points"] = Json::parse("[[-0.5, -1], [0.5, -1], [0.5, 0], [-0.5, 0]]");
         });
     },
     "Levels/Crepe01.json",
     "m_Variants[0].m_StencilColliders[0].m_HoleColliders[0]: a hole is not strictly inside the outline"},
    {"StencilPlateHoleOutsideThePlate",
     EditFile("Templates/HeartMonoBorders.json",
              [](Json& _J) {
                  // The component is searched for by type, since it may sit on a child node. The
                  // first plate hole alone is moved, which is why the message ends in
                  // m_PlateHoles[0].
                  ForEachComponent(_J, "StencilModel", [](Json& _C) {
                      for (Json& point : _C["m_PlateHoles"][0]) {
                          point[0] = point[0].get<double>() + 5.0;
                      }
                  });
              }),
     "Templates/HeartMonoBorders.json",
     "StencilModel.m_PlateHoles[0]: a hole is not strictly inside the outline"},
    {"FoldingWithoutCuts",
     EditFile("Resources/Foldings/Half.json", [](Json& _J) { _J["m_Cuts"] = Json::array(); }),
     "Foldings/Half.json", "m_Cuts: must hold at least one entry, found none"},
    {"FoldingCutBesideThePlate",
     EditFile("Resources/Foldings/Square.json",
              [](Json& _J) {
                  // Puts the third cut 1.8 units from the centre along z. Its line then misses the
                  // plate, and the message gives the distance with two decimals, 1.80.
                  _J["m_Cuts"][2]["m_Position"] = {0, 0, 1.8};
              }),
     "Foldings/Square.json",
     "m_Cuts[2]: the cut line passes 1.80 from the plate's centre and does not cross"},
    {"NegativeUpgradePrice",
     EditFile("Resources/Incrementals/Tips.json", [](Json& _J) { _J["m_BasePrice"] = -100; }),
     "Incrementals/Tips.json",
     "m_BasePrice: expected an integer between 0 and 2147483647, found the number -100"},
    {"UpgradePriceThatVanishes",
     EditFile("Resources/Incrementals/Tips.json", [](Json& _J) { _J["m_Factor"] = 0; }),
     "Incrementals/Tips.json", "m_Factor: the price growth must be above 0"},
    {"NoActiveLevel",
     [](const ShippedCopy& _Copy) {
         // All levels have to be switched off, as one that stayed active would satisfy the
         // catalogue. No single file is at fault then, so the message names the folder.
         for (const auto& entry : fs::directory_iterator(_Copy.Assets() / "Resources/Levels")) {
             // The iterator yields full paths but Edit takes one relative to the asset folder, so
             // the path is put together again from the file name.
             _Copy.Edit("Resources/Levels/" + entry.path().filename().string(),
                        [](Json& _J) { _J["m_Active"] = false; });
         }
     },
     "Resources/Levels", "the catalogue needs at least one active level"},
    {"NoHappyEmoji",
     EditFile("Templates/Customers/Baron.json",
              [](Json& _J) {
                  // Empties the list on each Character in the customer's tree. The message gives
                  // the component type before the field, since a template file can hold several
                  // components.
                  ForEachComponent(_J, "Character", [](Json& _C) { _C["m_HappyEffects"] = Json::array(); });
              }),
     "Templates/Customers/Baron.json", "Character.m_HappyEffects: must hold at least one entry, found none"},
    {"NoSpeakingFrames",
     EditFile("Templates/Customers/Baron.json",
              [](Json& _J) {
                  ForEachComponent(_J, "Mouth", [](Json& _C) { _C["m_SpeakFrames"] = Json::array(); });
              }),
     "Templates/Customers/Baron.json", "Mouth.m_SpeakFrames: must hold at least one entry, found none"},
    {"NoFeedbackSprites",
     EditFile("Scenes/Game.json",
              [](Json& _J) {
                  // A scene keeps a list of root nodes under "objects" instead of being one node
                  // itself, so the search is started once for each root.
                  for (Json& object : _J["objects"]) {
                      // Removes the field altogether, where similar cases leave an empty list.
                      // Both must lead to the same message, that no entry was found.
                      ForEachComponent(object, "CrepeFeedback", [](Json& _C) { _C.erase("m_BadSprites"); });
                  }
              }),
     "Scenes/Game.json", "CrepeFeedback.m_BadSprites: must hold at least one entry, found none"},
    {"NoGaugeSteps",
     EditFile("Scenes/Game.json",
              [](Json& _J) {
                  for (Json& object : _J["objects"]) {
                      ForEachComponent(object, "CookingView",
                                       [](Json& _C) { _C["m_CookingSteps"] = Json::array(); });
                  }
              }),
     "Scenes/Game.json", "CookingView.m_CookingSteps: must hold at least one entry, found none"},
    {"ChildrenNestedDeep",
     [](const ShippedCopy& _Copy) {
         // The string "Deep" is a placeholder put in through the JSON edit. The next call swaps
         // it, quotes included, for the nested text, so the order of the two calls matters.
         _Copy.Edit("Scenes/Game.json", [](Json& _J) { _J["objects"].push_back("Deep"); });
         // 5000 levels are far beyond the limit of 64 named in the message, so the program has to
         // refuse the nesting with an ordinary error and not run out of stack.
         _Copy.Replace("Scenes/Game.json", R"("Deep")",
                       Nested(5000, R"({"name": "A", "children": [)", "{}", "]}"));
     },
     "Scenes/Game.json",
     "children[0] ... children[0].children[0]: lists and objects nest deeper than 64 levels"},
    {"FieldValueNestedDeep",
     ReplaceIn(c_Level, R"("m_Cost": 20)", R"("m_Cost": )" + Nested(5000, "[", "20", "]")),
     "Levels/Crepe01.json", "m_Cost[0][0][0] ... [0][0][0][0]: lists and objects nest deeper than 64 levels"},
    // A folder where a file should be: found but unreadable, and the message says why.
    {"MaterialThatCannotBeRead",
     [](const ShippedCopy& _Copy) {
         // The file has to go first, because a directory cannot be created under a name that a
         // file still holds. Opening the path then finds something, but reading it fails with the
         // system's "Is a directory".
         fs::remove(_Copy.Assets() / "Materials/Plate.json");
         fs::create_directory(_Copy.Assets() / "Materials/Plate.json");
     },
     "Materials/Plate.json", "cannot read the file: Is a directory"},
    {"MeshThatCannotBeRead",
     [](const ShippedCopy& _Copy) {
         // The same swap for a mesh, checking that this kind of asset also passes on the system's
         // reason.
         fs::remove(_Copy.Assets() / "Meshes/LadleBowl.json");
         fs::create_directory(_Copy.Assets() / "Meshes/LadleBowl.json");
     },
     "Meshes/LadleBowl.json", "cannot read the file: Is a directory"},
    {"TextNamingNoFont",
     EditFile("Scenes/Game.json",
              [](Json& _J) {
                  // Gives each Text in the scene a font that does not exist. The field holds the
                  // name without its extension, and the message shows the file looked for, with
                  // ".ttf" added.
                  for (Json& object : _J["objects"]) {
                      ForEachComponent(object, "Text", [](Json& _C) { _C["m_Font"] = "Fonts/Missing"; });
                  }
              }),
     "Scenes/Game.json", "Text.m_Font: no font file 'Fonts/Missing.ttf' in the asset folder"},
    // Shaders and fonts are checked by a run that draws: here the screenshot's.
    {"ShaderThatDoesNotCompile",
     ReplaceIn("Shaders/Batter.glsl", "o_Color = vec4(color + ", "o_Color = vec4(colour + "),
     "Shaders/Batter.json", "Batter.glsl: the fragment part does not compile:", "--screenshot shot.png"},
    {"FontThatCannotBeUsed",
     [](const ShippedCopy& _Copy) { _Copy.Write("Fonts/DejaVuSans.ttf", "not a font"); },
     "Fonts/DejaVuSans.ttf", "not a TrueType font", "--screenshot shot.png"},
};

// Runs one test for each entry of c_Cases, so each kind of broken content passes or fails under
// its own name.
class BadContentScenario : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadContentScenario, StopsTheRunNamingTheFileAndField) {
    const BadCase& c = GetParam();
    ShippedCopy copy;
    c.mutate(copy);
    // If the change itself recorded a failure, the copy may not be broken in the intended way, and
    // running it would add a misleading second failure.
    if (HasFailure()) {
        return;
    }
    const RunResult run = copy.Start(c.arguments);
    // Checked before the exit code: on a machine without a usable EGL display the drawing cases
    // cannot reach the shader or font check, so they are skipped instead of failed.
    if (run.output.find("cannot draw offscreen: EGL has no") != std::string::npos) {
        GTEST_SKIP() << "no EGL display for the drawing run: " << run.output;
    }
    EXPECT_EQ(run.exitCode, 2) << run.output;
    // The file must follow the fixed prefix directly and be followed by a colon, so a mention of
    // it elsewhere in the output does not count. The field text may stand anywhere.
    EXPECT_NE(run.output.find("crepe: bad content: " + c.file + ": "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.field), std::string::npos) << run.output;
}

// The generator names each test after its case, in place of GoogleTest's default running numbers.
INSTANTIATE_TEST_SUITE_P(Shipped, BadContentScenario, ::testing::ValuesIn(c_Cases),
                         [](const ::testing::TestParamInfo<BadCase>& _Info) { return _Info.param.name; });

// Reads the asset folder and the registered names directly, without starting the program. The
// check goes one way: a folder on disk must be registered, while a registered name without a
// folder passes.
TEST(ShippedContentScenario, EveryRecordFolderIsCheckedAtStartUp) {
    const std::vector<std::string> registered = engine::Resources::GetRegisteredFolders();
    for (const auto& entry : fs::directory_iterator(fs::path(CREPE_ASSET_DIR) / "Resources")) {
        const std::string folder = entry.path().filename().string();
        EXPECT_NE(std::find(registered.begin(), registered.end(), folder), registered.end())
            << "Resources/" << folder << " is not checked at start-up: register its record type";
    }
}

// The counterpart to the broken cases: the same kind of copy without a change must end with exit
// code 0, so a 2 in those cases comes from the change and not from the copying.
TEST(ShippedContentScenario, TheUntouchedCopyRunsAndDraws) {
    ShippedCopy copy;
    const RunResult run = copy.Start("--screenshot shot.png");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The relative name given to the program is expected to end up in the copy's own folder.
    // Without EGL there is no picture, and the message saying so is accepted in its place.
    EXPECT_TRUE(fs::is_regular_file(copy.Path() / "shot.png") ||
                run.output.find("EGL has no") != std::string::npos)
        << run.output;
}

TEST(ShippedContentScenario, AScreenshotThatCannotBeWrittenSaysWhy) {
    ShippedCopy copy;
    // The folder "missing" does not exist in the copy, so the content is fine and the failure
    // comes from writing the picture.
    const RunResult run = copy.Start("--screenshot " + (copy.Path() / "missing" / "shot.png").string());
    if (run.output.find("cannot draw offscreen: EGL has no") != std::string::npos) {
        GTEST_SKIP() << run.output;
    }
    EXPECT_EQ(run.exitCode, 2) << run.output;
    // The exit code is 2 as for bad content, but the wording differs: the message repeats the path
    // as given and ends with the system's reason for the failed write.
    EXPECT_NE(run.output.find("crepe: cannot write the screenshot: cannot write " +
                              (copy.Path() / "missing" / "shot.png").string() +
                              ": No such file or directory"),
              std::string::npos)
        << run.output;
}

} // namespace
} // namespace crepe::test
