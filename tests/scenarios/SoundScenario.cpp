// The real game scene's sounds: the music on its own source, following the sound setting and running
// on across reloads; every key the game's code plays present in the sound table; the shipped clips
// free of clipping, and the seamless loops free of a seam.
#include "app/autoplay/ScriptedPlayer.h"
#include "engine/assets/Content.h"
#include "engine/audio/Audio.h"
#include "engine/audio/backends/null/NullAudioBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/flow/FSMManager.h"
#include "game/flow/LevelLaunch.h"
#include "game/flow/SaveManager.h"
#include "game/flow/UIManager.h"
#include "game/garnish/MusicPlayer.h"
#include "game/garnish/SoundManager.h"
#include "game/pouring/MainCamera.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace crepe::test {
namespace {

class SoundScenario : public engine::test::EngineFixture {
protected:
    engine::NullAudioBackend* audio = nullptr;
    SoundManager* sound = nullptr;

    void Start() {
        audio = &engine::Audio::InstallNull();
        ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Game"));
        RunFrames(2);
        sound = SoundManager::Instance();
        ASSERT_NE(sound, nullptr);
    }

    [[nodiscard]] std::vector<const engine::NullAudioBackend::Voice*> Music() const {
        return audio->GetVoicesOf("Music");
    }

    void Tap(const std::string& _Path) {
        engine::Transform* target = engine::FindObjectOfType<UIManager>()->GetTransform()->Find(_Path);
        ASSERT_NE(target, nullptr) << _Path;
        const glm::vec2 centre =
            target->GetGameObject()->GetComponent<engine::RectTransform>()->GetScreenRect().GetCenter();
        engine::ScriptedInput script;
        script.TapAt(engine::Time::GetTimeAsDouble() + 0.01, centre, 0.05);
        RunFrames(6);
    }
};

TEST_F(SoundScenario, MusicPlaysOnItsOwnSourceUnderTheLoopsAndFollowsTheSoundToggle) {
    Start();
    MusicPlayer* music = MusicPlayer::Instance();
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(Music().size(), 1u);
    const engine::NullAudioBackend::Voice tune = *Music().front();
    EXPECT_TRUE(tune.settings.loop);
    EXPECT_EQ(tune.settings.owner, music->GetMusicSource()->GetInstanceID());
    EXPECT_NE(tune.settings.owner, sound->GetLoopSource()->GetInstanceID());
    EXPECT_NE(tune.settings.owner, sound->GetOneShotSource()->GetInstanceID());

    // Cooking, the creams' re-triggered loop and the pouring roll all take the loop source and stop it.
    sound->PlayLoop("Cooking");
    sound->PlayOneShot("CookingEnd");
    sound->StopLoop();
    sound->PlayLoop("Pouring", 0.1f);
    RunFrames(10);
    sound->StopLoop();
    sound->PlayRoll("Pouring", 0.15f, 1.0f, 0.02f);
    RunFrames(10);
    sound->StopRoll();
    sound->StopLoop();
    ASSERT_EQ(Music().size(), 1u);
    EXPECT_EQ(Music().front()->id, tune.id) << "the tune was never cut or restarted";

    Tap("Settings/SettingsButton");
    Tap("Settings/Menu/SoundButton");
    ASSERT_FALSE(SaveManager::Instance()->IsSoundEnabled());
    EXPECT_TRUE(Music().empty()) << "sound off stops the music at once";
    Tap("Settings/Menu/SoundButton");
    ASSERT_EQ(Music().size(), 1u) << "sound on starts it again";
    const engine::VoiceId again = Music().front()->id;
    EXPECT_NE(again, tune.id);

    // Next level: the scene reloads, the tune goes on.
    engine::SceneManager::LoadScene("Game");
    RunFrames(30);
    EXPECT_EQ(MusicPlayer::Instance(), music);
    ASSERT_EQ(Music().size(), 1u);
    EXPECT_EQ(Music().front()->id, again);
    SaveManager::Instance()->SetSoundEnabled(false);
    EXPECT_TRUE(Music().empty()) << "the reloaded scene's setting still reaches the music";
}

TEST_F(SoundScenario, MusicWaitsForTheSoundToBeSwitchedOn) {
    engine::Services::Store().SetInt(SaveManager::c_SoundSaveKey, 0);
    Start();
    RunFrames(30);
    EXPECT_TRUE(Music().empty());
    SaveManager::Instance()->SetSoundEnabled(true);
    ASSERT_EQ(Music().size(), 1u);
    EXPECT_TRUE(Music().front()->settings.loop);
}

TEST_F(SoundScenario, EachStepOfALevelSoundsInTurnOverTheMusic) {
    audio = &engine::Audio::InstallNull();
    engine::Screen::SetSize(540, 960);
    engine::Services::Store().SetInt("Tutorial", 1);
    ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
    autoplay::ScriptedPlayerSettings settings;
    settings.shop = false;
    settings.writeLine = [](const std::string&) {};
    autoplay::ScriptedPlayer player(std::move(settings));
    ASSERT_TRUE(LevelLaunch::Request("Crepe07")); // creams, no folding or toppings
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(engine::SceneManager::GetBuildList().front()));
    for (int frame = 0; frame < 60 * 120 && player.GetStatus() == autoplay::ScriptedPlayer::Status::Playing;
         ++frame) {
        RunFrames(1);
    }
    LevelLaunch::Clear();
    ASSERT_EQ(player.GetStatus(), autoplay::ScriptedPlayer::Status::Finished);
    ASSERT_EQ(FSMManager::Instance()->CurrentPhase, GamePhase::END);

    // In this order, with whatever else in between: the batter poured, the pan frying until the flip
    // button rings, the toss and the landing, the piping bag squeezed, the plate flying to the customer
    // and served, the reward banked.
    const std::vector<std::string> expected = {"Pouring", "Cooking", "CookingEnd", "Whoosh", "SimplePlop",
                                               "Squeeze", "Whoosh",  "Validation", "Cash"};
    std::vector<std::string> played;
    std::size_t next = 0;
    for (const auto& started : audio->GetHistory()) {
        played.push_back(started.clip);
        if (next < expected.size() && started.clip == expected[next]) {
            ++next;
        }
    }
    EXPECT_EQ(next, expected.size()) << "missing from '" << (next < expected.size() ? expected[next] : "")
                                     << "' on in: " << ::testing::PrintToString(played);
    ASSERT_EQ(Music().size(), 1u);
    EXPECT_EQ(played.front(), "Music") << "the tune started with the scene and was never restarted";
    EXPECT_EQ(std::count(played.begin(), played.end(), "Music"), 1);
}

TEST_F(SoundScenario, TheChosenCustomerWhooshesOffToTheCounter) {
    audio = &engine::Audio::InstallNull();
    engine::Screen::SetSize(540, 960);
    engine::Services::Store().SetInt("Tutorial", 1);
    ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
    autoplay::ScriptedPlayerSettings settings;
    settings.shop = false;
    settings.writeLine = [](const std::string&) {};
    autoplay::ScriptedPlayer player(std::move(settings));
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(engine::SceneManager::GetBuildList().front()));
    auto pouring = [] {
        const FSMManager* fsm = FSMManager::Instance();
        return fsm != nullptr &&
               (fsm->CurrentPhase == GamePhase::POURING || fsm->CurrentPhase == GamePhase::FAST_POURING);
    };
    for (int frame = 0; frame < 60 * 30 && !pouring(); ++frame) {
        RunFrames(1);
    }
    ASSERT_TRUE(pouring());
    std::vector<std::string> played;
    for (const auto& started : audio->GetHistory()) {
        played.push_back(started.clip);
    }
    const auto whoosh = std::find(played.begin(), played.end(), "Whoosh");
    ASSERT_NE(whoosh, played.end()) << ::testing::PrintToString(played);
    EXPECT_EQ(std::find(played.begin(), whoosh, "Pouring"), whoosh) << "before any batter";
    EXPECT_NE(std::find(played.begin(), whoosh, "SimplePlop"), whoosh) << "after the choice button";
}

TEST_F(SoundScenario, CoinsReachingTheCounterRing) {
    Start();
    bool ended = false;
    MainCamera::Instance()->PlayCurrencyBlast([&ended] { ended = true; });
    for (int frame = 0; frame < 300 && !ended; ++frame) {
        RunFrames(1);
        if (!ended) {
            EXPECT_NE(audio->GetHistory().back().clip, "Cash") << "before the coins arrived";
        }
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(audio->GetHistory().back().clip, "Cash");
}

// The sound keys the game's code asks for: the first argument of every play call, a text in quotes or
// a constant (c_...) defined with one. A forwarded parameter (_Key) is the caller's business; anything
// else is reported, since its key cannot be checked.
struct KeyScan {
    std::map<std::string, std::set<std::string>> keys; // key -> files that play it
    std::vector<std::string> problems;
};

// The source with its comments blanked out; texts in quotes are kept as they are.
std::string WithoutComments(const std::string& _Source) {
    std::string out;
    out.reserve(_Source.size());
    for (std::size_t i = 0; i < _Source.size(); ++i) {
        const char c = _Source[i];
        const char next = i + 1 < _Source.size() ? _Source[i + 1] : '\0';
        if (c == '/' && next == '/') {
            i = std::min(_Source.find('\n', i), _Source.size()) - 1;
            out += ' ';
        } else if (c == '/' && next == '*') {
            const std::size_t close = _Source.find("*/", i + 2);
            i = close == std::string::npos ? _Source.size() : close + 1;
            out += ' ';
        } else if (c == '"' || c == '\'') {
            std::size_t j = i + 1;
            while (j < _Source.size() && _Source[j] != c) {
                j += _Source[j] == '\\' ? 2 : 1;
            }
            out.append(_Source, i, j + 1 - i);
            i = j;
        } else {
            out += c;
        }
    }
    return out;
}

KeyScan ScanGameForSoundKeys() {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> sources; // path -> text without comments
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(CREPE_SOURCE_DIR) / "game")) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            sources[fs::relative(entry.path(), CREPE_SOURCE_DIR).string()] = WithoutComments(text.str());
        }
    }
    // Every text constant of the game's code, by name (the same name may stand in several classes).
    static const std::regex c_Definition(R"re(\b(c_\w+)\s*(?:\[\])?\s*(?:=|\{)\s*"([^"]*)")re");
    std::multimap<std::string, std::string> constants;
    for (const auto& [_, text] : sources) {
        for (std::sregex_iterator it(text.begin(), text.end(), c_Definition), end; it != end; ++it) {
            constants.emplace((*it)[1].str(), (*it)[2].str());
        }
    }
    static const std::regex c_Call(
        R"(\b(?:PlayOneShotIfPresent|PlayOneShot|PlayLoop|PlayRoll)\s*\(\s*([^,()]*))");
    static const std::regex c_Literal(R"re(^"([^"]*)"$)re");
    static const std::regex c_Name(R"(^(?:[A-Za-z_]\w*::)*(c_\w+)$)");
    KeyScan scan;
    for (const auto& [path, text] : sources) {
        if (path.find("garnish/SoundManager.") != std::string::npos) {
            continue; // the player itself forwards its parameters to the audio sources
        }
        for (std::sregex_iterator it(text.begin(), text.end(), c_Call), end; it != end; ++it) {
            std::string argument = (*it)[1].str();
            argument.erase(argument.find_last_not_of(" \t\n") + 1);
            std::smatch match;
            if (std::regex_match(argument, match, c_Literal)) {
                scan.keys[match[1].str()].insert(path);
                continue;
            }
            const std::size_t last = argument.find_last_of(" &*:");
            const std::string tail = last == std::string::npos ? argument : argument.substr(last + 1);
            if (tail.rfind('_', 0) == 0) {
                continue; // a parameter handed on, or the declaration of one
            }
            if (std::regex_match(argument, match, c_Name) && constants.contains(match[1].str())) {
                const auto [from, to] = constants.equal_range(match[1].str());
                for (auto constant = from; constant != to; ++constant) {
                    scan.keys[constant->second].insert(path);
                }
                continue;
            }
            scan.problems.push_back(path + ": cannot tell which sound key '" + argument + "' plays");
        }
    }
    return scan;
}

TEST_F(SoundScenario, EveryKeyTheGamePlaysIsInTheSoundTable) {
    Start();
    const KeyScan scan = ScanGameForSoundKeys();
    for (const std::string& problem : scan.problems) {
        ADD_FAILURE() << problem;
    }
    // The scan itself works: it finds the keys of the steps on every path through a level.
    for (const char* key :
         {"SimplePlop", "Cooking", "CookingEnd", "Pouring", "Validation", "Squeeze", "Whoosh", "Cash"}) {
        EXPECT_TRUE(scan.keys.contains(key)) << key << " is played somewhere but the scan missed it";
    }
    for (const auto& [key, files] : scan.keys) {
        EXPECT_NE(sound->GetSound(key), nullptr)
            << "'" << key << "', played by " << *files.begin() << ", is missing from the sound table";
    }
    EXPECT_NE(sound->GetSound(MusicPlayer::Instance()->GetMusicKey()), nullptr);
}

// Root mean square of _Count samples from _First.
double Rms(const std::vector<std::int16_t>& _Samples, std::size_t _First, std::size_t _Count) {
    double sum = 0.0;
    for (std::size_t i = _First; i < _First + _Count; ++i) {
        sum += static_cast<double>(_Samples[i]) * _Samples[i];
    }
    return std::sqrt(sum / static_cast<double>(_Count));
}

TEST_F(SoundScenario, ShippedClipsDoNotClipAndTheSeamlessLoopsHaveNoSeam) {
    Start();
    const std::set<std::string> loops = {"Cooking", "Music"}; // played looping, not restarted
    for (const SoundManager::Sound& entry : sound->GetSounds()) {
        SCOPED_TRACE(entry.m_SoundKey);
        ASSERT_NE(entry.m_SoundSource, nullptr);
        const std::vector<std::int16_t>& samples = entry.m_SoundSource->GetSamples();
        ASSERT_EQ(entry.m_SoundSource->GetChannels(), 1);
        int peak = 0;
        for (std::int16_t sample : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        EXPECT_LT(peak, 32000) << "a clip at full scale has clipped on the way";
        EXPECT_GT(peak, 3000) << "next to silent";
        EXPECT_GT(entry.m_Volume, 0.0f);
        EXPECT_LE(entry.m_Volume, 1.0f);
        if (!loops.contains(entry.m_SoundKey)) {
            EXPECT_LT(entry.m_SoundSource->GetLength(), 2.0) << "a one-shot";
            continue;
        }
        // Across the wrap the wave goes on as it does inside: the step predicted from the last two
        // samples misses the first by no more than nearly every step inside the clip.
        const std::size_t n = samples.size();
        auto miss = [&](std::size_t _At) {
            const double predicted = 2.0 * samples[(_At + n - 1) % n] - samples[(_At + n - 2) % n];
            return std::abs(samples[_At % n] - predicted);
        };
        std::vector<double> misses;
        for (std::size_t i = 2; i < n; ++i) {
            misses.push_back(miss(i));
        }
        std::nth_element(misses.begin(), misses.begin() + misses.size() * 999 / 1000, misses.end());
        const double limit = misses[misses.size() * 999 / 1000];
        EXPECT_LE(miss(0), limit);
        EXPECT_LE(miss(1), limit);
        // Nor does the sound fade out and in again there: the first and last 5 ms keep their level.
        const std::size_t window = static_cast<std::size_t>(entry.m_SoundSource->GetSampleRate() / 200);
        const double whole = Rms(samples, 0, n);
        EXPECT_GT(Rms(samples, 0, window), whole / 4.0);
        EXPECT_GT(Rms(samples, n - window, window), whole / 4.0);
    }
    const double tune = sound->GetSound("Music")->m_SoundSource->GetLength();
    EXPECT_GE(tune, 20.0);
    EXPECT_LE(tune, 40.0);
}

} // namespace
} // namespace crepe::test
