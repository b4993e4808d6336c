// The face every piece of crepe in the pan shows to the pan: cooking, flipping and bending it without
// knowing how its mesh was made.
#pragma once

#include "engine/core/Behaviour.h"

namespace crepe {

class ICrepeMesh {
public:
    virtual ~ICrepeMesh() = default;

    // The component behind the mesh, to reach its scene object (re-parent, collect, destroy).
    [[nodiscard]] virtual engine::Behaviour* GetBehaviour() = 0;
    // Switches the surface to its flipped look.
    virtual void SetFlip() = 0;
    // Bend amount and progress of the flip animation.
    virtual void SetDeform(float _Percent, float _Offset) = 0;
    // Cooking progress, 0 raw … 1 done.
    virtual void SetCookingPercent(float _Percent) = 0;

protected:
    ICrepeMesh() = default;
    ICrepeMesh(const ICrepeMesh&) = default;
    ICrepeMesh& operator=(const ICrepeMesh&) = default;
};

} // namespace crepe
