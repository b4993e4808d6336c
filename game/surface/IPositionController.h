// Receives drags as 3-vectors from a PositionController on the same object (the sponge, the jug).
#pragma once

#include "engine/math/Types.h"

namespace crepe {

class IPositionController {
public:
    virtual ~IPositionController() = default;

    virtual void OnStartMove(engine::Vector3 _Pos) = 0;
    // Movement since the previous frame, times the controller's sensitivity.
    virtual void OnMove(engine::Vector3 _Offset) = 0;
    virtual void OnEndMove(engine::Vector3 _Pos) = 0;

protected:
    IPositionController() = default;
    IPositionController(const IPositionController&) = default;
    IPositionController& operator=(const IPositionController&) = default;
};

} // namespace crepe
