// The game flow's scene with the stand: three spots with their exits and the counter, customer
// templates (regular and VIP), the choice screen with its bubble, buttons and arrows, the end screen
// with its bar and exits, and the popup, all on a canvas the event system presses through the engine's
// input queue like a finger.
#pragma once

#include "engine/input/Input.h"
#include "engine/platform/testing/RecordingAdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/AdManager.h"
#include "game/flow/ChoiceManager.h"
#include "game/flow/ChoiceView.h"
#include "game/flow/EndView.h"
#include "game/flow/PopupView.h"
#include "game/pouring/MainCamera.h"
#include "tests/game/flow/FlowFixture.h"

#include <string>

namespace crepe::test {

// Writes a complete small game scene as JSON and offers helpers that play it. SetUp only writes
// the templates and the scene; a test then calls LoadLevel, which fills the store and loads the
// scene, and EnterChoice, which starts the game. From there Tap and Swipe feed the input queue and
// run the frames that read it. References in the scene are paths from its root, so a renamed
// object must be renamed in the strings that point to it too.
class ChoiceFixture : public FlowFixture {
protected:
    // Where the finger swipes: the middle of the screen.
    static constexpr glm::vec2 c_SwipeStart{540.0f, 900.0f};

    void SetUp() override {
        // Comes first because it prepares the assets folder that the writes below go to.
        FlowFixture::SetUp();
        assets.Write("Templates/Puff.json", R"({"name": "Puff"})");
        // A piece of JSON without outer braces, put inside both customer templates so that the
        // regular and the VIP one have the same four effect lists.
        const std::string effects = R"("m_HappyEffects": [{"template": "Templates/Puff"}],
            "m_AngryEffects": [{"template": "Templates/Puff"}], "m_SurpriseEffects": [{"template": "Templates/Puff"}],
            "m_SadEffects": [{"template": "Templates/Puff"}])";
        assets.Write("Templates/Regular.json", R"({"name": "Regular", "components": [
            {"type": "Character", "m_Speed": 40, )" +
                                                   effects + "}]}");
        assets.Write("Templates/VIP.json", R"({"name": "VIP", "components": [
            {"type": "Character", "m_Speed": 40, )" +
                                               effects + "}]}");
        assets.Write("Templates/ToppingIcon.json", R"({"name": "ToppingIcon", "components": [
            {"type": "RectTransform", "m_SizeDelta": [100, 100]}, {"type": "Image"},
            {"type": "ToppingChoiceView"}]})");
        // Both parts are bare lists of objects without a trailing comma, so the comma between them
        // has to be added here.
        WriteGameScene(Stand() + ",\n" + Interface(), R"({"name": "Placeholder"})");
    }

    // The order of the spots and exits in the lists is their index: spots run from x -4 to 4, and
    // Exit0 is the only exit on the left. The counter stands nearer, at z 3, and is turned by 180
    // degrees. The third sentence has two %s, so it covers a sentence that names its order twice.
    static std::string Stand() {
        return R"({"name": "EventSystem", "components": [{"type": "EventSystem"}]},
            {"name": "Stand", "components": [{"type": "ChoiceManager",
                "m_ChoiceSpots": [{"ref": "Stand/Spot0"}, {"ref": "Stand/Spot1"}, {"ref": "Stand/Spot2"}],
                "m_Exits": [{"ref": "Stand/Exit0"}, {"ref": "Stand/Exit1"}, {"ref": "Stand/Exit2"}],
                "m_MainSpot": {"ref": "Stand/Counter"},
                "m_Sentences": ["One %s, please!", "A %s for me", "%s? Yes, %s!"],
                "m_CharacterPrefabs": [{"template": "Templates/Regular"}],
                "m_VIPCharacterPrefabs": [{"template": "Templates/VIP"}],
                "m_CharacterSpeakDuration": 1, "m_CameraOffset": [0, 2, 0]}],
             "children": [
                {"name": "Spot0", "transform": {"position": [-4, 0, 6]}},
                {"name": "Spot1", "transform": {"position": [0, 0, 6]}},
                {"name": "Spot2", "transform": {"position": [4, 0, 6]}},
                {"name": "Exit0", "transform": {"position": [-20, 0, 6]}},
                {"name": "Exit1", "transform": {"position": [20, 0, 9]}},
                {"name": "Exit2", "transform": {"position": [20, 0, 6]}},
                {"name": "Counter", "transform": {"position": [0, 0, 3], "rotation": [0, 180, 0]}}]})";
    }

    // The path must lead to this very button, because the Button component takes the Image beside
    // it as its target graphic. One anchor serves as both minimum and maximum, which gives a box
    // of fixed size at that point: "[0.5, 0.1]" in a parent filling 1080 x 1920 is the point (540,
    // 192). Children are passed as finished JSON, or left empty.
    static std::string Button(const std::string& _Name, const std::string& _Path, const std::string& _Anchor,
                              const std::string& _Children = "") {
        return R"({"name": ")" + _Name + R"(", "components": [
            {"type": "RectTransform", "m_AnchorMin": )" +
               _Anchor + R"(, "m_AnchorMax": )" + _Anchor + R"(, "m_SizeDelta": [200, 120]},
            {"type": "Image"}, {"type": "Button", "m_TargetGraphic": {"ref": ")" +
               _Path + R"("}}], "children": [)" + _Children + "]}";
    }

    // A text or image that takes no raycasts, so a label or icon lying over a button does not
    // catch the tap. Inactive ones start hidden; the bonus text and the VIP icon do.
    static std::string Element(const std::string& _Name, const std::string& _Type, bool _Active = true) {
        return R"({"name": ")" + _Name + R"(", "active": )" + (_Active ? "true" : "false") +
               R"(, "components": [{"type": "RectTransform"}, {"type": ")" + _Type +
               R"(", "m_RaycastTarget": false}]})";
    }

    static std::string Interface() {
        // Anchors at opposite corners with no extra size make a rectangle that always fills its
        // parent.
        const std::string full =
            R"({"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]})";
        const std::string c = "UI/Choice/";
        // The screen's own fades take no time, so it is up as soon as it is shown, while the
        // bubble still fades for 0.2 s, or 12 frames. Choose and ChooseRV have the same anchor and
        // size and therefore the same place on the screen; ChooseRV comes later and lies on top if
        // both are active.
        const std::string choice = R"({"name": "Choice", "components": [)" + full +
                                   R"(, {"type": "CanvasGroup"},
              {"type": "ChoiceView", "m_FadeInDuration": 0, "m_FadeOutDuration": 0,
               "m_ChoiceDesc": {"ref": "UI/Choice/Bubble/Desc"}, "m_ChoiceDescText": {"ref": "UI/Choice/Bubble/Desc/Text"},
               "m_ChoiceButtonText": {"ref": "UI/Choice/Bubble/Choose/Label"},
               "m_ChoiceButton": {"ref": "UI/Choice/Bubble/Choose"}, "m_ChoiceButtonRV": {"ref": "UI/Choice/Bubble/ChooseRV"},
               "m_LeftArrowGo": {"ref": "UI/Choice/Left"}, "m_RightArrowGo": {"ref": "UI/Choice/Right"},
               "m_PhylactereCanvas": {"ref": "UI/Choice/Bubble"}, "m_PhylactereFadeDuration": 0.2,
               "m_CrepeName": {"ref": "UI/Choice/Bubble/Name"}, "m_CrepeIcon": {"ref": "UI/Choice/Bubble/Icon"},
               "m_Cost": {"ref": "UI/Choice/Bubble/Cost"}, "m_CostBonus": {"ref": "UI/Choice/Bubble/Bonus"},
               "m_ToppingsContainer": {"ref": "UI/Choice/Bubble/Toppings"},
               "m_ToppingChoiceView": {"template": "Templates/ToppingIcon"}, "m_ToppingSpacing": 110,
               "m_VIPIcon": {"ref": "UI/Choice/Bubble/VIP"}}],
             "children": [
              {"name": "Bubble", "components": [)" +
                                   full + R"(, {"type": "CanvasGroup"}], "children": [
                {"name": "Desc", "components": [{"type": "RectTransform"}], "children": [)" +
                                   Element("Text", "Text") + "]},\n" + Element("Name", "Text") + ",\n" +
                                   Element("Icon", "Image") + ",\n" + Element("Cost", "Text") + ",\n" +
                                   Element("Bonus", "Text", false) + ",\n" + Element("VIP", "Image", false) +
                                   R"(,
                {"name": "Toppings", "components": [{"type": "RectTransform"}]},
                )" + Button("Choose", c + "Bubble/Choose", "[0.5, 0.1]", Element("Label", "Text")) +
                                   ",\n" + Button("ChooseRV", c + "Bubble/ChooseRV", "[0.5, 0.1]") + R"(]},
              )" + Button("Left", c + "Left", "[0.08, 0.5]") +
                                   ",\n" + Button("Right", c + "Right", "[0.92, 0.5]") + "]}";
        const std::string e = "UI/End/";
        // The bar's fill starts at 0 and its animation is set to 0.5 s, or 30 frames, so a test
        // that reads the final fill has to run at least that long. The two buttons are at
        // different heights and do not overlap: 0.3 and 0.15 of 1920 are 288 units apart, and each
        // is 120 high.
        const std::string end = R"({"name": "End", "components": [)" + full + R"(, {"type": "CanvasGroup"},
              {"type": "EndView", "m_FadeInDuration": 0, "m_FadeOutDuration": 0,
               "m_CrepeBarContainer": {"ref": "UI/End/Bar"}, "m_CrepeAnimDuration": 0.5,
               "m_CrepeIcon": {"ref": "UI/End/Bar/Icon"}, "m_CrepePercent": {"ref": "UI/End/Bar/Percent"},
               "m_CrepeFillBar": {"ref": "UI/End/Bar/Fill"}, "m_EndScreenRewardContainer": {"ref": "UI/End/Reward"},
               "m_EndScreenRewardText": {"ref": "UI/End/Reward/Text"},
               "m_EndScreenMultiplyButton": {"ref": "UI/End/Multiply"},
               "m_EndScreenNoThanksButton": {"ref": "UI/End/NoThanks"}, "m_TipContainer": {"ref": "UI/End/Tip"}}],
             "children": [
              {"name": "Bar", "components": [{"type": "RectTransform", "m_AnchoredPosition": [0, 300],
                  "m_SizeDelta": [800, 160]}], "children": [)" +
                                Element("Icon", "Image") + ",\n" + Element("Percent", "Text") + R"(,
                {"name": "Fill", "components": [{"type": "RectTransform"},
                    {"type": "Image", "m_FillMethod": "Horizontal", "m_FillAmount": 0}]}]},
              {"name": "Reward", "components": [{"type": "RectTransform"}], "children": [)" +
                                Element("Text", "Text") + "]},\n" + Element("Tip", "Text") + ",\n" +
                                Button("Multiply", e + "Multiply", "[0.5, 0.3]") + ",\n" +
                                Button("NoThanks", e + "NoThanks", "[0.5, 0.15]") + "]}";
        // Built like the other screens, with no fade time. Only the claim button takes raycasts
        // among the popup's children.
        const std::string popup = R"({"name": "Popup", "components": [)" + full +
                                  R"(, {"type": "CanvasGroup"},
              {"type": "PopupView", "m_FadeInDuration": 0, "m_FadeOutDuration": 0,
               "m_TitleText": {"ref": "UI/Popup/Title"}, "m_Reward": {"ref": "UI/Popup/Reward"},
               "m_RewardIcon": {"ref": "UI/Popup/RewardIcon"}, "m_Icon": {"ref": "UI/Popup/Icon"},
               "m_ClaimButton": {"ref": "UI/Popup/Claim"}}],
             "children": [)" + Element("Title", "Text") +
                                  ",\n" + Element("Reward", "Text") + ",\n" + Element("RewardIcon", "Image") +
                                  ",\n" + Element("Icon", "Image") + ",\n" +
                                  Button("Claim", "UI/Popup/Claim", "[0.5, 0.4]") + "]}";
        // The reference resolution is the size of the test screen, so canvas units and pixels
        // agree. The popup is the last child and so is drawn above the other two screens.
        return R"({"name": "UI", "components": [)" + full + R"(,
              {"type": "Canvas", "m_ReferenceResolution": [1080, 1920], "m_MatchWidthOrHeight": 0},
              {"type": "UIManager"}],
            "children": [)" +
               choice + ",\n" + end + ",\n" + popup + "]}";
    }

    // This and the three accessors below follow the instance pointer directly, so the game scene
    // has to be loaded before they are used.
    static ChoiceManager& Choice() { return *ChoiceManager::Instance(); }
    static ChoiceView& View() { return *ChoiceView::Instance(); }
    static EndView& End() { return *EndView::Instance(); }
    static PopupView& Popup() { return *PopupView::Instance(); }
    static engine::RecordingAdService& AdService() {
        return dynamic_cast<engine::RecordingAdService&>(engine::Services::Ads());
    }

    // Every advertisement load ends filled, also those that the first ones' events start.
    static void FillAds() {
        // Finishing a load can start another one, for instance when a kept request is shown and
        // its format loads again. Going round a fixed number of times catches those, and the loop
        // still ends if every round starts new loads.
        for (int round = 0; round < 4; ++round) {
            AdService().FinishAllLoads();
        }
    }

    // Presses and releases _Button through the input queue, as a finger does.
    static void Tap(const engine::Button& _Button) {
        // Uses the button's place on the screen at this moment, so it must already be laid out.
        // The tap goes through the event system, and a graphic above the button would take it.
        const glm::vec2 point = engine::RectTransform::ScreenRectOf(*_Button.GetGameObject()).GetCenter();
        engine::Input::QueuePointerMove(point);
        engine::Input::QueuePointerDown(point);
        // The press gets a frame of its own before the release is queued, so the game sees the
        // button held. A tap therefore moves the game on by two frames.
        RunFrames(1);
        engine::Input::QueuePointerUp(point);
        RunFrames(1);
    }

    // A horizontal swipe of _WidthShare of the screen's width over _Frames frames of 1/60 s.
    static void Swipe(float _WidthShare, int _Frames) {
        // A positive share swipes to the right and a negative one to the left. A share of 0.25 is
        // 270 pixels, so the finger goes from x 540 to 810.
        const glm::vec2 end = c_SwipeStart + glm::vec2(_WidthShare * 1080.0f, 0.0f);
        engine::Input::QueuePointerMove(c_SwipeStart);
        engine::Input::QueuePointerDown(c_SwipeStart);
        RunFrames(1);
        // Only the points in between are moved to here; the release below makes the last step.
        // With 4 frames and a share of 0.25 the finger is at 607.5, 675 and 742.5, then lifts at
        // 810. Counting the press, _Frames + 1 frames run in all.
        for (int frame = 1; frame < _Frames; ++frame) {
            // The conversion to float matters: dividing the two integers would give 0 for each
            // frame here, and the whole distance would come in one jump at the end.
            engine::Input::QueuePointerMove(c_SwipeStart + (end - c_SwipeStart) * (float(frame) / _Frames));
            RunFrames(1);
        }
        engine::Input::QueuePointerMove(end);
        engine::Input::QueuePointerUp(end);
        RunFrames(1);
    }

    // The store says the tutorial is done and the next level is _Level; then the game scene loads.
    void LoadLevel(int _Level) {
        // The store is filled before LoadGame so that the scene finds these values when it starts.
        engine::Services::Store().SetInt("Tutorial", 1);
        engine::Services::Store().SetInt("Level", _Level);
        LoadGame();
    }

    // Main menu to CHOICE, with the screen faded in.
    static void EnterChoice() {
        Game().StartGame();
        // Two frames are enough because the fade-in of the screen is set to 0 in the scene.
        RunFrames(2);
    }

    // Waits out a move between customers.
    static void SettleMove() { RunFrames(40); }
};

} // namespace crepe::test
