// A small game scene for the pouring step, its screen and the tutorial: three unit squares side by side
// on the pan (colours 0, 1, 0) with their walls, a quick batter, a quick jug, a camera looking straight
// down, the pouring screen with its buttons, the tutorial's views and an end screen's no-thanks button.
// Taps go through the engine's input queue like a finger's.
#pragma once

#include "engine/assets/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLaunch.h"
#include "game/flow/SaveManager.h"
#include "game/pouring/PouringEmitter.h"
#include "game/pouring/PouringManager.h"
#include "game/pouring/PouringView.h"
#include "game/pouring/TutoManager.h"
#include "game/pouring/TutoView.h"
#include "game/surface/CookingContainer.h"
#include "game/surface/SpreadOutMesh.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>
#include <string>

namespace crepe::test {

// Builds a playable miniature of the game out of JSON text and drives it with queued pointer
// input. SetUp writes settings, shapes, templates and the scene, then loads the settings but not
// the scene, so a derived fixture can still prepare the save before it calls LoadGame. LoadGame
// brings up the scene and, given a level name, enters the pouring phase. From then on the helpers
// reach the managers through their singletons, turn pan points and buttons into screen points, and
// run frames until a state holds. Before LoadGame those singletons must not be used.
class PouringFixture : public engine::test::EngineFixture {
protected:
    // GoogleTest builds a new fixture object for every test, so each test writes its own set of
    // files here.
    engine::test::TempAssets assets;

    // Centres of the three squares on the pan.
    static constexpr glm::vec2 c_A{-1.0f, 0.0f};
    // Neighbours share an edge: at half a unit to each side, A covers x from -1.5 to -0.5, B from
    // -0.5 to 0.5 and C from 0.5 to 1.5. The second component is the world's z, not its height.
    static constexpr glm::vec2 c_B{0.0f, 0.0f};
    static constexpr glm::vec2 c_C{1.0f, 0.0f};

    // The files have to exist before LoadSettings runs. A derived SetUp calls this first and loads
    // the scene itself.
    void SetUp() override {
        EngineFixture::SetUp();
        // The wall templates name the PouringObstacle layer, so this table has to define it before
        // they are loaded.
        assets.Write("Layers.json", R"({"8": "Ground", "9": "PouringLock", "10": "PouringObstacle"})");
        // LoadGame asks for the scene by this name, and WriteScene stores it under the same one.
        assets.Write("Scenes/BuildList.json", R"(["Game"])");
        WriteSquares();
        WriteTemplates();
        // The advertising front over the recording service, whose loads end only when a test says so.
        assets.Write("Resources/AdManager/AdData.json",
                     R"({"m_AndroidRVID": "rv", "m_MinTimeBetweenFS": 30})");
        WriteScene();
        // An empty message means the settings loaded without an error. A failure here returns from
        // this function only: a derived SetUp still runs on, but GoogleTest then skips the test
        // body.
        ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
    }

    // Gives the corners as JSON text, starting at low x and low y and going round by way of high
    // x. Square(-1) yields (-1.5, -0.5), (-0.5, -0.5), (-0.5, 0.5), (-1.5, 0.5), with the x values
    // printed to six decimals.
    static std::string Square(float _X) {
        const auto f = [](float _V) { return std::to_string(_V); };
        return "[[" + f(_X - 0.5f) + ", -0.5], [" + f(_X + 0.5f) + ", -0.5], [" + f(_X + 0.5f) + ", 0.5], [" +
               f(_X - 0.5f) + ", 0.5]]";
    }

    // Writes the shapes, one wall template per shape and two levels that use both. Shapes and
    // walls both come from Square, so the batter's limits coincide with the outlines that taps and
    // ratings are judged by.
    void WriteSquares() const {
        // The order in this list gives each shape its index: A is 0, B is 1 and C is 2. Tests
        // compare m_DoneIndexes with these numbers, so reordering the list breaks them.
        assets.Write("Resources/PouringShapes/Squares.json",
                     R"({"m_PouringShapes": [{"m_ColorIndex": 0, "m_Shape": )" + Square(-1.0f) +
                         R"(}, {"m_ColorIndex": 1, "m_Shape": )" + Square(0.0f) +
                         R"(}, {"m_ColorIndex": 0, "m_Shape": )" + Square(1.0f) + "}]}");
        const char* names[] = {"WallA", "WallB", "WallC"};
        // The centre is -1 + i, which gives -1, 0 and 1 for WallA, WallB and WallC, the same
        // centres as the shapes above.
        for (int i = 0; i < 3; ++i) {
            assets.Write(std::string("Templates/") + names[i] + ".json",
                         std::string(R"({"name": ")") + names[i] +
                             R"(", "layer": "PouringObstacle", "components": [{"type": "OutlineWallCollider",
                               "m_Height": 0.5, "m_Points": )" +
                             Square(-1.0f + static_cast<float>(i)) + "}]}");
        }
        // There are three colours although the shapes ask only for 0 and 1. Colour 2 is thus wrong
        // in any square, which the rating cases use, and the screen gets three buttons.
        const std::string variant = R"({"m_Colors": [[1, 0.9, 0.6, 1], [0.4, 0.25, 0.1, 1], [1, 0.6, 0.7, 1]],
            "m_GlitterColor": [1, 0.8, 0.2, 1],
            "m_PouringData": {"asset": "Resources/PouringShapes/Squares"},
            "m_Borders": {"template": "Templates/Stencil"},
            "m_StencilColliders": [{"m_ShapeCollider": {"template": "Templates/WallA"}},
                                   {"m_ShapeCollider": {"template": "Templates/WallB"}},
                                   {"m_ShapeCollider": {"template": "Templates/WallC"}}]})";
        // One variant serves both levels. LoadGame finds the first by its short name, "Squares";
        // the second is the one the scene's GameManager refers to as its tutorial level.
        for (const char* level : {"Levels/Squares", "Tutorial/Tuto"}) {
            assets.Write(std::string("Resources/") + level + ".json",
                         R"({"m_Order": 1, "m_Cost": 40, "m_PouringType": "NORMAL", "m_Variants": [)" +
                             variant + "]}");
        }
    }

    // These are the prefabs that the scene and the level refer to by path. A path here must match
    // the "template" entries there, which leave out the .json ending.
    void WriteTemplates() const {
        // Fast batter: flat speeds, a quarter second from the middle of a square to its walls.
        assets.Write("Templates/Batter.json", R"({"name": "Batter", "components": [
            {"type": "MeshFilter"}, {"type": "MeshRenderer"},
            {"type": "SpreadOutMesh", "m_LimitRadius": 3, "m_PointOffset": 0.08, "m_InsertOffset": 0.12,
             "m_MinRadius": 0.1, "m_SpeedCurve": {"keys": [[0, 0, 0, 0], [1, 0, 0, 0]]},
             "m_SpeedRange": [2, 2], "m_HoldSpeedRange": [3, 3], "m_SpeedDuration": 1, "m_HoldSpeedDuration": 0.1,
             "m_BorderPrecision": 2}]})");
        // The stencil is a bare object at the origin. Its walls come from the level's
        // m_StencilColliders, and its drop height and timing from the PouringManager in the scene.
        assets.Write("Templates/Stencil.json",
                     R"({"name": "Stencil", "transform": {"position": [0, 0, 0]}})");
        // The TutoManager in the scene takes this as its m_TutoHighlight.
        assets.Write("Templates/Marker.json", R"({"name": "Marker", "components": [{"type": "MeshFilter"},
            {"type": "MeshRenderer"}, {"type": "TutoHightlight", "m_ToColor": [1, 0.9, 0.3, 1]}]})");
        // PouringView takes this as its m_ColorButton. The "." reference points to the button's
        // own object, while Selector and Highlight are children that start inactive.
        assets.Write("Templates/ColorButton.json", R"({"name": "ColorButton", "components": [
            {"type": "RectTransform", "m_SizeDelta": [120, 120]}, {"type": "Image"}, {"type": "Button"},
            {"type": "ColorButton", "m_ColorImage": {"ref": "."}, "m_Selector": {"ref": "Selector"},
             "m_TutoHighlight": {"ref": "Highlight"}}],
            "children": [{"name": "Selector", "active": false},
                         {"name": "Highlight", "active": false, "components": [{"type": "Image"},
                             {"type": "TutoHighlightView", "m_Color": [1, 1, 0, 1]}]}]})");
    }

    // Builds the JSON of one button. _Path must be the full path from the scene root to this very
    // button, because the click graphic is looked up through it; nesting the button elsewhere
    // means changing the path too. _Extra goes in after the components array, so it has to begin
    // with a comma, as the Trash button's children do.
    static std::string Button(const std::string& _Name, const std::string& _Path, const std::string& _Anchor,
                              const std::string& _Extra = "") {
        // Both anchors are the same point, so the size stays 160 by 160 units and does not stretch
        // with the parent.
        return R"({"name": ")" + _Name + R"(", "components": [
            {"type": "RectTransform", "m_AnchorMin": )" +
               _Anchor + R"(, "m_AnchorMax": )" + _Anchor + R"(, "m_SizeDelta": [160, 160]},
            {"type": "Image"}, {"type": "Button", "m_TargetGraphic": {"ref": ")" +
               _Path + R"("}}])" + _Extra + "}";
    }

    // Puts the canvas and the world objects into one scene file. Every "ref" is a path through the
    // object names, so renaming or moving an object means changing each reference to it.
    void WriteScene() const {
        // The pouring, tutorial and end screens fade in 0 seconds, so tests need not wait for a
        // fade. The Hold, Trash and Glitter objects each serve as both container and button. The
        // tutorial's texts and checkmark are no raycast targets, so they cannot catch a tap meant
        // for something beneath them.
        const std::string canvas = R"({"name": "Canvas", "components": [
              {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]},
              {"type": "Canvas", "m_ReferenceResolution": [1080, 1920], "m_MatchWidthOrHeight": 0},
              {"type": "UIManager"}],
            "children": [
              {"name": "Pouring", "components": [
                {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]},
                {"type": "CanvasGroup"},
                {"type": "PouringView", "m_FadeInDuration": 0, "m_FadeOutDuration": 0,
                 "m_SpreadContainer": {"ref": "Canvas/Pouring/Hold"},
                 "m_SpreadButton": {"ref": "Canvas/Pouring/Hold"}, "m_SpreadButtonImage": {"ref": "Canvas/Pouring/Hold"},
                 "m_TrashContainer": {"ref": "Canvas/Pouring/Trash"}, "m_TrashButton": {"ref": "Canvas/Pouring/Trash"},
                 "m_TrashButtonImage": {"ref": "Canvas/Pouring/Trash"},
                 "m_TrashButtonIconTr": {"ref": "Canvas/Pouring/Trash/Icon"}, "m_TrashButtonIconDownOffset": -10,
                 "m_GlitterContainer": {"ref": "Canvas/Pouring/Glitter"},
                 "m_GlitterButton": {"ref": "Canvas/Pouring/Glitter"},
                 "m_ColorButton": {"template": "Templates/ColorButton"},
                 "m_ColorContainer": {"ref": "Canvas/Pouring/Colors"}, "m_ColorSpacing": 200}],
               "children": [
                 {"name": "Colors", "components": [{"type": "RectTransform", "m_AnchorMin": [0.5, 0],
                   "m_AnchorMax": [0.5, 0], "m_AnchoredPosition": [0, 150], "m_SizeDelta": [600, 150]}]},
                 )" + Button("Trash", "Canvas/Pouring/Trash", "[1, 0]", R"(, "children": [{"name": "Icon",
                   "components": [{"type": "RectTransform"}]}])") +
                                   ",\n" + Button("Glitter", "Canvas/Pouring/Glitter", "[0, 0]") + ",\n" +
                                   Button("Hold", "Canvas/Pouring/Hold", "[0.5, 0.2]") + R"(]},
              {"name": "Tutorial", "components": [
                {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]},
                {"type": "CanvasGroup"},
                {"type": "TutoView", "m_FadeInDuration": 0, "m_FadeOutDuration": 0,
                 "m_ContinueButton": {"ref": "Canvas/Tutorial/Continue"},
                 "m_DescText": {"ref": "Canvas/Tutorial/Desc"}, "m_CheckmarkDescText": {"ref": "Canvas/Tutorial/CheckDesc"},
                 "m_CheckmarkImage": {"ref": "Canvas/Tutorial/Check"}}],
               "children": [
                 {"name": "Desc", "components": [{"type": "RectTransform"}, {"type": "Text", "m_RaycastTarget": false}]},
                 {"name": "CheckDesc", "components": [{"type": "RectTransform"}, {"type": "Text", "m_RaycastTarget": false}]},
                 {"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image", "m_RaycastTarget": false}]},
                 )" + Button("Continue", "Canvas/Tutorial/Continue", "[0.5, 0.9]") +
                                   R"(]},
              {"name": "End", "components": [
                {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]},
                {"type": "CanvasGroup"},
                {"type": "EndView", "m_FadeInDuration": 0, "m_FadeOutDuration": 0,
                 "m_EndScreenNoThanksButton": {"ref": "Canvas/End/NoThanks"}}],
               "children": [)" + Button("NoThanks", "Canvas/End/NoThanks", "[0.5, 0.3]") +
                                   R"(]},
              {"name": "Hint", "components": [
                {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]},
                {"type": "CanvasGroup"}, {"type": "PouringTutoView", "m_Hand": {"ref": "Canvas/Hint/Hand"}}],
               "children": [{"name": "Hand", "components": [{"type": "RectTransform"}]}]}]})";
        // The camera has the same pose and field of view for the menu and for pouring, so the
        // change of phase does not shift where a pan point lies on the screen. The pan and its
        // Spread child stand at the origin, which makes pan and world coordinates equal. Stencil
        // and jug animations last 0.1 s, about six frames, long enough for a test to act in the
        // middle of one.
        assets.Write("Scenes/Game.json", R"({"objects": [
            {"name": "FSMManager", "components": [{"type": "FSMManager"}]},
            {"name": "SaveManager", "components": [{"type": "SaveManager"}]},
            {"name": "GameManager", "components": [{"type": "GameManager",
                "m_TutoLevel": {"asset": "Resources/Tutorial/Tuto"}}]},
            {"name": "AdManager", "components": [{"type": "AdManager"}]},
            {"name": "PouringManager", "components": [{"type": "PouringManager",
                "m_SpreadOutMesh": {"template": "Templates/Batter"}, "m_StencilHeight": 1,
                "m_StartStencilDuration": 0.1, "m_EndStencilDuration": 0.1}]},
            {"name": "TutoManager", "components": [{"type": "TutoManager", "m_S1_Desc": "Look",
                "m_S3_Desc": "Pick", "m_S4_TapPouring_Desc": "Tap", "m_S5_Desc": "Go on",
                "m_TutoHighlight": {"template": "Templates/Marker"}}]},
            {"name": "Camera", "transform": {"position": [0, 10, 0], "rotation": [90, 0, 0]},
             "components": [{"type": "Camera"}, {"type": "MainCamera", "m_MainMenuPos": [0, 10, 0],
                "m_MainMenuRot": [90, 0, 0], "m_MainMenuFOV": 60, "m_PouringPos": [0, 10, 0],
                "m_PouringRot": [90, 0, 0], "m_PouringFOV": 60}]},
            {"name": "Pan", "components": [{"type": "CookingContainer", "m_SpreadContainer": {"ref": "Pan/Spread"}}],
             "children": [{"name": "Spread"}]},
            {"name": "Jug", "components": [{"type": "PouringEmitter", "m_Model": {"ref": "Jug/Model"},
                "m_PouringDrop": {"ref": "Jug/Model/Stream"}, "m_AppearDuration": 0.1,
                "m_DisappearDuration": 0.1, "m_Height": 1}],
             "children": [{"name": "Model", "children": [{"name": "Stream", "components": [
                {"type": "MeshFilter"}, {"type": "MeshRenderer"}, {"type": "PouringDrop", "m_Duration": 0.1}]}]}]},
            {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
            )" + canvas + "]}");
    }

    // Loads the game scene and, with a level named, starts it as the choice would.
    void LoadGame(const std::string& _Level = "") {
        // Templates are cached across scenes, and an earlier test may have loaded others under the
        // same paths; clearing makes them come from this test's files.
        engine::Templates::ClearCache();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Game"));
        RunFrames(1); // the main menu
        if (!_Level.empty()) {
            // Takes the short name: "Squares" stands for Resources/Levels/Squares.
            std::shared_ptr<const LevelData> data = LevelLaunch::Find(_Level);
            ASSERT_TRUE(data) << _Level;
            Game().SetLevel(Game().CreateRuntimeLevel(data, 0, false));
            // No frame runs after SetLevel, so the phase has to change within that call.
            ASSERT_EQ(Fsm().CurrentPhase, GamePhase::POURING);
        }
    }

    // This accessor and those below dereference the instance unchecked, so they need a loaded
    // scene.
    static GameManager& Game() { return *GameManager::Instance(); }
    static FSMManager& Fsm() { return *FSMManager::Instance(); }
    static PouringManager& Pouring() { return *PouringManager::Instance(); }
    static PouringView& View() { return *PouringView::Instance(); }
    static PouringEmitter& Jug() { return *PouringEmitter::Instance(); }
    // The running level's own record of the step: m_StepIndex, m_DoneIndexes and m_Scores change
    // as pours are made and trashed. It needs a level to be set, so LoadGame must have been given
    // a name.
    static LevelPouringData& Data() { return *Game().GetLevel()->GetVariant().m_PouringData; }

    // Frames until _Done holds (or a limit); false if it never did.
    template <class F> static bool RunUntil(F _Done, int _Limit = 600) {
        // The condition is tested before each frame, so one that already holds costs no time. At
        // 60 frames a second the default limit is 10 s of game time.
        for (int i = 0; i < _Limit; ++i) {
            if (_Done()) {
                return true;
            }
            RunFrames(1);
        }
        // The loop ends on a frame, so this last test counts what that frame brought about.
        return _Done();
    }

    // A finger tap at a screen point: pressed in one frame, released in the next.
    static void TapScreen(glm::vec2 _Point) {
        // Press and release each get a frame of their own, so a tap moves the game on by two
        // frames, about 0.033 s. Tests that act during a 0.1 s animation rely on it being that
        // short.
        engine::Input::QueuePointerDown(_Point);
        RunFrames(1);
        engine::Input::QueuePointerUp(_Point);
        RunFrames(1);
    }
    static glm::vec2 ScreenOf(glm::vec2 _Pan) {
        // The pan point's y becomes the world's z at height 0. The depth that comes back with the
        // screen point is dropped.
        const engine::Vector3 p = engine::Camera::GetMain()->WorldToScreenPoint({_Pan.x, 0.0f, _Pan.y});
        return {p.x, p.y};
    }
    static void TapPan(glm::vec2 _Pan) { TapScreen(ScreenOf(_Pan)); }
    static void TapButton(const engine::Component& _Button) {
        // The centre is worked out at the moment of the tap, and the tap then takes the ordinary
        // input route. It therefore also checks that the button can be reached; calling the
        // handler directly would not.
        TapScreen(engine::RectTransform::ScreenRectOf(*_Button.GetGameObject()).GetCenter());
    }
    static void PickColor(int _Index) {
        // Searches by colour index, not by place in the row, and passes over empty entries.
        for (const auto& button : View().GetColorButtons()) {
            if (button && button->GetColorIndex() == _Index) {
                TapButton(*button);
                return;
            }
        }
        // This failure does not stop the test, which goes on with the colour selected before.
        ADD_FAILURE() << "no colour button " << _Index;
    }

    // Until the step takes taps (the stencil down, the jug gone).
    static bool WaitReady() {
        return RunUntil([] {
            // All three are needed: the step must accept taps, the stencil must have landed, and
            // the jug of the previous pour must have finished disappearing.
            return Pouring().CanTapPouring() && Pouring().IsSpreadable() && !Jug().GetModel()->IsActiveSelf();
        });
    }
    // One whole pour: the colour, a tap in the square, and every frame until the jug has gone again.
    static void Pour(glm::vec2 _Pan, int _Color) {
        // A failed assertion in here only leaves Pour; the calling test carries on with its next
        // line.
        ASSERT_TRUE(WaitReady());
        // The colour comes before the tap, since the tap is what sets the pour going.
        PickColor(_Color);
        TapPan(_Pan);
        // Waiting for the start catches a refused tap. With no jug out and no pour running, the
        // wait below would hold at once and the refusal would pass for a finished pour.
        ASSERT_TRUE(RunUntil([] { return Pouring().IsPouringStarted(); })) << "the jug dropped and poured";
        ASSERT_TRUE(
            RunUntil([] { return !Pouring().IsPouringStarted() && !Jug().GetModel()->IsActiveSelf(); }));
    }
};

} // namespace crepe::test
