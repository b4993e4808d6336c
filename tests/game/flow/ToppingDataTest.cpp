// Topping records and topping blocks that the toppings step could not play fail to load, naming the
// file and field: a topping without its piece or dispenser, a line without a path, a drop without a
// spot.
#include "game/flow/ToppingData.h"

#include "engine/assets/LoadError.h"
#include "engine/assets/Reflection.h"
#include "game/flow/LevelData.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace crepe::test {
namespace {

// Feeds small JSON texts to the reflection reader and compares the load error with the exact text
// expected. The fixture writes a set of valid templates and one topping asset, so that a case
// fails for the field it leaves out or spoils and not for a missing asset. Error does the reading
// for both ToppingData and LevelData::ToppingBlock, and each test runs it over a table of cases.
class ToppingDataTest : public engine::test::EngineFixture {
protected:
    engine::test::TempAssets assets;

    // The constructor runs before SetUp and the test body, so the assets exist before anything is
    // read.
    ToppingDataTest() {
        // Each template carries the component that its field refers to: the piece, the dispenser,
        // the path and the spot.
        assets.Write("Templates/Piece.json",
                     R"({"name": "Piece", "components": [{"type": "Topping_Particle"}]})");
        assets.Write("Templates/Bowl.json",
                     R"({"name": "Bowl", "components": [{"type": "ToppingEmitter_Model"}]})");
        assets.Write("Templates/Line.json", R"({"name": "Line", "components": [{"type": "PathLine",
            "m_Path": {"m_Points": [[0, 0, 0], [0.3, 0, 0], [0.6, 0, 0], [1, 0, 0]]}}]})");
        assets.Write("Templates/Spot.json", R"({"name": "Spot", "components": [{"type": "ToppingSpot"}]})");
        // A complete topping, for the blocks to refer to by asset name. It builds on the Piece and
        // Bowl templates above.
        assets.Write("Resources/Toppings/Berry.json", R"({"m_Topping": {"template": "Templates/Piece"},
            "m_ToppingEmitter": {"template": "Templates/Bowl"}})");
    }

    template <class T> static std::string Error(const char* _Json) {
        T value;
        // The name given here stands for the file, and it is the prefix of the expected messages.
        engine::ReadContext context("Bad.json");
        try {
            // Reading fills the fields and also runs the checks of the type, so one call reports a
            // missing field as well as a bad value.
            engine::ReadFields(engine::Json::parse(_Json), value, context);
        } catch (const engine::LoadError& _Error) {
            // Only a LoadError becomes text. Another exception, such as a syntax error in the JSON
            // of a case, escapes and fails the test.
            return _Error.what();
        }
        return "";
    }
};

TEST_F(ToppingDataTest, ToppingsWithoutAPieceOrADispenserFailToLoad) {
    struct Case {
        const char* name;
        const char* json;
        const char* error; // empty: loads
    };
    // The complete case uses a range of [0, 0], which shows that zero is allowed and that only
    // values below it are refused. The refused -0.1 appears in the message with six decimals.
    const Case cases[] = {
        {"complete",
         R"({"m_Topping": {"template": "Templates/Piece"}, "m_ToppingEmitter": {"template": "Templates/Bowl"},
            "m_PopRateRange": [0, 0]})",
         ""},
        {"no piece", R"({"m_ToppingEmitter": {"template": "Templates/Bowl"}})",
         "Bad.json: m_Topping: a topping needs the template of one piece"},
        {"no dispenser", R"({"m_Topping": {"template": "Templates/Piece"}})",
         "Bad.json: m_ToppingEmitter: a topping needs the template of its dispenser"},
        {"negative rate",
         R"({"m_Topping": {"template": "Templates/Piece"}, "m_ToppingEmitter": {"template": "Templates/Bowl"},
            "m_PopRateRange": [-0.1, 0.2]})",
         "Bad.json: m_PopRateRange: the time between two pieces cannot be negative, found -0.100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The full text is compared, so rewording a message or changing the order in which fields
        // are checked can break a case.
        EXPECT_EQ(Error<ToppingData>(c.json), c.error);
    }
}

TEST_F(ToppingDataTest, BlocksWithoutTheirToppingPathOrSpotFailToLoad) {
    struct Case {
        const char* name;
        const char* json;
        const char* error;
    };
    // A block that names no type is a LINE. The last two cases each give the part that the other
    // type needs, a spot for the line and a path for the drop, to show that one does not stand in
    // for the other.
    const Case cases[] = {
        {"a line",
         R"({"m_ToppingData": {"asset": "Resources/Toppings/Berry"}, "m_ToppingLine": {"template": "Templates/Line"}})",
         ""},
        {"a drop", R"({"m_ToppingType": "OBJECT_DROP", "m_ToppingData": {"asset": "Resources/Toppings/Berry"},
            "m_ToppingSpot": {"template": "Templates/Spot"}})",
         ""},
        {"no topping", R"({"m_ToppingLine": {"template": "Templates/Line"}})",
         "Bad.json: m_ToppingData: required, but not given"},
        {"a line without path", R"({"m_ToppingData": {"asset": "Resources/Toppings/Berry"},
            "m_ToppingSpot": {"template": "Templates/Spot"}})",
         "Bad.json: m_ToppingLine: a LINE topping block needs the path to follow"},
        {"a drop without spot",
         R"({"m_ToppingType": "OBJECT_DROP", "m_ToppingData": {"asset": "Resources/Toppings/Berry"},
            "m_ToppingLine": {"template": "Templates/Line"}})",
         "Bad.json: m_ToppingSpot: an OBJECT_DROP topping block needs the spot to drop onto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty string means that the block loaded, so the two valid cases also guard against
        // checks that are too strict.
        EXPECT_EQ(Error<LevelData::ToppingBlock>(c.json), c.error);
    }
}

} // namespace
} // namespace crepe::test
