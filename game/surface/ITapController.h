// Receives the position of each new touch from a TapController on the same object.
#pragma once

#include "engine/math/Types.h"

namespace crepe {

class ITapController {
public:
    virtual ~ITapController() = default;

    virtual void OnTap(engine::Vector3 _Pos) = 0;

protected:
    ITapController() = default;
    ITapController(const ITapController&) = default;
    ITapController& operator=(const ITapController&) = default;
};

} // namespace crepe
