// The marked place of a drop block: the dispenser waits over it and the player drops one piece onto
// it. Its marker shows until the drop is made, then shrinks away; the spot itself stays on the plate.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace engine {
template <class T> class FieldTable;
} // namespace engine

namespace crepe {

class ToppingSpot : public engine::Behaviour {
public:
    static constexpr float c_MarkerShrinkDuration = 0.25f;

    static void Reflect(engine::FieldTable<ToppingSpot>& _Table);

    // Where the dropped piece should land (world).
    [[nodiscard]] engine::Vector3 GetPosition() const;
    [[nodiscard]] bool IsMarkerShown() const { return m_MarkerShown; }
    // The piece was dropped onto the spot: the marker shrinks away.
    void HideMarker();

private:
    engine::Routine ShrinkMarker();

    engine::Ref<engine::Transform> m_Spot;
    engine::Ref<engine::Transform> m_Marker;

    bool m_MarkerShown = true;
};

} // namespace crepe
