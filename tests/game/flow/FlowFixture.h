// A game scene with every manager of the game flow and a small catalogue written for the test, so
// that phases, ratings and rewards can be driven through the real callbacks.
#pragma once

#include "engine/assets/Blueprint.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Services.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveManager.h"
#include "tests/game/flow/PhaseDriver.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <string>
#include <vector>

namespace crepe::test {

// Builds a small game on disk for each test and gives access to its managers. SetUp writes levels,
// upgrades, templates and one scene as JSON, then makes that scene loadable and starts recording
// phase changes. A test adds or replaces files first, calls LoadGame, and only then uses Game, Fsm
// and Save, which read the managers of the scene now loaded. LevelNamed turns a catalogue record
// into a playable level, and PlayToEnd drives it through its phases.
class FlowFixture : public engine::test::EngineFixture {
protected:
    engine::test::TempAssets assets;
    // New phase of each change raised since SetUp, repeats and the first MAIN_MENU included. Tests
    // clear it just before the stretch they compare.
    std::vector<GamePhase> phases;
    // Keeps the recording callback alive. That callback holds a pointer to this fixture, so it
    // must not outlive it.
    engine::Subscription phaseSubscription;

    // Catalogue: one level per garnish combination ("F" folding, "C" creams, "T" toppings).
    void SetUp() override {
        // The base goes first here and last in TearDown, so the files and the subscription live
        // inside its set-up.
        EngineFixture::SetUp();
        // One shape with four corners, a square of side 2 in spite of its name. Colour index 0
        // points at the single entry of m_Colors that WriteLevel gives each variant.
        assets.Write("Resources/Shapes/Disc.json", R"({"m_PouringShapes": [{"m_ColorIndex": 0,
            "m_Shape": [[-1, -1], [1, -1], [1, 1], [-1, 1]]}]})");
        assets.Write("Resources/Parts/Fold.json",
                     R"({"m_Cuts": [{"m_Position": [0, 0, 0], "m_SliceAxis": [1, 0, 0]}]})");
        // An empty record is enough: the tests need a cream step to exist, not any setting of it.
        assets.Write("Resources/Parts/Cream.json", "{}");
        assets.Write("Templates/Wall.json", R"({"name": "Wall"})");
        assets.Write("Templates/Path.json", R"({"name": "Path", "components": [{"type": "PathLine"}]})");
        // A topping needs its piece and its dispenser.
        assets.Write("Templates/Parts/Piece.json",
                     R"({"name": "Piece", "components": [{"type": "Topping_Particle"}]})");
        assets.Write("Templates/Parts/Dispenser.json",
                     R"({"name": "Dispenser", "components": [{"type": "ToppingEmitter_Model"}]})");
        assets.Write("Resources/Parts/Topping.json", R"({"m_Topping": {"template": "Templates/Parts/Piece"},
            "m_ToppingEmitter": {"template": "Templates/Parts/Dispenser"}})");
        // All eight subsets of the three garnishes, from none (L0) to all (L5). The index is both
        // the level's name and its order, and PhaseChainTable relies on this list, so a change
        // here has to be made there too.
        const char* combos[] = {"", "F", "FC", "CT", "T", "FCT", "C", "FT"};
        for (int i = 0; i < 8; ++i) {
            WriteLevel("Levels/L" + std::to_string(i), i, combos[i], 40);
        }
        // Order 8 puts the fast level after L7.
        WriteLevel("Levels/Zfast", 8, "", 30, "FAST");
        // Order -5 would put this record at the head of the catalogue, so a lost check of m_Active
        // shows at once.
        WriteLevel("Levels/Hidden", -5, "", 99, "NORMAL", false);
        // The number of VIP levels is the limit that the VIP progress tests count to: the fourth
        // unlock is the last.
        for (int i = 0; i < 4; ++i) {
            WriteLevel("VIPLevels/V" + std::to_string(i), i, "", 80);
        }
        WriteLevel("Tutorial/Tuto", 0, "", 10);
        // These two values enter the reward of each level. The expected sums fit a tip of 15
        // percent on cost plus "Enviro": 40 + 10 = 50 gives 7.5, paid as 8, so 58 in all; the
        // tutorial's 10 + 10 = 20 gives 3, so 23.
        WriteUpgrade("Tips", 0, 15);
        WriteUpgrade("Enviro", 1, 10);
        WriteUpgrade("OfflineEarnings", 2, 7);
        assets.Write("Resources/AdManager/AdData.json", R"({"m_AppKey": "key", "m_AndroidAppID": "app",
            "m_AndroidBannerID": "banner", "m_AndroidFSID": "fs", "m_AndroidRVID": "rv",
            "m_BannerHeight": 150, "m_MinTimeBetweenFS": 30, "m_LoadRetryDelay": 5, "m_MaxLoadRetryDelay": 20})");
        // An upgrade button with just the parts the list drives.
        assets.Write("Templates/UpgradeButton.json", R"({"name": "Button", "components": [
            {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
            {"type": "IncrementalButton", "m_NameText": {"ref": "Name"}, "m_StepText": {"ref": "Step"},
             "m_ValueText": {"ref": "Value"}, "m_Icon": {"ref": "Icon"}, "m_PriceContainer": {"ref": "Price"},
             "m_PriceText": {"ref": "Price/Amount"}, "m_VideoContainer": {"ref": "Video"}, "m_Button": {"ref": "."}}],
            "children": [
                {"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                {"name": "Step", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                {"name": "Value", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                {"name": "Price", "components": [{"type": "RectTransform"}], "children": [
                    {"name": "Amount", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
                {"name": "Video", "components": [{"type": "RectTransform"}]}]})");
        // Writes the default scene. A test that needs other screens calls it again before loading,
        // as both calls write the same path.
        WriteGameScene();
        engine::SceneManager::SetBuildList({"Game"});
        engine::SceneLoader::Install();
        // Subscribed before any scene is loaded, so the change raised by the first load is
        // recorded as well.
        phaseSubscription = FSMManager::onGamePhaseChanged.Subscribe(
            [this](GamePhase, GamePhase _New) { phases.push_back(_New); });
    }

    void TearDown() override {
        // Stops the recording before the base takes the engine down, so nothing raised from there
        // on reaches this fixture.
        phaseSubscription.Reset();
        EngineFixture::TearDown();
    }

    // The game scene: every manager of the game flow, the end screen and popup given by _Screens (bare
    // ones by default) and _MoreObjects (each followed by a comma) after them.
    void WriteGameScene(const std::string& _MoreObjects = "",
                        const std::string& _Screens = R"({"name": "End", "components": [{"type": "EndView"}]},
            {"name": "Popup", "components": [{"type": "PopupView"}]})") const {
        // "Decor" has two steps on the "Enviro" upgrade: the first shows the awning, the second
        // swaps it for the sign, and both share one particle system that does not play by itself.
        // The awning and the sign start inactive, so what is visible tells the step reached. The
        // comma before _MoreObjects is added at the end of this expression, and only when there is
        // something to add; _Screens must not be empty, because a comma already stands before it.
        assets.Write("Scenes/Game.json", R"({"objects": [
            {"name": "Notifications", "components": [{"type": "NotificationsManager"}]},
            {"name": "FSMManager", "components": [{"type": "FSMManager"}]},
            {"name": "SaveManager", "components": [{"type": "SaveManager"}]},
            {"name": "GameManager", "components": [{"type": "GameManager",
                "m_TutoLevel": {"asset": "Resources/Tutorial/Tuto"}, "m_VIPPopChanceByLevel": 0.02}]},
            {"name": "IncrementalManager", "components": [{"type": "IncrementalManager"}]},
            {"name": "AdManager", "components": [{"type": "AdManager"}]},
            {"name": "PouringManager", "components": [{"type": "PouringManager"}]},
            {"name": "Camera", "components": [{"type": "Camera"}, {"type": "CurrencyBlaster"},
                {"type": "MainCamera"}]},
            {"name": "Decor", "components": [{"type": "StepUnlocks", "m_IncrementalKey": "Enviro", "m_Steps": [
                    {"m_ObjectToActivate": {"ref": "Decor/Awning"}, "m_UnlockFX": {"ref": "Decor/Sparkles"}},
                    {"m_ObjectsToDeactivate": [{"ref": "Decor/Awning"}], "m_ObjectToActivate": {"ref": "Decor/Sign"},
                     "m_UnlockFX": {"ref": "Decor/Sparkles"}}]}],
             "children": [{"name": "Awning", "active": false}, {"name": "Sign", "active": false},
                {"name": "Sparkles", "components": [{"type": "ParticleSystem", "m_PlayOnAwake": false}]}]},
            {"name": "Pan", "components": [{"type": "CookingContainer"}]},
            {"name": "Plate", "components": [{"type": "ServiceContainer"}]},
            {"name": "Canvas", "children": [
                {"name": "Currency", "components": [{"type": "CurrencyView"}]},
                {"name": "Incrementals", "components": [{"type": "IncrementalView",
                    "m_ButtonPrefab": {"template": "Templates/UpgradeButton"}}]},
                {"name": "NoNetwork", "components": [{"type": "AirplaneFightView"}]}]},
            )" + _Screens + (_MoreObjects.empty() ? "" : ",\n" + _MoreObjects) +
                                             "]}");
    }

    // _Path is relative to Resources, has no extension and also serves as the crepe's name. _Combo
    // is searched letter by letter, so the order of its letters does not matter. The text goes
    // into the JSON unescaped, so quotes and backslashes must stay out of it.
    void WriteLevel(const std::string& _Path, int _Order, const std::string& _Combo, int _Cost,
                    const std::string& _Type = "NORMAL", bool _Active = true) const {
        // The object is left open: each garnish below adds its field with a leading comma, and the
        // brace comes last.
        std::string variant =
            R"({"m_Colors": [[1, 0.9, 0.6, 1]], "m_PouringData": {"asset": "Resources/Shapes/Disc"},
                "m_StencilColliders": [{"m_ShapeCollider": {"template": "Templates/Wall"}}])";
        // Without the letter the field is left out altogether, as for toppings below, while creams
        // get an empty list. Levels so cover both ways of having no such step.
        if (_Combo.find('F') != std::string::npos) {
            variant += R"(, "m_Foldings": [{"asset": "Resources/Parts/Fold"}])";
        }
        if (_Combo.find('C') != std::string::npos) {
            variant += R"(, "m_CreamBlocks": [{"m_CreamData": {"asset": "Resources/Parts/Cream"},
                "m_CreamLine": {"template": "Templates/Path"}}])";
        } else {
            variant += R"(, "m_CreamBlocks": [])"; // present but empty: no cream step
        }
        if (_Combo.find('T') != std::string::npos) {
            variant += R"(, "m_ToppingBlocks": [{"m_ToppingData": {"asset": "Resources/Parts/Topping"},
                "m_ToppingLine": {"template": "Templates/Path"}}])";
        }
        variant += "}";
        // The same variant is written twice, so each level has two that play alike and a test does
        // not depend on which one is picked.
        assets.Write("Resources/" + _Path + ".json",
                     "{\"m_Active\": " + std::string(_Active ? "true" : "false") +
                         ", \"m_Order\": " + std::to_string(_Order) + ", \"m_CrepeName\": \"" + _Path +
                         "\", \"m_Cost\": " + std::to_string(_Cost) + ", \"m_PouringType\": \"" + _Type +
                         "\", \"m_Variants\": [" + variant + ", " + variant + "]}");
    }

    // The key is both the file name and the m_Key by which the game finds the upgrade, as "Enviro"
    // in the scene's decor. Offset, factor and format are the same for all upgrades; a test varies
    // the rest.
    void WriteUpgrade(const std::string& _Key, int _Order, int _Value, int _BasePrice = 100,
                      int _MaxStep = -1) const {
        assets.Write("Resources/Incrementals/" + _Key + ".json",
                     "{\"m_Order\": " + std::to_string(_Order) + ", \"m_Key\": \"" + _Key +
                         "\", \"m_BasePrice\": " + std::to_string(_BasePrice) +
                         ", \"m_BaseValue\": " + std::to_string(_Value) +
                         ", \"m_ValueOffset\": 1, \"m_Factor\": 1.5, \"m_MaxStep\": " +
                         std::to_string(_MaxStep) + ", \"m_ValueFormat\": \"@ coins\"}");
    }

    // Loads the game scene and runs its first frame (the main menu).
    void LoadGame() {
        // Loads at once instead of at the next frame, and the message of a failed load goes into
        // the test's output. A failure leaves only this method, not the test that called it.
        const engine::LoadResult<> loaded = engine::SceneManager::LoadSceneNow("Game");
        ASSERT_TRUE(loaded) << loaded.GetMessage();
        RunFrames(1);
    }

    // Looked up anew at each call. A reload replaces the managers, so a reference kept from before
    // it must not be used after it.
    static GameManager& Game() { return *GameManager::Instance(); }
    static FSMManager& Fsm() { return *FSMManager::Instance(); }
    static SaveManager& Save() { return *SaveManager::Instance(); }

    // Searches the regular levels only: VIP levels, the tutorial and inactive records are not
    // found. It always takes variant 0, so a test gets the same level on each run.
    std::shared_ptr<RuntimeLevel> LevelNamed(const std::string& _Name) {
        for (const auto& level : Game().GetLevels()) {
            if (level->GetName() == _Name) {
                return Game().CreateRuntimeLevel(level, 0, false);
            }
        }
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded and
        // the caller gets null.
        ADD_FAILURE() << "no level " << _Name;
        return nullptr;
    }

    // The full name is needed: inside the class, PlayToEnd alone would find this method and not
    // the free function.
    void PlayToEnd() { crepe::test::PlayToEnd(Game(), Fsm()); }
};

} // namespace crepe::test
