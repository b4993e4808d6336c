// Scenes by name and by build index. A load requested during a frame happens at the end of that frame:
// the new scene is built first (so bad content leaves the current scene running), then every object
// not marked to survive is destroyed with OnDisable / OnDestroy, then the new objects wake.
#pragma once

#include "engine/assets/LoadResult.h"
#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

struct Scene {
    std::string name;
    int buildIndex = -1;
    [[nodiscard]] bool IsValid() const { return buildIndex >= 0; }
};

class SceneManager {
public:
    // Builds the objects of a scene without waking them; fails with the message on bad content.
    using Builder =
        std::function<LoadResult<>(const std::string& _Name, std::vector<std::unique_ptr<GameObject>>& _Out)>;

    static void SetBuilder(Builder _Builder);
    static void SetBuildList(std::vector<std::string> _Names);
    [[nodiscard]] static const std::vector<std::string>& GetBuildList();
    [[nodiscard]] static int GetSceneCountInBuildSettings();
    [[nodiscard]] static int GetBuildIndex(const std::string& _Name);

    // Requests a load at the end of the current frame; an unknown scene logs an error and is ignored.
    static void LoadScene(const std::string& _Name);
    static void LoadScene(int _BuildIndex);
    // Loads at once (start-up, tools and tests). Fails with a message when the scene cannot be built, and
    // then leaves the current scene as it was.
    static LoadResult<> LoadSceneNow(const std::string& _Name);

    [[nodiscard]] static Scene GetActiveScene();
    // Number of loaded scenes: 0 before the first load, then 1 (scenes replace each other).
    [[nodiscard]] static int GetSceneCount();
    [[nodiscard]] static bool HasPendingLoad();

    // Frame step: performs a requested load.
    static void ProcessPendingLoad();
    // Forgets the builder, the build list, the active scene and any request.
    static void Reset();

    static inline Event<const Scene&> onSceneLoaded;
};

} // namespace engine
