// Engine log: info / warning / error lines sent to every installed sink. The console sink is installed
// by default; tests install a LogCapture to read what was logged.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

[[nodiscard]] std::string_view LogLevelName(LogLevel _Level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel _Level, std::string_view _Message) = 0;
};

class Log {
public:
    // Pieces are streamed one after the other: Log::Info("Do haptic ", name).
    template <class... Args> static void Info(const Args&... _Args) { Write(LogLevel::Info, Join(_Args...)); }
    template <class... Args> static void Warning(const Args&... _Args) {
        Write(LogLevel::Warning, Join(_Args...));
    }
    template <class... Args> static void Error(const Args&... _Args) {
        Write(LogLevel::Error, Join(_Args...));
    }

    static void Write(LogLevel _Level, std::string_view _Message);

    // Sinks are not owned; a sink must be removed before it is destroyed.
    static void AddSink(LogSink* _Sink);
    static void RemoveSink(LogSink* _Sink);
    // The console sink writes to stderr; headless tools may turn it off.
    static void SetConsoleEnabled(bool _Enabled);

    template <class... Args> [[nodiscard]] static std::string Join(const Args&... _Args) {
        std::ostringstream stream;
        (stream << ... << _Args);
        return stream.str();
    }
};

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
};

// Records every line logged while it is alive (and keeps the console quiet meanwhile).
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel _Level, std::string_view _Message) override;

    [[nodiscard]] const std::vector<LogEntry>& Entries() const { return m_Entries; }
    [[nodiscard]] bool Contains(std::string_view _Text) const;
    [[nodiscard]] int Count(LogLevel _Level) const;
    [[nodiscard]] int Count(std::string_view _Text) const;
    void Clear() { m_Entries.clear(); }

private:
    std::vector<LogEntry> m_Entries;
    bool m_ConsoleWasEnabled = true;
};

} // namespace engine
