// Material: a shader name plus the named parameters the shader reads (floats, colours, textures and
// texture offsets). Materials are shared through std::shared_ptr; a renderer that needs its own values
// works on an instance (MeshRenderer::GetMaterial), which leaves the shared material untouched.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

class Material {
public:
    // Parameter names the renderer treats as the main colour and the main texture.
    static constexpr std::string_view c_MainColorName = "_Color";
    static constexpr std::string_view c_MainTextureName = "_MainTex";

    explicit Material(std::string _ShaderName = {});
    Material& operator=(const Material&) = delete;

    // A separate material with the same shader and parameter values, named "<name> (Instance)".
    [[nodiscard]] std::shared_ptr<Material> CreateInstance() const;

    [[nodiscard]] const std::string& GetName() const { return m_Name; }
    void SetName(std::string _Name) { m_Name = std::move(_Name); }
    [[nodiscard]] const std::string& GetShaderName() const { return m_ShaderName; }
    void SetShaderName(std::string _ShaderName) {
        m_ShaderName = std::move(_ShaderName);
        ++m_Version;
    }

    // The main colour is the colour parameter "_Color"; white until set.
    [[nodiscard]] Color GetColor() const;
    void SetColor(const Color& _Color);

    // Reading a parameter that was never set gives the zero value (0, clear, no texture, zero offset);
    // the Has... queries tell the two apart.
    void SetFloat(std::string_view _Name, float _Value);
    [[nodiscard]] float GetFloat(std::string_view _Name) const;
    [[nodiscard]] bool HasFloat(std::string_view _Name) const;

    void SetColor(std::string_view _Name, const Color& _Color);
    [[nodiscard]] Color GetColor(std::string_view _Name) const;
    [[nodiscard]] bool HasColor(std::string_view _Name) const;

    void SetTexture(std::string_view _Name, std::shared_ptr<const Texture> _Texture);
    [[nodiscard]] std::shared_ptr<const Texture> GetTexture(std::string_view _Name) const;
    [[nodiscard]] bool HasTexture(std::string_view _Name) const;

    void SetTextureOffset(std::string_view _Name, const Vector2& _Offset);
    [[nodiscard]] Vector2 GetTextureOffset(std::string_view _Name) const;
    // Tiling of a texture parameter; (1, 1) until set.
    void SetTextureScale(std::string_view _Name, const Vector2& _Scale);
    [[nodiscard]] Vector2 GetTextureScale(std::string_view _Name) const;

    // Grows whenever a parameter takes a new value (setting the value it already has changes nothing),
    // so the renderer uploads a material again only after it changed.
    [[nodiscard]] std::uint64_t GetVersion() const { return m_Version; }

    // Every parameter by name, for the renderer to upload.
    template <class T> using ParameterMap = std::map<std::string, T, std::less<>>;
    [[nodiscard]] const ParameterMap<float>& GetFloats() const { return m_Floats; }
    [[nodiscard]] const ParameterMap<Color>& GetColors() const { return m_Colors; }
    [[nodiscard]] const ParameterMap<std::shared_ptr<const Texture>>& GetTextures() const {
        return m_Textures;
    }
    [[nodiscard]] const ParameterMap<Vector2>& GetTextureOffsets() const { return m_TextureOffsets; }
    [[nodiscard]] const ParameterMap<Vector2>& GetTextureScales() const { return m_TextureScales; }

private:
    Material(const Material&) = default; // instances only, through CreateInstance

    std::string m_Name;
    std::string m_ShaderName;
    ParameterMap<float> m_Floats;
    ParameterMap<Color> m_Colors;
    ParameterMap<std::shared_ptr<const Texture>> m_Textures;
    ParameterMap<Vector2> m_TextureOffsets;
    ParameterMap<Vector2> m_TextureScales;
    std::uint64_t m_Version = 0;
};

} // namespace engine
