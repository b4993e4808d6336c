// Cream records that would stall or break the cream mesh fail to load, naming the file and field.
#include "game/flow/CreamData.h"

#include "engine/assets/LoadError.h"
#include "engine/assets/Reflection.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace crepe::test {
namespace {

TEST(CreamDataTest, ValuesThatBreakTheTubeFailToLoad) {
    struct Case {
        const char* name;
        const char* json;
        const char* error; // empty: loads
    };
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
        CreamData data;
        engine::ReadContext context("Creams/Bad.json");
        std::string error;
        try {
            engine::ReadFields(engine::Json::parse(c.json), data, context);
        } catch (const engine::LoadError& _Error) {
            error = _Error.what();
        }
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
} // namespace crepe::test
