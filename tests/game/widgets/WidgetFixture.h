// A scene written for the test and loaded at once, for widgets whose authored fields and references
// come from a blueprint.
#pragma once

#include "engine/assets/Blueprint.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <string>

namespace crepe::test {

class WidgetFixture : public engine::test::EngineFixture {
protected:
    engine::test::TempAssets assets;

    // _Objects is the scene's list of root nodes.
    void LoadScene(const std::string& _Objects) {
        assets.Write("Scenes/WidgetTest.json", "{\"objects\": " + _Objects + "}");
        engine::SceneManager::SetBuildList({"WidgetTest"});
        engine::SceneLoader::Install();
        const engine::LoadResult<> loaded = engine::SceneManager::LoadSceneNow("WidgetTest");
        ASSERT_TRUE(loaded) << loaded.GetMessage();
    }

    // The first live object of that name (slash paths are not needed by these tests).
    static engine::GameObject* Find(const std::string& _Name) {
        for (const auto& object : engine::World::Get().Objects()) {
            if (object && !object->IsDestroyRequested() && object->GetName() == _Name) {
                return object.get();
            }
        }
        return nullptr;
    }
};

} // namespace crepe::test
