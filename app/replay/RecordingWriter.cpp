/*
 * Writes the lines of a recording through a buffered C file. Each public writer builds one JSON
 * object and hands its text to the private Write, while input events use the engine's own line
 * format. The first failure of a write or flush is kept in m_Error and later ones do not replace
 * it, so callers may write freely and look at GetError when it suits them. The start and end lines
 * flush themselves; the other lines wait for a Flush by the caller.
 */
#include "app/replay/RecordingWriter.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

namespace crepe::replay {

std::unique_ptr<RecordingWriter> RecordingWriter::Open(const std::filesystem::path& _Path,
                                                       std::string& _Error) {
    std::FILE* file = std::fopen(_Path.c_str(), "wb");
    if (file == nullptr) {
        _Error = "cannot write the recording " + _Path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. From here on the writer
    // owns the open file and closes it in its destructor.
    return std::unique_ptr<RecordingWriter>(new RecordingWriter(file, _Path));
}

RecordingWriter::~RecordingWriter() {
    if (m_File != nullptr) {
        std::fclose(m_File);
    }
}

void RecordingWriter::Write(const std::string& _Line) {
    // The line goes into the C library's buffer, so a full disk may show up only at a later write
    // or in Flush, which is why both record errors.
    if (std::fputs((_Line + "\n").c_str(), m_File) < 0 && m_Error.empty()) {
        m_Error = "cannot write the recording " + m_Path.string() + ": " + std::strerror(errno);
    }
}

void RecordingWriter::Flush() {
    if (std::fflush(m_File) != 0 && m_Error.empty()) {
        m_Error = "cannot write the recording " + m_Path.string() + ": " + std::strerror(errno);
    }
}

void RecordingWriter::WriteStart(const StartUp& _StartUp) {
    Write(_StartUp.ToJson().dump());
    // Flushed at once so that RunRecorder::Start can see from GetError whether the file takes
    // data.
    Flush();
}

void RecordingWriter::WriteFrameTime(std::int64_t _Frame, double _DeltaTime) {
    nlohmann::ordered_json line{{"type", "frame"}, {"frame", _Frame}, {"dt", _DeltaTime}};
    Write(line.dump());
}

void RecordingWriter::WriteInput(const engine::FrameInputEvent& _Event) {
    Write(engine::FormatInputEventLine(_Event));
}

void RecordingWriter::WriteScreen(std::int64_t _Frame, int _Width, int _Height) {
    nlohmann::ordered_json line{
        {"type", "screen"}, {"frame", _Frame}, {"width", _Width}, {"height", _Height}};
    Write(line.dump());
}

void RecordingWriter::WriteNetwork(std::int64_t _Frame, bool _Reachable) {
    nlohmann::ordered_json line{{"type", "network"}, {"frame", _Frame}, {"reachable", _Reachable}};
    Write(line.dump());
}

void RecordingWriter::WriteState(std::int64_t _Frame, const StateDigest& _Digest) {
    nlohmann::ordered_json line{{"type", "state"}, {"frame", _Frame}};
    // Adds the digest's fields next to type and frame in the same object. The digest must not use
    // those two names, because update would overwrite them.
    line.update(_Digest.ToJson());
    Write(line.dump());
}

void RecordingWriter::WriteReport(std::int64_t _Frame, const std::string& _Line) {
    // Line breaks inside the text are escaped by dump, which keeps the report on one line of the
    // file. The text has to be valid UTF-8, as dump throws otherwise.
    nlohmann::ordered_json line{{"type", "report"}, {"frame", _Frame}, {"line", _Line}};
    Write(line.dump());
}

void RecordingWriter::WriteEnd(std::int64_t _Frame, int _ExitCode, const StoreSnapshot& _Store) {
    nlohmann::ordered_json line{
        {"type", "end"}, {"frame", _Frame}, {"exit", _ExitCode}, {"store", _Store.ToJson()}};
    Write(line.dump());
    // Lets a GetError right after this call cover the end line as well.
    Flush();
}

} // namespace crepe::replay
