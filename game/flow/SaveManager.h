// The only owner of the game's saved progress. It keeps nothing in memory: every read goes to the
// platform's key-value store and every write goes straight to it. A stored value outside its key's
// meaningful range (a tampered or damaged save) is read clamped into it, with one warning per key.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Event.h"
#include "engine/platform/Clock.h"
#include "game/flow/SingletonMB.h"

#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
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
    // Far beyond any real play, and small enough that the level arithmetic of the choice never overflows.
    static constexpr int c_MaxLevel = 1'000'000;
    // The bound of an upgrade without its own maximum step.
    static constexpr int c_MaxIncrementalStep = 10'000;

    static void Reflect(engine::FieldTable<SaveManager>& _Table);

    // Level and coins. The level reads within 1..c_MaxLevel and LevelUp stops there; coins may go
    // below zero, and EarnCurrency stops at the int range instead of wrapping.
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

    // VIP crepes. The level reads within 0.._VIPCrepeCount (the size of the VIP catalogue); the two
    // fractions read within 0..1, NaN as 0.
    [[nodiscard]] bool IsVIPCrepeUnlocked() const;
    void SetVIPCrepeUnlocked(bool _Unlocked);
    [[nodiscard]] int GetVIPCrepeLevel(int _VIPCrepeCount = std::numeric_limits<int>::max()) const;
    void SetVIPCrepeLevel(int _Level);
    [[nodiscard]] float GetVIPCrepeProgression() const;
    void SetVIPCrepeProgression(float _Progression);
    [[nodiscard]] float GetVIPCrepePopPercent() const;
    void ResetVIPCrepePopPercent();
    void AddVIPCrepePopPercent(float _Percent);
    void SetLastPlayedVIPCrepe(const std::string& _Name);
    [[nodiscard]] std::string GetLastPlayedVIPCrepe() const;

    // Upgrades: the bought step of each upgrade, under the upgrade's key, read within 0.._MaxStep
    // (c_MaxIncrementalStep for an upgrade without a maximum, -1).
    [[nodiscard]] int GetIncrementalStep(const std::string& _SaveKey, int _MaxStep = -1) const;
    void NextIncrementalStep(const std::string& _SaveKey);

    // Last load of the game scene. A stored text that cannot be read back, or a time still to come,
    // counts as now.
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

    // Settings. SetSoundEnabled raises onSoundSettingChanged with the new setting once it is saved, so
    // that what plays on (the music) can follow at once.
    [[nodiscard]] bool IsVibrationEnabled() const;
    void SetVibrationEnabled(bool _Enabled);
    [[nodiscard]] bool IsSoundEnabled() const;
    void SetSoundEnabled(bool _Enabled);
    static inline engine::Event<bool> onSoundSettingChanged;

    // The int-list codec: "4|7|12"; the empty list is the empty text.
    [[nodiscard]] static std::string IntsToStr(const std::vector<int>& _Ints);
    [[nodiscard]] static std::optional<std::vector<int>> StrToInts(const std::string& _String);

private:
    [[nodiscard]] static std::string RatingKey(int _Slot);
    [[nodiscard]] std::optional<std::vector<int>> GetList(const char* _Key) const;
    // The stored value (or _Default when absent), clamped into _Min.._Max; a float NaN reads as _Default.
    [[nodiscard]] int ReadInt(std::string_view _Key, int _Default, int _Min, int _Max) const;
    [[nodiscard]] float ReadFloat(std::string_view _Key, float _Default, float _Min, float _Max) const;
    [[nodiscard]] float ReadRating(int _Slot) const;
    void WarnOnce(std::string_view _Key, const std::string& _Message) const;

    bool m_IsForcedLevel = false;
    int m_ForcedLevelIndex = 1;
    // Keys already reported as out of range during this scene.
    mutable std::set<std::string, std::less<>> m_WarnedKeys;
};

} // namespace crepe
