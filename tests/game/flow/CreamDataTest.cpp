// Cream records that would stall or break the cream mesh fail to load, naming the file and field; so do
// cream blocks of a level that lack what their type pipes with.
#include "game/flow/CreamData.h"

#include "engine/assets/LoadError.h"
#include "engine/assets/Reflection.h"
#include "game/flow/LevelData.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace crepe::test {
namespace {

// Feeds small JSON texts to the field reader and compares the whole error message with the
// expected one, so a changed wording, path or field name fails as well. Both tests go through a
// table of cases in which an empty message stands for a successful load. The first reads cream
// records by themselves; the second reads cream blocks, whose references need real files and
// therefore a temporary asset folder.
TEST(CreamDataTest, ValuesThatBreakTheTubeFailToLoad) {
    struct Case {
        const char* name;
        const char* json;
        const char* error; // empty: loads
    };
    // The cases sit on the limits. A spread duration of 0 is allowed, but a point offset of 0 is
    // not, since the points would never advance along the stroke. An angle step of 120 degrees
    // gives 360 / 120 = 3 vertices, the fewest that enclose a tube, while 121 fits only twice.
    const Case cases[] = {
        {"shipped-like values",
         R"({"m_PointOffset": 0.035, "m_MeshAnglePrecision": 15, "m_SpreadDuration": 0})", ""},
        {"no point offset", R"({"m_PointOffset": 0})",
         "Creams/Bad.json: m_PointOffset: the distance between cream points must be above 0, found 0.000000"},
        {"no angle step", R"({"m_MeshAnglePrecision": 0})",
         "Creams/Bad.json: m_MeshAnglePrecision: the angle step around the tube must be 1 to 120 degrees, "
         "found 0"},
        {"a step leaving two vertices", R"({"m_MeshAnglePrecision": 121})",
         "Creams/Bad.json: m_MeshAnglePrecision: the angle step around the tube must be 1 to 120 degrees, "
         "found 121"},
        {"negative swelling", R"({"m_SpreadDuration": -1})",
         "Creams/Bad.json: m_SpreadDuration: the swelling time cannot be negative, found -1.000000"},
        {"negative taper", R"({"m_BorderDistance": -0.5})",
         "Creams/Bad.json: m_BorderDistance: the taper length cannot be negative, found -0.500000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so that no value read by one case carries over to the next.
        CreamData data;
        // The path serves only as the prefix of the messages; the text comes from the table and no
        // such file is opened.
        engine::ReadContext context("Creams/Bad.json");
        std::string error;
        try {
            // Only a LoadError is caught. A typing error in a case's JSON throws something else
            // and fails the test instead of passing for an expected message.
            engine::ReadFields(engine::Json::parse(c.json), data, context);
        } catch (const engine::LoadError& _Error) {
            error = _Error.what();
        }
        EXPECT_EQ(error, c.error);
    }
}

TEST(CreamDataTest, CreamBlocksWithoutWhatTheyPipeWithFailToLoad) {
    engine::test::TempAssets assets;
    // The record, the path and the dollop have to exist, or the valid blocks would fail on a
    // missing file and not on the rule being tested.
    assets.Write("Resources/Creams/Plain.json", "{}");
    assets.Write("Templates/Path.json", R"({"name": "Path", "components": [{"type": "PathLine",
        "m_Path": {"m_Points": [[0, 0, 0], [0, 0, 0.3], [0, 0, 0.6], [0, 0, 1]]}}]})");
    assets.Write("Templates/Dollop.json", R"({"name": "Dollop", "components": [{"type": "CreamObject"}]})");
    struct Case {
        const char* name;
        // A string that owns its text, because the cases are joined from pieces at run time.
        std::string json;
        const char* error; // empty: loads
    };
    const std::string cream = R"("m_CreamData": {"asset": "Resources/Creams/Plain"})";
    // Already contains the cream record, so this piece alone is a complete block.
    const std::string line = cream + R"(, "m_CreamLine": {"template": "Templates/Path"})";
    const std::string bee = R"("m_Obstacles": [{"m_PathPercent": 0.5}])";
    // Blocks without m_CreamType are held to the rule for LINE. The dollop case without its object
    // does have a guide path, which shows that the path cannot stand in for it. The obstacle error
    // names the entry inside the list, m_Obstacles[0], so an author can find it.
    const Case cases[] = {
        {"a line", line, ""},
        {"a dollop",
         R"("m_CreamType": "OBJECT_SCALE", "m_CreamObject": {"template": "Templates/Dollop"}, )" + cream, ""},
        {"no cream record", R"("m_CreamLine": {"template": "Templates/Path"})",
         "Levels/Bad.json: m_CreamData: required, but not given"},
        {"a line without its path", cream,
         "Levels/Bad.json: m_CreamLine: a LINE stroke needs its guide path"},
        {"a dollop block without its dollop", R"("m_CreamType": "OBJECT_SCALE", )" + line,
         "Levels/Bad.json: m_CreamObject: an OBJECT_SCALE stroke needs its cream object"},
        {"an obstacle without its template", line + ", " + bee,
         "Levels/Bad.json: m_Obstacles[0].m_ObstaclePrefab: required, but not given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData::CreamBlock block;
        engine::ReadContext context("Levels/Bad.json");
        std::string error;
        try {
            // The pieces hold fields only; the braces added here make them an object.
            engine::ReadFields(engine::Json::parse("{" + c.json + "}"), block, context);
        } catch (const engine::LoadError& _Error) {
            error = _Error.what();
        }
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
} // namespace crepe::test
