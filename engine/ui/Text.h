// A text of the interface: string, font, size, colour, alignment and rich colour runs.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <> struct EnumNames<TextAlignment> {
    static constexpr std::array<std::pair<TextAlignment, const char*>, 9> values{
        {{TextAlignment::UpperLeft, "UpperLeft"},
         {TextAlignment::UpperCenter, "UpperCenter"},
         {TextAlignment::UpperRight, "UpperRight"},
         {TextAlignment::MiddleLeft, "MiddleLeft"},
         {TextAlignment::MiddleCenter, "MiddleCenter"},
         {TextAlignment::MiddleRight, "MiddleRight"},
         {TextAlignment::LowerLeft, "LowerLeft"},
         {TextAlignment::LowerCenter, "LowerCenter"},
         {TextAlignment::LowerRight, "LowerRight"}}};
};

// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;

    [[nodiscard]] bool operator==(const TextRun&) const = default;
};

// The font is an asset path under assets/Fonts without extension (empty: the renderer's default font);
// the size is in canvas units. With rich text on, <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>
// (nestable), <b> and <i> split the text into runs; any other or malformed tag stays as literal text.
class Text final : public Graphic {
public:
    static void Reflect(FieldTable<Text>& _Table);
    // A font named by the text is a file of the asset folder (whether it bakes is checked where a run
    // draws, with every font).
    void Validate(ReadContext& _Context) const;

    [[nodiscard]] const std::string& GetText() const { return m_Text; }
    void SetText(std::string _Text) { m_Text = std::move(_Text); }
    [[nodiscard]] const std::string& GetFont() const { return m_Font; }
    void SetFont(std::string _Font) { m_Font = std::move(_Font); }
    [[nodiscard]] float GetFontSize() const { return m_FontSize; }
    void SetFontSize(float _Size) { m_FontSize = _Size; }
    [[nodiscard]] TextAlignment GetAlignment() const { return m_Alignment; }
    void SetAlignment(TextAlignment _Alignment) { m_Alignment = _Alignment; }
    [[nodiscard]] bool IsRichText() const { return m_RichText; }
    void SetRichText(bool _RichText) { m_RichText = _RichText; }

    // The text split into styled runs (one run when rich text is off). Untagged text has the text's
    // colour; a tag's colour keeps its own alpha times the text's, so fading the text fades every run.
    [[nodiscard]] std::vector<TextRun> GetRuns() const;
    // The text as shown, tags removed.
    [[nodiscard]] std::string GetDisplayedText() const;

    [[nodiscard]] static std::vector<TextRun> ParseRichText(std::string_view _Text, const Color& _BaseColor);

private:
    std::string m_Text;
    std::string m_Font;
    float m_FontSize = 36.0f;
    TextAlignment m_Alignment = TextAlignment::MiddleCenter;
    bool m_RichText = true;
};

} // namespace engine
