// A clock that follows game time from a fixed start: the start plus the whole seconds of game time
// (Time::GetTimeAsDouble) since the clock was made. A recorded run and its replays read the local time
// through it, so the same frame always reads the same date, whatever the machine's clock says when
// the replay runs. The seconds are added to the calendar fields directly, without the time zone, so a
// replay in another zone reads the same fields too.
#pragma once

#include "engine/platform/Clock.h"

#include <cstdint>

namespace engine {

class GameTimeClock final : public Clock {
public:
    explicit GameTimeClock(const DateTime& _Start);

    [[nodiscard]] DateTime Now() const override;
    [[nodiscard]] const DateTime& GetStart() const { return m_Start; }

    // _Value moved by _Seconds (negative: back) on the calendar, as if no daylight saving existed.
    [[nodiscard]] static DateTime AddSeconds(const DateTime& _Value, std::int64_t _Seconds);

private:
    DateTime m_Start;
    double m_StartGameTime = 0.0;
};

} // namespace engine
