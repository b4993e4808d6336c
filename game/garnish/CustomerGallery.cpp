// The reaction loop of the customer gallery.
#include "game/garnish/CustomerGallery.h"

#include "engine/assets/Reflection.h"
#include "engine/core/World.h"
#include "game/garnish/Character.h"

namespace engine {
// Pairs each reaction with its text name. The array size is fixed at 6, so a new reaction needs
// both a new entry and a larger size.
template <> struct EnumNames<crepe::CustomerReaction> {
    static constexpr std::array<std::pair<crepe::CustomerReaction, const char*>, 6> values{
        {{crepe::CustomerReaction::Happy, "Happy"},
         {crepe::CustomerReaction::Angry, "Angry"},
         {crepe::CustomerReaction::Surprise, "Surprise"},
         {crepe::CustomerReaction::Sad, "Sad"},
         {crepe::CustomerReaction::Celebration, "Celebration"},
         {crepe::CustomerReaction::Speak, "Speak"}}};
};
} // namespace engine

namespace crepe {

ENGINE_COMPONENT(CustomerGallery);

void CustomerGallery::Step::Reflect(engine::FieldTable<Step>& _Table) {
    _Table.Field("m_Reaction", &Step::m_Reaction).Field("m_Duration", &Step::m_Duration);
}

void CustomerGallery::Reflect(engine::FieldTable<CustomerGallery>& _Table) {
    _Table.Field("m_StartDelay", &CustomerGallery::m_StartDelay)
        .Field("m_SpeakDuration", &CustomerGallery::m_SpeakDuration)
        .Field("m_Steps", &CustomerGallery::m_Steps);
}

// Run indexes the first step and takes a remainder by the list's size, so it must not start with
// an empty list.
void CustomerGallery::Start() {
    if (!m_Steps.empty()) {
        StartRoutine(Run());
    }
}

engine::Routine CustomerGallery::Run() {
    // The delay sits outside the loop and is waited out once, not on each round.
    co_await engine::WaitSeconds{m_StartDelay};
    // The index wraps to the start: with six steps, 5 is followed by (5 + 1) % 6 = 0. The loop has
    // no exit of its own.
    for (std::size_t i = 0;; i = (i + 1) % m_Steps.size()) {
        const Step& step = m_Steps[i];
        // Characters are looked up again for each step, so ones added or removed between steps are
        // accounted for.
        for (Character* character : engine::FindObjectsOfType<Character>()) {
            switch (step.m_Reaction) {
            case CustomerReaction::Happy:
                character->PlayHappy(true);
                break;
            case CustomerReaction::Angry:
                character->PlayAngry(true);
                break;
            case CustomerReaction::Surprise:
                character->PlaySurprise(true);
                break;
            case CustomerReaction::Sad:
                character->PlaySad(true);
                break;
            case CustomerReaction::Celebration:
                character->PlayCelebration(true);
                break;
            case CustomerReaction::Speak:
                // Speaking gets its length from the shared m_SpeakDuration, while the step's own
                // m_Duration still decides when the next reaction follows.
                character->PlaySpeak(m_SpeakDuration);
                break;
            }
        }
        co_await engine::WaitSeconds{step.m_Duration};
    }
}

} // namespace crepe
