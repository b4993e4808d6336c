// The choice of the crepe: the customers who order the offers wait at the stand's spots (one in the
// tutorial); in CHOICE the camera looks at one of them and the bubble shows its order; a swipe or an
// arrow moves to the next customer; the choose button sends the chosen customer to the counter, the
// others away, and starts the level with that crepe.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/flow/GamePhase.h"
#include "game/flow/RuntimeLevel.h"
#include "game/flow/SingletonMB.h"
#include "game/garnish/Character.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace crepe {

class ChoiceView;
class GameManager;
class MainCamera;

class ChoiceManager : public SingletonMB<ChoiceManager> {
public:
    // A swipe must cover this share of the screen's width...
    static constexpr float c_SwipeOffsetPercent = 0.05f;
    // ...within this many seconds.
    static constexpr float c_SwipeTimeTolerance = 0.5f;
    // The chosen customer's happy moment before everyone walks.
    static constexpr float c_HappyDuration = 1.0f;
    // Each half of a move between customers: out with the old bubble, in with the new one.
    static constexpr float c_SwitchHalfDuration = 0.25f;

    static void Reflect(engine::FieldTable<ChoiceManager>& _Table);

    // Move to the customer on the right (left); nothing at the last (first) spot.
    void OnRightArrow();
    void OnLeftArrow();
    // The current offer is chosen (its video, if it needed one, was watched).
    void OnChoiceButton();

    [[nodiscard]] const std::vector<std::shared_ptr<RuntimeLevel>>& GetChoices() const { return m_Choices; }
    [[nodiscard]] const std::vector<engine::Ref<Character>>& GetCharacters() const { return m_Characters; }
    [[nodiscard]] int GetChoiceIndex() const { return m_ChoiceIndex; }
    // The offer the bubble shows: the single one in the tutorial, else the one at the position looked at.
    [[nodiscard]] int GetShownOffer() const { return m_IsTutorial ? 0 : m_ChoiceIndex; }
    [[nodiscard]] bool IsSwitching() const { return m_IsSwitching; }
    [[nodiscard]] bool HasChosen() const { return m_HasChosen; }
    [[nodiscard]] const std::vector<int>& GetSentenceIndexes() const { return m_SentenceIndexes; }
    [[nodiscard]] std::size_t GetSpotCount() const { return m_ChoiceSpots.size(); }
    [[nodiscard]] engine::Transform* GetSpot(std::size_t _Index) const;
    [[nodiscard]] engine::Transform* GetMainSpot() const { return m_MainSpot.Get(); }
    [[nodiscard]] const glm::vec3& GetCameraOffset() const { return m_CameraOffset; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    void PlaceCustomers();
    [[nodiscard]] Character* PlaceCustomer(const engine::TemplateRef<Character>& _Template,
                                           engine::Transform* _Spot);
    void EnterChoice();
    void RefreshPhylactere();
    void ShowArrows();
    void SpeakCurrent();
    void FollowSpot(int _Index);
    void ReadSwipe();
    void MoveTo(int _Index);
    engine::Routine Move(int _Index);
    engine::Routine Choose(int _Index);

    // Authored.
    std::vector<engine::Ref<engine::Transform>> m_ChoiceSpots;
    std::vector<engine::Ref<engine::Transform>> m_Exits;
    engine::Ref<engine::Transform> m_MainSpot;
    std::vector<std::string> m_Sentences;
    std::vector<engine::TemplateRef<Character>> m_VIPCharacterPrefabs;
    std::vector<engine::TemplateRef<Character>> m_CharacterPrefabs;
    float m_CharacterSpeakDuration = 1.5f;
    glm::vec3 m_CameraOffset{0.0f};

    std::vector<std::shared_ptr<RuntimeLevel>> m_Choices;
    std::vector<engine::Ref<Character>> m_Characters;
    std::vector<int> m_SentenceIndexes;
    int m_ChoiceIndex = 0;
    bool m_IsSwitching = false;
    bool m_IsInputing = false;
    float m_LastInputX = 0.0f;
    float m_LastInputTime = 0.0f;
    bool m_IsTutorial = false;
    bool m_HasChosen = false;

    engine::Ref<GameManager> m_GameManager;
    engine::Ref<ChoiceView> m_ChoiceView;
    engine::Ref<MainCamera> m_MainCamera;
    engine::Subscription m_PhaseSubscription;
};

} // namespace crepe
