// Receives horizontal drags as single floats from a SwipeController on the same object.
#pragma once

namespace crepe {

class ISwipeController {
public:
    virtual ~ISwipeController() = default;

    virtual void OnStartMove(float _Pos) = 0;
    // Movement since the previous frame, times the controller's sensitivity.
    virtual void OnMove(float _Offset) = 0;
    virtual void OnEndMove(float _Pos) = 0;

protected:
    ISwipeController() = default;
    ISwipeController(const ISwipeController&) = default;
    ISwipeController& operator=(const ISwipeController&) = default;
};

} // namespace crepe
