// The full check of the content: every file of every asset kind is loaded, within an open ProblemList so
// that each problem is noted and the check goes on with the next one.
#include "engine/assets/Assets.h"
#include "engine/assets/Blueprint.h"
#include "engine/assets/Content.h"
#include "engine/assets/ProblemList.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/SceneManager.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

std::map<std::string, Content::Check>& Checks() {
    static std::map<std::string, Content::Check> s_Checks;
    return s_Checks;
}

// Paths relative to the asset root, without the extension, of the files with _Extension in _Folder and
// the folders below it, sorted.
std::vector<std::string> ListTree(const std::string& _Folder, const std::string& _Extension) {
    std::vector<std::string> paths;
    std::error_code error;
    const std::filesystem::path root = Assets::GetRoot();
    for (std::filesystem::recursive_directory_iterator it(root / _Folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == _Extension) {
            std::filesystem::path relative = std::filesystem::relative(it->path(), root, error);
            paths.push_back(relative.replace_extension().generic_string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

void CheckFiles(const std::string& _Folder, const std::string& _Extension,
                void (*_Load)(const std::string& _Path)) {
    for (const std::string& path : ListTree(_Folder, _Extension)) {
        ProblemList::Guard([&] { _Load(path); });
    }
}

void LoadAnimation(const std::string& _Path) {
    // Controllers and clips share the folder; a controller lists layers.
    const Json json = Assets::ReadJson(_Path + ".json", _Path + ".json");
    if (json.is_object() && json.contains("m_Layers")) {
        (void)Assets::Load<AnimatorController>(_Path);
    } else {
        (void)Assets::Load<AnimationClip>(_Path);
    }
}

} // namespace

void Content::RegisterCheck(const std::string& _Name, Check _Check) {
    Checks().insert_or_assign(_Name, _Check);
}

void Content::CheckEverything(ProblemList& _Problems) {
    assert(ProblemList::GetOpen() == &_Problems &&
           "Content::CheckEverything: _Problems must be the open list");
    if (LoadResult<> settings = LoadSettings(); !settings) {
        _Problems.Add(settings.GetMessage());
    }
    for (const std::string& path : ListTree("Scenes", ".json")) {
        const std::string name = std::filesystem::path(path).filename().string();
        if (name == "BuildList") {
            continue;
        }
        if (LoadResult<> built = SceneLoader::Build(name, nullptr); !built) {
            _Problems.Add(built.GetMessage());
        }
    }
    CheckFiles("Templates", ".json", [](const std::string& _Path) { (void)Templates::Load(_Path); });
    CheckFiles("Materials", ".json", [](const std::string& _Path) { (void)Assets::Load<Material>(_Path); });
    CheckFiles("Meshes", ".json", [](const std::string& _Path) { (void)Assets::Load<Mesh>(_Path); });
    CheckFiles("Animations", ".json", &LoadAnimation);
    CheckFiles("Textures", ".png", [](const std::string& _Path) { (void)Assets::Load<Texture>(_Path); });
    CheckFiles("Sounds", ".wav", [](const std::string& _Path) { (void)Assets::Load<AudioClip>(_Path); });
    CheckFiles("Shaders", ".json", [](const std::string& _Path) {
        (void)Shader::Find(std::filesystem::path(_Path).filename().string());
    });
    CheckFiles("Fonts", ".ttf", [](const std::string& _Path) { (void)Font::Load(_Path); });
    if (LoadResult<> records = Resources::ValidateRegisteredFolders(); !records) {
        _Problems.Add(records.GetMessage());
    }
    // Not a structured binding: the web's compiler (clang 14) cannot capture one in a lambda.
    for (const auto& entry : Checks()) {
        ProblemList::Guard([&] { entry.second(_Problems); });
    }
}

} // namespace engine
