// Text values and the rich-text tag parser.
#include "engine/ui/Text.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Reflection.h"

#include <filesystem>
#include <optional>

namespace engine {

// The fields of Graphic come in through Include, so the colour used by GetRuns is not listed here.
// The name "m_Font" is repeated in Validate, where it scopes the error message; keep the two the
// same.
void Text::Reflect(FieldTable<Text>& _Table) {
    _Table.Include<Graphic>()
        .Field("m_Text", &Text::m_Text)
        .Field("m_Font", &Text::m_Font)
        .Field("m_FontSize", &Text::m_FontSize)
        .Field("m_Alignment", &Text::m_Alignment)
        .Field("m_RichText", &Text::m_RichText);
}

ENGINE_COMPONENT(Text);

void Text::Validate(ReadContext& _Context) const {
    if (m_Font.empty()) {
        return;
    }
    // The extension is optional: both "Title" and "Title.ttf" look for "Title.ttf".
    const std::string file = m_Font.ends_with(".ttf") ? m_Font : m_Font + ".ttf";
    // With an error code, is_regular_file returns false instead of throwing, so a path that cannot
    // be queried is reported like a missing file.
    std::error_code error;
    if (!std::filesystem::is_regular_file(Assets::Resolve(file), error)) {
        ReadScope scope(_Context, "m_Font");
        _Context.Fail("no font file '" + file + "' in the asset folder");
    }
}

namespace {

// The counts are nesting depths, not flags: in <b><b>x</b>y</b> the depth at y is still 1, so y
// stays bold.
struct Style {
    Color color;
    int bold = 0;
    int italic = 0;
};

// Reads "#RRGGBB", "#RRGGBBAA", optionally in double quotes.
std::optional<Color> ParseTagColor(std::string_view _Value) {
    // The length test comes first so that a lone quote is not taken for both the opening and the
    // closing one.
    if (_Value.size() >= 2 && _Value.front() == '"' && _Value.back() == '"') {
        _Value = _Value.substr(1, _Value.size() - 2);
    }
    if (!_Value.starts_with('#')) {
        return std::nullopt;
    }
    return Color::ParseHex(_Value);
}

// Text in the same style as the last run is joined to it, so "a<b></b>c" gives the single run
// "ac".
void Append(std::vector<TextRun>& _Runs, std::string_view _Text, const Style& _Style) {
    if (_Text.empty()) {
        return;
    }
    // Depths are reduced to on or off before comparing; bold at depth 1 and at depth 2 belong to
    // one run.
    const TextRun style{"", _Style.color, _Style.bold > 0, _Style.italic > 0};
    if (!_Runs.empty() && _Runs.back().color == style.color && _Runs.back().bold == style.bold &&
        _Runs.back().italic == style.italic) {
        _Runs.back().text += _Text;
        return;
    }
    TextRun run = style;
    run.text = std::string(_Text);
    _Runs.push_back(std::move(run));
}

} // namespace

// Walks the text once. The stretch from literalStart to i is text not yet emitted; a recognised
// tag flushes it in the style before the tag, and an unrecognised one simply stays part of it.
std::vector<TextRun> Text::ParseRichText(std::string_view _Text, const Color& _BaseColor) {
    std::vector<TextRun> runs;
    std::vector<Color> colors{_BaseColor}; // the bottom entry is never popped
    Style style{_BaseColor};
    std::size_t literalStart = 0;
    std::size_t i = 0;
    while (i < _Text.size()) {
        const std::size_t close = _Text[i] == '<' ? _Text.find('>', i + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            ++i;
            continue;
        }
        const std::string_view tag = _Text.substr(i + 1, close - i - 1);
        Style next = style;
        bool known = true;
        if (tag.starts_with("color=")) {
            if (const std::optional<Color> color = ParseTagColor(tag.substr(6))) {
                // A tag alpha of 0.5 in a text with alpha 0.5 gives 0.25. The product goes on the
                // stack, so a nested </color> returns to an already faded colour.
                colors.push_back(Color(color->r, color->g, color->b, color->a * _BaseColor.a));
                next.color = colors.back();
            } else {
                known = false;
            }
        } else if (tag == "/color" && colors.size() > 1) {
            colors.pop_back();
            next.color = colors.back();
        } else if (tag == "b" || tag == "i") {
            (tag == "b" ? next.bold : next.italic) += 1;
        } else if ((tag == "/b" && style.bold > 0) || (tag == "/i" && style.italic > 0)) {
            (tag == "/b" ? next.bold : next.italic) -= 1;
        } else {
            known = false;
        }
        if (!known) {
            // Steps past the '<' only, not past the '>': in "<x<b>" the tag "x<b" is refused, then
            // "<b>" is found and "<x" stays literal.
            ++i;
            continue;
        }
        Append(runs, _Text.substr(literalStart, i - literalStart), style);
        style = next;
        i = close + 1;
        literalStart = i;
    }
    Append(runs, _Text.substr(literalStart), style);
    return runs;
}

std::vector<TextRun> Text::GetRuns() const {
    if (!m_RichText) {
        std::vector<TextRun> runs;
        if (!m_Text.empty()) {
            runs.push_back({m_Text, m_Color});
        }
        return runs;
    }
    return ParseRichText(m_Text, m_Color);
}

// Built from the runs, so tags disappear only where GetRuns parses them; with rich text off they
// are kept.
std::string Text::GetDisplayedText() const {
    std::string text;
    for (const TextRun& run : GetRuns()) {
        text += run.text;
    }
    return text;
}

} // namespace engine
