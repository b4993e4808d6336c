// Shows what customers can do: every few seconds all customers of the scene play the next reaction of
// an authored list (happy, angry, surprised, sad, a celebration, speaking), round and round. Used by the
// scene that presents the customer looks.
#pragma once

#include "engine/core/Behaviour.h"

#include <vector>

namespace engine {
template <class T> class FieldTable;
template <class E> struct EnumNames;
} // namespace engine

namespace crepe {

enum class CustomerReaction { Happy, Angry, Surprise, Sad, Celebration, Speak };

class CustomerGallery : public engine::Behaviour {
public:
    struct Step {
        static void Reflect(engine::FieldTable<Step>& _Table);

        CustomerReaction m_Reaction = CustomerReaction::Happy;
        float m_Duration = 2.5f; // seconds until the next step
    };

    static void Reflect(engine::FieldTable<CustomerGallery>& _Table);

protected:
    void Start() override;

private:
    engine::Routine Run();

    float m_StartDelay = 1.5f; // seconds of plain idling first
    float m_SpeakDuration = 1.5f;
    std::vector<Step> m_Steps;
};

} // namespace crepe
