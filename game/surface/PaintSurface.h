// The pan's dirt layer: a 256 × 256 texture laid over the pan, with a matrix that keeps the colour
// hash of every pixel and a table of how many pixels inside the disc carry each hash, so that the
// share of the disc painted in one colour is known at once. The sponge paints its own colour under its
// footprint; pixels outside the disc are never painted. Concrete surfaces map positions to pixels.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace crepe {

class PaintSurface : public engine::Behaviour {
public:
    static constexpr int c_Size = 256;
    // Hash of opaque red: every dirty pixel carries it.
    static constexpr int c_DirtHash = 10;

    static void Reflect(engine::FieldTable<PaintSurface>& _Table);

    // Colours bucketed by tenths of each channel: trunc(r · 10) + trunc(g · 10) · 100 + trunc(b · 10)
    // · 10000, alpha ignored.
    [[nodiscard]] static int GetColorHash(const engine::Color& _Color);

    // Lays a fresh copy of the dirt picture over the disc of radius 128 pixels, shows it and starts
    // uploading it every frame.
    virtual void Play();
    // Hides the layer and stops the uploads.
    void Stop();
    // Paints the pixels strictly inside a _Width × _Height rectangle centred on _Position (relative to
    // the surface's centre, world axes) and turned to look along _Direction's horizontal part.
    void DrawRectangle(const engine::Vector3& _Position, const engine::Vector3& _Direction, float _Width,
                       float _Height, int _ColorHash, const engine::Color& _Color);
    // Share of the disc's pixels that carry the hash (0 for a hash never painted).
    [[nodiscard]] float GetColorPercent(int _ColorHash) const;
    // Gives one pixel (clamped onto the texture) the hash and colour, unless it already has that hash or
    // lies outside the disc.
    void UpdatePixel(int _X, int _Y, int _ColorHash, const engine::Color& _Color);
    // Pixel of a position relative to the surface's centre, in world axes.
    virtual void PosToMatrix(const engine::Vector3& _Pos, int& _XMat, int& _YMat) const = 0;

    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }
    [[nodiscard]] int GetPixCount() const { return m_PixCount; }
    [[nodiscard]] int GetBannedHash() const { return m_BannedHash; }
    // Hash held by a pixel; 0 before the first Play.
    [[nodiscard]] int GetHash(int _X, int _Y) const;
    // Disc pixels carrying the hash (the dirt is not counted).
    [[nodiscard]] int GetCount(int _ColorHash) const;
    [[nodiscard]] const std::shared_ptr<engine::Texture>& GetTexture() const { return m_Texture; }
    [[nodiscard]] engine::MeshRenderer* GetRenderer() const { return m_Renderer.Get(); }
    // For surfaces built in code (tests, benchmarks): the picture Play lays down.
    void SetDefaultTexture(std::shared_ptr<engine::Texture> _Picture) {
        m_DefaultTexture = std::move(_Picture);
    }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // The dirt picture's colour for a pixel of the disc; plain dirt when there is no picture.
    [[nodiscard]] engine::Color DirtColor(int _X, int _Y) const;

    engine::Ref<engine::MeshRenderer> m_Renderer;
    std::shared_ptr<engine::Texture> m_DefaultTexture;
    std::shared_ptr<engine::Texture> m_Texture;
    int m_PixCount = 0;
    std::unordered_map<int, int> m_Colors;
    std::vector<int> m_HashMatrix; // [x][y], x major
    engine::Vector3 m_PointBuffer{0.0f};
    engine::Vector2 m_ABBuffer{0.0f};
    engine::Vector2 m_ADBuffer{0.0f};
    engine::Vector2 m_AMBuffer{0.0f};
    bool m_IsPlaying = false;
    int m_BannedHash = 0;
    bool m_HasWarnedPicture = false;
};

} // namespace crepe
