// Material and texture loaders, registered with the asset cache.
#include "engine/render/RenderAssets.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Reflection.h"
#include "engine/render/Png.h"
#include "engine/render/Shader.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Turns JSON text and PNG bytes into materials, meshes and textures. The initialiser of
// s_LoadersRegistered hands three loaders to the asset cache; the two JSON loaders read a file and
// pass its text to ReadMaterial or ReadMesh, which also work on text from elsewhere. Both readers
// build the object step by step and report bad input through a ReadContext, whose nested scopes
// name the field being read. A failure throws, so a half-built object never reaches the caller.
constexpr std::string_view c_PngExtension = ".png";

// Calls _Read for every member of the object at _Json, inside a scope naming the member.
template <class F> void ForEachMember(const Json& _Json, ReadContext& _Context, F&& _Read) {
    // Fail throws, so the loop below runs on objects alone; key() is not usable on the iterator of
    // another JSON type.
    if (!_Json.is_object()) {
        _Context.Fail("expected an object of named parameters, found " + internal::TypeLabel(_Json));
    }
    for (auto it = _Json.begin(); it != _Json.end(); ++it) {
        ReadScope scope(_Context, it.key());
        _Read(it.key(), it.value());
    }
}

// Asset paths come without the extension: "Materials/Batter" reads "Materials/Batter.json" and
// names the material "Batter".
std::shared_ptr<Material> LoadMaterialAsset(const std::string& _Path) {
    const std::string display = _Path + ".json";
    const std::string text = Assets::ReadFile(display, display);
    std::shared_ptr<Material> material = RenderAssets::ReadMaterial(text, display);
    material->SetName(std::filesystem::path(_Path).filename().string());
    return material;
}

std::shared_ptr<Mesh> LoadMeshAsset(const std::string& _Path) {
    const std::string display = _Path + ".json";
    return RenderAssets::ReadMesh(Assets::ReadFile(display, display), display);
}

// A flat list of numbers grouped by _Width into vectors; _Count (when not negative) is the number of
// vectors expected.
template <int Width>
std::vector<glm::vec<Width, float>> ReadGroups(const Json& _Json, ReadContext& _Context, long _Count) {
    if (!_Json.is_array()) {
        _Context.Fail("expected a flat list of numbers, found " + internal::TypeLabel(_Json));
    }
    // With Width 3, 9 numbers make 3 vectors, while 10 fail here instead of leaving a partly
    // filled last vector.
    if (_Json.size() % Width != 0) {
        _Context.Fail(std::to_string(_Json.size()) + " numbers are not a multiple of " +
                      std::to_string(Width));
    }
    const std::size_t groups = _Json.size() / Width;
    // The sign is tested before the cast, as a negative count would turn into a huge unsigned one.
    if (_Count >= 0 && groups != static_cast<std::size_t>(_Count)) {
        _Context.Fail(std::to_string(groups) + " entries for " + std::to_string(_Count) + " vertices");
    }
    // Sized up front because the loop writes components by index.
    std::vector<glm::vec<Width, float>> values(groups);
    for (std::size_t i = 0; i < _Json.size(); ++i) {
        ReadScope scope(_Context, "[" + std::to_string(i) + "]");
        // Entry i is component i % Width of vector i / Width: with Width 3, entry 7 is the y of
        // vector 2.
        values[i / Width][static_cast<int>(i % Width)] = internal::ReadFloat(_Json[i], _Context);
    }
    return values;
}

// The flag exists to run the lambda during static initialisation, so RegisterLoader must not rely
// on another file's globals being built already.
const bool s_LoadersRegistered = [] {
    Assets::RegisterLoader<Mesh>(&LoadMeshAsset);
    Assets::RegisterLoader<Material>(&LoadMaterialAsset);
    Assets::RegisterLoader<Texture>(&RenderAssets::LoadTexture);
    return true;
}();

} // namespace

// Fields are handled as they come and do not depend on each other; an unknown key fails, so a
// misspelled one cannot be silently ignored.
std::shared_ptr<Material> RenderAssets::ReadMaterial(const std::string& _JsonText,
                                                     const std::string& _DisplayName) {
    ReadContext context(_DisplayName);
    const Json json = Assets::ParseJson(_JsonText, _DisplayName);
    if (!json.is_object()) {
        context.Fail("expected an object, found " + internal::TypeLabel(json));
    }
    auto material = std::make_shared<Material>();
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        ReadScope scope(context, key);
        if (key == "shader") {
            std::string name;
            ReadValue(value, name, context);
            // Checked before Find so that a missing file is reported under this material's
            // "shader" field. An empty name looks for "Shaders/.json" here, although Find by
            // itself would take it for the default shader.
            if (!std::filesystem::is_regular_file(Assets::Resolve("Shaders/" + name + ".json"))) {
                context.Fail("no shader named '" + name + "' in Shaders");
            }
            (void)Shader::Find(name); // a broken shader stops loading with its own message
            material->SetShaderName(name);
        } else if (key == "floats") {
            ForEachMember(value, context, [&](const std::string& _Name, const Json& _Value) {
                float number = 0.0f;
                ReadValue(_Value, number, context);
                material->SetFloat(_Name, number);
            });
        } else if (key == "colors") {
            ForEachMember(value, context, [&](const std::string& _Name, const Json& _Value) {
                Color color;
                ReadValue(_Value, color, context);
                material->SetColor(_Name, color);
            });
        } else if (key == "textures") {
            ForEachMember(value, context, [&](const std::string& _Name, const Json& _Value) {
                std::shared_ptr<Texture> texture;
                ReadValue(_Value, texture, context);
                material->SetTexture(_Name, std::move(texture));
            });
        } else if (key == "textureOffsets" || key == "textureScales") {
            // Both keys hold two-number vectors and share one reader. The choice is made from the
            // outer key, since inside the lambda _Name is the shader parameter.
            const bool offsets = key == "textureOffsets";
            ForEachMember(value, context, [&](const std::string& _Name, const Json& _Value) {
                Vector2 vector(0.0f);
                ReadValue(_Value, vector, context);
                if (offsets) {
                    material->SetTextureOffset(_Name, vector);
                } else {
                    material->SetTextureScale(_Name, vector);
                }
            });
        } else {
            context.Fail("unknown field");
        }
    }
    // Reached without a name when the file has no "shader" key. The default is set by name and not
    // looked up here, unlike a shader named in the file.
    if (material->GetShaderName().empty()) {
        material->SetShaderName(std::string(Shader::c_DefaultShaderName));
    }
    return material;
}

// Positions come first because their number is the yardstick for the other per-vertex lists and
// for the triangle indices. The derived data (missing normals, bounds, tangents) is computed once
// its inputs are set.
std::shared_ptr<Mesh> RenderAssets::ReadMesh(const std::string& _JsonText, const std::string& _DisplayName) {
    ReadContext context(_DisplayName);
    const Json json = Assets::ParseJson(_JsonText, _DisplayName);
    if (!json.is_object()) {
        context.Fail("expected an object, found " + internal::TypeLabel(json));
    }
    // Keys are checked before anything is read, so "uv" instead of "uvs" stops the load rather
    // than giving a mesh without UVs.
    for (auto it = json.begin(); it != json.end(); ++it) {
        static constexpr std::array<std::string_view, 6> c_Keys{"vertices", "uvs",       "normals",
                                                                "colors",   "triangles", "blendShapes"};
        if (std::find(c_Keys.begin(), c_Keys.end(), it.key()) == c_Keys.end()) {
            ReadScope scope(context, it.key());
            context.Fail("unknown field");
        }
    }
    // Returns a reference into json, valid while this function runs. The presence test must come
    // first: operator[] on a const JSON object has undefined behaviour for a missing key.
    auto require = [&](const char* _Key) -> const Json& {
        if (!json.contains(_Key)) {
            context.Fail(std::string("missing field '") + _Key + "'");
        }
        return json[_Key];
    };
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> vertices;
    {
        const Json& list = require("vertices");
        ReadScope scope(context, "vertices");
        // -1 accepts any number of vertices; the later lists are held to the count found here.
        vertices = ReadGroups<3>(list, context, -1);
    }
    // Taken before the vertices are moved into the mesh, and signed to compare directly with the
    // signed indices.
    const long count = static_cast<long>(vertices.size());
    std::vector<std::uint32_t> triangles;
    {
        const Json& list = require("triangles");
        ReadScope scope(context, "triangles");
        // Read as signed 64-bit values so that -1 stays negative and fails the range check instead
        // of wrapping to a large unsigned index.
        std::vector<std::int64_t> indices;
        ReadValue(list, indices, context);
        if (indices.size() % 3 != 0) {
            context.Fail(std::to_string(indices.size()) + " indices are not a multiple of 3");
        }
        triangles.reserve(indices.size());
        for (std::size_t i = 0; i < indices.size(); ++i) {
            // With 3 vertices, 0 to 2 pass and 3 fails; with no vertices only an empty triangle
            // list passes.
            if (indices[i] < 0 || indices[i] >= count) {
                context.Fail("index " + std::to_string(indices[i]) + " (entry " + std::to_string(i) +
                             ") is out of range for " + std::to_string(count) + " vertices");
            }
            triangles.push_back(static_cast<std::uint32_t>(indices[i]));
        }
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    if (json.contains("uvs")) {
        ReadScope scope(context, "uvs");
        // One pair per vertex: 3 vertices need exactly 6 numbers.
        mesh->SetUVs(ReadGroups<2>(json["uvs"], context, count));
    }
    if (json.contains("colors")) {
        ReadScope scope(context, "colors");
        const auto colors = ReadGroups<4>(json["colors"], context, count);
        mesh->SetColors(colors);
    }
    if (json.contains("normals")) {
        ReadScope scope(context, "normals");
        const auto normals = ReadGroups<3>(json["normals"], context, count);
        mesh->SetNormals(normals);
    } else {
        // Needs the positions and triangles, hence after both setters above.
        mesh->RecalculateNormals();
    }
    if (json.contains("blendShapes")) {
        const Json& shapes = json["blendShapes"];
        ReadScope scope(context, "blendShapes");
        if (!shapes.is_array()) {
            context.Fail("expected a list, found " + internal::TypeLabel(shapes));
        }
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const Json& shape = shapes[i];
            ReadScope item(context, "[" + std::to_string(i) + "]");
            // Tested before the const lookups below, which must not meet a missing key.
            if (!shape.is_object() || !shape.contains("name") || !shape.contains("vertices")) {
                context.Fail("expected { \"name\": ..., \"vertices\": [...] }");
            }
            std::string name;
            {
                ReadScope field(context, "name");
                ReadValue(shape["name"], name, context);
                // Earlier shapes are already in the mesh, as each is added at the end of its turn,
                // so this finds a repeated name within the list.
                if (mesh->GetBlendShapeIndex(name) >= 0) {
                    context.Fail("a second blend shape named '" + name + "'");
                }
            }
            std::vector<Vector3> deltas;
            std::vector<Vector3> normals;
            {
                ReadScope field(context, "vertices");
                // Unmoved vertices need their zeros too: 3 vertices take 9 numbers even if one of
                // them moves.
                deltas = ReadGroups<3>(shape["vertices"], context, count);
            }
            // A shape without normals passes an empty list on to AddBlendShape.
            if (shape.contains("normals")) {
                ReadScope field(context, "normals");
                normals = ReadGroups<3>(shape["normals"], context, count);
            }
            mesh->AddBlendShape(name, deltas, normals);
        }
    }
    // Left to the end because tangents follow the UVs, and the normals are in place by now as
    // well.
    mesh->RecalculateBounds();
    mesh->RecalculateTangents();
    return mesh;
}

std::shared_ptr<Texture> RenderAssets::LoadTexture(const std::string& _Path) {
    // "Textures/Foo" and "Textures/Foo.png" both read "Textures/Foo.png".
    const std::string file = _Path.ends_with(c_PngExtension) ? _Path : _Path + std::string(c_PngExtension);
    const std::string bytes = Assets::ReadFile(file, file);
    std::optional<Texture> image = Png::Decode(bytes, file);
    // Decode reports unusable bytes as an empty optional; it becomes a LoadError here, with the
    // file name put in by hand as no ReadContext is open.
    if (!image) {
        throw LoadError(file + ": not a PNG image");
    }
    return std::make_shared<Texture>(std::move(*image));
}

} // namespace engine
