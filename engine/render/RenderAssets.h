// Asset loaders of the drawing data: materials (assets/Materials/<Name>.json) and textures (a field
// {"asset": "Textures/Foo"} reads assets/Textures/Foo.png).
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

// A material file; every key is optional but the shader must exist:
//
//     { "shader": "Batter",
//       "floats": { "_Shinyness": 1 }, "colors": { "_Color": [1, 0.93, 0.75, 1] },
//       "textures": { "_MainTex": { "asset": "Textures/Dots" } },
//       "textureOffsets": { "_MainTex": [0, 0] }, "textureScales": { "_MainTex": [1, 4] } }
class RenderAssets {
public:
    RenderAssets() = delete;

    // Reads a material description; _DisplayName names the file in errors. Throws LoadError.
    [[nodiscard]] static std::shared_ptr<Material> ReadMaterial(const std::string& _JsonText,
                                                                const std::string& _DisplayName);
    // Decodes the PNG file at _Path (relative to the asset root, ".png" added when missing). Throws
    // LoadError.
    [[nodiscard]] static std::shared_ptr<Texture> LoadTexture(const std::string& _Path);
};

} // namespace engine
