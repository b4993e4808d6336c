// A soft-serve swirl of cream: the object's Cream piped along a rising spiral that narrows to a peak,
// all at once when the object wakes. Dollops are made of one.
#pragma once

#include "engine/core/Behaviour.h"

#include <memory>

namespace engine {
template <class T> class FieldTable;
} // namespace engine

namespace crepe {

class CreamData;

class CreamSwirl : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<CreamSwirl>& _Table);

    // Needs a Cream on the same object.
    void Awake() override;

private:
    std::shared_ptr<const CreamData> m_CreamData;
    float m_Turns = 2.5f;
    float m_BaseRadius = 0.15f; // of the spiral's first turn, from the swirl's centre
    float m_Height = 0.2f;      // of the peak above the swirl's base
};

} // namespace crepe
