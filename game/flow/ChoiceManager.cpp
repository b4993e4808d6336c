// ChoiceManager: the customers at the spots, the bubble of the one looked at, swipes and arrows, and
// the choose sequence.
#include "game/flow/ChoiceManager.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "game/flow/ChoiceView.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/IncrementalManager.h"
#include "game/flow/LevelLaunch.h"
#include "game/flow/SaveManager.h"
#include "game/flow/ToppingData.h"
#include "game/garnish/SoundManager.h"
#include "game/pouring/MainCamera.h"
#include "game/widgets/ExtensionMethodsList.h"

#include <algorithm>

namespace crepe {

void ChoiceManager::Reflect(engine::FieldTable<ChoiceManager>& _Table) {
    _Table.Field("m_ChoiceSpots", &ChoiceManager::m_ChoiceSpots)
        .Field("m_Exits", &ChoiceManager::m_Exits)
        .Field("m_MainSpot", &ChoiceManager::m_MainSpot)
        .Field("m_Sentences", &ChoiceManager::m_Sentences)
        .Field("m_VIPCharacterPrefabs", &ChoiceManager::m_VIPCharacterPrefabs)
        .Field("m_CharacterPrefabs", &ChoiceManager::m_CharacterPrefabs)
        .Field("m_CharacterSpeakDuration", &ChoiceManager::m_CharacterSpeakDuration)
        .Field("m_CameraOffset", &ChoiceManager::m_CameraOffset);
}

ENGINE_COMPONENT(ChoiceManager);

void ChoiceManager::Awake() {
    const SaveManager* save = SaveManager::Instance();
    m_IsTutorial = save != nullptr && save->IsTuto();
    m_GameManager.Reset(GameManager::Instance());
    m_ChoiceView.Reset(ChoiceView::Instance());
    m_MainCamera.Reset(MainCamera::Instance());
    // The handler captures this, so the subscription is kept in a member and OnDestroy resets it;
    // otherwise a later phase change could call into a destroyed manager.
    m_PhaseSubscription = FSMManager::onGamePhaseChanged.Subscribe(
        [this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

void ChoiceManager::OnDestroy() {
    m_PhaseSubscription.Reset();
}

void ChoiceManager::Start() {
    // A level started directly skips the choice: no offers are drawn, so the stored lists stay.
    if (LevelLaunch::IsActive() || !m_GameManager) {
        return;
    }
    // The entries are shared pointers, so the m_Character written in PlaceCustomers is seen by
    // everyone who holds the same RuntimeLevel.
    m_Choices = m_GameManager->GetChoices();
    PlaceCustomers();
}

engine::Transform* ChoiceManager::GetSpot(std::size_t _Index) const {
    return _Index < m_ChoiceSpots.size() ? m_ChoiceSpots[_Index].Get() : nullptr;
}

Character* ChoiceManager::PlaceCustomer(const engine::TemplateRef<Character>& _Template,
                                        engine::Transform* _Spot) {
    Character* character = engine::Instantiate(_Template, _Spot);
    if (character != nullptr) {
        engine::Transform* transform = character->GetTransform();
        // Zero position and identity rotation (glm::quat takes w first) in local space drop any
        // offset the template carries, so the customer stands exactly on the spot.
        transform->SetLocalPosition(glm::vec3(0.0f));
        transform->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    return character;
}

void ChoiceManager::PlaceCustomers() {
    // The middle spot is looked at first: index 1 of 3 spots, index 2 of 4. It is set before the
    // early returns, so it holds even when nobody is placed.
    m_ChoiceIndex = static_cast<int>(m_ChoiceSpots.size() / 2);
    m_Characters.clear();
    if (m_Choices.empty()) {
        return;
    }
    if (m_IsTutorial) {
        if (m_CharacterPrefabs.empty()) {
            engine::Log::Error("ChoiceManager: no customer templates (m_CharacterPrefabs)");
            return;
        }
        const auto& look = m_CharacterPrefabs[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(m_CharacterPrefabs.size())))];
        // The only customer stands at the middle spot but is entry 0 of m_Characters and belongs
        // to offer 0. In the tutorial, position and offer index therefore differ, and
        // GetShownOffer must be used to look up the offer.
        Character* customer = PlaceCustomer(look, GetSpot(static_cast<std::size_t>(m_ChoiceIndex)));
        m_Characters.emplace_back(customer);
        m_Choices[0]->m_Character.Reset(customer);
        return;
    }
    ExtensionMethodsList::Shuffle(m_VIPCharacterPrefabs);
    ExtensionMethodsList::Shuffle(m_CharacterPrefabs);
    for (std::size_t i = 0; i < m_ChoiceSpots.size() && i < m_Choices.size(); ++i) {
        const bool vip = m_Choices[i]->m_IsVIPLevel;
        const auto& looks = vip ? m_VIPCharacterPrefabs : m_CharacterPrefabs;
        if (looks.empty()) {
            engine::Log::Error("ChoiceManager: no ", vip ? "VIP" : "regular", " customer templates for spot ",
                               i);
            // An empty entry keeps m_Characters in step with the spots and offers; SpeakCurrent
            // and Choose skip it.
            m_Characters.emplace_back();
            continue;
        }
        // After the shuffle, neighbouring spots of the same kind get different looks as long as
        // the list has more than one. The index counts spots, not customers of that kind, and
        // wraps round: with 2 templates, spots 0 and 2 share a look.
        Character* customer = PlaceCustomer(looks[i % looks.size()], m_ChoiceSpots[i].Get());
        m_Characters.emplace_back(customer);
        m_Choices[i]->m_Character.Reset(customer);
    }
}

void ChoiceManager::OnGamePhaseChanged(GamePhase, GamePhase _NewPhase) {
    switch (_NewPhase) {
    case GamePhase::CHOICE:
        EnterChoice();
        break;
    case GamePhase::POURING:
    case GamePhase::FAST_POURING:
        if (m_MainCamera) {
            // Ends the following of a customer's spot that FollowSpot began.
            m_MainCamera->ResetTarget();
        }
        break;
    default:
        break;
    }
}

// Relies on Start having filled m_Choices and set m_ChoiceIndex. Sentences are dealt in turn and
// then shuffled: 5 offers with 3 sentences get 0, 1, 2, 0, 1 in random order, so none repeats
// before all have been used.
void ChoiceManager::EnterChoice() {
    m_SentenceIndexes.clear();
    for (std::size_t i = 0; i < m_Choices.size(); ++i) {
        m_SentenceIndexes.push_back(m_Sentences.empty() ? 0 : static_cast<int>(i % m_Sentences.size()));
    }
    ExtensionMethodsList::Shuffle(m_SentenceIndexes);
    // Takes the position, not GetShownOffer, because the tutorial's customer stands at the middle
    // spot.
    FollowSpot(m_ChoiceIndex);
    RefreshPhylactere();
    if (ChoiceView* view = m_ChoiceView.Get()) {
        view->SetOneClientMode(m_IsTutorial);
    }
    ShowArrows();
    SpeakCurrent();
}

void ChoiceManager::FollowSpot(int _Index) {
    if (MainCamera* camera = m_MainCamera.Get()) {
        camera->SetTarget(GetSpot(static_cast<std::size_t>(_Index)), m_CameraOffset);
    }
}

void ChoiceManager::ShowArrows() {
    ChoiceView* view = m_ChoiceView.Get();
    if (view == nullptr) {
        return;
    }
    if (m_IsTutorial) {
        view->EnableArrows(false, false);
        return;
    }
    // With 3 spots, the first offers only the right arrow, the middle one both and the last only
    // the left.
    view->EnableArrows(m_ChoiceIndex > 0, m_ChoiceIndex < static_cast<int>(m_ChoiceSpots.size()) - 1);
}

void ChoiceManager::SpeakCurrent() {
    const auto offer = static_cast<std::size_t>(GetShownOffer());
    if (offer < m_Characters.size()) {
        if (Character* customer = m_Characters[offer].Get()) {
            customer->PlaySpeak(m_CharacterSpeakDuration);
        }
    }
}

// Fills the bubble from the offer GetShownOffer names, so m_ChoiceIndex must be up to date before
// the call. Without a view, an offer or its level data it returns early and leaves the bubble
// untouched.
void ChoiceManager::RefreshPhylactere() {
    ChoiceView* view = m_ChoiceView.Get();
    const auto k = static_cast<std::size_t>(GetShownOffer());
    if (view == nullptr || k >= m_Choices.size() || !m_Choices[k]->m_LevelData) {
        return;
    }
    const RuntimeLevel& offer = *m_Choices[k];
    const LevelData& data = *offer.m_LevelData;
    std::string sentence;
    if (k < m_SentenceIndexes.size() && !m_Sentences.empty()) {
        sentence = m_Sentences[static_cast<std::size_t>(m_SentenceIndexes[k]) % m_Sentences.size()];
    }
    const IncrementalManager* upgrades = IncrementalManager::Instance();
    const int bonus = upgrades != nullptr ? upgrades->GetIncrementalValue("Enviro") : 0;
    view->SetPhylactere(sentence, data.m_CrepeName, offer.GetVariant().m_ChoiceIcon, data.m_Cost, bonus,
                        offer.m_IsVIPLevel, offer.m_IsRV);
    // Cleared before the test below, so an offer without toppings does not keep the previous
    // customer's icons.
    view->ClearToppings();
    if (!offer.m_HasTopping) {
        return;
    }
    // A topping dropped by several blocks shows once, where it first appears.
    std::vector<const ToppingData*> shown;
    for (const LevelData::ToppingBlock& block : offer.m_Toppings) {
        const ToppingData* topping = block.m_ToppingData.get();
        if (topping == nullptr || std::find(shown.begin(), shown.end(), topping) != shown.end()) {
            continue;
        }
        shown.push_back(topping);
        view->AddToppingView(topping->m_ToppingIcon);
    }
}

void ChoiceManager::Update() {
    ReadSwipe();
}

void ChoiceManager::ReadSwipe() {
    const FSMManager* fsm = FSMManager::Instance();
    if ((m_GameManager && m_GameManager->InputLocked()) || m_IsTutorial || m_IsSwitching || m_HasChosen ||
        fsm == nullptr || fsm->CurrentPhase != GamePhase::CHOICE) {
        // Forgets a press already begun, so a release after the lock ends cannot complete a swipe
        // that started before it.
        m_IsInputing = false;
        return;
    }
    using engine::Input;
    if (Input::GetMouseButtonDown(0)) {
        m_IsInputing = true;
        m_LastInputTime = engine::Time::GetTime();
        m_LastInputX = Input::GetMousePosition().x;
        return;
    }
    if (!m_IsInputing || !Input::GetMouseButtonUp(0)) {
        return;
    }
    m_IsInputing = false;
    if (engine::Time::GetTime() - m_LastInputTime >= c_SwipeTimeTolerance) {
        return;
    }
    const float distance = Input::GetMousePosition().x - m_LastInputX;
    // On a screen 1080 wide the threshold is 54: a drag of -60 moves to the right-hand customer,
    // while one of exactly 54 either way does nothing.
    const float threshold = c_SwipeOffsetPercent * static_cast<float>(engine::Screen::GetWidth());
    // The finger drags the row of customers: a swipe to the left brings the one on the right.
    if (distance < -threshold) {
        OnRightArrow();
    } else if (distance > threshold) {
        OnLeftArrow();
    }
}

void ChoiceManager::OnRightArrow() {
    if (m_HasChosen || m_ChoiceIndex >= static_cast<int>(m_ChoiceSpots.size()) - 1) {
        return;
    }
    MoveTo(m_ChoiceIndex + 1);
}

void ChoiceManager::OnLeftArrow() {
    if (m_HasChosen || m_ChoiceIndex <= 0) {
        return;
    }
    MoveTo(m_ChoiceIndex - 1);
}

// The index changes at once, before the routine's first wait, so the bubble refreshed halfway
// through already reads the new offer.
void ChoiceManager::MoveTo(int _Index) {
    m_ChoiceIndex = _Index;
    StartRoutine(Move(_Index));
}

// Takes two waits of 0.25 s, and m_IsSwitching keeps swipes out for the whole half second. The
// bubble is refilled between hiding and showing, so its contents do not change in view, and the
// arrows return only at the end.
engine::Routine ChoiceManager::Move(int _Index) {
    m_IsSwitching = true;
    if (ChoiceView* view = m_ChoiceView.Get()) {
        view->EnableArrows(false, false);
        view->HidePhylactere();
    }
    FollowSpot(_Index);
    co_await engine::WaitSeconds{c_SwitchHalfDuration};
    RefreshPhylactere();
    if (ChoiceView* view = m_ChoiceView.Get()) {
        view->ShowPhylactere();
    }
    SpeakCurrent();
    co_await engine::WaitSeconds{c_SwitchHalfDuration};
    m_IsSwitching = false;
    ShowArrows();
}

void ChoiceManager::OnChoiceButton() {
    if (m_HasChosen || m_Choices.empty()) {
        return;
    }
    // Set before the routine starts, so a second tap, an arrow or a swipe during the happy moment
    // cannot change the choice. Nothing in this class sets it back.
    m_HasChosen = true;
    if (ChoiceView* view = m_ChoiceView.Get()) {
        view->Hide();
    }
    if (m_IsTutorial) {
        m_ChoiceIndex = 0;
    }
    // The position may exceed the last offer when there are more spots than offers: index 2 with 2
    // offers becomes 1. The list is known not to be empty here, so the bounds are valid and Choose
    // can index m_Choices directly.
    StartRoutine(Choose(std::clamp(m_ChoiceIndex, 0, static_cast<int>(m_Choices.size()) - 1)));
}

// Plays the happy moment, then sends all customers off in one step and sets the level right after,
// without waiting for anyone to arrive.
engine::Routine ChoiceManager::Choose(int _Index) {
    const auto chosen = static_cast<std::size_t>(_Index);
    if (chosen < m_Characters.size()) {
        if (Character* customer = m_Characters[chosen].Get()) {
            customer->PlayHappy(true);
        }
    }
    co_await engine::WaitSeconds{c_HappyDuration};
    for (std::size_t i = 0; i < m_Characters.size(); ++i) {
        // Looked up again after the wait, since a customer may be gone by then or may never have
        // been placed.
        Character* customer = m_Characters[i].Get();
        if (customer == nullptr) {
            continue;
        }
        if (i == chosen) {
            SoundManager::PlayOneShotIfPresent("Whoosh"); // off to the counter
            customer->GoToPos(m_MainSpot.Get(), true,
                              [](Character* _Customer) { _Customer->PlayFollowCam(); });
        } else if (engine::Transform* exit = i < m_Exits.size() ? m_Exits[i].Get() : nullptr) {
            // The callbacks capture nothing and work on the customer they are given, so they do
            // not depend on this manager still existing.
            customer->GoToPos(exit, false, [](Character* _Customer) {
                engine::Object::Destroy(_Customer->GetGameObject());
            });
        } else {
            engine::Log::Error("ChoiceManager: spot ", i, " has no exit (m_Exits)");
            // With nowhere to walk to, the customer is removed at once instead of being left
            // standing at the stand.
            engine::Object::Destroy(customer->GetGameObject());
        }
    }
    if (GameManager* game = m_GameManager.Get()) {
        game->SetLevel(m_Choices[chosen]);
    }
}

} // namespace crepe
