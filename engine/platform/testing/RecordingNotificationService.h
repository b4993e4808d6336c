// Test double notifications: keeps the channels, what is scheduled and how often all was cancelled.
#pragma once

#include "engine/platform/NotificationService.h"

#include <algorithm>
#include <vector>

namespace engine {

class RecordingNotificationService final : public NotificationService {
public:
    void RegisterChannel(const NotificationChannel& _Channel) override {
        // Registering an id again replaces the earlier channel, so ids stay unique. The new one
        // goes to the end: registering a, b, a leaves b, a.
        std::erase_if(m_Channels, [&](const NotificationChannel& c) { return c.id == _Channel.id; });
        m_Channels.push_back(_Channel);
    }
    void Schedule(const Notification& _Notification) override { m_Scheduled.push_back(_Notification); }
    // Channels survive a cancel; only the scheduled notifications go. The count rises even when
    // nothing was scheduled, so a test can tell that the call was made.
    void CancelAll() override {
        m_Scheduled.clear();
        ++m_CancelCount;
    }

    [[nodiscard]] const std::vector<NotificationChannel>& Channels() const { return m_Channels; }
    [[nodiscard]] const std::vector<Notification>& Scheduled() const { return m_Scheduled; }
    [[nodiscard]] int CancelCount() const { return m_CancelCount; }

private:
    std::vector<NotificationChannel> m_Channels;
    std::vector<Notification> m_Scheduled;
    int m_CancelCount = 0;
};

} // namespace engine
