// PaintSurface: the dirt picture laid over the disc, the hash matrix and its counts, the painted
// rectangles and the per-frame upload.
#include "game/surface/PaintSurface.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

#include <algorithm>
#include <cmath>

namespace crepe {

void PaintSurface::Reflect(engine::FieldTable<PaintSurface>& _Table) {
    _Table.Field("m_Renderer", &PaintSurface::m_Renderer)
        .Field("m_DefaultTexture", &PaintSurface::m_DefaultTexture);
}

namespace {

constexpr int c_Half = PaintSurface::c_Size / 2;
// One pixel as a fraction of the disc's radius, and of the texture's side.
constexpr float c_PixelOfRadius = 0.0078125f;
// This is 1 / c_Size and the constant above is 1 / c_Half; both are written out as numbers, so a
// change of c_Size must change them too.
constexpr float c_PixelOfSide = 0.00390625f;
// Drawn where there is no dirt picture: burnt batter.
constexpr engine::Color c_PlainDirt{0.36f, 0.24f, 0.12f, 0.85f};

// The y values of one column lie together: (1, 2) is cell 1 · 256 + 2 = 258. Nothing here checks
// the range, so the caller keeps both coordinates within 0 to 255.
std::size_t MatrixIndex(int _X, int _Y) {
    return static_cast<std::size_t>(_X) * PaintSurface::c_Size + static_cast<std::size_t>(_Y);
}

} // namespace

// Each channel gets two decimal digits of its own, so a full channel's 10 does not spill into the
// next: (0.36, 0.24, 0.12) gives 3 + 200 + 10000 = 10203. Close shades share a hash, as 0.31 and
// 0.39 both truncate to 3.
int PaintSurface::GetColorHash(const engine::Color& _Color) {
    return static_cast<int>(_Color.r * 10.0f) + static_cast<int>(_Color.g * 10.0f) * 100 +
           static_cast<int>(_Color.b * 10.0f) * 10000;
}

void PaintSurface::Awake() {
    if (!m_Renderer) {
        m_Renderer.Reset(GetComponent<engine::MeshRenderer>());
    }
    // Whichever renderer was found is switched off, so the layer stays hidden until Play.
    if (engine::MeshRenderer* renderer = m_Renderer.Get()) {
        renderer->SetEnabled(false);
    }
}

// Scales the pixel by the picture's size: with a width of 100, pixel 128 reads column 50, while
// pixel 255 gives 99.6, rounds to 100 and is clamped to 99.
engine::Color PaintSurface::DirtColor(int _X, int _Y) const {
    const engine::Texture* picture = m_DefaultTexture.get();
    // A picture without size has to leave here: the clamps below would get an upper bound of −1,
    // under their lower bound, which std::clamp does not allow.
    if (picture == nullptr || !picture->HasPixels() || picture->GetWidth() <= 0 ||
        picture->GetHeight() <= 0) {
        return c_PlainDirt;
    }
    // The last column and row can round onto the picture's far edge; they read its border.
    const int x = std::clamp(engine::Mathf::RoundToInt(static_cast<float>(_X) * c_PixelOfSide *
                                                       static_cast<float>(picture->GetWidth())),
                             0, picture->GetWidth() - 1);
    const int y = std::clamp(engine::Mathf::RoundToInt(static_cast<float>(_Y) * c_PixelOfSide *
                                                       static_cast<float>(picture->GetHeight())),
                             0, picture->GetHeight() - 1);
    return picture->GetPixel(x, y);
}

// Starts from nothing on each call, so a second Play discards all that was painted. The material
// is given the texture again because each call makes a new one.
void PaintSurface::Play() {
    m_IsPlaying = true;
    m_Texture = std::make_shared<engine::Texture>(
        std::string(), c_Size, c_Size,
        std::vector<std::uint8_t>(static_cast<std::size_t>(c_Size) * c_Size *
                                  engine::Texture::c_BytesPerPixel));
    if (engine::MeshRenderer* renderer = m_Renderer.Get()) {
        renderer->SetEnabled(true);
        renderer->GetMaterial()->SetTexture("_MainTex", m_Texture);
    } else {
        engine::Log::Warning("PaintSurface on '", GetGameObject()->GetName(),
                             "': no renderer shows the dirt");
    }
    if ((!m_DefaultTexture || !m_DefaultTexture->HasPixels()) && !m_HasWarnedPicture) {
        engine::Log::Warning("PaintSurface on '", GetGameObject()->GetName(),
                             "': no dirt picture (m_DefaultTexture); plain dirt is drawn");
        m_HasWarnedPicture = true;
    }
    m_Colors.clear();
    m_PointBuffer = engine::Vector3(0.0f);
    m_ABBuffer = m_ADBuffer = m_AMBuffer = engine::Vector2(0.0f);
    m_PixCount = 0;
    m_BannedHash = GetColorHash(engine::Color::Clear);
    m_HashMatrix.assign(static_cast<std::size_t>(c_Size) * c_Size, 0);
    for (int x = 0; x < c_Size; ++x) {
        for (int y = 0; y < c_Size; ++y) {
            const engine::Vector2 point(static_cast<float>(x - c_Half) * c_PixelOfRadius,
                                        static_cast<float>(y - c_Half) * c_PixelOfRadius);
            // Strictly inside: column 0 and row 0 sit at −128 / 128 = −1 and never belong to the
            // disc, while column 255 sits at 127 / 128 and does near the middle row.
            if (glm::length(point) < 1.0f) {
                m_Texture->SetPixel(x, y, DirtColor(x, y));
                m_HashMatrix[MatrixIndex(x, y)] = c_DirtHash;
                ++m_PixCount;
            } else {
                m_HashMatrix[MatrixIndex(x, y)] = m_BannedHash;
                m_Texture->SetPixel(x, y, engine::Color::Clear);
            }
        }
    }
    m_Texture->Apply();
}

// The texture, matrix and counts are kept, so GetColorPercent and GetCount still answer for the
// finished picture.
void PaintSurface::Stop() {
    m_IsPlaying = false;
    if (engine::MeshRenderer* renderer = m_Renderer.Get()) {
        renderer->SetEnabled(false);
    }
}

void PaintSurface::LateUpdate() {
    // After the sponge's update, so what it painted this frame is drawn this frame.
    if (m_IsPlaying && m_Texture) {
        m_Texture->Apply();
    }
}

int PaintSurface::GetHash(int _X, int _Y) const {
    if (m_HashMatrix.empty() || _X < 0 || _Y < 0 || _X >= c_Size || _Y >= c_Size) {
        return 0;
    }
    return m_HashMatrix[MatrixIndex(_X, _Y)];
}

int PaintSurface::GetCount(int _ColorHash) const {
    const auto found = m_Colors.find(_ColorHash);
    return found != m_Colors.end() ? found->second : 0;
}

void PaintSurface::UpdatePixel(int _X, int _Y, int _ColorHash, const engine::Color& _Color) {
    if (m_HashMatrix.empty()) {
        return; // never played: there is nothing to paint on
    }
    const int x = std::clamp(_X, 0, c_Size - 1);
    const int y = std::clamp(_Y, 0, c_Size - 1);
    int& hash = m_HashMatrix[MatrixIndex(x, y)];
    const int old = hash;
    // Painting the same hash again must not count the pixel twice. It also leaves the drawn colour
    // as it was, even when _Color is another shade with that hash.
    if (old == _ColorHash || old == m_BannedHash) {
        return;
    }
    // Dirt laid by Play has no entry in the table, so this looks it up with find: operator[] would
    // create the entry at 0 and count it down to −1.
    if (auto found = m_Colors.find(old); found != m_Colors.end()) {
        --found->second;
    }
    hash = _ColorHash;
    m_Texture->SetPixel(x, y, _Color);
    ++m_Colors[_ColorHash];
}

// Turns the corners into pixels, walks their bounding box and passes the pixels inside to
// UpdatePixel. When all corners land on one pixel the box is empty and nothing is painted.
void PaintSurface::DrawRectangle(const engine::Vector3& _Position, const engine::Vector3& _Direction,
                                 float _Width, float _Height, int _ColorHash, const engine::Color& _Color) {
    const engine::Quaternion q =
        engine::Rotation::LookRotation(engine::Vector3(_Direction.x, 0.0f, _Direction.z));
    const float w = _Width * 0.5f;
    const float h = _Height * 0.5f;
    // Listed in order around the rectangle: AB and AD below need corners 1 and 3 to be the
    // neighbours of corner 0.
    const engine::Vector3 corners[4] = {
        _Position + q * engine::Vector3(-w, 0.0f, h), _Position + q * engine::Vector3(w, 0.0f, h),
        _Position + q * engine::Vector3(w, 0.0f, -h), _Position + q * engine::Vector3(-w, 0.0f, -h)};
    int px[4] = {0, 0, 0, 0};
    int py[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        PosToMatrix(corners[i], px[i], py[i]);
    }
    m_PointBuffer = _Position;
    const engine::Vector2 a(static_cast<float>(px[0]), static_cast<float>(py[0]));
    m_ABBuffer = engine::Vector2(static_cast<float>(px[1]), static_cast<float>(py[1])) - a;
    m_ADBuffer = engine::Vector2(static_cast<float>(px[3]), static_cast<float>(py[3])) - a;
    const float abab = glm::dot(m_ABBuffer, m_ABBuffer);
    const float adad = glm::dot(m_ADBuffer, m_ADBuffer);
    const int minX = *std::min_element(px, px + 4);
    const int maxX = *std::max_element(px, px + 4);
    const int minY = *std::min_element(py, py + 4);
    const int maxY = *std::max_element(py, py + 4);
    for (int x = minX; x < maxX; ++x) {
        for (int y = minY; y < maxY; ++y) {
            m_AMBuffer = engine::Vector2(static_cast<float>(x), static_cast<float>(y)) - a;
            const float amab = glm::dot(m_AMBuffer, m_ABBuffer);
            const float amad = glm::dot(m_AMBuffer, m_ADBuffer);
            // Both projections must fall strictly between the ends of their side. With a = (10,
            // 10), AB = (4, 0) and AD = (0, 3), pixel (11, 12) gives 4 of 16 and 6 of 9 and is
            // painted; (10, 12) gives 0 of 16 and is not.
            if (0.0f < amab && amab < abab && 0.0f < amad && amad < adad) {
                UpdatePixel(x, y, _ColorHash, _Color);
            }
        }
    }
}

// The result is a fraction, 0.5 for half the disc, not a number out of 100. Untouched dirt gives
// 0, because only UpdatePixel enters hashes in the table.
float PaintSurface::GetColorPercent(int _ColorHash) const {
    const auto found = m_Colors.find(_ColorHash);
    if (found == m_Colors.end() || m_PixCount == 0) {
        return 0.0f;
    }
    return static_cast<float>(found->second) / static_cast<float>(m_PixCount);
}

} // namespace crepe
