// Shader: one GLSL ES 3.00 source with a vertex and a fragment part, its render state and the default
// values of its parameters. Authored as assets/Shaders/<Name>.json naming the source file; the source
// may #include "Other.glsl" from the same folder. Materials name their shader by <Name>.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class BlendMode { Off, Alpha, Premultiplied, Additive };
enum class CullMode { Back, Front, Off };
// What a texture parameter samples when the material gives it no texture.
enum class DefaultTexture { White, Black, Gray, Bump };

class Shader final : public Asset {
public:
    // Draw order: opaque geometry first (front to back), transparent after it (back to front).
    static constexpr int c_GeometryQueue = 2000;
    static constexpr int c_TransparentQueue = 3000;
    // The shader of a material that names none.
    static constexpr std::string_view c_DefaultShaderName = "Standard";
    // Defined in front of the source for the stage being compiled.
    static constexpr std::string_view c_VertexDefine = "VERTEX";
    static constexpr std::string_view c_FragmentDefine = "FRAGMENT";

    // The shader assets/Shaders/<_Name>.json (empty name: the default shader), loaded once and cached.
    // Throws LoadError.
    [[nodiscard]] static std::shared_ptr<const Shader> Find(std::string_view _Name);

    // Builds a shader from its description; _Folder holds the source and its includes (relative to the
    // asset root). Throws LoadError naming _DisplayName.
    [[nodiscard]] static std::shared_ptr<Shader>
    FromJson(const std::string& _JsonText, const std::string& _Folder, const std::string& _DisplayName);

    // Complete sources of the two stages, "#version" first.
    [[nodiscard]] const std::string& GetVertexSource() const { return m_VertexSource; }
    [[nodiscard]] const std::string& GetFragmentSource() const { return m_FragmentSource; }
    // The GLSL file named by "source" (compiler messages count its lines as source 0).
    [[nodiscard]] const std::string& GetSourceFile() const { return m_SourceFile; }

    [[nodiscard]] int GetQueue() const { return m_Queue; }
    [[nodiscard]] bool IsTransparent() const { return m_Queue >= c_TransparentQueue; }
    [[nodiscard]] BlendMode GetBlendMode() const { return m_Blend; }
    [[nodiscard]] CullMode GetCullMode() const { return m_Cull; }
    [[nodiscard]] bool IsDepthWrite() const { return m_DepthWrite; }
    [[nodiscard]] bool IsDepthTest() const { return m_DepthTest; }

    // Defaults declared under "properties"; a material's own value wins.
    [[nodiscard]] std::optional<float> GetDefaultFloat(std::string_view _Name) const;
    [[nodiscard]] std::optional<Color> GetDefaultColor(std::string_view _Name) const;
    // White when the shader declares nothing for the texture.
    [[nodiscard]] DefaultTexture GetDefaultTexture(std::string_view _Name) const;

private:
    std::string m_SourceFile;
    std::string m_VertexSource;
    std::string m_FragmentSource;
    int m_Queue = c_GeometryQueue;
    BlendMode m_Blend = BlendMode::Off;
    CullMode m_Cull = CullMode::Back;
    bool m_DepthWrite = true;
    bool m_DepthTest = true;
    std::map<std::string, float, std::less<>> m_DefaultFloats;
    std::map<std::string, Color, std::less<>> m_DefaultColors;
    std::map<std::string, DefaultTexture, std::less<>> m_DefaultTextures;
};

} // namespace engine
