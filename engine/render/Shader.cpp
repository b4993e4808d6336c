// Shader descriptions: the JSON render state and defaults, the source with its includes, the loader.
#include "engine/render/Shader.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Reflection.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {

// Builds a Shader from a JSON description and the GLSL file it names. Find goes through the asset
// cache to LoadShaderAsset, which reads the description and calls FromJson. That reads state and
// defaults, expands the includes once and makes the vertex and fragment sources from the same
// text, told apart by a define. Bad input throws a LoadError naming the description and the field.
constexpr std::string_view c_Folder = "Shaders";
constexpr std::string_view c_IncludeDirective = "#include";
constexpr std::string_view c_VersionDirective = "#version";
// Includes may include others; deeper than this is taken for a cycle.
constexpr int c_MaxIncludeDepth = 8;

// Matches whole names with their case: "alpha" is not "Alpha". A value that is no string, or no
// known name, fails with the accepted names listed; nothing is returned after Fail because it
// throws.
template <class E, std::size_t N>
E ReadName(const Json& _Json, const std::array<std::pair<E, const char*>, N>& _Names, ReadContext& _Context) {
    if (_Json.is_string()) {
        for (const auto& [value, name] : _Names) {
            if (_Json.get<std::string>() == name) {
                return value;
            }
        }
    }
    std::string names;
    for (const auto& [value, name] : _Names) {
        // The separator is left out before the first name, giving "Off, Alpha, Premultiplied,
        // Additive".
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    _Context.Fail("expected one of " + names + ", found " + internal::TypeLabel(_Json));
}

constexpr std::array<std::pair<BlendMode, const char*>, 4> c_BlendNames{
    {{BlendMode::Off, "Off"},
     {BlendMode::Alpha, "Alpha"},
     {BlendMode::Premultiplied, "Premultiplied"},
     {BlendMode::Additive, "Additive"}}};
constexpr std::array<std::pair<CullMode, const char*>, 3> c_CullNames{
    {{CullMode::Back, "Back"}, {CullMode::Front, "Front"}, {CullMode::Off, "Off"}}};
constexpr std::array<std::pair<DefaultTexture, const char*>, 4> c_TextureNames{
    {{DefaultTexture::White, "white"},
     {DefaultTexture::Black, "black"},
     {DefaultTexture::Gray, "gray"},
     {DefaultTexture::Bump, "bump"}}};

// A shader file's text; a missing or unreadable one fails through _Context as _What 'name' with why.
std::string ReadSource(const std::string& _Folder, const std::string& _Name, const std::string& _What,
                       ReadContext& _Context) {
    // The error is caught and raised again through _Context so that it names the shader
    // description that asked for the file. A missing file gets a short message, other failures
    // keep their own text.
    try {
        return Assets::ReadFile(_Folder + "/" + _Name, _Name);
    } catch (const LoadError& e) {
        if (e.GetKind() == LoadErrorKind::NotFound) {
            _Context.Fail(_What + " '" + _Name + "' not found");
        }
        _Context.Fail(_What + " " + e.what());
    }
}

// Replaces every #include "File" line by the file's text, with #line directives so that compiler
// messages keep naming lines of the file they come from (source string 0 is the main file).
void AppendExpanded(const std::string& _Text, const std::string& _Folder, int _SourceNumber, int _Depth,
                    int& _NextSourceNumber, std::string& _Out, ReadContext& _Context) {
    std::istringstream lines(_Text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::size_t start = line.find_first_not_of(" \t");
        // The directive counts only as the first thing on a line after spaces or tabs, so one
        // behind // is copied as it is.
        if (start == std::string::npos ||
            line.compare(start, c_IncludeDirective.size(), c_IncludeDirective) != 0) {
            _Out += line;
            // getline strips the line end, so it is put back; a last line without one gains it,
            // which keeps text after an include on a line of its own.
            _Out += '\n';
            continue;
        }
        const std::size_t open = line.find('"', start);
        // A missing opening quote carries npos over to close, so one test below covers both
        // quotes.
        const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close == std::string::npos) {
            _Context.Fail("line " + std::to_string(number) + ": expected #include \"File.glsl\"");
        }
        // The main file has depth 0 and the eighth nested file depth 8, whose own includes fail. A
        // file that includes itself ends here instead of recursing without end.
        if (_Depth >= c_MaxIncludeDepth) {
            _Context.Fail("includes nest deeper than " + std::to_string(c_MaxIncludeDepth) + " files");
        }
        // The name is looked up in _Folder at each depth, not relative to the file that includes
        // it.
        const std::string name = line.substr(open + 1, close - open - 1);
        const std::string included =
            ReadSource(_Folder, name, "line " + std::to_string(number) + ": included file", _Context);
        // The counter is shared by reference through the recursion, so each inclusion gets its own
        // number, even when a file is included twice. Its text is then inserted twice too.
        const int sourceNumber = _NextSourceNumber++;
        _Out += "#line 1 " + std::to_string(sourceNumber) + "\n";
        AppendExpanded(included, _Folder, sourceNumber, _Depth + 1, _NextSourceNumber, _Out, _Context);
        _Out += "#line " + std::to_string(number + 1) + " " + std::to_string(_SourceNumber) + "\n";
    }
}

// The source of one stage: the file's #version line, the stage define, then the body.
std::string StageSource(const std::string& _Version, std::string_view _Define, const std::string& _Body) {
    return _Version + "\n#define " + std::string(_Define) + " 1\n#line 2 0\n" + _Body;
}

// "Shaders/Batter" reads "Shaders/Batter.json", looks for sources in "Shaders" and names the
// shader "Batter".
std::shared_ptr<Shader> LoadShaderAsset(const std::string& _Path) {
    const std::string display = _Path + ".json";
    const std::string text = Assets::ReadFile(display, display);
    std::shared_ptr<Shader> shader =
        Shader::FromJson(text, std::filesystem::path(_Path).parent_path().string(), display);
    shader->SetName(std::filesystem::path(_Path).filename().string());
    return shader;
}

// Runs the registration during static initialisation; the flag itself carries no information.
const bool s_LoaderRegistered = [] {
    Assets::RegisterLoader<Shader>(&LoadShaderAsset);
    return true;
}();

} // namespace

// An empty name means the default shader. Throws LoadError when the shader cannot be loaded, which
// callers that must go on drawing have to catch.
std::shared_ptr<const Shader> Shader::Find(std::string_view _Name) {
    const std::string_view name = _Name.empty() ? c_DefaultShaderName : _Name;
    return Assets::Load<Shader>(std::string(c_Folder) + "/" + std::string(name));
}

// The loop only notes the source's name; the file is read afterwards, so the order of the JSON
// keys does not matter. Fields left out keep the values a new Shader starts with.
std::shared_ptr<Shader> Shader::FromJson(const std::string& _JsonText, const std::string& _Folder,
                                         const std::string& _DisplayName) {
    ReadContext context(_DisplayName);
    const Json json = Assets::ParseJson(_JsonText, _DisplayName);
    if (!json.is_object()) {
        context.Fail("expected an object, found " + internal::TypeLabel(json));
    }
    auto shader = std::make_shared<Shader>();
    std::string sourceName;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        ReadScope scope(context, key);
        if (key == "source") {
            ReadValue(it.value(), sourceName, context);
        } else if (key == "queue") {
            ReadValue(it.value(), shader->m_Queue, context);
        } else if (key == "blend") {
            shader->m_Blend = ReadName(it.value(), c_BlendNames, context);
        } else if (key == "cull") {
            shader->m_Cull = ReadName(it.value(), c_CullNames, context);
        } else if (key == "depthWrite") {
            ReadValue(it.value(), shader->m_DepthWrite, context);
        } else if (key == "depthTest") {
            ReadValue(it.value(), shader->m_DepthTest, context);
        } else if (key == "properties") {
            if (!it.value().is_object()) {
                context.Fail("expected an object of parameter defaults, found " +
                             internal::TypeLabel(it.value()));
            }
            for (auto property = it.value().begin(); property != it.value().end(); ++property) {
                ReadScope propertyScope(context, property.key());
                // The JSON type picks the kind of default: 1 is a float, [1, 1, 1, 1] a colour and
                // "white" a texture. Anything else, such as true, reaches ReadName and fails with
                // the texture names.
                if (property.value().is_number()) {
                    ReadValue(property.value(), shader->m_DefaultFloats[property.key()], context);
                } else if (property.value().is_array()) {
                    ReadValue(property.value(), shader->m_DefaultColors[property.key()], context);
                } else {
                    shader->m_DefaultTextures[property.key()] =
                        ReadName(property.value(), c_TextureNames, context);
                }
            }
        } else {
            context.Fail("unknown field");
        }
    }
    // Catches both a missing "source" key and an empty string.
    if (sourceName.empty()) {
        context.Fail("no \"source\" file given");
    }
    // The loop's scope has closed by now; this one puts errors from the source and its includes
    // under "source" again.
    ReadScope scope(context, "source");
    const std::string source = ReadSource(_Folder, sourceName, "shader source", context);
    // Without a line break the whole file is taken as the version line, and the body stays empty.
    const std::size_t lineEnd = source.find('\n');
    const std::string version = source.substr(0, lineEnd);
    // A blank line or a comment before #version fails here.
    if (!version.starts_with(c_VersionDirective)) {
        context.Fail(sourceName + " must start with its #version line");
    }
    std::string body;
    int nextSourceNumber = 1;
    AppendExpanded(lineEnd == std::string::npos ? std::string() : source.substr(lineEnd + 1), _Folder, 0, 0,
                   nextSourceNumber, body, context);
    shader->m_SourceFile = sourceName;
    shader->m_VertexSource = StageSource(version, c_VertexDefine, body);
    shader->m_FragmentSource = StageSource(version, c_FragmentDefine, body);
    return shader;
}

// An empty result means the shader declares no such float, which differs from a declared 0.
std::optional<float> Shader::GetDefaultFloat(std::string_view _Name) const {
    const auto it = m_DefaultFloats.find(_Name);
    return it != m_DefaultFloats.end() ? std::optional<float>(it->second) : std::nullopt;
}

std::optional<Color> Shader::GetDefaultColor(std::string_view _Name) const {
    const auto it = m_DefaultColors.find(_Name);
    return it != m_DefaultColors.end() ? std::optional<Color>(it->second) : std::nullopt;
}

// Unlike the two getters above, this gives no sign of an undeclared name: it returns White, the
// same as a declared "white".
DefaultTexture Shader::GetDefaultTexture(std::string_view _Name) const {
    const auto it = m_DefaultTextures.find(_Name);
    return it != m_DefaultTextures.end() ? it->second : DefaultTexture::White;
}

} // namespace engine
