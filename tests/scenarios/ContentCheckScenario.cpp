// crepe --check-content on copies of the shipped assets: the untouched copy passes with exit code 0;
// each broken copy fails with exit code 2 and a line naming the file, the field and the fault; a copy
// broken in several places lists every problem, not only the first.
#include "tests/support/ShippedCopy.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace crepe::test {
namespace {

using Json = nlohmann::json;
using engine::test::RunResult;
using engine::test::ShippedCopy;
namespace fs = std::filesystem;

using Mutation = std::function<void(const ShippedCopy&)>;

// Both arguments are captured by value because the mutation is stored in c_Cases and runs much
// later, when the parameters of this call are gone. The path keeps its Resources/ or Templates/
// prefix.
Mutation EditFile(const std::string& _File, std::function<void(Json&)> _Change) {
    return [_File, _Change](const ShippedCopy& _Copy) { _Copy.Edit(_File, _Change); };
}
Mutation Remove(const std::string& _File) {
    // fs::remove returns false for a file that does not exist instead of throwing, so a mistyped
    // path shows up only later, when the expected problem is not reported.
    return [_File](const ShippedCopy& _Copy) { fs::remove(_Copy.Assets() / _File); };
}
// Gives a reference into the document, so changes made through it are part of the edit. On a
// non-const Json, operator[] inserts a missing key, so a wrong key here would add data rather than
// fail.
Json& FirstVariant(Json& _Level) {
    return _Level["m_Variants"][0];
}

// One way to break the content and the message it must cause. The name becomes part of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct BrokenCopy {
    std::string name;
    Mutation mutate;
    std::string problem; // the whole message after "crepe: bad content: "
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const BrokenCopy& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

// The order matters: the last test in this file picks cases by index, so add new ones at the end
// or adjust its list. Expected messages leave out the Resources/ prefix that the edits need. The
// file named can also differ from the file broken: taking the icon from Sprinkles.json is reported
// at the Diamond level that uses the topping.
const BrokenCopy c_Cases[] = {
    {"CrepeWithoutItsPicture",
     EditFile("Resources/Levels/Kitty.json", [](Json& _J) { FirstVariant(_J).erase("m_ChoiceIcon"); }),
     "Levels/Kitty.json: m_Variants[0].m_ChoiceIcon: the order bubble shows the finished crepe: its picture "
     "is "
     "needed"},
    {"VIPCrepeWithoutItsRecipe",
     EditFile("Resources/VIPLevels/Diamond.json", [](Json& _J) { FirstVariant(_J).erase("m_PouringIcon"); }),
     "VIPLevels/Diamond.json: m_Variants[0].m_PouringIcon: the tablet shows the crepe to make: its picture "
     "is "
     "needed"},
    {"NamelessCrepe", EditFile("Resources/Levels/Goldfish.json", [](Json& _J) { _J["m_CrepeName"] = ""; }),
     "Levels/Goldfish.json: m_CrepeName: the order bubble shows the crepe's name, but none is given"},
    {"ToppingWithoutItsIcon",
     EditFile("Resources/Toppings/Sprinkles.json", [](Json& _J) { _J.erase("m_ToppingIcon"); }),
     "VIPLevels/Diamond.json: m_Variants[0].m_ToppingBlocks[0].m_ToppingData: the topping Sprinkles has no "
     "m_ToppingIcon for the order bubble"},
    {"PictureFileGone", Remove("Textures/Crepes/Rocket.png"),
     "Levels/Rocket.json: m_Variants[0].m_ChoiceIcon: asset 'Textures/Crepes/Rocket' not found"},
    {"SoundFileGone", Remove("Sounds/Cash.wav"),
     "Scenes/Game.json: SoundManager: SoundManager.m_Sounds[10].m_SoundSource: asset 'Sounds/Cash' not "
     "found"},
    {"WallOffItsShape",
     EditFile("Templates/FishStencil0.json",
              [](Json& _J) {
                  // Moving a single corner is enough: the wall then no longer matches the outline
                  // of shape 0.
                  _J["components"][0]["m_Points"][0] = Json::array({0.5, 0.9});
              }),
     "Levels/Goldfish.json: m_Variants[0].m_StencilColliders[0].m_ShapeCollider: the wall "
     "Templates/FishStencil0 "
     "does not follow shape 0 of PouringShapes/Fish.json"},
    {"HoleWallOfAnotherHole",
     EditFile("Resources/Levels/Kitty.json",
              [](Json& _J) {
                  // Entry 1 gets the wall made for hole 0, a valid template in the wrong place, so
                  // only the comparison with the shape can reveal it.
                  FirstVariant(_J)["m_StencilColliders"][0]["m_HoleColliders"][1]["template"] =
                      "Templates/CatFaceStencil0Hole0";
              }),
     "Levels/Kitty.json: m_Variants[0].m_StencilColliders[0].m_HoleColliders[1]: the wall "
     "Templates/CatFaceStencil0Hole0 does not follow hole 1 of shape 0 of PouringShapes/CatFace.json"},
    {"StencilOfAnotherPicture",
     EditFile("Resources/Levels/Snowman.json",
              [](Json& _J) { FirstVariant(_J)["m_Borders"]["template"] = "Templates/TreeBorders"; }),
     "Levels/Snowman.json: m_Variants[0].m_Borders: the stencil Templates/TreeBorders has no cut-out for "
     "shape 0"},
    {"ShapesOverlapping",
     EditFile("Resources/PouringShapes/MoonStar.json",
              [](Json& _J) { _J["m_PouringShapes"][1]["m_Shape"] = _J["m_PouringShapes"][0]["m_Shape"]; }),
     "PouringShapes/MoonStar.json: m_PouringShapes[1]: overlaps shape 0 (a shape may only lie inside "
     "another's "
     "hole)"},
    {"TemplateThatIsNoJson",
     [](const ShippedCopy& _Copy) { _Copy.Write("Templates/CreamDollop.json", "{\"name\":"); },
     "Templates/CreamDollop.json: not valid JSON"},
};

class ContentCheckScenario : public ::testing::TestWithParam<BrokenCopy> {};

TEST_P(ContentCheckScenario, FailsNamingTheProblem) {
    const BrokenCopy& c = GetParam();
    ShippedCopy copy;
    c.mutate(copy);
    // A fatal assertion inside a helper leaves only that helper. Without this check the program
    // would run on a copy that was not broken as intended.
    if (HasFailure()) {
        return;
    }
    const RunResult run = copy.Run("--check-content");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    // A substring search, so further problems in the output do not fail the case; the prefix ties
    // the text to the start of a message.
    EXPECT_NE(run.output.find("crepe: bad content: " + c.problem), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ContentCheckScenario, ::testing::ValuesIn(c_Cases),
                         [](const ::testing::TestParamInfo<BrokenCopy>& _Info) { return _Info.param.name; });

// The baseline for the broken copies: it shows that their exit code 2 comes from the mutation and
// not from a problem already in the assets.
TEST(ContentCheckScenarioAll, TheShippedContentPasses) {
    ShippedCopy copy;
    const RunResult run = copy.Run("--check-content");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("crepe: the content has no problems"), std::string::npos) << run.output;
}

TEST(ContentCheckScenarioAll, ACopyBrokenInSeveralPlacesListsEveryProblem) {
    // Indices into c_Cases: the Kitty picture field, the Rocket picture file, the fish wall and
    // the overlapping MoonStar shapes. Each touches a different file, so no mutation undoes or
    // hides another.
    const std::vector<std::size_t> chosen = {0, 4, 6, 9};
    ShippedCopy copy;
    for (std::size_t index : chosen) {
        c_Cases[index].mutate(copy);
    }
    // One run after all four mutations, so a check that stopped at the first problem would miss
    // three of the messages.
    const RunResult run = copy.Run("--check-content");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    for (std::size_t index : chosen) {
        EXPECT_NE(run.output.find("crepe: bad content: " + c_Cases[index].problem), std::string::npos)
            << c_Cases[index].name << "\n"
            << run.output;
    }
    // The leading space stands after the count, which is left open because one mutation may cause
    // more than one problem.
    EXPECT_NE(run.output.find(" problems in the content"), std::string::npos) << run.output;
}

} // namespace
} // namespace crepe::test
