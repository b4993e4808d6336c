// The network answer a recorded or replayed run reads: held for whole frames and changed only at the
// start of a frame, by the recorder from the system's answer, by a replay from the recording. The game
// then sees a change in the same frame in both.
#pragma once

#include "engine/platform/NetworkReachability.h"

namespace crepe::replay {

class HeldNetwork final : public engine::NetworkReachability {
public:
    explicit HeldNetwork(bool _Reachable) : m_Reachable(_Reachable) {}

    [[nodiscard]] bool IsReachable() const override { return m_Reachable; }
    void Set(bool _Reachable) { m_Reachable = _Reachable; }

private:
    bool m_Reachable = true;
};

} // namespace crepe::replay
