// The only owner of the game's saved progress. It keeps nothing in memory: every read goes to the
// platform's key-value store and every write goes straight to it.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/platform/Clock.h"
#include "game/flow/SingletonMB.h"

#include <optional>
#include <string>
#include <vector>

namespace crepe {

class SaveManager : public SingletonMB<SaveManager> {
public:
    static constexpr const char* c_LevelSaveKey = "Level";
    static constexpr const char* c_CurrencyKey = "Currency";
    static constexpr const char* c_TutoSaveKey = "Tutorial";
    static constexpr const char* c_VIPCrepeUnlockedSaveKey = "VIPCrepeUnlocked";
    static constexpr const char* c_VIPCrepeLevelSaveKey = "VIPCrepeLevel";
    static constexpr const char* c_VIPCrepeProgressionSaveKey = "VIPCrepeProgression";
    static constexpr const char* c_VIPCrepePopPercentSaveKey = "VIPCrepePopPercent";
    static constexpr const char* c_VIPLastPlayedCrepe = "VIPLastPlayedCrepe";
    static constexpr const char* c_BackCrepeSaveKey = "BackCrepes";
    static constexpr const char* c_ElligibleCrepeSaveKey = "ElligibleCrepes";
    static constexpr const char* c_VibrationKey = "Vibration";
    static constexpr const char* c_SoundSaveKey = "Sound";
    static constexpr const char* c_LastDateTimeKey = "LastDateTime";
    static constexpr const char* c_RatingSaveKey = "Rating";
    static constexpr const char* c_OldStartIndexKey = "OldStartIndex";
    static constexpr int c_MaxRatingCount = 5;
    static constexpr int c_DefaultVIPCrepeLevel = 2;

    static void Reflect(engine::FieldTable<SaveManager>& _Table);

    // Level and coins.
    [[nodiscard]] int GetLevel() const;
    void LevelUp();
    void LevelDown();
    [[nodiscard]] int GetCurrency() const;
    void SetCurrency(int _Currency);
    void EarnCurrency(int _Currency);

    // Tutorial: pending while the tutorial key is absent. A level started directly (LevelLaunch) is in
    // tutorial mode exactly when it is the tutorial level, and never saves the mark or the level.
    [[nodiscard]] bool IsTuto() const;
    void SetTutoDone();

    // VIP crepes.
    [[nodiscard]] bool IsVIPCrepeUnlocked() const;
    void SetVIPCrepeUnlocked(bool _Unlocked);
    [[nodiscard]] int GetVIPCrepeLevel() const;
    void SetVIPCrepeLevel(int _Level);
    [[nodiscard]] float GetVIPCrepeProgression() const;
    void SetVIPCrepeProgression(float _Progression);
    [[nodiscard]] float GetVIPCrepePopPercent() const;
    void ResetVIPCrepePopPercent();
    void AddVIPCrepePopPercent(float _Percent);
    void SetLastPlayedVIPCrepe(const std::string& _Name);
    [[nodiscard]] std::string GetLastPlayedVIPCrepe() const;

    // Upgrades: the bought step of each upgrade, under the upgrade's key.
    [[nodiscard]] int GetIncrementalStep(const std::string& _SaveKey) const;
    void NextIncrementalStep(const std::string& _SaveKey);

    // Last load of the game scene. A stored text that cannot be read back counts as now.
    [[nodiscard]] engine::DateTime GetLastDateTime() const;
    void SetLastDateTime(const engine::DateTime& _DateTime);

    // Crepe lists; "nothing" (nullopt) when the key is absent or unreadable.
    [[nodiscard]] std::optional<std::vector<int>> GetBackList() const;
    void AddToBackList(int _Index);
    void ClearBackList();
    [[nodiscard]] std::optional<std::vector<int>> GetElligibleList() const;
    void AddToElligibleList(const std::vector<int>& _Indexes);
    void RemoveFromElligibleList(int _IndexCount);
    void ClearElligibleList();

    // Start of the last offered window of catalogue indexes; -1 when absent.
    [[nodiscard]] int GetOldStartIndex() const;
    void SetOldStartIndex(int _Index);

    // The last five final ratings, oldest first.
    void AddRating(float _Rating);
    [[nodiscard]] float GetRating() const;

    // Settings.
    [[nodiscard]] bool IsVibrationEnabled() const;
    void SetVibrationEnabled(bool _Enabled);
    [[nodiscard]] bool IsSoundEnabled() const;
    void SetSoundEnabled(bool _Enabled);

    // The int-list codec: "4|7|12"; the empty list is the empty text.
    [[nodiscard]] static std::string IntsToStr(const std::vector<int>& _Ints);
    [[nodiscard]] static std::optional<std::vector<int>> StrToInts(const std::string& _String);

private:
    [[nodiscard]] static std::string RatingKey(int _Slot);
    [[nodiscard]] std::optional<std::vector<int>> GetList(const char* _Key) const;

    bool m_IsForcedLevel = false;
    int m_ForcedLevelIndex = 1;
};

} // namespace crepe
