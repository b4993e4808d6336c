/*
 * Turns phase changes into Hide and Show calls on the screens' single instances. Awake reads the
 * tutorial flag and subscribes to the phase event; from then on each event passes through
 * OnGamePhaseChanged into two switches, one keyed by the old phase and one by the new. A screen
 * without an instance is skipped. The tutorial flag keeps IncrementalView out of the main menu and
 * PouringView out of the pouring phase.
 */
#include "game/flow/UIManager.h"

#include "engine/assets/Reflection.h"
#include "game/flow/ChoiceView.h"
#include "game/flow/CleaningView.h"
#include "game/flow/CurrencyView.h"
#include "game/flow/EndView.h"
#include "game/flow/FSMManager.h"
#include "game/flow/FoldingView.h"
#include "game/flow/IncrementalView.h"
#include "game/flow/MainMenuView.h"
#include "game/flow/SaveManager.h"
#include "game/flow/ServiceView.h"
#include "game/flow/SettingsView.h"
#include "game/garnish/CreamsView.h"
#include "game/garnish/ToppingsView.h"
#include "game/pouring/CookingView.h"
#include "game/pouring/FastPouringView.h"
#include "game/pouring/FlipingView.h"
#include "game/pouring/PouringView.h"

namespace crepe {

void UIManager::Reflect(engine::FieldTable<UIManager>& _Table) {
    _Table.Field("m_RectTransform", &UIManager::m_RectTransform);
}

ENGINE_COMPONENT(UIManager);

namespace {
// The instance is looked up at each call and not kept, so a screen may come or go between two
// phases.
template <class T> void HideView() {
    if (T* view = T::Instance()) {
        view->Hide();
    }
}
template <class T> void ShowView() {
    if (T* view = T::Instance()) {
        view->Show();
    }
}
} // namespace

void UIManager::Awake() {
    SaveManager* save = SaveManager::Instance();
    // Without a save manager the game counts as past the tutorial. The answer is kept from here
    // on, so a tutorial that ends later does not change which screens appear.
    m_IsTutorial = save != nullptr && save->IsTuto();
    // The lambda holds this object's address, so the subscription must end with the object;
    // OnDestroy resets it.
    m_PhaseSubscription = FSMManager::onGamePhaseChanged.Subscribe(
        [this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

void UIManager::OnDestroy() {
    m_PhaseSubscription.Reset();
}

// Going from COOKING to FLIP hides CookingView first and then shows FlipingView.
void UIManager::OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase) {
    HideScreensOf(_OldPhase);
    ShowScreensOf(_NewPhase);
}

void UIManager::HideScreensOf(GamePhase _Phase) {
    switch (_Phase) {
    case GamePhase::MAIN_MENU:
        HideView<MainMenuView>();
        // Same test as in ShowScreensOf. Both read the stored flag, so the hide matches what was
        // shown.
        if (!m_IsTutorial) {
            HideView<IncrementalView>();
        }
        HideView<SettingsView>();
        break;
    case GamePhase::CLEANING:
        HideView<CleaningView>();
        break;
    case GamePhase::POURING:
        HideView<PouringView>();
        break;
    case GamePhase::FAST_POURING:
        HideView<FastPouringView>();
        break;
    case GamePhase::COOKING:
        HideView<CookingView>();
        break;
    case GamePhase::FLIP:
        HideView<FlipingView>();
        break;
    case GamePhase::FOLDING:
        HideView<FoldingView>();
        break;
    case GamePhase::CREAMS:
        HideView<CreamsView>();
        break;
    case GamePhase::TOPPINGS:
        HideView<ToppingsView>();
        break;
    case GamePhase::SERVICE:
        HideView<ServiceView>();
        break;
    default:
        break; // the choice step hides its own screen; the others have none
    }
}

void UIManager::ShowScreensOf(GamePhase _Phase) {
    switch (_Phase) {
    case GamePhase::MAIN_MENU:
        if (MainMenuView* menu = MainMenuView::Instance()) {
            if (m_IsTutorial) {
                // Only the tutorial touches the level text; the flag is fixed after Awake, so no
                // branch has to turn it back on.
                menu->EnableLevelText(false);
            }
            SaveManager* save = SaveManager::Instance();
            // Level 1 is shown when there is no save manager to ask.
            menu->Show(save != nullptr ? save->GetLevel() : 1);
        }
        if (!m_IsTutorial) {
            ShowView<IncrementalView>();
        }
        // HideScreensOf has no counterpart for this screen, so leaving the menu does not hide it.
        ShowView<CurrencyView>();
        ShowView<SettingsView>();
        break;
    case GamePhase::CLEANING:
        ShowView<CleaningView>();
        break;
    case GamePhase::CHOICE:
        ShowView<ChoiceView>();
        break;
    case GamePhase::POURING:
        // Only the showing depends on the tutorial; the hide in HideScreensOf runs either way.
        if (!m_IsTutorial) {
            ShowView<PouringView>();
        }
        break;
    case GamePhase::FAST_POURING:
        ShowView<FastPouringView>();
        break;
    case GamePhase::COOKING:
        ShowView<CookingView>();
        break;
    case GamePhase::FLIP:
        ShowView<FlipingView>();
        break;
    case GamePhase::FOLDING:
        ShowView<FoldingView>();
        break;
    case GamePhase::CREAMS:
        ShowView<CreamsView>();
        break;
    case GamePhase::TOPPINGS:
        ShowView<ToppingsView>();
        break;
    case GamePhase::SERVICE:
        ShowView<ServiceView>();
        break;
    case GamePhase::END:
        ShowView<EndView>();
        break;
    default:
        break;
    }
}

} // namespace crepe
