/*
 * Converts the conditions a run starts under between the command-line options, the start line of a
 * recording and the StartUp structure. Recording goes from FromOptions to ToJson, and replaying
 * goes from FromJson to ApplyTo. FromJson checks each field through the Fields helper, which
 * reports the first bad field by its path. It fills a local StartUp and hands it over only when
 * the whole line is valid.
 */
#include "app/replay/StartUp.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace crepe::replay {

namespace {

// Field readers: each names the field path on failure.
class Fields {
public:
    // Keeps references to the JSON and the error text, so both must outlive the reader. _Path is
    // put before each field name: "options." turns "ads" into "options.ads".
    Fields(const nlohmann::json& _Json, std::string _Path, std::string& _Error)
        : m_Json(_Json), m_Path(std::move(_Path)), m_Error(_Error) {}

    // Treats an explicit null like an absent field. With _Required false it returns null without
    // touching the error, which is how optional fields are probed.
    const nlohmann::json* Find(const char* _Field, bool _Required = true) {
        const auto it = m_Json.find(_Field);
        if (it == m_Json.end() || it->is_null()) {
            if (_Required) {
                Fail(_Field, "missing");
            }
            return nullptr;
        }
        return &*it;
    }
    // Always returns false, so a reader can report and fail in one return statement.
    bool Fail(const char* _Field, const std::string& _Problem) {
        m_Error = m_Path + _Field + ": " + _Problem;
        return false;
    }
    bool Text(const char* _Field, std::string& _Out) {
        const nlohmann::json* value = Find(_Field);
        // When the field is absent, Find has already written "missing", so only a value of the
        // wrong type gets a message here. Flag and Number follow the same pattern.
        if (value == nullptr || !value->is_string()) {
            return value == nullptr ? false : Fail(_Field, "expected a text");
        }
        _Out = value->get<std::string>();
        return true;
    }
    bool Flag(const char* _Field, bool& _Out) {
        const nlohmann::json* value = Find(_Field);
        if (value == nullptr || !value->is_boolean()) {
            return value == nullptr ? false : Fail(_Field, "expected true or false");
        }
        _Out = value->get<bool>();
        return true;
    }
    bool Number(const char* _Field, double& _Out) {
        const nlohmann::json* value = Find(_Field);
        if (value == nullptr || !value->is_number() || !std::isfinite(value->get<double>())) {
            return value == nullptr ? false : Fail(_Field, "expected a number");
        }
        _Out = value->get<double>();
        return true;
    }
    bool Whole(const char* _Field, std::int64_t _Min, std::int64_t _Max, std::int64_t& _Out) {
        const nlohmann::json* value = Find(_Field);
        if (value == nullptr) {
            return false;
        }
        // Both limits are included. A number written with a decimal point, such as 2.0, is not an
        // integer to nlohmann::json and is refused.
        if (!value->is_number_integer() || value->get<std::int64_t>() < _Min ||
            value->get<std::int64_t>() > _Max) {
            return Fail(_Field, "expected a whole number from " + std::to_string(_Min) + " to " +
                                    std::to_string(_Max));
        }
        _Out = value->get<std::int64_t>();
        return true;
    }

private:
    const nlohmann::json& m_Json;
    std::string m_Path;
    std::string& m_Error;
};

} // namespace

// Fills only what the options know. The clock, screen size and step have to be set by the caller,
// while RunRecorder::Start adds the network answer and the saved values.
StartUp StartUp::FromOptions(const Options& _Options) {
    StartUp startUp;
    // A run without a chosen seed gets 0 here, and the recording then carries that number like any
    // other seed.
    startUp.seed = _Options.seed.value_or(0);
    startUp.scene = _Options.scene;
    startUp.level = _Options.level;
    startUp.autoplay = _Options.autoplay;
    startUp.autoplaySkill = _Options.autoplaySkill;
    startUp.autoplayShop = _Options.autoplayShop;
    startUp.autoplayPick = _Options.autoplayPick;
    startUp.ads = _Options.ads;
    startUp.clockOffsetHours = _Options.clockOffsetHours;
    startUp.window = !_Options.headless;
    return startUp;
}

// The window flag is not copied back, so whether the replay runs headless remains the choice of
// the options passed in. The other fields missing here have no option and are applied by
// RunReplayer::Install or used for frame times.
void StartUp::ApplyTo(Options& _Options) const {
    _Options.seed = seed;
    _Options.scene = scene;
    _Options.level = level;
    _Options.autoplay = autoplay;
    _Options.autoplaySkill = autoplaySkill;
    _Options.autoplayShop = autoplayShop;
    _Options.autoplayPick = autoplayPick;
    _Options.ads = ads;
    _Options.clockOffsetHours = clockOffsetHours;
}

nlohmann::ordered_json StartUp::ToJson() const {
    nlohmann::ordered_json json;
    json["type"] = "start";
    json["format"] = c_FormatName;
    json["version"] = c_FormatVersion;
    json["seed"] = seed;
    // The list of name and value pairs becomes a JSON object. An unset autoplay is written as
    // null, which FromJson reads back as unset. The skill is widened to double without loss, so
    // narrowing it again on reading gives the same float.
    json["options"] = {
        {"scene", scene},
        {"level", level},
        {"autoplay", autoplay ? nlohmann::ordered_json(*autoplay) : nlohmann::ordered_json(nullptr)},
        {"autoplay_skill", static_cast<double>(autoplaySkill)},
        {"autoplay_shop", autoplayShop},
        {"autoplay_pick", autoplayPick},
        {"ads", ads},
        {"clock_offset_hours", clockOffsetHours}};
    json["window"] = window;
    json["clock"] = engine::FormatDateTime(clock);
    json["network"] = network;
    // Two plain numbers in braces become a JSON array, [width, height], unlike the named pairs of
    // the options above.
    json["screen"] = {screenWidth, screenHeight};
    json["step"] = step;
    json["store"] = store.ToJson();
    return json;
}

bool StartUp::FromJson(const nlohmann::json& _Json, StartUp& _StartUp, std::string& _Error) {
    StartUp startUp;
    Fields top(_Json, "", _Error);
    std::string format;
    std::int64_t whole = 0;
    if (!top.Text("format", format)) {
        return false;
    }
    // The format and version are checked before anything else, so a foreign or newer file is named
    // as such and not blamed on some later field.
    if (format != c_FormatName) {
        return top.Fail("format", "expected \"" + std::string(c_FormatName) + "\", not \"" + format + "\"");
    }
    if (!top.Whole("version", 1, INT32_MAX, whole)) {
        return false;
    }
    // Older versions are let through, so a field added later must be optional when read, as
    // autoplay_pick is.
    if (whole > c_FormatVersion) {
        return top.Fail("version", "this build reads recordings up to version " +
                                       std::to_string(c_FormatVersion) + ", not " + std::to_string(whole));
    }
    if (!top.Whole("seed", 0, UINT32_MAX, whole)) {
        return false;
    }
    // The limits given to Whole make this cast lossless. The shared variable whole is reused for
    // the next whole-number field, so its value has to be taken here.
    startUp.seed = static_cast<std::uint32_t>(whole);

    const nlohmann::json* options = top.Find("options");
    if (options == nullptr || !options->is_object()) {
        return options == nullptr ? false : top.Fail("options", "expected an object");
    }
    Fields option(*options, "options.", _Error);
    double skill = 0.0;
    if (!option.Text("scene", startUp.scene) || !option.Text("level", startUp.level) ||
        !option.Number("autoplay_skill", skill) || !option.Flag("autoplay_shop", startUp.autoplayShop) ||
        !option.Text("ads", startUp.ads) || !option.Number("clock_offset_hours", startUp.clockOffsetHours)) {
        return false;
    }
    // Checked while still a double, before the narrowing to float.
    if (!(skill >= 0.0 && skill <= 1.0)) {
        return option.Fail("autoplay_skill", "expected a chance from 0 to 1");
    }
    startUp.autoplaySkill = static_cast<float>(skill);
    if (startUp.ads != "fill" && startUp.ads != "nofill" && startUp.ads != "fail") {
        return option.Fail("ads", "expected fill, nofill or fail");
    }
    // Recordings made before the option existed picked as its default does.
    if (option.Find("autoplay_pick", false) != nullptr &&
        !option.Text("autoplay_pick", startUp.autoplayPick)) {
        return false;
    }
    // Runs whether or not the field was present, so the default value has to be one of these four
    // words too.
    if (startUp.autoplayPick != "left" && startUp.autoplayPick != "middle" &&
        startUp.autoplayPick != "right" && startUp.autoplayPick != "random") {
        return option.Fail("autoplay_pick", "expected left, middle, right or random");
    }
    // Absent and null both leave autoplay unset; any other value must be a whole number from 1.
    if (option.Find("autoplay", false) != nullptr) {
        if (!option.Whole("autoplay", 1, INT32_MAX, whole)) {
            return false;
        }
        startUp.autoplay = static_cast<int>(whole);
    }

    std::string clock;
    if (!top.Flag("window", startUp.window) || !top.Text("clock", clock) ||
        !top.Flag("network", startUp.network)) {
        return false;
    }
    const std::optional<engine::DateTime> parsed = engine::ParseDateTime(clock);
    if (!parsed) {
        return top.Fail("clock", "expected a local time as YYYY-MM-DD HH:MM:SS");
    }
    startUp.clock = *parsed;
    const nlohmann::json* screen = top.Find("screen");
    if (screen == nullptr) {
        return false;
    }
    // The order matters: the array and its length are confirmed before its elements are touched,
    // and their type before their value is read. The upper limit also guarantees that both sizes
    // fit an int.
    if (!screen->is_array() || screen->size() != 2 || !(*screen)[0].is_number_integer() ||
        !(*screen)[1].is_number_integer() || (*screen)[0].get<std::int64_t>() < 1 ||
        (*screen)[1].get<std::int64_t>() < 1 || (*screen)[0].get<std::int64_t>() > 100000 ||
        (*screen)[1].get<std::int64_t>() > 100000) {
        return top.Fail("screen", "expected [width, height] in pixels");
    }
    startUp.screenWidth = (*screen)[0].get<int>();
    startUp.screenHeight = (*screen)[1].get<int>();
    if (!top.Number("step", startUp.step)) {
        return false;
    }
    // Zero is refused here although a single frame's dt may be 0, because the step stands in for
    // every frame without its own time.
    if (!(startUp.step > 0.0 && startUp.step <= 1.0)) {
        return top.Fail("step", "expected a frame time in seconds, above 0 and at most 1");
    }
    const nlohmann::json* store = top.Find("store");
    if (store == nullptr) {
        return false;
    }
    std::string problem;
    if (!StoreSnapshot::FromJson(*store, startUp.store, problem)) {
        // The snapshot reports into its own text, and its message is joined to "store" as a path
        // when it starts with a dot and after a colon otherwise.
        _Error = "store" + (problem.starts_with(".") ? problem : ": " + problem);
        return false;
    }
    // Reached only when every check has passed, so a failed read leaves the caller's StartUp as it
    // was.
    _StartUp = std::move(startUp);
    return true;
}

} // namespace crepe::replay
