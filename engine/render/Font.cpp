// Baking TrueType fonts with stb_truetype (its code comes from libstb) and the font loader.
#include "engine/render/Font.h"

#include "engine/assets/Assets.h"
#include "engine/assets/LoadError.h"

#include <array>
#include <filesystem>
#include <stb_truetype.h>
#include <vector>

namespace engine {

namespace {

// Turns TrueType bytes into one atlas texture and a table of glyph quads, and answers glyph and
// kerning queries from them. Font::Load goes through Assets, which calls the loader registered
// here; that reads the file, has FromTrueType bake it and notes whether a bold face exists. Glyphs
// and metrics are fixed once baked, while kerning pairs are looked up in the kept font file on
// first use and remembered.
constexpr int c_AtlasSize = 1024;
constexpr int c_GlyphPadding = 2; // keeps neighbours out of a glyph's filtered edge
constexpr std::string_view c_Extension = ".ttf";
constexpr char32_t c_Replacement = U'?';
// Beyond printable ASCII and Latin-1: the few signs a shop's texts use.
constexpr std::array<int, 9> c_ExtraCharacters{0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                               0x2026, 0x20AC, 0x2013, 0x2014};

std::shared_ptr<Font> LoadFontAsset(const std::string& _Path) {
    const std::string file = _Path.ends_with(c_Extension) ? _Path : _Path + std::string(c_Extension);
    std::string bytes = Assets::ReadFile(file, file);
    std::shared_ptr<Font> font = Font::FromTrueType(std::move(bytes), file);
    font->SetName(std::filesystem::path(_Path).stem().string());
    // Texts ask for the bold face on every frame they are drawn: find out now whether there is one.
    std::string bold = _Path + std::string(Font::c_BoldSuffix);
    // With an error code the file query answers false on failure instead of throwing, so a missing
    // bold face does not stop the regular one from loading.
    std::error_code error;
    if (std::filesystem::is_regular_file(Assets::Resolve(bold + std::string(c_Extension)), error)) {
        // Only the path is kept; the bold file is not opened here.
        font->SetBoldFacePath(std::move(bold));
    }
    return font;
}

// Exists for its initialiser, which registers the loader during static initialisation.
const bool s_LoaderRegistered = [] {
    Assets::RegisterLoader<Font>(&LoadFontAsset);
    return true;
}();

} // namespace

// info points into bytes, so bytes must stay unchanged and in place for as long as info is used.
struct Font::TrueType {
    std::string bytes; // stb_truetype reads the file in place for kerning
    stbtt_fontinfo info{};
    float scale = 1.0f;
};

Font::Font() : m_TrueType(std::make_unique<TrueType>()) {}
// Defined here because the unique_ptr needs the complete TrueType to delete it.
Font::~Font() = default;

std::shared_ptr<const Font> Font::Load(std::string_view _Path) {
    return Assets::Load<Font>(std::string(_Path.empty() ? c_DefaultFontPath : _Path));
}

std::shared_ptr<Font> Font::FromTrueType(std::string _Bytes, const std::string& _DisplayName) {
    auto font = std::make_shared<Font>();
    TrueType& tt = *font->m_TrueType;
    tt.bytes = std::move(_Bytes);
    // Taken after the move into tt, since the pointer has to refer to the string the font keeps.
    const auto* data = reinterpret_cast<const unsigned char*>(tt.bytes.data());
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || stbtt_InitFont(&tt.info, data, offset) == 0) {
        throw LoadError(_DisplayName + ": not a TrueType font");
    }
    // Makes ascent minus descent equal the bake size. With 1600 and -400 font units the scale is
    // 64 / 2000 = 0.032, giving an ascent of 51.2 and a descent of -12.8 pixels.
    tt.scale = stbtt_ScaleForPixelHeight(&tt.info, c_BakeSize);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&tt.info, &ascent, &descent, &lineGap);
    font->m_Ascent = static_cast<float>(ascent) * tt.scale;
    font->m_Descent = static_cast<float>(descent) * tt.scale;
    font->m_LineGap = static_cast<float>(lineGap) * tt.scale;

    std::vector<int> characters;
    // This range must keep '?', which GetGlyph falls back on. The codes from 127 to 159 are
    // control characters and are left out.
    for (int c = 32; c < 127; ++c) {
        characters.push_back(c);
    }
    for (int c = 160; c < 256; ++c) {
        characters.push_back(c);
    }
    characters.insert(characters.end(), c_ExtraCharacters.begin(), c_ExtraCharacters.end());
    // Runs parallel to characters: entry i describes character i, which the glyph loop below
    // relies on.
    std::vector<stbtt_packedchar> packed(characters.size());
    stbtt_pack_range range{};
    range.font_size = c_BakeSize;
    range.array_of_unicode_codepoints = characters.data();
    range.num_chars = static_cast<int>(characters.size());
    range.chardata_for_range = packed.data();

    std::vector<unsigned char> coverage(static_cast<std::size_t>(c_AtlasSize) * c_AtlasSize);
    stbtt_pack_context context{};
    if (stbtt_PackBegin(&context, coverage.data(), c_AtlasSize, c_AtlasSize, 0, c_GlyphPadding, nullptr) ==
        0) {
        throw LoadError(_DisplayName + ": cannot bake the font");
    }
    const int packedAll = stbtt_PackFontRanges(&context, data, offset, &range, 1);
    // Comes before the check so that the packer's memory is released on failure too.
    stbtt_PackEnd(&context);
    if (packedAll == 0) {
        throw LoadError(_DisplayName + ": the glyphs do not fit the font atlas");
    }

    // stb fills rows top first; textures keep the bottom row first.
    std::vector<std::uint8_t> pixels(coverage.size() * Texture::c_BytesPerPixel, 255);
    for (int y = 0; y < c_AtlasSize; ++y) {
        for (int x = 0; x < c_AtlasSize; ++x) {
            // Row 0 goes to row 1023. Only the fourth byte of each pixel is written, so the colour
            // stays white and the coverage becomes alpha.
            const std::size_t to = (static_cast<std::size_t>(c_AtlasSize - 1 - y) * c_AtlasSize + x) * 4;
            pixels[to + 3] = coverage[static_cast<std::size_t>(y) * c_AtlasSize + x];
        }
    }
    font->m_Atlas = std::make_shared<Texture>(_DisplayName, c_AtlasSize, c_AtlasSize, std::move(pixels));

    const float size = static_cast<float>(c_AtlasSize);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph glyph;
        // stb measures y downwards from the baseline, so the signs flip and top and bottom swap:
        // yoff -40 and yoff2 10 become a quad from -10 to 40.
        glyph.min = Vector2(p.xoff, -p.yoff2);
        glyph.max = Vector2(p.xoff2, -p.yoff);
        // Flipped like the rows above: a glyph in atlas rows 0 to 64 gets v from 0.9375 to 1.
        glyph.uvMin = Vector2(p.x0 / size, 1.0f - p.y1 / size);
        glyph.uvMax = Vector2(p.x1 / size, 1.0f - p.y0 / size);
        glyph.advance = p.xadvance;
        font->m_Glyphs.emplace(static_cast<char32_t>(characters[i]), glyph);
    }
    return font;
}

const Font::Glyph& Font::GetGlyph(char32_t _Character) const {
    if (const auto it = m_Glyphs.find(_Character); it != m_Glyphs.end()) {
        return it->second;
    }
    return m_Glyphs.at(c_Replacement);
}

float Font::GetKerning(char32_t _Left, char32_t _Right) const {
    // Texts are laid out on every frame; the font's tables are searched once per pair.
    const std::uint64_t pair = (static_cast<std::uint64_t>(_Left) << 32) | _Right;
    // The left character fills the high half of the key, so "AV" and "VA" are separate entries. A
    // new pair is inserted as 0 and filled in below, which means that even this const call can
    // change the map.
    const auto [it, isNew] = m_Kerning.try_emplace(pair, 0.0f);
    if (isNew) {
        it->second = static_cast<float>(stbtt_GetCodepointKernAdvance(
                         &m_TrueType->info, static_cast<int>(_Left), static_cast<int>(_Right))) *
                     m_TrueType->scale;
    }
    return it->second;
}

} // namespace engine
