// Asset loaders of the drawing data: materials (assets/Materials/<Name>.json), textures (a field
// {"asset": "Textures/Foo"} reads assets/Textures/Foo.png) and meshes (assets/Meshes/<Name>.json).
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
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
    // Reads a mesh description; flat lists of numbers, three per vertex for positions, normals and
    // blend-shape deltas, two for UVs, four for colours, three indices per triangle. Only "vertices" and
    // "triangles" are required; missing normals are computed, tangents follow the UVs:
    //
    //     { "vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 2, 1],
    //       "blendShapes": [ { "name": "Raise", "vertices": [0, 0.1, 0, 0, 0, 0, 0, 0, 0] } ] }
    //
    // Throws LoadError naming _DisplayName and the field.
    [[nodiscard]] static std::shared_ptr<Mesh> ReadMesh(const std::string& _JsonText,
                                                        const std::string& _DisplayName);
    // Decodes the PNG file at _Path (relative to the asset root, ".png" added when missing). Throws
    // LoadError.
    [[nodiscard]] static std::shared_ptr<Texture> LoadTexture(const std::string& _Path);
};

} // namespace engine
