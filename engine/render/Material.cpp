// Named shader parameters of a material and its per-renderer instances.
#include "engine/render/Material.h"

namespace engine {

namespace {

// True when the value changed, so that the version (and the renderer's upload) follows real changes only.
template <class T> bool Store(Material::ParameterMap<T>& _Map, std::string_view _Name, T _Value) {
    if (auto it = _Map.find(_Name); it != _Map.end()) {
        if (it->second == _Value) {
            return false;
        }
        it->second = std::move(_Value);
    } else {
        _Map.emplace(std::string(_Name), std::move(_Value));
    }
    return true;
}

template <class T> T Read(const Material::ParameterMap<T>& _Map, std::string_view _Name, T _Default) {
    const auto it = _Map.find(_Name);
    return it != _Map.end() ? it->second : _Default;
}

} // namespace

Material::Material(std::string _ShaderName) : m_ShaderName(std::move(_ShaderName)) {}

std::shared_ptr<Material> Material::CreateInstance() const {
    std::shared_ptr<Material> instance(new Material(*this));
    instance->m_Name = m_Name + " (Instance)";
    return instance;
}

Color Material::GetColor() const {
    return Read(m_Colors, c_MainColorName, Color::White);
}
void Material::SetColor(const Color& _Color) {
    if (Store(m_Colors, c_MainColorName, _Color)) {
        ++m_Version;
    }
}

void Material::SetFloat(std::string_view _Name, float _Value) {
    if (Store(m_Floats, _Name, _Value)) {
        ++m_Version;
    }
}
float Material::GetFloat(std::string_view _Name) const {
    return Read(m_Floats, _Name, 0.0f);
}
bool Material::HasFloat(std::string_view _Name) const {
    return m_Floats.contains(_Name);
}

void Material::SetColor(std::string_view _Name, const Color& _Color) {
    if (Store(m_Colors, _Name, _Color)) {
        ++m_Version;
    }
}
Color Material::GetColor(std::string_view _Name) const {
    return Read(m_Colors, _Name, Color::Clear);
}
bool Material::HasColor(std::string_view _Name) const {
    return m_Colors.contains(_Name);
}

void Material::SetTexture(std::string_view _Name, std::shared_ptr<const Texture> _Texture) {
    if (Store(m_Textures, _Name, std::move(_Texture))) {
        ++m_Version;
    }
}
std::shared_ptr<const Texture> Material::GetTexture(std::string_view _Name) const {
    return Read(m_Textures, _Name, std::shared_ptr<const Texture>());
}
bool Material::HasTexture(std::string_view _Name) const {
    return m_Textures.contains(_Name);
}

void Material::SetTextureOffset(std::string_view _Name, const Vector2& _Offset) {
    if (Store(m_TextureOffsets, _Name, _Offset)) {
        ++m_Version;
    }
}
Vector2 Material::GetTextureOffset(std::string_view _Name) const {
    return Read(m_TextureOffsets, _Name, Vector2(0.0f));
}

void Material::SetTextureScale(std::string_view _Name, const Vector2& _Scale) {
    if (Store(m_TextureScales, _Name, _Scale)) {
        ++m_Version;
    }
}
Vector2 Material::GetTextureScale(std::string_view _Name) const {
    return Read(m_TextureScales, _Name, Vector2(1.0f));
}

} // namespace engine
