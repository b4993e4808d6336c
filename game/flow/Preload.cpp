/*
 * Performs the start-up setup, then hands control to the game scene.
 */
#include "game/flow/Preload.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Services.h"

namespace crepe {

ENGINE_COMPONENT(Preload);

namespace {
constexpr int c_TargetFrameRate = 60;
constexpr int c_GameSceneBuildIndex = 1;
} // namespace

void Preload::Awake() {
    engine::Services::Analytics().Initialize();
}

void Preload::Start() {
    engine::Application::SetTargetFrameRate(c_TargetFrameRate);
    engine::Input::SetMultiTouchEnabled(false);
    // The game scene is loaded only when exactly one scene is present; with two or more, Start
    // leaves the loaded scenes as they are.
    if (engine::SceneManager::GetSceneCount() == 1) {
        engine::SceneManager::LoadScene(c_GameSceneBuildIndex);
    }
}

} // namespace crepe
