// Fuzz target: an asset file's text through the one JSON parse, read as each kind of record, and built
// as a template or a scene blueprint against the shipped assets. Loading may refuse the input with a
// LoadError; anything else (a crash, another exception, undefined behaviour) is a finding.
#include "engine/assets/Assets.h"
#include "engine/assets/Blueprint.h"
#include "engine/assets/Content.h"
#include "engine/assets/LoadError.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "fuzz/FuzzCheck.h"
#include "game/flow/AdData.h"
#include "game/flow/CreamData.h"
#include "game/flow/FoldingData.h"
#include "game/flow/IncrementalData.h"
#include "game/flow/LevelData.h"
#include "game/flow/ToppingData.h"
#include "game/pouring/LevelPouringData.h"

#include <cstdint>
#include <string>

namespace {

using engine::Json;

template <class T> void ReadAs(const Json& _Json) {
    T record;
    engine::ReadContext context("Fuzz.json");
    try {
        engine::ReadFields(_Json, record, context);
    } catch (const engine::LoadError&) {
    }
}

void Build(const Json& _Json) {
    const bool isScene = _Json.is_object() && _Json.contains("objects");
    const engine::Blueprint blueprint(isScene ? "Scenes/Fuzz.json" : "Templates/Fuzz.json", _Json, isScene);
    try {
        engine::BlueprintBuild build;
        if (isScene) {
            build.BuildScene(blueprint);
        } else {
            (void)build.BuildTemplate(blueprint);
        }
        build.Finish();
    } catch (const engine::LoadError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    engine::Assets::SetRoot(CREPE_ASSET_DIR);
    engine::Services::InstallTestDoubles();
    if (!engine::Content::LoadSettings().GetMessage().empty()) {
        crepe::fuzz::Fail("the shipped settings load");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _Data, std::size_t _Size) {
    const std::string text(reinterpret_cast<const char*>(_Data), _Size);
    Json json;
    try {
        json = engine::Assets::ParseJson(text, "Fuzz.json");
    } catch (const engine::LoadError&) {
        return 0;
    }
    ReadAs<crepe::LevelData>(json);
    ReadAs<crepe::LevelPouringData>(json);
    ReadAs<crepe::IncrementalData>(json);
    ReadAs<crepe::CreamData>(json);
    ReadAs<crepe::ToppingData>(json);
    ReadAs<crepe::FoldingData>(json);
    ReadAs<crepe::AdData>(json);
    Build(json);
    return 0;
}
