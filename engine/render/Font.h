// Font: a TrueType font from assets/Fonts baked once into a texture atlas (white glyphs in the alpha
// channel) at one pixel size, with the metrics the interface needs to lay out texts at any size.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Types.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Font final : public Asset {
public:
    // Height in pixels of the baked glyphs; texts of other sizes scale them.
    static constexpr float c_BakeSize = 64.0f;
    // The font of texts that name none.
    static constexpr std::string_view c_DefaultFontPath = "Fonts/DejaVuSans";

    // Glyph placement at the bake size, relative to the pen on the baseline, y up.
    struct Glyph {
        Vector2 min{0.0f};   // bottom-left of the quad
        Vector2 max{0.0f};   // top-right of the quad
        Vector2 uvMin{0.0f}; // atlas coordinates of the quad's corners
        Vector2 uvMax{0.0f};
        float advance = 0.0f;
    };

    // The font at _Path (relative to the asset root, ".ttf" added when missing), loaded once and
    // cached. Throws LoadError.
    [[nodiscard]] static std::shared_ptr<const Font> Load(std::string_view _Path);
    // Bakes a font from TrueType file bytes. Throws LoadError naming _DisplayName.
    [[nodiscard]] static std::shared_ptr<Font> FromTrueType(std::string _Bytes,
                                                            const std::string& _DisplayName);

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The glyph of a character; characters the atlas lacks give '?'.
    [[nodiscard]] const Glyph& GetGlyph(char32_t _Character) const;
    [[nodiscard]] bool HasGlyph(char32_t _Character) const { return m_Glyphs.contains(_Character); }
    // Extra advance between two characters at the bake size (negative: closer).
    [[nodiscard]] float GetKerning(char32_t _Left, char32_t _Right) const;
    // At the bake size: height above the baseline, depth below it (negative) and the gap between lines.
    [[nodiscard]] float GetAscent() const { return m_Ascent; }
    [[nodiscard]] float GetDescent() const { return m_Descent; }
    [[nodiscard]] float GetLineGap() const { return m_LineGap; }
    [[nodiscard]] const std::shared_ptr<const Texture>& GetAtlas() const { return m_Atlas; }

    // The asset path of this font's bold face (its own path with c_BoldSuffix), or empty when no such
    // file stands beside it. Looked up once, when the font is loaded by path.
    [[nodiscard]] const std::string& GetBoldFacePath() const { return m_BoldFacePath; }
    void SetBoldFacePath(std::string _Path) { m_BoldFacePath = std::move(_Path); }

    static constexpr std::string_view c_BoldSuffix = "-Bold";

private:
    struct TrueType;

    std::unique_ptr<TrueType> m_TrueType;
    std::unordered_map<char32_t, Glyph> m_Glyphs;
    mutable std::unordered_map<std::uint64_t, float> m_Kerning; // pairs asked for so far
    std::shared_ptr<const Texture> m_Atlas;
    float m_Ascent = 0.0f;
    float m_Descent = 0.0f;
    float m_LineGap = 0.0f;
    std::string m_BoldFacePath;
};

} // namespace engine
