// Material and texture loaders, registered with the asset cache.
#include "engine/render/RenderAssets.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Reflection.h"
#include "engine/render/Png.h"
#include "engine/render/Shader.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

constexpr std::string_view c_PngExtension = ".png";

// Calls _Read for every member of the object at _Json, inside a scope naming the member.
template <class F> void ForEachMember(const Json& _Json, ReadContext& _Context, F&& _Read) {
    if (!_Json.is_object()) {
        _Context.Fail("expected an object of named parameters, found " + internal::TypeLabel(_Json));
    }
    for (auto it = _Json.begin(); it != _Json.end(); ++it) {
        ReadScope scope(_Context, it.key());
        _Read(it.key(), it.value());
    }
}

std::shared_ptr<Material> LoadMaterialAsset(const std::string& _Path) {
    const std::string display = _Path + ".json";
    const std::string text = Assets::ReadFile(display, display);
    std::shared_ptr<Material> material = RenderAssets::ReadMaterial(text, display);
    material->SetName(std::filesystem::path(_Path).filename().string());
    return material;
}

const bool s_LoadersRegistered = [] {
    Assets::RegisterLoader<Material>(&LoadMaterialAsset);
    Assets::RegisterLoader<Texture>(&RenderAssets::LoadTexture);
    return true;
}();

} // namespace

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
    if (material->GetShaderName().empty()) {
        material->SetShaderName(std::string(Shader::c_DefaultShaderName));
    }
    return material;
}

std::shared_ptr<Texture> RenderAssets::LoadTexture(const std::string& _Path) {
    const std::string file = _Path.ends_with(c_PngExtension) ? _Path : _Path + std::string(c_PngExtension);
    const std::string bytes = Assets::ReadFile(file, file);
    std::optional<Texture> image = Png::Decode(bytes, file);
    if (!image) {
        throw LoadError(file + ": not a PNG image");
    }
    return std::make_shared<Texture>(std::move(*image));
}

} // namespace engine
