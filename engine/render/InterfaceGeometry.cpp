// Geometry of interface images (plain, sprite, filled) and texts (UTF-8, wrapped, aligned, styled),
// turned and clipped as their draw item says.
#include "engine/render/InterfaceGeometry.h"

#include "engine/assets/LoadError.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>
#include <set>

namespace engine {

namespace {

// Turns canvas draw items into the triangles of a frame. Add sends an item to AddImage or AddText,
// which build convex corner lists with texture coordinates; Begin then picks the batch, Place
// turns and clips the corners, and Polygon appends them to the frame. Begin has to come before
// Place, because Polygon counts its indices into the last batch. Texts are first decoded into
// styled characters and broken into lines, then placed glyph by glyph. Everything is appended in
// call order, so later items follow earlier ones in the index list.
constexpr float c_ItalicSlant = 0.2f;      // horizontal shift per unit of height above the baseline
constexpr float c_FakeBoldOffset = 0.035f; // second pass of a bold run without a bold face, in ems
constexpr char32_t c_Invalid = 0xFFFD;

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view _Text) {
    std::u32string result;
    for (std::size_t i = 0; i < _Text.size();) {
        const auto byte = static_cast<unsigned char>(_Text[i]);
        int length = byte < 0x80           ? 1
                     : (byte >> 5) == 0x6  ? 2
                     : (byte >> 4) == 0xE  ? 3
                     : (byte >> 3) == 0x1E ? 4
                                           : 0;
        // A stray continuation byte, or a sequence cut off by the end of the text. Only one byte
        // is skipped, so decoding picks up again at the next one.
        if (length == 0 || i + static_cast<std::size_t>(length) > _Text.size()) {
            result.push_back(c_Invalid);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte, four for a length of 3. E2 82 AC gives
        // 2, then 0x82, then 0x20AC.
        char32_t code = length == 1 ? byte : byte & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(_Text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next >> 6) == 0x2;
            code = (code << 6) | (next & 0x3F);
        }
        result.push_back(valid ? code : c_Invalid);
        // After a bad continuation only the lead byte is consumed, so C3 41 gives U+FFFD and then
        // 'A' rather than losing the letter.
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return result;
}

// font is borrowed: AddText holds the shared pointers for as long as its lines exist.
struct StyledCharacter {
    char32_t character = 0;
    const Font* font = nullptr;
    Color color;
    bool fakeBold = false;
    bool italic = false;
};

using Line = std::vector<StyledCharacter>;

float Advance(const Line& _Line, std::size_t _Index, float _Scale) {
    const StyledCharacter& c = _Line[_Index];
    float advance = c.font->GetGlyph(c.character).advance;
    // Kerning comes from a single font's tables, so it applies only between neighbours of the same
    // face. An advance can therefore still change when the next character arrives.
    if (_Index + 1 < _Line.size() && _Line[_Index + 1].font == c.font) {
        advance += c.font->GetKerning(c.character, _Line[_Index + 1].character);
    }
    return advance * _Scale;
}

// Width without the trailing spaces, which never push a line out of its rectangle.
float Width(const Line& _Line, float _Scale) {
    std::size_t end = _Line.size();
    while (end > 0 && _Line[end - 1].character == U' ') {
        --end;
    }
    float width = 0.0f;
    for (std::size_t i = 0; i < end; ++i) {
        // Takes the whole line, so the last visible character keeps its kerning with a space that
        // follows it.
        width += Advance(_Line, i, _Scale);
    }
    return width;
}

// Width of a line that grows one character at a time and ends in a character other than a space, as
// Width gives it (the same sums in the same order, so the same to the bit) without walking the whole
// line again for each character: the advances before the last character are final once it is there.
class GrowingWidth {
public:
    // m_Summed counts the advances already in m_Sum. The last character is added to the result but
    // not stored, since its kerning is still open. The line must not be empty, and Restart is
    // needed whenever another line is measured.
    float Of(const Line& _Line, float _Scale) {
        for (; m_Summed + 1 < _Line.size(); ++m_Summed) {
            m_Sum += Advance(_Line, m_Summed, _Scale);
        }
        return m_Sum + Advance(_Line, _Line.size() - 1, _Scale);
    }
    void Restart() {
        m_Sum = 0.0f;
        m_Summed = 0;
    }

private:
    float m_Sum = 0.0f;
    std::size_t m_Summed = 0;
};

// Breaks at newlines, and at the last space before a word that would cross _MaxWidth (inside a word
// too long for a line of its own).
std::vector<Line> BreakLines(const std::vector<StyledCharacter>& _Characters, float _Scale, float _MaxWidth) {
    // Starts with one line, so even without characters the result is never empty; AddText
    // subtracts one from the count.
    std::vector<Line> lines(1);
    GrowingWidth width;
    for (const StyledCharacter& c : _Characters) {
        if (c.character == U'\n') {
            lines.emplace_back();
            width.Restart();
            continue;
        }
        Line& line = lines.back();
        line.push_back(c);
        // Spaces may hang over the edge, and a first character stays even if it is too wide, so
        // each line makes progress.
        if (c.character == U' ' || line.size() == 1 || width.Of(line, _Scale) <= _MaxWidth) {
            continue;
        }
        const auto space = std::find_if(line.rbegin(), line.rend(),
                                        [](const StyledCharacter& _C) { return _C.character == U' '; });
        Line next;
        if (space != line.rend()) {
            // base() points just past the space found. When the "d" of "ab cd" crosses the edge,
            // "cd" moves down and "ab " keeps its space, which Width ignores.
            const auto wordStart = space.base();
            next.assign(wordStart, line.end());
            line.erase(wordStart, line.end());
        } else {
            // With no space to break at, only the character that crossed moves on; the line had at
            // least two, so it is not left empty.
            next.push_back(line.back());
            line.pop_back();
        }
        // Has to follow the last use of line, as growing the vector can invalidate that reference.
        lines.push_back(std::move(next));
        // The new line may already hold a carried word; the next call to Of sums it from its
        // start.
        width.Restart();
    }
    return lines;
}

} // namespace

void InterfaceGeometry::Begin(const std::shared_ptr<const Texture>& _Texture) {
    auto& batches = m_Frame.interfaceBatches;
    // Only the last batch can be extended. Joining an earlier one with the same texture would move
    // the new triangles ahead of what was added in between. A null texture is matched like any
    // other.
    if (batches.empty() || batches.back().texture != _Texture) {
        batches.push_back({_Texture, static_cast<std::uint32_t>(m_Frame.interfaceIndices.size()), 0});
    }
}

void InterfaceGeometry::Polygon(const std::vector<ShapeVertex>& _Corners, const Color& _Color) {
    // Clipping can leave nothing or a sliver without area.
    if (_Corners.size() < 3) {
        return;
    }
    const auto first = static_cast<std::uint32_t>(m_Frame.interfaceVertices.size());
    for (const ShapeVertex& corner : _Corners) {
        m_Frame.interfaceVertices.push_back({corner.position, corner.uv, _Color});
    }
    // A fan around the first corner, valid only for convex shapes: four corners give (0, 1, 2) and
    // (0, 2, 3).
    for (std::uint32_t i = 1; i + 1 < _Corners.size(); ++i) {
        m_Frame.interfaceIndices.insert(m_Frame.interfaceIndices.end(), {first, first + i, first + i + 1});
        m_Frame.interfaceBatches.back().indexCount += 3;
    }
}

void InterfaceGeometry::Place(const CanvasDrawItem& _Item, std::vector<ShapeVertex> _Corners,
                              const Color& _Color) {
    for (ShapeVertex& corner : _Corners) {
        // Turning comes before clipping, so the clip pieces are compared with the final positions.
        // The qualifier is needed because the member function hides the free one of the same name.
        corner.position = engine::Place(_Item.placement, corner.position);
    }
    if (!_Item.clip) {
        Polygon(_Corners, _Color);
        return;
    }
    for (const ConvexPolygon& piece : _Item.clip->GetPieces()) {
        Polygon(ClipConvex(_Corners, piece), _Color);
    }
}

// Other kinds of graphic, and a null one, add nothing.
void InterfaceGeometry::Add(const CanvasDrawItem& _Item) {
    if (const auto* image = dynamic_cast<const Image*>(_Item.graphic)) {
        AddImage(_Item, *image);
    } else if (const auto* text = dynamic_cast<const Text*>(_Item.graphic)) {
        AddText(_Item, *text);
    }
}

void InterfaceGeometry::AddImage(const CanvasDrawItem& _Item, const Image& _Image) {
    const Rect& rect = _Item.screenRect;
    if (_Item.color.a <= 0.0f || (_Item.clip && _Item.clip->IsEmpty())) {
        return;
    }
    const std::vector<ConvexPolygon> shape = _Image.GetDrawnShape(rect);
    if (shape.empty()) {
        return;
    }
    const std::shared_ptr<Sprite>& sprite = _Image.GetSprite();
    // A missing sprite and a sprite without a texture are treated alike: null texture, coordinates
    // from 0 to 1.
    const std::shared_ptr<const Texture> texture = sprite ? sprite->GetTexture() : nullptr;
    const Vector2 uvMin = texture ? sprite->GetUvMin() : Vector2(0.0f);
    const Vector2 uvMax = texture ? sprite->GetUvMax() : Vector2(1.0f);
    const Vector2 min = rect.GetMin();
    const Vector2 size = rect.GetSize();
    Begin(texture);
    for (const ConvexPolygon& piece : shape) {
        std::vector<ShapeVertex> corners;
        corners.reserve(piece.size());
        for (const Vector2 point : piece) {
            // Coordinates follow the point's place in the unturned rectangle, so a partly filled
            // image shows part of its sprite instead of squeezing it. Halfway across a sprite
            // spanning 0.25 to 0.75 gives 0.5.
            corners.push_back({point, uvMin + (point - min) / size * (uvMax - uvMin)});
        }
        Place(_Item, std::move(corners), _Item.color);
    }
}

std::shared_ptr<const Font> InterfaceGeometry::FindFont(const std::string& _Path) {
    if (const auto it = m_Fonts.find(_Path); it != m_Fonts.end()) {
        return it->second;
    }
    // Shared by all instances, so a broken font is logged once per path and not again by each new
    // one.
    static std::set<std::string, std::less<>> s_Reported;
    std::shared_ptr<const Font> font;
    try {
        font = Font::Load(_Path);
    } catch (const LoadError& e) {
        if (s_Reported.insert(_Path).second) {
            Log::Error("Renderer: font '", _Path, "' cannot be used, its texts are not drawn: ", e.what());
        }
    }
    // A failed load is stored as null too, so this object does not try the file again for every
    // text.
    m_Fonts.emplace(_Path, font);
    return font;
}

void InterfaceGeometry::AddText(const CanvasDrawItem& _Item, const Text& _Text) {
    const Rect& rect = _Item.screenRect;
    const float pixelSize =
        _Text.GetFontSize() * (_Item.canvas != nullptr ? _Item.canvas->GetScaleFactor() : 1.0f);
    if (pixelSize <= 0.0f || _Item.groupAlpha <= 0.0f || _Text.GetText().empty() ||
        (_Item.clip && _Item.clip->IsEmpty())) {
        return;
    }
    const std::string path = _Text.GetFont().empty() ? std::string(Font::c_DefaultFontPath) : _Text.GetFont();
    const std::shared_ptr<const Font> regular = FindFont(path);
    if (!regular) {
        return;
    }
    // Null when there is no bold face or it fails to load; bold runs then use the regular face
    // drawn twice.
    const std::shared_ptr<const Font> bold =
        regular->GetBoldFacePath().empty() ? nullptr : FindFont(regular->GetBoldFacePath());

    std::vector<StyledCharacter> characters;
    for (const TextRun& run : _Text.GetRuns()) {
        Color color = run.color * _Text.GetTint();
        color.a *= _Item.groupAlpha;
        const Font* font = run.bold && bold ? bold.get() : regular.get();
        for (char32_t c : DecodeUtf8(run.text)) {
            characters.push_back({c, font, color, run.bold && !bold, run.italic});
        }
    }
    const float scale = pixelSize / Font::c_BakeSize;
    // A rectangle without width does not wrap.
    const float maxWidth = rect.width > 0.0f ? rect.width : std::numeric_limits<float>::infinity();
    const std::vector<Line> lines = BreakLines(characters, scale, maxWidth);
    const float ascent = regular->GetAscent() * scale;
    // Taken from the regular face for all runs, so mixed styles share a baseline. At scale 1 with
    // ascent 50, descent -14 and gap 6 a line takes 70, and three lines make a block of 2 * 70 +
    // 64 = 204, without a gap after the last.
    const float lineHeight = (regular->GetAscent() - regular->GetDescent() + regular->GetLineGap()) * scale;
    const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) +
                              (regular->GetAscent() - regular->GetDescent()) * scale;

    // Relies on the enum's values running row by row in threes: 5 is row 1, column 2, the middle
    // right.
    const auto alignment = static_cast<int>(_Text.GetAlignment());
    const int row = alignment / 3;    // 0 upper, 1 middle, 2 lower
    const int column = alignment % 3; // 0 left, 1 centre, 2 right
    // The upper edge of the text block, with y up. Centring a block of 40 in a rectangle from 0 to
    // 100 gives 70, leaving 30 on either side.
    const float top = row == 0   ? rect.y + rect.height
                      : row == 1 ? rect.y + (rect.height + blockHeight) * 0.5f
                                 : rect.y + blockHeight;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const float width = Width(line, scale);
        float pen = column == 0   ? rect.x
                    : column == 1 ? rect.x + (rect.width - width) * 0.5f
                                  : rect.x + rect.width - width;
        // Rounded once per line; the advances after it stay fractional, so rounding errors do not
        // add up along the line.
        pen = std::round(pen);
        const float baseline = std::round(top - ascent - lineHeight * static_cast<float>(l));
        for (std::size_t i = 0; i < line.size(); ++i) {
            const StyledCharacter& c = line[i];
            const Font::Glyph& glyph = c.font->GetGlyph(c.character);
            // Blank glyphs get no quad but still move the pen below.
            if (glyph.max.x > glyph.min.x && c.character != U' ') {
                const Vector2 low = Vector2(pen, baseline) + glyph.min * scale;
                const Vector2 high = Vector2(pen, baseline) + glyph.max * scale;
                // The shear pivots on the baseline: a corner 40 pixels above it moves 8 to the
                // right, one 10 below moves 2 to the left.
                const float slantLow = c.italic ? (low.y - baseline) * c_ItalicSlant : 0.0f;
                const float slantHigh = c.italic ? (high.y - baseline) * c_ItalicSlant : 0.0f;
                const int passes = c.fakeBold ? 2 : 1;
                for (int pass = 0; pass < passes; ++pass) {
                    // The first pass is unshifted. The second moves 2.24 pixels at size 64, and at
                    // size 20 a full pixel instead of 0.7, so the thickening stays visible; the
                    // advance does not grow with it.
                    const float shift =
                        static_cast<float>(pass) * std::max(1.0f, pixelSize * c_FakeBoldOffset);
                    // Asked for each glyph because a line can mix faces with different atlases.
                    Begin(c.font->GetAtlas());
                    Place(
                        _Item,
                        {{Vector2(low.x + slantLow + shift, low.y), glyph.uvMin},
                         {Vector2(high.x + slantLow + shift, low.y), Vector2(glyph.uvMax.x, glyph.uvMin.y)},
                         {Vector2(high.x + slantHigh + shift, high.y), glyph.uvMax},
                         {Vector2(low.x + slantHigh + shift, high.y), Vector2(glyph.uvMin.x, glyph.uvMax.y)}},
                        c.color);
                }
            }
            // The same function that Width sums, so the drawn line matches the width used to align
            // it.
            pen += Advance(line, i, scale);
        }
    }
}

} // namespace engine
