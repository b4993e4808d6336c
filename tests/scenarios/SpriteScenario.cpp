// The shipped screens' pictures: every texture a scene, template or material names loads as a sprite,
// including the ones only a template or a component's field uses (scene loading alone would not reach
// those until a button is built or a setting is switched).
#include "engine/assets/Assets.h"
#include "engine/assets/LoadError.h"
#include "engine/render/Sprite.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace crepe::test {
namespace {

// Every string under _Node that names a texture ("Textures/..."), with the file that names it.
void CollectTextures(const engine::Json& _Node, const std::string& _File,
                     std::set<std::pair<std::string, std::string>>& _Out) {
    if (_Node.is_string()) {
        const std::string& text = _Node.get_ref<const std::string&>();
        if (text.rfind("Textures/", 0) == 0) {
            _Out.emplace(text, _File);
        }
        return;
    }
    if (_Node.is_structured()) {
        for (const engine::Json& child : _Node) {
            CollectTextures(child, _File, _Out);
        }
    }
}

class SpriteScenario : public engine::test::EngineFixture {};

TEST_F(SpriteScenario, EveryTextureTheShippedAssetsNameLoads) {
    const std::filesystem::path root = engine::Assets::GetRoot();
    std::set<std::pair<std::string, std::string>> named;
    for (const char* folder : {"Scenes", "Templates", "Materials"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            const std::string file = std::filesystem::relative(entry.path(), root).generic_string();
            CollectTextures(engine::Assets::ReadJson(file, file), file, named);
        }
    }
    std::set<std::string> pictures;
    for (const auto& [texture, file] : named) {
        pictures.insert(texture);
        try {
            EXPECT_NE(engine::Assets::Load<engine::Sprite>(texture), nullptr) << file << " names " << texture;
        } catch (const engine::LoadError& _Error) {
            ADD_FAILURE() << file << " names " << texture << ": " << _Error.what();
        }
    }
    // The walk reaches what the menu, its settings and the stand show.
    for (const char* texture : {"Textures/UI/Gear", "Textures/UI/SoundOff", "Textures/UI/VibrationOn",
                                "Textures/UI/Logo", "Textures/Stand/Backdrop", "Textures/Shop/Coin"}) {
        EXPECT_EQ(pictures.count(texture), 1u) << texture << " is named nowhere";
    }
}

} // namespace
} // namespace crepe::test
