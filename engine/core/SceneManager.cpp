/*
 * Holds the builder, the build list, the active scene and at most one requested load in a single
 * shared state. LoadScene only checks and records a request; ProcessPendingLoad takes it up and
 * goes through LoadSceneNow, which does the actual swap. A load can succeed only after SetBuilder
 * and SetBuildList have been called.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {
struct SceneState {
    SceneManager::Builder builder;
    std::vector<std::string> buildList;
    Scene active;
    std::optional<std::string> pending;
};
SceneState& State() {
    static SceneState s_State;
    return s_State;
}
} // namespace

void SceneManager::SetBuilder(Builder _Builder) {
    State().builder = std::move(_Builder);
}
void SceneManager::SetBuildList(std::vector<std::string> _Names) {
    State().buildList = std::move(_Names);
}
const std::vector<std::string>& SceneManager::GetBuildList() {
    return State().buildList;
}
int SceneManager::GetSceneCountInBuildSettings() {
    return static_cast<int>(State().buildList.size());
}

// Returns the first match when a name is listed twice, and -1 when it is absent.
int SceneManager::GetBuildIndex(const std::string& _Name) {
    const auto& list = State().buildList;
    auto it = std::find(list.begin(), list.end(), _Name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void SceneManager::LoadScene(const std::string& _Name) {
    if (GetBuildIndex(_Name) < 0) {
        Log::Error("Scene '", _Name, "' is not in the build list");
        return;
    }
    // A later request replaces an earlier one that has not been processed yet.
    State().pending = _Name;
}

void SceneManager::LoadScene(int _BuildIndex) {
    const auto& list = State().buildList;
    if (_BuildIndex < 0 || _BuildIndex >= static_cast<int>(list.size())) {
        Log::Error("No scene has build index ", _BuildIndex);
        return;
    }
    State().pending = list[static_cast<std::size_t>(_BuildIndex)];
}

LoadResult<> SceneManager::LoadSceneNow(const std::string& _Name) {
    SceneState& state = State();
    const int index = GetBuildIndex(_Name);
    if (index < 0) {
        return LoadResult<>::Failure(LoadErrorKind::NotFound,
                                     "scene '" + _Name + "' is not in the build list");
    }
    if (!state.builder) {
        return LoadResult<>::Failure(LoadErrorKind::BadContent, "no scene builder is installed");
    }
    std::vector<std::unique_ptr<GameObject>> objects;
    // The current scene is untouched up to here; on failure the objects built so far are released
    // with the local vector.
    if (LoadResult<> built = state.builder(_Name, objects); !built) {
        return built;
    }
    World::Get().DestroyScene();
    // Set before Commit, so that GetActiveScene already names the new scene while its objects are
    // committed and listeners are told.
    state.active = Scene{_Name, index};
    World::Get().Commit(std::move(objects));
    onSceneLoaded.Invoke(state.active);
    return {};
}

Scene SceneManager::GetActiveScene() {
    return State().active;
}
int SceneManager::GetSceneCount() {
    return State().active.IsValid() ? 1 : 0;
}
bool SceneManager::HasPendingLoad() {
    return State().pending.has_value();
}

void SceneManager::ProcessPendingLoad() {
    SceneState& state = State();
    if (!state.pending) {
        return;
    }
    const std::string name = *state.pending;
    // Cleared before loading, so a request made during the load survives for the next call and a
    // failed load is not repeated.
    state.pending.reset();
    if (LoadResult<> loaded = LoadSceneNow(name); !loaded) {
        Log::Error("Could not load scene '", name, "': ", loaded.GetMessage());
    }
}

// Listeners of onSceneLoaded are kept, since the event is not part of this state.
void SceneManager::Reset() {
    State() = SceneState{};
}

} // namespace engine
