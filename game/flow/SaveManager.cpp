/*
 * Translates the game's progress to and from the platform's key-value store. Bounded numbers pass
 * through ReadInt or ReadFloat, which correct a value as it is read but leave the stored one
 * alone; several setters write what they are given, so the range is enforced on the next read.
 * Steps up or down start from the corrected value and save the result. While LevelLaunch is
 * active, LevelUp and SetTutoDone save nothing. Crepe lists are stored as text through IntsToStr
 * and StrToInts.
 */
#include "game/flow/SaveManager.h"

#include "engine/assets/Reflection.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Services.h"
#include "game/flow/LevelLaunch.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace crepe {

void SaveManager::Reflect(engine::FieldTable<SaveManager>& _Table) {
    _Table.Field("m_IsForcedLevel", &SaveManager::m_IsForcedLevel)
        .Field("m_ForcedLevelIndex", &SaveManager::m_ForcedLevelIndex);
}

ENGINE_COMPONENT(SaveManager);

namespace {
engine::KeyValueStore& Store() {
    return engine::Services::Store();
}

// All four numbers share the type T, so a call mixing int and float does not compile. A stored
// level of 0 gives "Saved value 'Level' = 0 is outside 1..1000000; reading 1".
template <class T> std::string OutOfRange(std::string_view _Key, T _Value, T _Min, T _Max, T _Read) {
    std::ostringstream text;
    text << "Saved value '" << _Key << "' = " << _Value << " is outside " << _Min << ".." << _Max
         << "; reading " << _Read;
    return text.str();
}
} // namespace

void SaveManager::WarnOnce(std::string_view _Key, const std::string& _Message) const {
    // insert reports true only the first time a key is added, so later bad reads of that key are
    // still corrected but stay quiet.
    if (m_WarnedKeys.insert(std::string(_Key)).second) {
        engine::Log::Warning(_Message);
    }
}

// _Min must not exceed _Max, or std::clamp is undefined; callers with a computed upper bound keep
// it at 0 or more. The default is clamped too, so it should lie inside the range to avoid a
// warning about a value that was not stored.
int SaveManager::ReadInt(std::string_view _Key, int _Default, int _Min, int _Max) const {
    const int stored = Store().GetInt(_Key, _Default);
    const int value = std::clamp(stored, _Min, _Max);
    if (value != stored) {
        WarnOnce(_Key, OutOfRange(_Key, stored, _Min, _Max, value));
    }
    return value;
}

float SaveManager::ReadFloat(std::string_view _Key, float _Default, float _Min, float _Max) const {
    const float stored = Store().GetFloat(_Key, _Default);
    // NaN has to be caught before the clamp: its comparisons are all false, so std::clamp would
    // hand it back unchanged.
    const float value = std::isnan(stored) ? _Default : std::clamp(stored, _Min, _Max);
    // NaN equals nothing, so a stored NaN also gets its warning here.
    if (!(value == stored)) {
        WarnOnce(_Key, OutOfRange(_Key, stored, _Min, _Max, value));
    }
    return value;
}

// A forced level takes precedence over the saved one, which is then not read.
int SaveManager::GetLevel() const {
    if (m_IsForcedLevel) {
        const int forced = std::clamp(m_ForcedLevelIndex, 1, c_MaxLevel);
        if (forced != m_ForcedLevelIndex) {
            WarnOnce("m_ForcedLevelIndex",
                     OutOfRange("m_ForcedLevelIndex", m_ForcedLevelIndex, 1, c_MaxLevel, forced));
        }
        return forced;
    }
    return ReadInt(c_LevelSaveKey, 1, 1, c_MaxLevel);
}

void SaveManager::LevelUp() {
    if (LevelLaunch::IsActive()) {
        engine::Log::Info("Level '", LevelLaunch::GetName(), "' started directly: the level number stays");
        return;
    }
    // GetLevel returns at most c_MaxLevel, so adding 1 cannot overflow; at 1000000 the same number
    // is saved again.
    Store().SetInt(c_LevelSaveKey, std::min(GetLevel() + 1, c_MaxLevel));
}

void SaveManager::LevelDown() {
    Store().SetInt(c_LevelSaveKey, std::max(1, GetLevel() - 1));
}

int SaveManager::GetCurrency() const {
    // Every int is a possible balance: the coins have no bound of their own.
    return Store().GetInt(c_CurrencyKey, 0);
}

void SaveManager::SetCurrency(int _Currency) {
    Store().SetInt(c_CurrencyKey, _Currency);
}

void SaveManager::EarnCurrency(int _Currency) {
    SetCurrency(engine::Mathf::SaturatingAdd(GetCurrency(), _Currency));
}

bool SaveManager::IsTuto() const {
    // A level started directly decides by itself: the tutorial level in tutorial mode, any other as
    // after the tutorial.
    if (LevelLaunch::IsActive()) {
        return LevelLaunch::IsTutorial();
    }
    return !Store().HasKey(c_TutoSaveKey);
}

void SaveManager::SetTutoDone() {
    if (LevelLaunch::IsActive()) {
        engine::Log::Info("Level '", LevelLaunch::GetName(),
                          "' started directly: the tutorial mark is not saved");
        return;
    }
    // IsTuto looks only for the key's presence, so the number written carries no meaning.
    Store().SetInt(c_TutoSaveKey, 1);
}

bool SaveManager::IsVIPCrepeUnlocked() const {
    return Store().GetInt(c_VIPCrepeUnlockedSaveKey, 0) == 1;
}

void SaveManager::SetVIPCrepeUnlocked(bool _Unlocked) {
    Store().SetInt(c_VIPCrepeUnlockedSaveKey, _Unlocked ? 1 : 0);
}

// The default of 2 is cut to the catalogue size before the read: with one VIP crepe, an absent key
// reads as 1 without a false warning. A negative count is treated as 0, which keeps the range
// valid.
int SaveManager::GetVIPCrepeLevel(int _VIPCrepeCount) const {
    const int count = std::max(0, _VIPCrepeCount);
    return ReadInt(c_VIPCrepeLevelSaveKey, std::min(c_DefaultVIPCrepeLevel, count), 0, count);
}

void SaveManager::SetVIPCrepeLevel(int _Level) {
    Store().SetInt(c_VIPCrepeLevelSaveKey, _Level);
}

float SaveManager::GetVIPCrepeProgression() const {
    return ReadFloat(c_VIPCrepeProgressionSaveKey, 0.0f, 0.0f, 1.0f);
}

void SaveManager::SetVIPCrepeProgression(float _Progression) {
    Store().SetFloat(c_VIPCrepeProgressionSaveKey, _Progression);
}

float SaveManager::GetVIPCrepePopPercent() const {
    return ReadFloat(c_VIPCrepePopPercentSaveKey, 0.0f, 0.0f, 1.0f);
}

void SaveManager::ResetVIPCrepePopPercent() {
    Store().SetFloat(c_VIPCrepePopPercentSaveKey, 0.0f);
}

// _Percent is a fraction, not 0 to 100: adding 0.5 to a saved 0.75 stores 1.
void SaveManager::AddVIPCrepePopPercent(float _Percent) {
    Store().SetFloat(c_VIPCrepePopPercentSaveKey, std::clamp(GetVIPCrepePopPercent() + _Percent, 0.0f, 1.0f));
}

void SaveManager::SetLastPlayedVIPCrepe(const std::string& _Name) {
    Store().SetString(c_VIPLastPlayedCrepe, _Name);
}

std::string SaveManager::GetLastPlayedVIPCrepe() const {
    return Store().GetString(c_VIPLastPlayedCrepe, "");
}

int SaveManager::GetIncrementalStep(const std::string& _SaveKey, int _MaxStep) const {
    // A negative _MaxStep means no maximum of its own; any other is still held to
    // c_MaxIncrementalStep.
    const int max = _MaxStep < 0 ? c_MaxIncrementalStep : std::min(_MaxStep, c_MaxIncrementalStep);
    return ReadInt(_SaveKey, 0, 0, max);
}

// The upgrade's own maximum is not applied here, only the general bound. With a maximum of 3
// already reached, this saves 4, which GetIncrementalStep(key, 3) then reads as 3 with a warning.
void SaveManager::NextIncrementalStep(const std::string& _SaveKey) {
    Store().SetInt(_SaveKey, std::min(GetIncrementalStep(_SaveKey) + 1, c_MaxIncrementalStep));
}

engine::DateTime SaveManager::GetLastDateTime() const {
    // The clock is read once, so the comparison below and the fallback use the same moment.
    const engine::DateTime now = engine::Services::Clock().Now();
    if (!Store().HasKey(c_LastDateTimeKey)) {
        return now;
    }
    const std::string text = Store().GetString(c_LastDateTimeKey, "");
    if (auto parsed = engine::ParseDateTime(text)) {
        if (*parsed > now) {
            // A clock set back, or a tampered save: time still to come earns nothing.
            WarnOnce(c_LastDateTimeKey,
                     "Saved value 'LastDateTime' = " + text + " is in the future; reading now");
            return now;
        }
        return *parsed;
    }
    // An unreadable date must not pay (or crash) anything: it counts as now.
    engine::Log::Warning("Can't read the last date time '", text, "', using now");
    return now;
}

void SaveManager::SetLastDateTime(const engine::DateTime& _DateTime) {
    Store().SetString(c_LastDateTimeKey, engine::FormatDateTime(_DateTime));
}

std::optional<std::vector<int>> SaveManager::GetList(const char* _Key) const {
    if (!Store().HasKey(_Key)) {
        return std::nullopt;
    }
    // An empty stored text also comes back as nullopt, so callers can't tell an emptied list from
    // an absent one.
    return StrToInts(Store().GetString(_Key, ""));
}

std::optional<std::vector<int>> SaveManager::GetBackList() const {
    return GetList(c_BackCrepeSaveKey);
}

// An absent or unreadable list starts again as empty, so unreadable text is replaced by the new
// entry alone. Duplicates are kept.
void SaveManager::AddToBackList(int _Index) {
    std::vector<int> list = GetBackList().value_or(std::vector<int>{});
    list.push_back(_Index);
    Store().SetString(c_BackCrepeSaveKey, IntsToStr(list));
}

void SaveManager::ClearBackList() {
    Store().DeleteKey(c_BackCrepeSaveKey);
}

std::optional<std::vector<int>> SaveManager::GetElligibleList() const {
    return GetList(c_ElligibleCrepeSaveKey);
}

void SaveManager::AddToElligibleList(const std::vector<int>& _Indexes) {
    std::vector<int> list = GetElligibleList().value_or(std::vector<int>{});
    list.insert(list.end(), _Indexes.begin(), _Indexes.end());
    Store().SetString(c_ElligibleCrepeSaveKey, IntsToStr(list));
}

// Removes from the front, where the earliest added entries are: taking 2 from "4|7|12" leaves
// "12". A negative count removes nothing, and one beyond the size empties the list. The key then
// stays with an empty text, while ClearElligibleList deletes it.
void SaveManager::RemoveFromElligibleList(int _IndexCount) {
    std::vector<int> list = GetElligibleList().value_or(std::vector<int>{});
    const auto count = static_cast<std::ptrdiff_t>(std::clamp(_IndexCount, 0, static_cast<int>(list.size())));
    list.erase(list.begin(), list.begin() + count);
    Store().SetString(c_ElligibleCrepeSaveKey, IntsToStr(list));
}

void SaveManager::ClearElligibleList() {
    Store().DeleteKey(c_ElligibleCrepeSaveKey);
}

int SaveManager::GetOldStartIndex() const {
    return Store().GetInt(c_OldStartIndexKey, -1);
}

void SaveManager::SetOldStartIndex(int _Index) {
    Store().SetInt(c_OldStartIndexKey, _Index);
}

std::string SaveManager::RatingKey(int _Slot) {
    return std::string(c_RatingSaveKey) + "_" + std::to_string(_Slot);
}

float SaveManager::ReadRating(int _Slot) const {
    return ReadFloat(RatingKey(_Slot), 0.0f, 0.0f, 1.0f);
}

// Slots fill from 0 upwards until all are taken; after that each new rating pushes out the one in
// slot 0.
void SaveManager::AddRating(float _Rating) {
    engine::Log::Info("Save rating ", _Rating);
    for (int slot = 0; slot < c_MaxRatingCount; ++slot) {
        if (!Store().HasKey(RatingKey(slot))) {
            Store().SetFloat(RatingKey(slot), _Rating);
            return;
        }
    }
    // The shift must run upwards, so that each slot is copied before it is overwritten: 0.2, 0.4,
    // 0.6, 0.8, 1.0 followed by a new 0.5 becomes 0.4, 0.6, 0.8, 1.0, 0.5.
    for (int slot = 0; slot < c_MaxRatingCount - 1; ++slot) {
        Store().SetFloat(RatingKey(slot), ReadRating(slot + 1));
    }
    Store().SetFloat(RatingKey(c_MaxRatingCount - 1), _Rating);
}

float SaveManager::GetRating() const {
    float sum = 0.0f;
    int count = 0;
    // Counting stops at the first missing slot, which relies on AddRating leaving no gaps. Ratings
    // of 0.5 and 1.0 sum to 1.5 and average 0.75.
    while (count < c_MaxRatingCount && Store().HasKey(RatingKey(count))) {
        sum += ReadRating(count);
        ++count;
        engine::Log::Info("Evaluate rating ", sum);
    }
    // Without this return, no ratings would mean dividing by zero.
    if (count == 0) {
        engine::Log::Info("Load rating 0");
        return 0.0f;
    }
    const float average = sum / static_cast<float>(count);
    engine::Log::Info("Load rating ", average);
    return average;
}

bool SaveManager::IsVibrationEnabled() const {
    // Vibration is on until the player changes it; a stored value other than 1 reads as off.
    return Store().GetInt(c_VibrationKey, 1) == 1;
}

void SaveManager::SetVibrationEnabled(bool _Enabled) {
    Store().SetInt(c_VibrationKey, _Enabled ? 1 : 0);
}

bool SaveManager::IsSoundEnabled() const {
    return Store().GetInt(c_SoundSaveKey, 1) == 1;
}

void SaveManager::SetSoundEnabled(bool _Enabled) {
    Store().SetInt(c_SoundSaveKey, _Enabled ? 1 : 0);
    onSoundSettingChanged.Invoke(_Enabled);
}

std::string SaveManager::IntsToStr(const std::vector<int>& _Ints) {
    std::string text;
    for (std::size_t i = 0; i < _Ints.size(); ++i) {
        // The bar goes between numbers only, because StrToInts rejects the empty piece that a
        // leading or trailing bar would create.
        if (i > 0) {
            text += '|';
        }
        text += std::to_string(_Ints[i]);
    }
    return text;
}

// One bad piece rejects the whole text, so a damaged list is not returned in part. For "4|7|12"
// the pieces start at 0, 2 and 4; the last ends at the size, 6, and start becomes 7, which ends
// the loop.
std::optional<std::vector<int>> SaveManager::StrToInts(const std::string& _String) {
    if (_String.empty()) {
        return std::nullopt;
    }
    std::vector<int> ints;
    std::size_t start = 0;
    // The comparison includes the size so that a trailing bar is noticed: in "4|" the second piece
    // starts at 2, is empty and fails the parse.
    while (start <= _String.size()) {
        // With no further bar, find returns npos, which min cuts to the end of the text.
        const std::size_t bar = std::min(_String.find('|', start), _String.size());
        const char* first = _String.data() + start;
        const char* last = _String.data() + bar;
        int value = 0;
        auto [ptr, error] = std::from_chars(first, last, value);
        // from_chars stops quietly at the first character it can't use, so ptr must reach last:
        // "12x" would otherwise read as 12. Numbers beyond the int range set error.
        if (error != std::errc() || ptr != last || first == last) {
            engine::Log::Error("Can't parse this int => null returned");
            return std::nullopt;
        }
        ints.push_back(value);
        start = bar + 1;
    }
    return ints;
}

} // namespace crepe
