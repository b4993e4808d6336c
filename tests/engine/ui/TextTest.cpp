// Rich colour tags split texts into runs; anything the parser does not know stays literal.
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace engine {
// Readable failures: the run's text, colour and style.
inline void PrintTo(const TextRun& _Run, std::ostream* _Out) {
    *_Out << '"' << _Run.text << "\" " << _Run.color.ToHex() << (_Run.bold ? " bold" : "")
          << (_Run.italic ? " italic" : "");
}
} // namespace engine

namespace engine::test {

// Compares whole run lists, so a wrong split, colour or style fails the case, and so does an empty
// run left in the list.
TEST(TextTest, RichTextSplitsIntoStyledRuns) {
    // Half alpha instead of full, so that a parser which ignores the text's alpha is noticed. For
    // #FF000080 the result is 128 / 255 * 0.5, about 0.25.
    const Color base(1, 1, 1, 0.5f);
    const Color red(1, 0, 0, 0.5f); // a tag's alpha times the text's
    const Color green(0, 1, 0, 0.5f);
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Closing an inner colour brings back the one around it, as the "c" after the green "b" shows.
    // A tag left open holds to the end of the text, and a closing tag with nothing open stays as
    // text.
    const std::vector<Case> cases = {
        {"LEVEL 3", {{"LEVEL 3", base}}},
        {"", {}},
        {"Tip <color=#FF0000>+20%</color>!", {{"Tip ", base}, {"+20%", red}, {"!", base}}},
        {"<color=#FF0000>a<color=#00FF00>b</color>c</color>d",
         {{"a", red}, {"b", green}, {"c", red}, {"d", base}}},
        {"<color=#FF000080>half</color>", {{"half", Color(1, 0, 0, 128.0f / 255.0f * 0.5f)}}},
        {"<color=\"#00FF00\">quoted", {{"quoted", green}}},
        {"<color=#FF0000>open to the end", {{"open to the end", red}}},
        {"<b>bold <i>both</i></b> plain",
         {{"bold ", base, true}, {"both", base, true, true}, {" plain", base}}},
        {"a<color=#F00>b</color>", {{"a<color=#F00>b</color>", base}}},
        {"<color=red>x", {{"<color=red>x", base}}},
        {"x</color></b><size=3>y", {{"x</color></b><size=3>y", base}}},
        {"1 < 2 > 0 <", {{"1 < 2 > 0 <", base}}},
        {"<<color=#FF0000>x", {{"<", base}, {"x", red}}},
        {"<color=#FF0000></color>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text::ParseRichText(c.text, base), c.runs);
    }
}

// The parser above is static and needs no engine; the component does, hence the fixture.
class TextComponentTest : public EngineFixture {};

TEST_F(TextComponentTest, RunsFollowTheComponentColourAndRichTextCanBeOff) {
    auto* text = GameObject::Create("Message")->AddComponent<Text>();
    text->SetText("Get <color=#FFD700>gold</color>");
    // Set after the text, so the runs must follow a later colour change. "Get " turns black, while
    // "gold" has its tag's colour.
    text->SetColor(Color::Black);
    EXPECT_EQ(text->GetDisplayedText(), "Get gold");
    ASSERT_EQ(text->GetRuns().size(), 2u);
    EXPECT_EQ(text->GetRuns()[0].color, Color::Black);
    text->SetRichText(false);
    // With rich text off the tags are plain characters, so one run holds the whole string.
    EXPECT_EQ(text->GetRuns(), (std::vector<TextRun>{{"Get <color=#FFD700>gold</color>", Color::Black}}));
}

} // namespace engine::test
