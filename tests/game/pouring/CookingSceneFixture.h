// The real game scene with a level under way and a crepe on the pan, so that the cooking, flip and
// double-flip steps can be entered directly: a round crepe to look at, a piece that records what the
// pan asks of it, a customer to react, and helpers for touches and pictures (set CREPE_SCREENSHOT_DIR
// to write them; needs offscreen EGL).
#pragma once

#include "engine/assets/Assets.h"
#include "engine/assets/Blueprint.h"
#include "engine/assets/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Services.h"
#include "engine/platform/testing/RecordingHapticService.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/render/backends/gles3/OffscreenRenderer.h"
#include "engine/ui/Screen.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveManager.h"
#include "game/garnish/Character.h"
#include "game/pouring/PouringManager.h"
#include "game/surface/CookingContainer.h"
#include "game/surface/ICrepeMesh.h"
#include "game/surface/RoundMesh.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Screenshot.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace crepe::test {

// A piece of crepe that only counts what the pan asks of it.
class RecordingCrepe : public engine::Behaviour, public ICrepeMesh {
public:
    [[nodiscard]] engine::Behaviour* GetBehaviour() override { return this; }
    void SetFlip() override { ++flips; }
    void SetDeform(float _Percent, float) override { deform = _Percent; }
    void SetCookingPercent(float _Percent) override { cooking = _Percent; }

    int flips = 0;
    float deform = 0.0f;
    float cooking = -1.0f;
};

class CookingSceneFixture : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto haptics = std::make_unique<engine::RecordingHapticService>();
        m_Haptics = haptics.get();
        engine::Services::Install(std::move(haptics));
        ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
    }

    // Loads the game scene and starts the level with a customer and a crepe on the pan; the level
    // waits in POURING, its stencil put away. The store holds no tutorial mark unless _Tutorial is false.
    void StartLevel(bool _Tutorial = false, const std::string& _Level = "Crepe01") {
        if (!_Tutorial) {
            engine::Services::Store().SetInt(SaveManager::c_TutoSaveKey, 1);
        }
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Game"));
        RunFrames(2);
        if (engine::GameObject* decor = FindObject("Crepe")) {
            decor->SetActive(false); // the kitchen's still crepe would hide ours
        }
        std::shared_ptr<RuntimeLevel> level;
        for (const auto& data : Game().GetLevels()) {
            if (data->GetName() == _Level) {
                level = Game().CreateRuntimeLevel(data, 0, false);
            }
        }
        ASSERT_NE(level, nullptr) << "no level " << _Level;
        customer = engine::Instantiate(engine::TemplateRef<Character>::Load("Templates/Customers/Rosa"));
        ASSERT_NE(customer, nullptr);
        customer->GetTransform()->SetPosition({-9.0f, 0.0f, 8.0f});
        level->m_Character.Reset(customer);
        Game().SetLevel(level);
        RunFrames(1);
        if (engine::GameObject* stencil = PouringManager::Instance()->GetStencil()) {
            stencil->SetActive(false); // the pour is taken as done; its stencil would hang over the pan
        }

        engine::GameObject* round = engine::GameObject::Create("RoundCrepe");
        (void)round->AddComponent<engine::MeshFilter>();
        round->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            engine::Assets::Load<engine::Material>("Materials/Batter"));
        RoundMesh* mesh = round->AddComponent<RoundMesh>();
        mesh->Play(engine::Color(0.98f, 0.86f, 0.55f));
        mesh->SetAngle(360.0f);
        mesh->SetDone();
        Pan().RegisterCrepeMesh(mesh);
        recorder = engine::GameObject::Create("Recorder")->AddComponent<RecordingCrepe>();
        Pan().RegisterCrepeMesh(recorder);
        m_PhaseSubscription = FSMManager::onGamePhaseChanged.Subscribe(
            [this](GamePhase, GamePhase _New) { phases.push_back(_New); });
    }

    void TearDown() override {
        m_PhaseSubscription.Reset();
        EngineFixture::TearDown();
    }

    static engine::GameObject* FindObject(const std::string& _Name) {
        for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) {
            if (t->GetGameObject()->GetName() == _Name) {
                return t->GetGameObject();
            }
        }
        return nullptr;
    }

    static GameManager& Game() { return *GameManager::Instance(); }
    static FSMManager& Fsm() { return *FSMManager::Instance(); }
    static CookingContainer& Pan() { return *CookingContainer::Instance(); }
    static void Enter(GamePhase _Phase) { Fsm().ChangePhase(_Phase); }

    // Runs frames until _Done holds or _Seconds of game time have passed; true when it held.
    template <class F> bool RunUntil(F&& _Done, double _Seconds = 20.0) {
        const int frames = static_cast<int>(_Seconds / engine::Time::c_DefaultFixedStep);
        for (int i = 0; i < frames; ++i) {
            if (_Done()) {
                return true;
            }
            RunFrames(1);
        }
        return _Done();
    }
    static void RunSeconds(double _Seconds) {
        RunFrames(static_cast<int>(_Seconds / engine::Time::c_DefaultFixedStep + 0.5));
    }

    // Touches, applied at the start of the next frame.
    static void Press(glm::vec2 _At) { engine::Input::QueuePointerDown(_At); }
    static void Move(glm::vec2 _To) { engine::Input::QueuePointerMove(_To); }
    static void Release(glm::vec2 _At) { engine::Input::QueuePointerUp(_At); }
    static void Tap(glm::vec2 _At) {
        Press(_At);
        Release(_At);
        RunFrames(1);
    }

    [[nodiscard]] int LightPulses() const {
        return static_cast<int>(std::count(m_Haptics->Played().begin(), m_Haptics->Played().end(),
                                           engine::HapticKind::LightImpact));
    }

    Character* customer = nullptr;
    RecordingCrepe* recorder = nullptr;
    std::vector<GamePhase> phases;

private:
    engine::RecordingHapticService* m_Haptics = nullptr;
    engine::Subscription m_PhaseSubscription;
};

} // namespace crepe::test
