// LevelLaunch: level names across the level folders and the standing request.
#include "game/flow/LevelLaunch.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/flow/LevelData.h"

#include <array>

namespace crepe {

namespace {

constexpr const char* c_LevelsFolder = "Levels";
constexpr const char* c_TutorialFolder = "Tutorial";
constexpr const char* c_VIPFolder = "VIPLevels";
// The order here is the order in which ValidNames lists the levels: regular, VIP, tutorial. A
// folder missing from this array cannot be requested, as Resolve accepts no other.
constexpr std::array<const char*, 3> c_Folders{c_LevelsFolder, c_VIPFolder, c_TutorialFolder};

// The request is process-wide: a fresh start (every test included) begins without one.
const bool s_ResetRegistered = [] {
    engine::Engine::AddReset(&LevelLaunch::Clear);
    return true;
}();

struct Resolved {
    std::string folder;
    std::string file;
};

// "Crepe03" and "Levels/Crepe03" name Levels/Crepe03; "Tutorial/FirstCrepe" names itself.
bool Resolve(const std::string& _Name, Resolved& _Out) {
    // Splits at the first slash only; a name without one is looked up in the regular folder.
    const std::size_t slash = _Name.find('/');
    const std::string folder = slash == std::string::npos ? c_LevelsFolder : _Name.substr(0, slash);
    const std::string file = slash == std::string::npos ? _Name : _Name.substr(slash + 1);
    for (const char* known : c_Folders) {
        if (folder != known) {
            continue;
        }
        for (const std::string& name : engine::Assets::ListFolder(std::string("Resources/") + known)) {
            if (name == file) {
                // _Out is written only on a match, so after a false result it still holds what the
                // caller put in.
                _Out = {folder, file};
                return true;
            }
        }
    }
    return false;
}

} // namespace

std::vector<std::string> LevelLaunch::ValidNames() {
    std::vector<std::string> names;
    for (const char* folder : c_Folders) {
        for (const std::string& name : engine::Assets::ListFolder(std::string("Resources/") + folder)) {
            // The std::string makes this a comparison of text instead of pointers. The names
            // produced are ones Resolve accepts back.
            names.push_back(std::string(folder) == c_LevelsFolder ? name : std::string(folder) + "/" + name);
        }
    }
    return names;
}

// Null covers two cases: no such level, or a record that raised a LoadError, which is logged here
// and not passed on.
std::shared_ptr<const LevelData> LevelLaunch::Find(const std::string& _Name) {
    Resolved resolved;
    if (!Resolve(_Name, resolved)) {
        return nullptr;
    }
    try {
        return engine::Resources::Load<LevelData>(resolved.folder + "/" + resolved.file);
    } catch (const engine::LoadError& e) {
        engine::Log::Error(e.what());
        return nullptr;
    }
}

bool LevelLaunch::Request(const std::string& _Name) {
    Resolved resolved;
    // Resolve runs here for the folder and file needed below, and Find resolves again for itself.
    // Nothing is stored until the level has loaded, so a failed call leaves an earlier request
    // standing.
    std::shared_ptr<const LevelData> level = Resolve(_Name, resolved) ? Find(_Name) : nullptr;
    if (!level) {
        return false;
    }
    s_Level = std::move(level);
    // Stores the short form: "Levels/Crepe03" is kept as "Crepe03", the same spelling ValidNames
    // gives.
    s_Name = resolved.folder == c_LevelsFolder ? resolved.file : resolved.folder + "/" + resolved.file;
    s_IsTutorial = resolved.folder == c_TutorialFolder;
    s_IsVIP = resolved.folder == c_VIPFolder;
    return true;
}

// Also resets the play-button setting and the finished count, which Request leaves alone.
void LevelLaunch::Clear() {
    s_Level.reset();
    s_Name.clear();
    s_IsTutorial = false;
    s_IsVIP = false;
    s_StartsOnPlay = false;
    s_FinishedCount = 0;
}

} // namespace crepe
