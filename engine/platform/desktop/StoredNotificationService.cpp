// The desktop notification service: JSON lists in the store, one log line per request.
#include "engine/platform/desktop/StoredNotificationService.h"

#include "engine/core/Log.h"
#include "engine/platform/Services.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

// The stored list under _Key, or an empty list when absent or unreadable.
Json ReadList(const KeyValueStore& _Store, const char* _Key) {
    const std::optional<std::string> text = _Store.FindString(_Key);
    if (!text) {
        return Json::array();
    }
    // With exceptions turned off, malformed text gives a discarded value instead of throwing. That
    // value is not an array, so broken JSON and valid JSON of another shape both end in the
    // warning below.
    Json list = Json::parse(*text, nullptr, false);
    if (!list.is_array()) {
        Log::Warning("Notifications: the stored '", _Key, "' is not a list; it counts as empty");
        return Json::array();
    }
    return list;
}

// A missing field and one holding another type both come back as an empty string, so callers
// cannot tell these from a stored empty text.
std::string StringField(const Json& _Object, const char* _Name) {
    const auto it = _Object.find(_Name);
    return it != _Object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

// Rewrites the whole list with at most one entry per channel id. Registering an id again drops its
// old entry and appends the new one, so with a, b stored, registering a leaves b, a.
void StoredNotificationService::RegisterChannel(const NotificationChannel& _Channel) {
    KeyValueStore& store = Services::Store();
    Json list = ReadList(store, c_ChannelsKey);
    Json kept = Json::array();
    for (const Json& entry : list) {
        // Entries that are not objects are carried over untouched. The type test comes first, so
        // the id is looked up only in objects.
        if (!entry.is_object() || StringField(entry, "id") != _Channel.id) {
            kept.push_back(entry);
        }
    }
    kept.push_back({{"id", _Channel.id},
                    {"name", _Channel.name},
                    {"description", _Channel.description},
                    {"importance", static_cast<int>(_Channel.importance)}});
    store.SetString(c_ChannelsKey, kept.dump());
    Log::Info("Notifications: channel '", _Channel.id, "' registered (", _Channel.name, ")");
}

// Appends without looking for duplicates: scheduling the same notification twice stores two
// entries. The fire time is saved as text from FormatDateTime, which ReadSchedule turns back with
// ParseDateTime.
void StoredNotificationService::Schedule(const Notification& _Notification) {
    KeyValueStore& store = Services::Store();
    Json list = ReadList(store, c_ScheduleKey);
    list.push_back({{"channel", _Notification.channelId},
                    {"title", _Notification.title},
                    {"text", _Notification.text},
                    {"smallIcon", _Notification.smallIcon},
                    {"largeIcon", _Notification.largeIcon},
                    {"fireTime", FormatDateTime(_Notification.fireTime)}});
    store.SetString(c_ScheduleKey, list.dump());
    Log::Info("Notifications: '", _Notification.title, "' scheduled for ",
              FormatDateTime(_Notification.fireTime), ": ", _Notification.text);
}

// Writes an empty list rather than deleting the key, and ReadList parses that without a warning.
// Registered channels stay, since they live under their own key.
void StoredNotificationService::CancelAll() {
    Services::Store().SetString(c_ScheduleKey, "[]");
    Log::Info("Notifications: all cancelled");
}

std::vector<NotificationChannel> StoredNotificationService::ReadChannels(const KeyValueStore& _Store) {
    std::vector<NotificationChannel> channels;
    for (const Json& entry : ReadList(_Store, c_ChannelsKey)) {
        if (!entry.is_object()) {
            continue;
        }
        NotificationChannel channel{StringField(entry, "id"), StringField(entry, "name"),
                                    StringField(entry, "description")};
        // Without an integer here the channel keeps the importance it was constructed with.
        if (const auto it = entry.find("importance"); it != entry.end() && it->is_number_integer()) {
            channel.importance = static_cast<NotificationImportance>(it->get<int>());
        }
        channels.push_back(std::move(channel));
    }
    return channels;
}

std::vector<Notification> StoredNotificationService::ReadSchedule(const KeyValueStore& _Store) {
    std::vector<Notification> scheduled;
    for (const Json& entry : ReadList(_Store, c_ScheduleKey)) {
        if (!entry.is_object()) {
            continue;
        }
        // A missing or non-text fire time reaches the parser as an empty string. An entry that
        // fails to parse is skipped only in the result; the store is const here, so its text stays
        // as it was.
        const std::optional<DateTime> fireTime = ParseDateTime(StringField(entry, "fireTime"));
        if (!fireTime) {
            Log::Warning("Notifications: a stored notification has no readable fire time; it is left out");
            continue;
        }
        // Values are matched by position, so this order must follow the field order of
        // Notification.
        scheduled.push_back({StringField(entry, "channel"), StringField(entry, "title"),
                             StringField(entry, "text"), StringField(entry, "smallIcon"),
                             StringField(entry, "largeIcon"), *fireTime});
    }
    return scheduled;
}

} // namespace engine
