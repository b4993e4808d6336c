/*
 * Runs a level as a chain of phases: a finished step calls back here, the callback asks FSMManager
 * for the next phase, and the phase event returns to OnGamePhaseChanged, which starts that phase's
 * camera, plate or ad work. Awake finds the scene's components, loads the catalogue and subscribes
 * to the events, so the rest depends on it. SetLevel stores the level that later steps read to
 * decide which garnish phases to visit. The steps also leave their ratings here, averaged when the
 * customer's phase begins.
 */
#include "game/flow/GameManager.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Services.h"
#include "game/flow/AdManager.h"
#include "game/flow/AirplaneFightView.h"
#include "game/flow/CurrencyView.h"
#include "game/flow/EndView.h"
#include "game/flow/FSMManager.h"
#include "game/flow/IncrementalManager.h"
#include "game/flow/LevelLaunch.h"
#include "game/flow/NotificationsManager.h"
#include "game/flow/PopupView.h"
#include "game/flow/SaveManager.h"
#include "game/garnish/Character.h"
#include "game/garnish/CustomerSpawner.h"
#include "game/garnish/ServiceContainer.h"
#include "game/pouring/MainCamera.h"
#include "game/pouring/PouringManager.h"
#include "game/surface/CookingContainer.h"

#include <algorithm>

namespace crepe {

void GameManager::Reflect(engine::FieldTable<GameManager>& _Table) {
    _Table.Field("m_TutoLevel", &GameManager::m_TutoLevel)
        .Field("m_CharacterCamOffset", &GameManager::m_CharacterCamOffset)
        .Field("m_VIPPopChanceByLevel", &GameManager::m_VIPPopChanceByLevel)
        .Field("m_CleaningLevelInterval", &GameManager::m_CleaningLevelInterval);
}

ENGINE_COMPONENT(GameManager);

namespace {
const bool s_FoldersRegistered = [] {
    // Every offer is taken from the catalogue by index modulo its size: it cannot be empty.
    engine::Resources::RegisterFolder<LevelData>(
        "Levels",
        [](const std::string& _Folder, const std::vector<std::shared_ptr<const LevelData>>& _Levels) {
            // Inactive levels count as missing because LoadCatalogue drops them; none_of is also
            // true for an empty list, so that is refused too.
            if (std::none_of(_Levels.begin(), _Levels.end(),
                             [](const auto& _Level) { return _Level->m_Active; })) {
                throw engine::LoadError("Resources/" + _Folder +
                                        ": the catalogue needs at least one active level");
            }
        });
    engine::Resources::RegisterFolder<LevelData>("VIPLevels");
    engine::Resources::RegisterFolder<LevelData>("Tutorial");
    return true;
}();

// A missing component is logged and yields an empty Ref, so Awake carries on. Code that uses a
// member without testing it, as StartGame does with m_FSMManager, needs that component in the
// scene.
template <class T> engine::Ref<T> Fetch(const char* _Name) {
    T* instance = T::Instance();
    if (instance == nullptr) {
        engine::Log::Error("GameManager: the scene has no ", _Name);
    }
    return engine::Ref<T>(instance);
}
} // namespace

// Positions in the returned list are the indexes that the choice step saves between levels, so
// switching a level off or changing m_Order also changes which crepe a saved index means.
std::vector<std::shared_ptr<const LevelData>> GameManager::LoadCatalogue(const std::string& _Folder) {
    std::vector<std::shared_ptr<const LevelData>> levels;
    for (auto& level : engine::Resources::LoadAll<LevelData>(_Folder)) {
        if (level->m_Active) {
            levels.push_back(std::move(level));
        }
    }
    // Equal orders keep the file-name order, so the catalogue is the same on every run.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const auto& a, const auto& b) { return a->m_Order < b->m_Order; });
    return levels;
}

void GameManager::Awake() {
    m_FSMManager = Fetch<FSMManager>("FSMManager");
    m_MainCamera = Fetch<MainCamera>("MainCamera");
    m_PouringManager = Fetch<PouringManager>("PouringManager");
    m_SaveManager = Fetch<SaveManager>("SaveManager");
    m_EndView = Fetch<EndView>("EndView");
    m_CookingContainer = Fetch<CookingContainer>("CookingContainer");
    m_ServiceContainer = Fetch<ServiceContainer>("ServiceContainer");
    m_CurrencyView = Fetch<CurrencyView>("CurrencyView");
    m_PopupView = Fetch<PopupView>("PopupView");
    m_IncrementalManager = Fetch<IncrementalManager>("IncrementalManager");
    m_AdManager = Fetch<AdManager>("AdManager");
    m_AirplaneFightView = Fetch<AirplaneFightView>("AirplaneFightView");
    m_NotificationsManager = NotificationsManager::instance;
    // Optional: scenes without customers (tests, demos) play levels without a reaction.
    m_CustomerSpawner.Reset(CustomerSpawner::Instance());

    // Levels count from 1, so the number of finished ones is this value minus 1.
    m_CurrentLevelIndex = m_SaveManager ? m_SaveManager->GetLevel() : 1;
    m_Levels = LoadCatalogue("Levels");
    m_VIPLevels = LoadCatalogue("VIPLevels");
    engine::Log::Info("Catalogue loaded: ", m_Levels.size(), " levels, ", m_VIPLevels.size(), " VIP levels");

    m_IsTutorial = m_SaveManager && m_SaveManager->IsTuto();
    m_HasCreamRating = false;
    m_HasToppingRating = false;
    m_InputLocked = false;
    m_HasPouringRating = false;
    m_NeedToCheckConnectivity = false;

    if (m_IncrementalManager) {
        m_IncrementalSubscription = m_IncrementalManager->onRefreshIncremental.Subscribe(
            [this](const std::string& _Key, int _Step, bool _Unlocked) {
                OnRefreshIncremental(_Key, _Step, _Unlocked);
            });
    }
    // Subscribed in Awake because FSMManager announces MAIN_MENU from its own Start, and that
    // event fills the coin display and arms the network check.
    m_PhaseSubscription = FSMManager::onGamePhaseChanged.Subscribe(
        [this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

void GameManager::Start() {
    InitOfflineEarnings();
}

void GameManager::OnDestroy() {
    // The event is static and outlives this object, while its handler captures this; left
    // subscribed, the handler would run on a destroyed GameManager after a scene reload.
    m_PhaseSubscription.Reset();
    m_IncrementalSubscription.Reset();
}

void GameManager::Update() {
    using engine::Input;
    using engine::KeyCode;
    // W ends only a level in play: on the end screen it would bank the reward again, and with no level
    // chosen it would store a rating of nothing and VIP progress.
    if (Input::GetKeyDown(KeyCode::W) && IsLevelInPlay()) {
        m_FSMManager->ChangePhase(GamePhase::END);
    }
    if (Input::GetKeyDown(KeyCode::C)) {
        EarnCurrency(100);
    }
    if (Input::GetKeyDown(KeyCode::Space)) {
        engine::SceneManager::LoadScene("Game");
    }
    StartLaunchedLevel();
    CheckConnectivity();
}

bool GameManager::IsLevelInPlay() const {
    if (!m_FSMManager || !m_CurrentLevel) {
        return false;
    }
    // The range test relies on the declaration order in GamePhase: a new phase counts as play only
    // if it is declared between POURING and CHARACTER.
    const GamePhase phase = m_FSMManager->GetCurrentPhase();
    return phase >= GamePhase::POURING && phase <= GamePhase::CHARACTER;
}

void GameManager::StartLaunchedLevel() {
    if (m_LaunchStarted || !LevelLaunch::IsActive() || LevelLaunch::StartsOnPlay() || !m_FSMManager ||
        m_FSMManager->CurrentPhase != GamePhase::MAIN_MENU) {
        return;
    }
    BeginLaunchedLevel();
}

void GameManager::BeginLaunchedLevel() {
    // Set before any phase change, also when the pan comes first: from then on Update and
    // StartGame no longer begin the launch, and OnCleaningDone carries it on.
    m_LaunchStarted = true;
    if (IsCleaningDue()) {
        m_FSMManager->ChangePhase(GamePhase::CLEANING); // the level follows once the pan is clean
        return;
    }
    LaunchLevel();
}

void GameManager::LaunchLevel() {
    engine::Log::Info("Starting level '", LevelLaunch::GetName(), "' directly");
    std::shared_ptr<RuntimeLevel> level = CreateRuntimeLevel(LevelLaunch::GetLevel(), 0, false);
    // CreateRuntimeLevel does not set the VIP mark, so it is added before SetLevel announces the
    // pouring phase.
    level->m_IsVIPLevel = LevelLaunch::IsVIP();
    SetLevel(level);
}

// The wait counts from the last entry into the main menu: entered at 12 s, the network is first
// asked once the clock has passed 17 s.
void GameManager::CheckConnectivity() {
    if (!m_NeedToCheckConnectivity ||
        engine::Time::GetTime() - m_CheckConnectivityTime <= c_CheckConnectivityFrequency) {
        return;
    }
    if (engine::Services::Network().IsReachable()) {
        return;
    }
    // Disarmed while the view is open, or Update would show it again; OnAirplaneFightClosed arms
    // the check and frees the input.
    m_NeedToCheckConnectivity = false;
    m_InputLocked = true;
    if (m_AirplaneFightView) {
        m_AirplaneFightView->Show([this] { OnAirplaneFightClosed(); });
    }
}

void GameManager::OnAirplaneFightClosed() {
    m_NeedToCheckConnectivity = true;
    m_InputLocked = false;
}

// Runs inside ChangePhase before the new phase is stored, so FSMManager still reports _OldPhase
// here. A callback that goes through OnPhaseStepDone must therefore come after this method has
// returned, or it is ignored.
void GameManager::OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase) {
    // Tied to the phase being left, whatever follows: CREAMS to TOPPINGS and CREAMS to SERVICE
    // both reach this.
    if ((_OldPhase == GamePhase::CREAMS || _OldPhase == GamePhase::FLIP) && m_AdManager) {
        m_AdManager->ShowFS();
    }
    switch (_NewPhase) {
    case GamePhase::MAIN_MENU:
        if (m_AdManager) {
            m_AdManager->ShowBanner();
        }
        if (m_CurrencyView && m_SaveManager) {
            m_CurrencyView->SetCurrency(m_SaveManager->GetCurrency());
        }
        m_NeedToCheckConnectivity = true;
        m_CheckConnectivityTime = engine::Time::GetTime();
        break;
    case GamePhase::CLEANING:
        if (m_MainCamera) {
            m_MainCamera->ResetTarget();
        }
        if (m_CookingContainer) {
            // The dirt first: the sponge paints into it from its first frame on.
            m_CookingContainer->EnableCleaningSurface();
            m_CookingContainer->EnableCleaner();
        }
        break;
    case GamePhase::PREPARATION:
        StartRoutine(SendToServiceAfterDelay());
        break;
    case GamePhase::SERVICE:
        if (m_ServiceContainer) {
            m_ServiceContainer->PlaySuccessFX();
        }
        break;
    case GamePhase::CHARACTER:
        // Computed first, since SendToCharacter below is given the result.
        ComputeFinalRating();
        if (m_ServiceContainer) {
            if (m_MainCamera) {
                m_MainCamera->SetTarget(m_ServiceContainer->GetPlate(), m_CharacterCamOffset);
            }
            m_ServiceContainer->SendToCharacter(m_CurrentLevel ? m_CurrentLevel->m_Character.Get() : nullptr,
                                                m_FinalRating,
                                                [this] { OnPhaseStepDone(GamePhase::CHARACTER); });
        }
        break;
    case GamePhase::END:
        PlayEndOfLevel();
        break;
    default:
        break;
    }
}

// The phase is not looked at again after the wait; if the level was ended meanwhile, the plate is
// still sent and OnPhaseStepDone ignores its callback.
engine::Routine GameManager::SendToServiceAfterDelay() {
    co_await engine::WaitSeconds{1.0f};
    if (m_CookingContainer) {
        m_CookingContainer->SendToService([this] { OnPhaseStepDone(GamePhase::PREPARATION); });
    }
}

void GameManager::OnPhaseStepDone(GamePhase _Phase) {
    // The plate's motions take seconds; a level ended meanwhile (the development key W) must not be
    // taken back to service, nor ended and paid a second time.
    if (!m_FSMManager || m_FSMManager->CurrentPhase != _Phase) {
        return;
    }
    if (_Phase == GamePhase::PREPARATION) {
        OnServiceEnded();
    } else {
        OnCharacterDone();
    }
}

// Cooking has no enable flag and is counted every time, which keeps the divisor at 1 or more.
// Cooking 0.8, pouring 0.6 and cream 1.0 without toppings give 2.4 / 3 = 0.8.
void GameManager::ComputeFinalRating() {
    float sum = m_CookingRating;
    int count = 1;
    if (m_HasPouringRating) {
        sum += m_PouringRating;
        ++count;
    }
    if (m_HasCreamRating) {
        sum += m_CreamRating;
        ++count;
    }
    if (m_HasToppingRating) {
        sum += m_ToppingRating;
        ++count;
    }
    m_FinalRating = sum / static_cast<float>(count);
}

void GameManager::StartGame() {
    if (LevelLaunch::IsActive() && !m_LaunchStarted) {
        BeginLaunchedLevel(); // the level asked for by name takes the choice's place
        return;
    }
    m_FSMManager->ChangePhase(IsCleaningDue() ? GamePhase::CLEANING : GamePhase::CHOICE);
}

bool GameManager::IsCleaningDue() const {
    // A zero interval has to return here, before the modulo divides by it.
    if (m_CleaningLevelInterval <= 0 || m_IsTutorial) {
        return false;
    }
    // With an interval of 3, level 4 has 3 finished levels and is due, level 5 is not. Zero
    // finished levels would also pass the modulo, hence the test above 0. A launch brings its own
    // count.
    const int finished = LevelLaunch::IsActive() ? LevelLaunch::GetFinishedCount() : m_CurrentLevelIndex - 1;
    return finished > 0 && finished % m_CleaningLevelInterval == 0;
}

void GameManager::SetLevel(const std::shared_ptr<RuntimeLevel>& _Level) {
    // Stored before the phase change, so handlers of the pouring phase get the new level from
    // GetLevel; an empty _Level replaces the previous one too.
    m_CurrentLevel = _Level;
    if (!m_CurrentLevel || !m_CurrentLevel->m_LevelData) {
        engine::Log::Error("SetLevel was given an empty level");
        return;
    }
    // A level started directly comes without the customer the choice would have sent to the counter.
    if (!m_CurrentLevel->m_Character && m_CustomerSpawner) {
        m_CustomerSpawner->PlaceAtCounter(*m_CurrentLevel);
    }
    switch (m_CurrentLevel->m_LevelData->m_PouringType) {
    case LevelData::PouringType::FAST:
        m_FSMManager->ChangePhase(GamePhase::FAST_POURING);
        break;
    case LevelData::PouringType::NORMAL:
        m_FSMManager->ChangePhase(GamePhase::POURING);
        break;
    }
}

void GameManager::OnPouringEnded() {
    // A level can ask for the double flip, which cooks and tosses the crepe in one step.
    const bool doubleFlip =
        m_CurrentLevel && m_CurrentLevel->m_LevelData &&
        m_CurrentLevel->m_LevelData->m_CookingStyle == LevelData::CookingStyle::DOUBLE_FLIP;
    m_FSMManager->ChangePhase(doubleFlip ? GamePhase::DOUBLE_FLIP : GamePhase::COOKING);
}

void GameManager::OnFlipEnded() {
    m_FSMManager->ChangePhase(GamePhase::PREPARATION);
}

// Takes the first step the level has, in the order folding, cream, toppings, else SERVICE. The
// flags stay set once a step is done, so _IncludeFolding must be false after folding or the level
// would fold again. A level with folding and toppings goes FOLDING, TOPPINGS, SERVICE.
void GameManager::RequestNextGarnishPhase(bool _IncludeFolding) {
    if (_IncludeFolding && CurrentHas(&RuntimeLevel::m_HasFolding)) {
        m_FSMManager->ChangePhase(GamePhase::FOLDING);
    } else if (CurrentHas(&RuntimeLevel::m_HasCream)) {
        m_FSMManager->ChangePhase(GamePhase::CREAMS);
    } else if (CurrentHas(&RuntimeLevel::m_HasTopping)) {
        m_FSMManager->ChangePhase(GamePhase::TOPPINGS);
    } else {
        m_FSMManager->ChangePhase(GamePhase::SERVICE);
    }
}

// Reached when the plate has arrived after PREPARATION, not after the SERVICE phase, which moves
// on through OnServiceDone.
void GameManager::OnServiceEnded() {
    RequestNextGarnishPhase(true);
}

void GameManager::OnFoldingDone() {
    RequestNextGarnishPhase(false);
}

// Does not reuse RequestNextGarnishPhase: m_HasCream is still set and would lead back to CREAMS.
void GameManager::OnCreamDone() {
    m_FSMManager->ChangePhase(CurrentHas(&RuntimeLevel::m_HasTopping) ? GamePhase::TOPPINGS
                                                                      : GamePhase::SERVICE);
}

void GameManager::OnToppingDone() {
    m_FSMManager->ChangePhase(GamePhase::SERVICE);
}

void GameManager::OnServiceDone() {
    m_FSMManager->ChangePhase(GamePhase::CHARACTER);
}

void GameManager::OnCharacterDone() {
    // The customer is optional; without one the level goes straight to END.
    if (Character* character = m_CurrentLevel ? m_CurrentLevel->m_Character.Get() : nullptr) {
        character->StopFollowCam();
        character->PlayClaim();
    }
    m_FSMManager->ChangePhase(GamePhase::END);
}

void GameManager::OnCleaningDone() {
    if (LevelLaunch::IsActive()) {
        LaunchLevel(); // the level asked for by name takes the choice's place
        return;
    }
    m_FSMManager->ChangePhase(GamePhase::CHOICE);
}

// With _Enable false the rating is stored but left out of the average, so a step that was not
// played does not pull it down.
void GameManager::SetPouringRating(bool _Enable, float _Rating) {
    m_PouringRating = _Rating;
    m_HasPouringRating = _Enable;
}

void GameManager::SetCookingRating(float _Rating) {
    m_CookingRating = _Rating;
}

void GameManager::SetCreamRating(bool _Enable, float _Rating) {
    m_CreamRating = _Rating;
    m_HasCreamRating = _Enable;
}

void GameManager::SetToppingRating(bool _Enable, float _Rating) {
    m_ToppingRating = _Rating;
    m_HasToppingRating = _Enable;
}

void GameManager::DoHaptic(engine::HapticKind _Type) {
    if (m_SaveManager && m_SaveManager->IsVibrationEnabled()) {
        engine::Log::Info("Do haptic ", engine::HapticKindName(_Type));
        engine::Services::Haptics().Play(_Type);
    }
}

// Needs the SaveManager, which holds the total. The display is set from the saved total after the
// change, so both show the same amount.
void GameManager::EarnCurrency(int _Amount) {
    m_SaveManager->EarnCurrency(_Amount);
    if (m_CurrencyView) {
        m_CurrencyView->SetCurrency(m_SaveManager->GetCurrency());
    }
    if (m_IncrementalManager) {
        m_IncrementalManager->Refresh();
    }
}

// Needs the SaveManager as well. It does not test whether the balance covers _Amount, so a caller
// that may refuse a purchase has to check first. Unlike EarnCurrency, it does not refresh the
// IncrementalManager.
void GameManager::SpendCurrency(int _Amount) {
    m_SaveManager->SetCurrency(engine::Mathf::SaturatingSubtract(m_SaveManager->GetCurrency(), _Amount));
    if (m_CurrencyView) {
        m_CurrencyView->SetCurrency(m_SaveManager->GetCurrency());
    }
}

} // namespace crepe
