// Test double haptics: keeps every played kind in order.
#pragma once

#include "engine/platform/HapticService.h"

#include <vector>

namespace engine {

class RecordingHapticService final : public HapticService {
public:
    void Play(HapticKind _Kind) override { m_Played.push_back(_Kind); }

    [[nodiscard]] const std::vector<HapticKind>& Played() const { return m_Played; }
    void Clear() { m_Played.clear(); }

private:
    std::vector<HapticKind> m_Played;
};

} // namespace engine
