/*
 * Loads the project settings and trial-builds the listed scenes, handing failures to the caller as
 * a LoadResult. Validation walks the build list held by SceneManager, which LoadSettings fills, so
 * the settings come first.
 */
#include "engine/assets/Content.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Blueprint.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
void LoadLayers() {
    const std::string file = "Layers.json";
    const Json json = Assets::ReadJson(file, file);
    ReadContext context(file);
    if (!json.is_object()) {
        context.Fail("expected {\"8\": \"Ground\", ...}");
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        // Puts the key into the field path, so a failure for key "40" starts with "Layers.json:
        // 40: ".
        ReadScope scope(context, it.key());
        int layer = -1;
        try {
            layer = std::stoi(it.key());
        } catch (const std::exception&) {
            context.Fail("expected a layer number");
        }
        if (layer < 0 || layer >= Layers::c_Count || layer == Layers::c_Default || layer == Layers::c_UI) {
            context.Fail("layer numbers 1..31 other than 5 (UI) can be named");
        }
        std::string name;
        ReadValue(*it, name, context);
        Layers::Define(layer, name);
    }
}
} // namespace

LoadResult<> Content::LoadSettings() {
    try {
        // A throw skips the later steps: with a bad layer file neither the build list nor the
        // scene builder is set up.
        LoadLayers();
        SceneLoader::LoadBuildList();
        SceneLoader::Install();
    } catch (const LoadError& e) {
        return LoadResult<>::Failure(e);
    }
    return {};
}

LoadResult<> Content::Validate() {
    for (const std::string& scene : SceneManager::GetBuildList()) {
        // The first failing scene ends the check before the record folders are looked at.
        if (LoadResult<> built = SceneLoader::Build(scene, nullptr); !built) {
            return built;
        }
    }
    return Resources::ValidateRegisteredFolders();
}

} // namespace engine
