// A level started directly, skipping the main menu and the choice: authors trying a level and the
// scripted player ask for one by its asset name. The request lasts for the whole run, so every load of
// the game scene starts that level again. While it stands, the tutorial level plays in tutorial mode
// and any other as after the tutorial, whatever the saved progress says, and the level never writes
// the tutorial mark, the level number or the choice lists.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace crepe {

class LevelData;

class LevelLaunch {
public:
    // Regular levels go by their bare name ("Crepe03"), the others with their folder
    // ("Tutorial/FirstCrepe", "VIPLevels/Golden"); the folder prefix "Levels/" is accepted too.
    [[nodiscard]] static std::vector<std::string> ValidNames();
    // The level of that name; null when there is none.
    [[nodiscard]] static std::shared_ptr<const LevelData> Find(const std::string& _Name);

    // Starts that level from now on; false (and nothing requested) when the name is unknown.
    static bool Request(const std::string& _Name);
    static void Clear();

    [[nodiscard]] static bool IsActive() { return s_Level != nullptr; }
    [[nodiscard]] static const std::shared_ptr<const LevelData>& GetLevel() { return s_Level; }
    [[nodiscard]] static const std::string& GetName() { return s_Name; }
    // The requested level is the tutorial (a level of the "Tutorial" folder).
    [[nodiscard]] static bool IsTutorial() { return s_IsTutorial; }
    [[nodiscard]] static bool IsVIP() { return s_IsVIP; }
    // Whether the level waits for the main menu's play button instead of starting at once, so that
    // the main menu (and its upgrades) is played before each level. Off until set.
    static void SetStartsOnPlay(bool _OnPlay) { s_StartsOnPlay = _OnPlay; }
    [[nodiscard]] static bool StartsOnPlay() { return s_StartsOnPlay; }
    // Levels of this run that reached their end: the saved level number stays put while a level is
    // started by name, so what depends on how many levels were played (a dirty pan) counts these.
    [[nodiscard]] static int GetFinishedCount() { return s_FinishedCount; }
    static void CountFinished() { ++s_FinishedCount; }

private:
    static inline std::shared_ptr<const LevelData> s_Level;
    static inline std::string s_Name;
    static inline bool s_IsTutorial = false;
    static inline bool s_IsVIP = false;
    static inline bool s_StartsOnPlay = false;
    static inline int s_FinishedCount = 0;
};

} // namespace crepe
