/*
 * Turns the program's arguments into an Options value and holds the help text. ParseCommandLine
 * walks the list once from left to right; each branch checks its own value, with ParseNumber for
 * the numeric ones, and stores it. Rules that tie options together wait until the walk is over, so
 * they hold whatever order the options come in. A broken rule ends the parse at once with false
 * and a message, and _Options then keeps whatever was stored before that point, so it is complete
 * only after true.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace crepe {

namespace {
// 100 years of 365 days: 100 * 365 * 24 = 876000. The message of --clock-offset spells the number
// out, so the two have to change together.
constexpr double c_MaxClockOffsetHours = 876000.0;
// Large enough for any phone or tablet screen, small enough for an offscreen image.
constexpr int c_MinScreenSide = 16;
// Both limits are themselves allowed, and the message of --screen repeats them as 16 to 8192.
constexpr int c_MaxScreenSide = 8192;

// Succeeds only when the whole text is one number that fits T: "12" passes, while "", "12a" and "
// 12" do not. _Out may be changed even on failure, since from_chars stores the 12 of "12a" before
// the end is compared, so the branches below parse into locals and store them after their checks.
template <class T> bool ParseNumber(const std::string& _Text, T& _Out) {
#if defined(__EMSCRIPTEN__)
    // The web build's standard library reads only whole numbers with from_chars.
    if constexpr (std::is_floating_point_v<T>) {
        // strtod would skip leading white space, which from_chars refuses, so " 1.5" has to be
        // turned away by hand. The cast is needed because isspace is undefined for negative char
        // values.
        if (_Text.empty() || std::isspace(static_cast<unsigned char>(_Text.front())) != 0) {
            return false;
        }
        char* parsed = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so a stale ERANGE
        // would make a good number fail.
        errno = 0;
        const double value = std::strtod(_Text.c_str(), &parsed);
        // parsed points at the first character not read: for "2.5h" it stops at the h, short of
        // the end, and the text is refused.
        if (errno == ERANGE || parsed != _Text.c_str() + _Text.size()) {
            return false;
        }
        _Out = static_cast<T>(value);
        return true;
    } else
#endif
    {
        const char* end = _Text.data() + _Text.size();
        auto [ptr, error] = std::from_chars(_Text.data(), end, _Out);
        // A number too large for T comes back in error, trailing characters show as ptr short of
        // end.
        return error == std::errc() && ptr == end && !_Text.empty();
    }
}
} // namespace

bool ParseCommandLine(const std::vector<std::string>& _Args, Options& _Options, std::string& _Error) {
    // These three options have defaults in Options, so the stored value cannot tell whether one
    // was given: "--autoplay-skill 1" leaves the same 1.0 as no option at all. The flags let the
    // checks after the loop tell the two apart.
    bool skillGiven = false;
    bool pickGiven = false;
    bool shopGiven = false;
    // Options a replay takes from its recording instead.
    std::string recordedOption;
    // The value lambda moves i as well, so an option with a value uses up two elements in one
    // pass.
    for (std::size_t i = 0; i < _Args.size(); ++i) {
        // Bound to the element and not to i, so messages built after value has moved i on still
        // name the option.
        const std::string& arg = _Args[i];
        // Takes the next argument whatever it looks like: "--scene --headless" asks for a scene
        // called "--headless" and leaves headless off. It fails only when the option is the last
        // argument.
        auto value = [&](std::string& _Out) {
            if (i + 1 >= _Args.size()) {
                _Error = "option " + arg + " needs a value";
                return false;
            }
            _Out = _Args[++i];
            return true;
        };
        std::string text;
        // Keeps the first such option for the message of the --replay check. It is noted even when
        // no --replay has been seen yet, because that may still follow.
        if (recordedOption.empty() &&
            (arg == "--seed" || arg == "--scene" || arg == "--level" || arg == "--autoplay" ||
             arg == "--autoplay-skill" || arg == "--autoplay-shop" || arg == "--autoplay-pick" ||
             arg == "--ads" || arg == "--clock-offset" || arg == "--network" || arg == "--screen" ||
             arg == "--tap")) {
            recordedOption = arg;
        }
        if (arg == "--headless") {
            _Options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Only sets the flag. The parse goes on, so an unknown option after --help still makes
            // it fail.
            _Options.help = true;
        } else if (arg == "--check-content") {
            _Options.checkContent = true;
        } else if (arg == "--frames") {
            std::int64_t frames = 0;
            if (!value(text)) {
                return false;
            }
            // Zero is allowed. The type is signed, so "-5" parses and is then refused by the range
            // test, with the same message as text that is no number.
            if (!ParseNumber(text, frames) || frames < 0) {
                _Error = "--frames takes a whole number of frames, not '" + text + "'";
                return false;
            }
            _Options.frames = frames;
        } else if (arg == "--seed") {
            std::uint32_t seed = 0;
            if (!value(text)) {
                return false;
            }
            // The unsigned 32-bit type sets the range: from_chars reads no minus sign for it, so
            // "-1" fails, and 4294967296 is one too many to fit.
            if (!ParseNumber(text, seed)) {
                _Error = "--seed takes a whole number from 0 to 4294967295, not '" + text + "'";
                return false;
            }
            _Options.seed = seed;
        } else if (arg == "--data-dir") {
            if (!value(_Options.dataDir)) {
                return false;
            }
            // Empty is also the field's default, so accepting it would look the same as not giving
            // the option. --screenshot, --level, --record and --replay refuse it likewise.
            if (_Options.dataDir.empty()) {
                _Error = "--data-dir needs a folder";
                return false;
            }
        } else if (arg == "--scene") {
            // An empty name is accepted here; LoadContent then starts with the first scene of the
            // build list.
            if (!value(_Options.scene)) {
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!value(_Options.screenshot)) {
                return false;
            }
            if (_Options.screenshot.empty()) {
                _Error = "--screenshot needs a file name";
                return false;
            }
        } else if (arg == "--screen") {
            if (!value(text)) {
                return false;
            }
            // For "1080x2340" cross is 4, the width is read from the 4 characters before it and
            // the height from position 5 on. A second x, as in "1080x23x4", ends up in the height
            // and makes it fail to parse.
            const std::size_t cross = text.find('x');
            int width = 0;
            int height = 0;
            if (cross == std::string::npos || !ParseNumber(text.substr(0, cross), width) ||
                !ParseNumber(text.substr(cross + 1), height) || width < c_MinScreenSide ||
                height < c_MinScreenSide || width > c_MaxScreenSide || height > c_MaxScreenSide) {
                _Error = "--screen takes WIDTHxHEIGHT in pixels (16 to 8192 each, e.g. 1080x2340), not '" +
                         text + "'";
                return false;
            }
            // Width and height are set together, so testing screenWidth alone is enough further
            // down.
            _Options.screenWidth = width;
            _Options.screenHeight = height;
        } else if (arg == "--network") {
            if (!value(text)) {
                return false;
            }
            if (text != "on" && text != "off") {
                _Error = "--network takes on or off, not '" + text + "'";
                return false;
            }
            _Options.networkOff = text == "off";
        } else if (arg == "--tap") {
            if (!value(text)) {
                return false;
            }
            const std::size_t comma = text.find(',');
            const std::size_t at = text.find('@');
            // The '@' has to come after the comma, as in "1@2,3" the unsigned length at - comma -
            // 1 would wrap round. ParseNumber can read "nan" and "inf" as seconds: the first fails
            // the negated >= 0 test, the second the isfinite test.
            Options::Tap tap;
            if (comma == std::string::npos || at == std::string::npos || at < comma ||
                !ParseNumber(text.substr(0, comma), tap.x) ||
                !ParseNumber(text.substr(comma + 1, at - comma - 1), tap.y) ||
                !ParseNumber(text.substr(at + 1), tap.seconds) || tap.x < 0 || tap.y < 0 ||
                !(tap.seconds >= 0.0) || !std::isfinite(tap.seconds)) {
                _Error = "--tap takes X,Y@SECONDS (pixels from the top-left, seconds of game time), not '" +
                         text + "'";
                return false;
            }
            // Each --tap adds one more; the list keeps the order of the command line and is not
            // sorted by time.
            _Options.taps.push_back(tap);
        } else if (arg == "--level") {
            if (!value(_Options.level)) {
                return false;
            }
            if (_Options.level.empty()) {
                _Error = "--level needs the asset name of a level";
                return false;
            }
        } else if (arg == "--autoplay") {
            int levels = 0;
            if (!value(text)) {
                return false;
            }
            // With 1 as the least value, a set autoplay means that at least one level is played.
            if (!ParseNumber(text, levels) || levels < 1) {
                _Error = "--autoplay takes the number of levels to play (1 or more), not '" + text + "'";
                return false;
            }
            _Options.autoplay = levels;
        } else if (arg == "--autoplay-skill") {
            float skill = 0.0f;
            if (!value(text)) {
                return false;
            }
            // The range test is negated as a whole so that NaN, which compares false with
            // everything, is refused as well.
            if (!ParseNumber(text, skill) || !(skill >= 0.0f && skill <= 1.0f)) {
                _Error = "--autoplay-skill takes a chance from 0 to 1, not '" + text + "'";
                return false;
            }
            _Options.autoplaySkill = skill;
            skillGiven = true;
        } else if (arg == "--autoplay-pick") {
            if (!value(text)) {
                return false;
            }
            // CreateScriptedPlayer turns these words into OfferPick values and takes any other
            // word as random, so a new word has to be added in both places.
            if (text != "left" && text != "middle" && text != "right" && text != "random") {
                _Error = "--autoplay-pick takes left, middle, right or random, not '" + text + "'";
                return false;
            }
            _Options.autoplayPick = text;
            pickGiven = true;
        } else if (arg == "--autoplay-shop") {
            if (!value(text)) {
                return false;
            }
            if (text != "on" && text != "off") {
                _Error = "--autoplay-shop takes on or off, not '" + text + "'";
                return false;
            }
            _Options.autoplayShop = text == "on";
            shopGiven = true;
        } else if (arg == "--ads") {
            if (!value(_Options.ads)) {
                return false;
            }
            if (_Options.ads != "fill" && _Options.ads != "nofill" && _Options.ads != "fail") {
                _Error = "--ads takes fill, nofill or fail, not '" + _Options.ads + "'";
                return false;
            }
        } else if (arg == "--clock-offset") {
            // The text "nan" can parse, and NaN is not greater than the limit, so the bound alone
            // would let it through; the isfinite test stops it.
            double hours = 0.0;
            if (!value(text)) {
                return false;
            }
            // A century either way is more than any test needs and keeps the seconds in range.
            if (!ParseNumber(text, hours) || !std::isfinite(hours) ||
                std::abs(hours) > c_MaxClockOffsetHours) {
                _Error =
                    "--clock-offset takes a number of hours (at most 876000 either way), not '" + text + "'";
                return false;
            }
            _Options.clockOffsetHours = hours;
        } else if (arg == "--record" || arg == "--replay") {
            // Both options share the same steps, and the reference chooses which field they fill.
            // When one is given twice, the last file name wins.
            std::string& file = arg == "--record" ? _Options.record : _Options.replay;
            if (!value(file)) {
                return false;
            }
            if (file.empty()) {
                _Error = arg + " needs a file name";
                return false;
            }
        } else {
            _Error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // The optionals are tested for being set, not for their value, so "--frames 0" conflicts too.
    // Options that are not listed, such as --seed or --data-dir, are accepted and change nothing
    // here. Coming before the replay rules, this message also wins when --check-content and
    // --replay are both given.
    if (_Options.checkContent &&
        (_Options.frames || !_Options.scene.empty() || !_Options.screenshot.empty() ||
         !_Options.level.empty() || _Options.autoplay || !_Options.record.empty() ||
         !_Options.replay.empty())) {
        _Error =
            "--check-content runs nothing: it does not go with --frames, --scene, --screenshot, --level, "
            "--autoplay, --record or --replay";
        return false;
    }
    // --headless, --frames, --data-dir and --screenshot are not noted in recordedOption, so they
    // may go with a replay.
    if (!_Options.replay.empty()) {
        if (!_Options.record.empty()) {
            _Error = "--record and --replay cannot be combined";
            return false;
        }
        if (!recordedOption.empty()) {
            _Error = recordedOption + " cannot be given with --replay: the run starts as the recording says";
            return false;
        }
        // Nothing is missed by returning here: the checks below concern --screen, --tap and the
        // --autoplay-* options, which recordedOption has just ruled out.
        return true;
    }
    // Checked after the loop, so "--screen 1080x2340 --headless" is as good as the other order.
    if (_Options.screenWidth && !_Options.headless) {
        _Error = "--screen only applies with --headless (a window takes the size it is given)";
        return false;
    }
    if (!_Options.taps.empty() && !_Options.headless) {
        _Error = "--tap only applies with --headless (in a window the mouse taps)";
        return false;
    }
    // autoplay is tested for being set, which only --autoplay does; a skill, pick or shop setting
    // alone would have no player to act on.
    if (skillGiven && !_Options.autoplay) {
        _Error = "--autoplay-skill only applies with --autoplay N";
        return false;
    }
    if (pickGiven && !_Options.autoplay) {
        _Error = "--autoplay-pick only applies with --autoplay N";
        return false;
    }
    if (shopGiven && !_Options.autoplay) {
        _Error = "--autoplay-shop only applies with --autoplay N";
        return false;
    }
    return true;
}

// Plain text with no link to the parser: a new option, a changed default or a changed limit has to
// be written here by hand too. The adjacent literals join into one string, so each line needs its
// own \n.
std::string UsageText() {
    return "usage: crepe [options]\n"
           "  (default)         play in a window; the mouse is the finger\n"
           "  --headless        run without a window, drawing or sound, at a fixed step of 1/60 s\n"
           "  --frames N        stop after N frames (headless default: 600; a window runs until closed)\n"
           "  --seed S          seed of the random generator, so that a run can be replayed\n"
           "  --data-dir DIR    folder of the saved progress (default: the user's data folder)\n"
           "  --scene NAME      start in this scene instead of the first of the build list\n"
           "  --screenshot FILE draw the last frame offscreen and write it as a PNG file\n"
           "  --screen WxH      size of the headless screen in pixels (default 1080x1920), so that\n"
           "                    screenshots show the layout of another phone, e.g. 1080x2340\n"
           "  --level NAME      start that level at once, skipping menu and choice (e.g. Crepe03,\n"
           "                    Tutorial/FirstCrepe); the store keeps its level number and tutorial mark\n"
           "  --autoplay N      the scripted player plays N levels and exits (from a fresh save: the\n"
           "                    tutorial, then N-1 levels); one JSON line per level on stdout,\n"
           "                    everything else on stderr; exit code 3 when the game gets stuck\n"
           "  --autoplay-skill P  chance (0 to 1, default 1) that each scripted decision is the right one\n"
           "  --autoplay-pick left|middle|right|random\n"
           "                    which customer's offer the scripted player chooses (default random, drawn\n"
           "                    from --seed); an offer that needs a rewarded video is never chosen\n"
           "  --autoplay-shop on|off  the scripted player buys the cheapest affordable upgrade on each main\n"
           "                    menu (default on; with --level the menu is then played before each level)\n"
           "  --ads MODE        desktop advertisements: fill (default), nofill (none ever loads) or\n"
           "                    fail (each format's first load fails, later ones fill)\n"
           "  --network on|off  off: the desktop reports no network (the no-network screen shows)\n"
           "  --tap X,Y@T       headless: tap the screen at pixel X,Y from the top-left after T seconds\n"
           "                    of game time (repeatable), e.g. to open a menu before a screenshot\n"
           "  --clock-offset H  run the game's clock H hours ahead of the machine's (negative: behind)\n"
           "  --record FILE     write the run's seed, start-up options and every input event with its\n"
           "                    frame to FILE, to be replayed with --replay\n"
           "  --replay FILE     replay a recording (headless or in a window) on a fresh temporary store\n"
           "                    (or an empty --data-dir) and check it ends as recorded; exit code 4 and\n"
           "                    the first frame where the game differs when it does not\n"
           "  --check-content   check every asset (records, scenes, templates, stencils against their\n"
           "                    shapes, pictures, sounds, shaders, fonts), list every problem and exit:\n"
           "                    0 when there is none, 2 otherwise\n"
           "  --help            show this text\n";
}

} // namespace crepe
