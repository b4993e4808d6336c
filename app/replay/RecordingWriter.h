// Writes a recording (see Recording.h for the lines), one line at a time. Each frame's lines are
// flushed when the frame ends, so a run that crashes leaves a recording of every frame it finished.
#pragma once

#include "app/replay/StartUp.h"
#include "app/replay/StateDigest.h"
#include "app/replay/StoreSnapshot.h"
#include "engine/input/InputEvent.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace crepe::replay {

class RecordingWriter {
public:
    // Creates (or replaces) the file; null with the system's reason in _Error.
    [[nodiscard]] static std::unique_ptr<RecordingWriter> Open(const std::filesystem::path& _Path,
                                                               std::string& _Error);
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    void WriteStart(const StartUp& _StartUp);
    void WriteFrameTime(std::int64_t _Frame, double _DeltaTime);
    void WriteInput(const engine::FrameInputEvent& _Event);
    void WriteScreen(std::int64_t _Frame, int _Width, int _Height);
    void WriteNetwork(std::int64_t _Frame, bool _Reachable);
    void WriteState(std::int64_t _Frame, const StateDigest& _Digest);
    void WriteReport(std::int64_t _Frame, const std::string& _Line);
    void WriteEnd(std::int64_t _Frame, int _ExitCode, const StoreSnapshot& _Store);
    // Pushes what was written to the file.
    void Flush();

    [[nodiscard]] const std::filesystem::path& GetPath() const { return m_Path; }
    // The first write that failed (a full disk), with the system's reason; empty while all went well.
    [[nodiscard]] const std::string& GetError() const { return m_Error; }

private:
    RecordingWriter(std::FILE* _File, std::filesystem::path _Path)
        : m_File(_File), m_Path(std::move(_Path)) {}
    void Write(const std::string& _Line);

    std::FILE* m_File = nullptr;
    std::filesystem::path m_Path;
    std::string m_Error;
};

} // namespace crepe::replay
