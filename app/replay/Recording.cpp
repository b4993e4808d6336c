/*
 * Turns the text of a recording back into a Recording, one JSON line at a time. Read opens the
 * file and hands the stream to Parse, which insists on a start line first, passes each later line
 * to ReadLine by its type, and checks that frame numbers do not go backwards and that nothing
 * follows the end line. Everything is collected in a local Recording that replaces the caller's
 * only on success, and a failure leaves a message naming the line and the field.
 */
#include "app/replay/Recording.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace crepe::replay {

namespace {

// Only whole numbers pass: 3 is accepted, while 3.0, which nlohmann::json stores as a
// floating-point number, is refused. _Min is 0 or 1 depending on the line type, and _Frame is left
// alone on failure.
bool ReadFrame(const nlohmann::json& _Line, std::int64_t _Min, std::int64_t& _Frame, std::string& _Error) {
    const auto frame = _Line.find("frame");
    if (frame == _Line.end() || !frame->is_number_integer() || frame->get<std::int64_t>() < _Min) {
        _Error = "frame: expected a frame number from " + std::to_string(_Min);
        return false;
    }
    _Frame = frame->get<std::int64_t>();
    return true;
}

// One line after the start line into _Recording; false with "field: problem".
bool ReadLine(const std::string& _Text, const nlohmann::json& _Line, const std::string& _Type,
              Recording& _Recording, std::int64_t& _Frame, std::string& _Error) {
    // Input events are parsed from the raw text by the engine's own parser, the counterpart of the
    // FormatInputEventLine call in RecordingWriter. They carry their frame inside the event, so
    // ReadFrame is not used for them.
    if (engine::IsInputEventType(_Type)) {
        engine::FrameInputEvent event;
        if (!engine::ParseInputEventLine(_Text, event, _Error)) {
            return false;
        }
        _Frame = event.frame;
        _Recording.inputs.push_back(event);
        return true;
    }
    // Frame 0 is the moment after loading, before a first frame has run. Only a state or the end
    // of the run can belong to it, so the other types start at frame 1.
    if (!ReadFrame(_Line, _Type == "state" || _Type == "end" ? 0 : 1, _Frame, _Error)) {
        return false;
    }
    if (_Type == "frame") {
        const auto dt = _Line.find("dt");
        // The range is tested as a negated "inside", so a value that fails every comparison is
        // refused too. Both 0 and 60 are accepted.
        if (dt == _Line.end() || !dt->is_number() ||
            !(dt->get<double>() >= 0.0 && dt->get<double>() <= 60.0)) {
            _Error = "dt: expected the frame's game time in seconds (0 to 60)";
            return false;
        }
        // Stored by frame number, so a second line for the same frame replaces the first. Screens
        // and networks behave the same way, while inputs, states and reports keep every line in
        // file order.
        _Recording.frameTimes[_Frame] = dt->get<double>();
    } else if (_Type == "screen") {
        const auto width = _Line.find("width");
        const auto height = _Line.find("height");
        auto valid = [&](const nlohmann::json::const_iterator& _It) {
            return _It != _Line.end() && _It->is_number_integer() && _It->get<std::int64_t>() >= 1 &&
                   _It->get<std::int64_t>() <= 100000;
        };
        if (!valid(width) || !valid(height)) {
            // Names the width when both sizes are bad, and the height only when the width is fine.
            _Error = std::string(valid(width) ? "height" : "width") + ": expected a size in pixels";
            return false;
        }
        _Recording.screens[_Frame] = {width->get<int>(), height->get<int>()};
    } else if (_Type == "network") {
        const auto reachable = _Line.find("reachable");
        if (reachable == _Line.end() || !reachable->is_boolean()) {
            _Error = "reachable: expected true or false";
            return false;
        }
        _Recording.networks[_Frame] = reachable->get<bool>();
    } else if (_Type == "state") {
        StateDigest digest;
        if (!StateDigest::FromJson(_Line, digest, _Error)) {
            return false;
        }
        // States are appended in file order. Parse's frame check keeps them sorted, which
        // RunReplayer::EndFrame relies on when it steps forward through them.
        _Recording.states.emplace_back(_Frame, std::move(digest));
    } else if (_Type == "report") {
        const auto line = _Line.find("line");
        if (line == _Line.end() || !line->is_string()) {
            _Error = "line: expected the report line as a text";
            return false;
        }
        _Recording.reports.push_back({_Frame, line->get<std::string>()});
    } else if (_Type == "end") {
        Recording::End end;
        end.frame = _Frame;
        const auto exit = _Line.find("exit");
        // 0 to 255 is the range a process exit status can carry on POSIX systems.
        if (exit == _Line.end() || !exit->is_number_integer() || exit->get<std::int64_t>() < 0 ||
            exit->get<std::int64_t>() > 255) {
            _Error = "exit: expected the run's exit code";
            return false;
        }
        end.exitCode = exit->get<int>();
        const auto store = _Line.find("store");
        std::string problem;
        if (store == _Line.end()) {
            _Error = "store: missing";
            return false;
        }
        if (!StoreSnapshot::FromJson(*store, end.store, problem)) {
            // A problem that begins with a dot continues the field path: ".gold: missing" would
            // become "store.gold: missing", while "missing" would become "store: missing".
            _Error = "store" + (problem.starts_with(".") ? problem : ": " + problem);
            return false;
        }
        // Setting end is also what makes Parse refuse each further non-empty line.
        _Recording.end = std::move(end);
    } else {
        _Error = "type: unknown line type \"" + _Type + "\"";
        return false;
    }
    return true;
}

} // namespace

bool Recording::Read(const std::filesystem::path& _Path, Recording& _Recording, std::string& _Error) {
    // Opened in binary mode, so line endings arrive unchanged and Parse removes a carriage return
    // itself.
    std::ifstream input(_Path, std::ios::binary);
    if (!input) {
        _Error = _Path.string() + ": cannot be read";
        return false;
    }
    return Parse(input, _Path.string(), _Recording, _Error);
}

bool Recording::Parse(std::istream& _Input, const std::string& _Name, Recording& _Recording,
                      std::string& _Error) {
    Recording recording;
    std::string text;
    std::int64_t number = 0;
    std::int64_t lastFrame = 0;
    bool started = false;
    // Returns false so that callers can report and leave in one statement. It captures number by
    // reference and therefore names the line being read at the time of the call.
    auto fail = [&](const std::string& _Problem) {
        _Error = _Name + ":" + std::to_string(number) + ": " + _Problem;
        return false;
    };
    while (std::getline(_Input, text)) {
        // Counted before blank lines are skipped, so the number in a message matches the line in a
        // text editor, starting from 1.
        ++number;
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        if (text.empty()) {
            continue;
        }
        // With exceptions turned off, malformed text gives a discarded value, which is not an
        // object and so fails the next check.
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (!line.is_object()) {
            return fail("not a JSON object");
        }
        const auto type = line.find("type");
        if (type == line.end() || !type->is_string()) {
            return fail("type: missing");
        }
        const std::string kind = type->get<std::string>();
        std::string problem;
        if (!started) {
            if (kind != "start") {
                return fail("type: a recording begins with its \"start\" line");
            }
            if (!StartUp::FromJson(line, recording.startUp, problem)) {
                return fail(problem);
            }
            started = true;
            continue;
        }
        if (kind == "start") {
            return fail("type: a second \"start\" line");
        }
        if (recording.end) {
            return fail("type: a line after the \"end\" line");
        }
        std::int64_t frame = 0;
        if (!ReadLine(text, line, kind, recording, frame, problem)) {
            return fail(problem);
        }
        // Equal frames are fine because one frame can have several lines: 4, 4, 7 passes, but 4,
        // 7, 5 stops at the 5. ReadLine has already stored the line by now, which does no harm
        // since the local recording is dropped on failure.
        if (frame < lastFrame) {
            return fail("frame: " + std::to_string(frame) + " comes after frame " +
                        std::to_string(lastFrame));
        }
        lastFrame = frame;
    }
    if (!started) {
        _Error = _Name + ": empty: a recording begins with its \"start\" line";
        return false;
    }
    // Because frames never go down, the frame of the last line is also the highest one, the end
    // line included. It stays 0 when only the start line was present.
    recording.lastFrame = lastFrame;
    _Recording = std::move(recording);
    return true;
}

} // namespace crepe::replay
