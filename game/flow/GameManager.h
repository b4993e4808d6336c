// The spine of a level: loads the catalogue, chains the steps by requesting the next phase when a
// step reports that it is done, averages the ratings, pays the reward, and runs the cross-cutting
// services (coins, haptics, the no-network guard, development keys).
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/HapticService.h"
#include "game/flow/GamePhase.h"
#include "game/flow/LevelData.h"
#include "game/flow/RuntimeLevel.h"
#include "game/flow/SingletonMB.h"

#include <array>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace crepe {

class AdManager;
class CookingContainer;
class CurrencyView;
class CustomerSpawner;
class EndView;
class FSMManager;
class IncrementalManager;
class MainCamera;
class NotificationsManager;
class PopupView;
class PouringManager;
class SaveManager;
class ServiceContainer;
class AirplaneFightView;

class GameManager : public SingletonMB<GameManager> {
public:
    static constexpr float c_CheckConnectivityFrequency = 5.0f;
    // Each level moves the VIP crepe bar by this much.
    static constexpr float c_VIPCrepeProgressionByLevel = 0.4f;

    static void Reflect(engine::FieldTable<GameManager>& _Table);

    // Phase chain.
    void StartGame();
    void SetLevel(const std::shared_ptr<RuntimeLevel>& _Level);
    // The level being played; null until the choice step has set it.
    [[nodiscard]] RuntimeLevel* GetLevel() const { return m_CurrentLevel.get(); }
    void OnPouringEnded();
    void OnFlipEnded();
    void OnServiceEnded();
    void OnFoldingDone();
    void OnCreamDone();
    void OnToppingDone();
    void OnServiceDone();
    void OnCharacterDone();
    void OnCleaningDone();

    // Ratings, each a fraction 0..1.
    void SetPouringRating(bool _Enable, float _Rating);
    void SetCookingRating(float _Rating);
    void SetCreamRating(bool _Enable, float _Rating);
    void SetToppingRating(bool _Enable, float _Rating);
    [[nodiscard]] float GetFinalRating() const { return m_FinalRating; }
    [[nodiscard]] bool HasPouringRating() const { return m_HasPouringRating; }
    [[nodiscard]] float GetPouringRating() const { return m_PouringRating; }
    [[nodiscard]] float GetCookingRating() const { return m_CookingRating; }
    [[nodiscard]] bool HasCreamRating() const { return m_HasCreamRating; }
    [[nodiscard]] float GetCreamRating() const { return m_CreamRating; }
    [[nodiscard]] bool HasToppingRating() const { return m_HasToppingRating; }
    [[nodiscard]] float GetToppingRating() const { return m_ToppingRating; }
    [[nodiscard]] int GetFinalReward() const { return m_FinalReward; }

    // Offers of the choice step.
    std::vector<std::shared_ptr<RuntimeLevel>> GetChoices();
    // The offers last built, by position, and the catalogue index behind each regular one.
    [[nodiscard]] const std::vector<std::shared_ptr<RuntimeLevel>>& GetChoiceLevels() const {
        return m_ChoiceLevels;
    }
    [[nodiscard]] const std::array<int, 3>& GetChoiceIndexes() const { return m_ChoiceIndexes; }
    [[nodiscard]] int GetVIPReplacedChoiceIndex() const { return m_VIPReplacedChoiceIndex; }
    [[nodiscard]] std::shared_ptr<RuntimeLevel>
    CreateRuntimeLevel(const std::shared_ptr<const LevelData>& _LevelData, int _VariantIndex,
                       bool _IsRV) const;

    // Services.
    void DoHaptic(engine::HapticKind _Type);
    void EarnCurrency(int _Amount);
    void SpendCurrency(int _Amount);
    [[nodiscard]] bool InputLocked() const { return m_InputLocked; }

    // End screen.
    void OnMultiplyReward();
    void OnVIPCrepeProgressionDone();
    void OnVIPCrepePopupClosed();

    // Offline earnings and the reminder.
    void InitOfflineEarnings();
    void RefreshNotification();
    void OnEarningsPopupClosed();
    void OnCurrencyBlastEnded();
    void OnRefreshIncremental(const std::string& _Key, int _Step, bool _Unlocked);

    [[nodiscard]] const std::vector<std::shared_ptr<const LevelData>>& GetLevels() const { return m_Levels; }
    [[nodiscard]] const std::vector<std::shared_ptr<const LevelData>>& GetVIPLevels() const {
        return m_VIPLevels;
    }
    [[nodiscard]] bool IsTutorial() const { return m_IsTutorial; }
    // The pan is dirty and gets cleaned before this level's choice: every m_CleaningLevelInterval
    // finished levels (never with 0, nor in the tutorial).
    [[nodiscard]] bool IsCleaningDue() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    void ComputeFinalRating();
    void PlayEndOfLevel();
    void StartVIPCrepeProgression();
    void UpdateChoiceLists();
    void RequestNextGarnishPhase(bool _IncludeFolding);
    [[nodiscard]] bool CurrentHas(bool RuntimeLevel::*_Flag) const {
        return m_CurrentLevel && (*m_CurrentLevel).*_Flag;
    }
    void CheckConnectivity();
    // A level is chosen and between its pouring step and the customer's reaction.
    [[nodiscard]] bool IsLevelInPlay() const;
    // A level started directly (LevelLaunch) begins as soon as the main menu is up.
    void StartLaunchedLevel();
    // The pan first when it is due, else the level asked for by name.
    void BeginLaunchedLevel();
    void LaunchLevel();
    void OnAirplaneFightClosed();
    engine::Routine SendToServiceAfterDelay();
    // The continuation of the plate's motion started in _Phase (PREPARATION or CHARACTER), taken only
    // while the game is still in that phase.
    void OnPhaseStepDone(GamePhase _Phase);
    [[nodiscard]] std::shared_ptr<engine::Sprite> VIPCrepeIcon(int _Index) const;
    static std::vector<std::shared_ptr<const LevelData>> LoadCatalogue(const std::string& _Folder);

    // Authored.
    std::shared_ptr<const LevelData> m_TutoLevel;
    glm::vec3 m_CharacterCamOffset{0.0f, 2.0f, -3.0f};
    float m_VIPPopChanceByLevel = 0.01f;
    // Every this many finished levels the pan is dirty and the player wipes it before the choice; 0
    // never.
    int m_CleaningLevelInterval = 0;

    std::vector<std::shared_ptr<const LevelData>> m_Levels;
    std::vector<std::shared_ptr<const LevelData>> m_VIPLevels;
    int m_CurrentLevelIndex = 0;
    std::shared_ptr<RuntimeLevel> m_CurrentLevel;

    engine::Ref<FSMManager> m_FSMManager;
    engine::Ref<MainCamera> m_MainCamera;
    engine::Ref<PouringManager> m_PouringManager;
    engine::Ref<SaveManager> m_SaveManager;
    engine::Ref<EndView> m_EndView;
    engine::Ref<CookingContainer> m_CookingContainer;
    engine::Ref<ServiceContainer> m_ServiceContainer;
    engine::Ref<CurrencyView> m_CurrencyView;
    engine::Ref<PopupView> m_PopupView;
    engine::Ref<IncrementalManager> m_IncrementalManager;
    engine::Ref<NotificationsManager> m_NotificationsManager;
    engine::Ref<AdManager> m_AdManager;
    engine::Ref<AirplaneFightView> m_AirplaneFightView;
    engine::Ref<CustomerSpawner> m_CustomerSpawner;

    bool m_IsTutorial = false;
    bool m_LaunchStarted = false;
    bool m_InputLocked = false;
    bool m_HasPouringRating = false;
    float m_PouringRating = 0.0f;
    float m_CookingRating = 0.0f;
    bool m_HasCreamRating = false;
    float m_CreamRating = 0.0f;
    bool m_HasToppingRating = false;
    float m_ToppingRating = 0.0f;
    float m_FinalRating = 0.0f;

    std::vector<std::shared_ptr<RuntimeLevel>> m_ChoiceLevels;
    std::array<int, 3> m_ChoiceIndexes{0, 0, 0};
    int m_VIPReplacedChoiceIndex = -1;

    int m_VIPCrepeIndex = 0;
    int m_VIPCrepeTargetIndex = 0;
    float m_VIPCrepeProgression = 0.0f;
    float m_VIPCrepeTargetProgression = 0.0f;

    int m_FinalReward = 0;
    float m_CheckConnectivityTime = 0.0f;
    bool m_NeedToCheckConnectivity = false;

    engine::Subscription m_PhaseSubscription;
    engine::Subscription m_IncrementalSubscription;
};

} // namespace crepe
