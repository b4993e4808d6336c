// An interface authored in a scene file: every component's fields bind (sprites from PNG files, enums by
// name, references to other graphics), the authored button works, and bad content names its field.
#include "engine/assets/Blueprint.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>

namespace engine::test {

namespace {

// The start of a PNG file: signature and the IHDR chunk with the picture's size (all the loader reads).
std::string PngHeader(std::uint32_t _Width, std::uint32_t _Height) {
    // The length is passed because the text contains zero bytes, at the first of which a plain C
    // string would end.
    std::string bytes("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16);
    // PNG stores numbers with the highest byte first, so a width of 256 becomes 00 00 01 00 and a
    // height of 128 becomes 00 00 00 80.
    for (std::uint32_t value : {_Width, _Height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
        }
    }
    // Again an explicit length, for the same zero bytes; the result is 16 + 8 + 9 = 33 bytes.
    return bytes + std::string("\x08\x06\x00\x00\x00\x00\x00\x00\x00", 9);
}

// The rectangles checked below follow from these numbers on a canvas of 1080 x 1920. Play gives no
// anchors and so relies on the default centre ones: its centre lies at (540, 960 - 400). Its
// Button refers to Icon by a path from the root, though Icon appears later in the text, so a
// reference must also work for an object not yet read. Colours appear both as hex text and as
// number lists, and the fill origin as a plain number.
constexpr const char* c_Menu = R"({"objects": [
    {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    {"name": "Canvas", "layer": "UI", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "m_ReferenceResolution": [1080, 1920], "m_MatchWidthOrHeight": 0, "m_SortingOrder": 2}],
     "children": [
        {"name": "MainMenu", "components": [
            {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]},
            {"type": "CanvasGroup", "m_Alpha": 0.5, "m_Interactable": true, "m_BlocksRaycasts": true,
             "m_IgnoreParentGroups": false}],
         "children": [
            {"name": "Level", "components": [
                {"type": "RectTransform", "m_AnchorMin": [0.5, 1], "m_AnchorMax": [0.5, 1], "m_Pivot": [0.5, 1],
                 "m_AnchoredPosition": [0, -100], "m_SizeDelta": [600, 120]},
                {"type": "Text", "m_Text": "LEVEL <color=#FFD700>3</color>", "m_Font": "Fonts/Round",
                 "m_FontSize": 64, "m_Alignment": "UpperLeft", "m_RichText": true, "m_Color": "#202020",
                 "m_RaycastTarget": false}]},
            {"name": "Play", "components": [
                {"type": "RectTransform", "m_AnchoredPosition": [0, -400], "m_SizeDelta": [400, 160]},
                {"type": "Image", "m_Color": [1, 0.5, 0, 1]},
                {"type": "Button", "m_TargetGraphic": {"ref": "Canvas/MainMenu/Play/Icon"},
                 "m_PressedColor": "#808080", "m_NormalColor": "#FFFFFF", "m_DisabledColor": [1, 1, 1, 0.25],
                 "m_Interactable": true}],
             "children": [
                {"name": "Icon", "components": [
                    {"type": "Image", "m_Sprite": {"asset": "Textures/Play"}, "m_FillMethod": "Radial",
                     "m_FillAmount": 0.25, "m_FillOrigin": 2, "m_FillClockwise": false, "m_RaycastTarget": false}]}]}]}]}]})";

} // namespace

// Gives each test its own asset folder holding the files the menu names. A test then writes
// Scenes/Menu.json and either loads it as a running scene or asks SceneError for the message it
// produces.
class AuthoredInterfaceTest : public UiFixture {
protected:
    // The sprite, the font and the build list are in place before a test loads the scene; fields
    // that name an asset are checked during loading, and a missing file is an error.
    void SetUp() override {
        UiFixture::SetUp();
        assets.Write("Textures/Play.png", PngHeader(256, 128));
        assets.Write("Fonts/Round.ttf", "named by the menu's text; read only when drawn");
        SceneManager::SetBuildList({"Menu"});
        SceneLoader::Install();
    }
    // Overwrites the scene file on each call, so one test can try many bad scenes in turn. It
    // builds through SceneLoader directly to get at the message, which LoadSceneNow does not hand
    // back here.
    std::string SceneError(const std::string& _Json) {
        assets.Write("Scenes/Menu.json", _Json);
        return SceneLoader::Build("Menu", nullptr).GetMessage();
    }
    TempAssets assets;
};

TEST_F(AuthoredInterfaceTest, EveryFieldBindsAndTheButtonClicks) {
    assets.Write("Scenes/Menu.json", c_Menu);
    // Stops the test on failure, because the lines below use the found objects without checking
    // them for null.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));

    Canvas* canvas = FindObjectOfType<Canvas>();
    EXPECT_EQ(canvas->GetSortingOrder(), 2);
    EXPECT_FLOAT_EQ(FindObjectOfType<CanvasGroup>()->GetAlpha(), 0.5f);

    Text* level = FindObjectOfType<Text>();
    EXPECT_EQ(level->GetDisplayedText(), "LEVEL 3");
    EXPECT_EQ(level->GetFont(), "Fonts/Round");
    EXPECT_FLOAT_EQ(level->GetFontSize(), 64.0f);
    EXPECT_EQ(level->GetAlignment(), TextAlignment::UpperLeft);
    // The colour tag splits the text into runs: run 0 is "LEVEL " and run 1 is the gold "3". Using
    // at() turns a missing run into an exception instead of a read past the end.
    EXPECT_EQ(level->GetRuns().at(1).color, *Color::ParseHex("#FFD700"));
    // The anchor is the middle of the top edge, (540, 1920), and the pivot is the rectangle's own
    // top middle. The top edge is therefore at 1920 - 100 = 1820, the bottom at 1820 - 120 = 1700
    // and the left at 540 - 300 = 240.
    EXPECT_EQ(level->GetScreenRect(), (Rect{240, 1700, 600, 120}));

    Button* play = FindObjectOfType<Button>();
    Image* icon = play->GetTransform()->Find("Icon")->GetGameObject()->GetComponent<Image>();
    EXPECT_EQ(play->GetTargetGraphic(), icon);
    ASSERT_TRUE(icon->GetSprite());
    EXPECT_EQ(icon->GetSprite()->GetName(), "Play");
    // The scene names the asset without an extension; the loader finds the .png file. The sprite
    // covers the whole picture, so its size is the one written into the header.
    EXPECT_EQ(icon->GetSprite()->GetTexture()->GetPath(), "Textures/Play.png");
    EXPECT_EQ(icon->GetSprite()->GetRectSize(), glm::vec2(256, 128));
    EXPECT_EQ(icon->GetFillMethod(), ImageFillMethod::Radial);
    EXPECT_FLOAT_EQ(icon->GetFillAmount(), 0.25f);
    EXPECT_EQ(icon->GetFillOrigin(), Image::c_OriginTop);
    EXPECT_FALSE(icon->IsFillClockwise());

    int clicks = 0;
    Subscription subscription = play->OnClick().Subscribe([&] { ++clicks; });
    // The point comes from Play's own Image, which takes the touch. Icon has its raycast target
    // off and only displays the button's state.
    const glm::vec2 onPlay = play->GetComponent<Image>()->GetScreenRect().GetCenter();
    EXPECT_EQ(onPlay, glm::vec2(540, 560));
    ScriptedInput script;
    script.TapAt(1.0 / 60.0, onPlay, 2.0 / 60.0);
    // The two checks fall at different stages of the tap: after two frames the button is held and
    // tinted, and after two more it has been released and the click counted.
    RunFrames(2);
    EXPECT_EQ(icon->GetTint(), *Color::ParseHex("#808080")) << "the referenced graphic shows the press";
    RunFrames(2);
    EXPECT_EQ(clicks, 1);
    // The point (540, 1760) is well above Play, which spans y from 480 to 640. MainMenu covers it
    // too but has no graphic, so with the text excluded nothing is left to hit.
    EXPECT_EQ(EventSystem::Raycast(Rect{240, 1700, 600, 120}.GetCenter()), nullptr)
        << "the level text takes no touches";
}

TEST_F(AuthoredInterfaceTest, BadContentNamesTheFieldOrFile) {
    // This file exists but lacks the PNG signature, which separates an unreadable picture from the
    // missing one tested beside it.
    assets.Write("Textures/Broken.png", "GIF89a");
    // An unfinished scene that stops inside the Image component; each case appends one field and
    // the brackets that close everything.
    const std::string image = R"({"objects": [{"name": "Icon", "components": [{"type": "Image", )";
    EXPECT_EQ(
        SceneError(image + R"("m_FillMethod": "Spiral"}]}]})"),
        "Scenes/Menu.json: Icon: Image.m_FillMethod: expected one of None (0), Horizontal (1), Radial (2), "
        "found the text \"Spiral\"");
    EXPECT_EQ(SceneError(image + R"("m_Sprite": {"asset": "Textures/Nope"}}]}]})"),
              "Scenes/Menu.json: Icon: Image.m_Sprite: asset 'Textures/Nope' not found");
    // Here the message starts with the picture's path and not the scene's, since the fault lies in
    // that file's content.
    EXPECT_EQ(SceneError(image + R"("m_Sprite": {"asset": "Textures/Broken"}}]}]})"),
              "Textures/Broken.png: not a PNG image");
    // An unknown field stops the build instead of being skipped, so a misspelt name in a scene
    // file cannot go unnoticed.
    EXPECT_EQ(
        SceneError(
            R"({"objects": [{"name": "Box", "components": [{"type": "RectTransform", "m_Size": [1, 2]}]}]})"),
        "Scenes/Menu.json: Box: RectTransform: unknown field 'm_Size'");
    // Only the start of the list of accepted names is compared, so the test does not depend on the
    // rest; the whole message is printed on failure.
    const std::string alignment = SceneError(
        R"({"objects": [{"name": "Label", "components": [{"type": "Text", "m_Alignment": "Centre"}]}]})");
    EXPECT_NE(alignment.find("Label: Text.m_Alignment: expected one of UpperLeft (0), UpperCenter (1)"),
              std::string::npos)
        << alignment;
    // The font file is looked for at load time, with .ttf added to the name, even though its
    // content is not read until text is drawn.
    EXPECT_EQ(
        SceneError(
            R"({"objects": [{"name": "Label", "components": [{"type": "Text", "m_Font": "Fonts/Nope"}]}]})"),
        "Scenes/Menu.json: Label: Text.m_Font: no font file 'Fonts/Nope.ttf' in the asset folder");
}

} // namespace engine::test
