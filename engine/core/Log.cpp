/*
 * Sends each message to stderr, if the console is on, and then to the registered sinks in the
 * order they were added. The sink list and the console switch are one shared state; LogCapture is
 * a sink that turns the console off for its lifetime and stores what arrives.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

struct LogState {
    std::vector<LogSink*> sinks;
    bool consoleEnabled = true;
};

LogState& State() {
    static LogState s_State;
    return s_State;
}

} // namespace

std::string_view LogLevelName(LogLevel _Level) {
    switch (_Level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

void Log::Write(LogLevel _Level, std::string_view _Message) {
    LogState& state = State();
    if (state.consoleEnabled) {
        // A string_view need not end in a zero byte, so the precision passes its length to
        // fprintf.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(_Level).size()),
                     LogLevelName(_Level).data(), static_cast<int>(_Message.size()), _Message.data());
    }
    // A sink may remove itself while writing; iterate over a copy.
    const std::vector<LogSink*> sinks = state.sinks;
    for (LogSink* sink : sinks) {
        sink->Write(_Level, _Message);
    }
}

void Log::AddSink(LogSink* _Sink) {
    State().sinks.push_back(_Sink);
}

void Log::RemoveSink(LogSink* _Sink) {
    auto& sinks = State().sinks;
    // Removes every entry equal to _Sink, so one call undoes repeated adds; an unknown sink
    // changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), _Sink), sinks.end());
}

void Log::SetConsoleEnabled(bool _Enabled) {
    State().consoleEnabled = _Enabled;
}

LogCapture::LogCapture() : m_ConsoleWasEnabled(State().consoleEnabled) {
    Log::SetConsoleEnabled(false);
    Log::AddSink(this);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(this);
    // Puts back the setting found at construction, so a capture nested inside another leaves the
    // console off.
    Log::SetConsoleEnabled(m_ConsoleWasEnabled);
}

void LogCapture::Write(LogLevel _Level, std::string_view _Message) {
    // Copies the text, since the view may point into the temporary string that Join returned.
    m_Entries.push_back({_Level, std::string(_Message)});
}

bool LogCapture::Contains(std::string_view _Text) const {
    return Count(_Text) > 0;
}

int LogCapture::Count(LogLevel _Level) const {
    return static_cast<int>(std::count_if(m_Entries.begin(), m_Entries.end(),
                                          [&](const LogEntry& e) { return e.level == _Level; }));
}

int LogCapture::Count(std::string_view _Text) const {
    return static_cast<int>(std::count_if(m_Entries.begin(), m_Entries.end(), [&](const LogEntry& e) {
        return e.message.find(_Text) != std::string::npos;
    }));
}

} // namespace engine
