// The crepe executable: loads the content, builds the first scene and runs the frame loop, in a
// desktop window (real time) or headless (fixed step), and can save the last frame as a PNG file.
#include "app/CommandLine.h"
#include "app/DesktopWindow.h"
#include "app/Startup.h"
#include "app/autoplay/ScriptedPlayer.h"
#include "app/replay/RunRecorder.h"
#include "app/replay/RunReplayer.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Content.h"
#include "engine/assets/ProblemList.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Services.h"
#include "engine/platform/desktop/DataDirectory.h"
#include "engine/platform/desktop/DesktopAdService.h"
#include "engine/platform/desktop/OffsetClock.h"
#include "engine/platform/desktop/SdlHapticService.h"
#include "engine/platform/desktop/SystemClock.h"
#include "engine/platform/desktop/SystemNetworkReachability.h"
#include "engine/platform/testing/FixedNetworkReachability.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/render/backends/gles3/Gles3RenderBackend.h"
#include "engine/render/backends/gles3/OffscreenRenderer.h"
#include "engine/ui/Screen.h"
#include "game/flow/LevelLaunch.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::int64_t c_DefaultHeadlessFrames = 600;
// A longer frame (a stall, a dragged window) counts as this much game time, so nothing jumps.
constexpr double c_MaxFrameSeconds = 1.0 / 3.0;
// A --tap is held this long, like a quick finger (and so that a button shows it pressed).
constexpr double c_TapHoldSeconds = 0.1;
constexpr const char* c_WindowTitle = "Crepe stand";
// The folder of the player's files inside the desktop data directory.
constexpr const char* c_DataFolderName = "crepe";

int Fail(const std::string& _Message) {
    std::fprintf(stderr, "crepe: %s\n", _Message.c_str());
    return 2;
}

// What a recording or a replay adds to the frame loop.
struct Session {
    crepe::replay::RunRecorder* recorder = nullptr;
    crepe::replay::RunReplayer* replayer = nullptr;

    // The game time of the next frame: the recorded one in a replay, else _Measured.
    [[nodiscard]] double NextFrameTime(double _Measured) const {
        return replayer != nullptr ? replayer->GetFrameTime(engine::Time::GetFrameCount() + 1) : _Measured;
    }
    void Frame(double _DeltaTime, double _RealDelta) const {
        if (recorder != nullptr) {
            recorder->BeginFrame(_DeltaTime);
        }
        engine::Engine::Frame(_DeltaTime, _RealDelta);
        if (recorder != nullptr) {
            recorder->EndFrame();
        }
        if (replayer != nullptr) {
            replayer->EndFrame();
        }
    }
};

// The frame limit: --frames, else a replay's recorded frames, else none (or the headless default).
std::optional<std::int64_t> FrameLimit(const crepe::Options& _Options, const Session& _Session) {
    if (_Session.replayer != nullptr) {
        const std::int64_t recorded = _Session.replayer->GetFrameCount();
        return _Options.frames ? std::min(*_Options.frames, recorded) : recorded;
    }
    return _Options.frames;
}

// --check-content: every asset is checked, every problem listed; the shaders are compiled too where an
// offscreen context can be had.
int CheckContent() {
    using namespace engine;
    Audio::InstallNull();
    Renderer::InstallNull();
    std::string error;
    const std::unique_ptr<OffscreenRenderer> offscreen = OffscreenRenderer::Create(error);
    ProblemList problems;
    Content::CheckEverything(problems);
    if (offscreen) {
        (void)offscreen->PrepareAssets(); // notes into the open list
    } else {
        std::fprintf(stdout, "crepe: the shaders were read but not compiled: %s\n", error.c_str());
    }
    for (const std::string& problem : problems.GetProblems()) {
        std::fprintf(stderr, "crepe: bad content: %s\n", problem.c_str());
    }
    if (!problems.IsEmpty()) {
        std::fprintf(stderr, "crepe: %zu problem%s in the content\n", problems.GetProblems().size(),
                     problems.GetProblems().size() == 1 ? "" : "s");
        return 2;
    }
    std::fprintf(stdout, "crepe: the content has no problems\n");
    return 0;
}

std::int64_t RunHeadless(const crepe::Options& _Options, const Session& _Session) {
    using namespace engine;
    // The scripted player ends the run itself (done, or stuck within its time limit).
    const std::int64_t frames =
        FrameLimit(_Options, _Session)
            .value_or(_Options.autoplay ? std::numeric_limits<std::int64_t>::max() : c_DefaultHeadlessFrames);
    std::int64_t ran = 0;
    while (ran < frames && !Application::IsQuitRequested()) {
        const double step = _Session.NextFrameTime(Time::c_DefaultFixedStep);
        _Session.Frame(step, step);
        ++ran;
    }
    return ran;
}

std::int64_t RunWindow(const crepe::Options& _Options, crepe::DesktopWindow& _Window,
                       const Session& _Session) {
    using namespace engine;
    using Clock = std::chrono::steady_clock;
    const std::optional<std::int64_t> frames = FrameLimit(_Options, _Session);
    std::int64_t ran = 0;
    Clock::time_point last = Clock::now();
    while (!Application::IsQuitRequested() && (!frames || ran < *frames)) {
        const Clock::time_point start = Clock::now();
        const double real =
            ran == 0 ? Time::c_DefaultFixedStep : std::chrono::duration<double>(start - last).count();
        last = start;
        // A replay plays each frame for as long as it lasted when it was recorded.
        const double step = _Session.NextFrameTime(std::min(real, c_MaxFrameSeconds));
        _Session.Frame(step, _Session.replayer != nullptr ? step : real);
        _Window.Present();
        ++ran;
        const int rate = Application::GetTargetFrameRate();
        const double pace = _Session.replayer != nullptr ? step : rate > 0 ? 1.0 / rate : 0.0;
        if (pace > 0.0) {
            std::this_thread::sleep_until(
                start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pace)));
        }
    }
    return ran;
}

// The folder a replay keeps its store in: a fresh temporary one, removed when the replay ends, or an
// empty --data-dir that is kept.
class ReplayStore {
public:
    // False with the reason in _Error.
    bool Prepare(const std::string& _Given, std::string& _Error) {
        if (!_Given.empty()) {
            m_Path = _Given;
            std::error_code error;
            if (std::filesystem::exists(m_Path / engine::c_StoreFileName, error)) {
                _Error =
                    "--data-dir " + _Given +
                    " already holds saved progress; a replay starts from the recording's, so give an empty "
                    "folder";
                return false;
            }
            return true;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "crepe-replay-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            _Error =
                "cannot make a temporary folder for the replay's store: " + std::string(std::strerror(errno));
            return false;
        }
        m_Path = pattern;
        m_Temporary = true;
        return true;
    }
    ~ReplayStore() {
        if (m_Temporary) {
            std::error_code error;
            std::filesystem::remove_all(m_Path, error);
        }
    }
    [[nodiscard]] const std::filesystem::path& GetPath() const { return m_Path; }

private:
    std::filesystem::path m_Path;
    bool m_Temporary = false;
};

// Takes the engine down in one order on every way out of main, early failures (bad content) included:
// the services, the renderer and the audio go while the frame hooks and other statics they use still
// exist, and before the window and its GL context.
class Teardown {
public:
    explicit Teardown(const std::unique_ptr<crepe::DesktopWindow>& _Window) : m_Window(_Window) {}
    ~Teardown() {
        crepe::LevelLaunch::Clear();
        engine::Engine::Shutdown();
        if (m_Window) {
            engine::Input::RemoveFeed(m_Window.get());
        }
        engine::Renderer::Reset();
        engine::Audio::Reset();
        engine::Services::Reset();
    }
    Teardown(const Teardown&) = delete;
    Teardown& operator=(const Teardown&) = delete;

private:
    const std::unique_ptr<crepe::DesktopWindow>& m_Window;
};

} // namespace

int main(int argc, char** argv) {
    using namespace engine;
    crepe::Options options;
    std::string error;
    if (!crepe::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        return Fail(error + "\n" + crepe::UsageText());
    }
    if (options.help) {
        std::fputs(crepe::UsageText().c_str(), stdout);
        return 0;
    }

    // A replay starts as its recording says.
    std::unique_ptr<crepe::replay::RunReplayer> replayer;
    ReplayStore replayStore;
    if (!options.replay.empty()) {
        crepe::replay::Recording recording;
        if (!crepe::replay::Recording::Read(options.replay, recording, error)) {
            return Fail("bad recording: " + error);
        }
        recording.startUp.ApplyTo(options);
        if (!replayStore.Prepare(options.dataDir, error)) {
            return Fail(error);
        }
        replayer = std::make_unique<crepe::replay::RunReplayer>(std::move(recording), options.replay);
    }

    Assets::SetRoot(Assets::FindDefaultRoot(std::filesystem::absolute(argv[0])));
    if (options.checkContent) {
        const int status = CheckContent();
        Renderer::Reset();
        Audio::Reset();
        return status;
    }
    Random::InitState(options.seed.value_or(0));
    const std::filesystem::path dataDir = replayer                  ? replayStore.GetPath()
                                          : options.dataDir.empty() ? DefaultDataDirectory(c_DataFolderName)
                                                                    : std::filesystem::path(options.dataDir);
    std::unique_ptr<crepe::DesktopWindow> window;
    std::unique_ptr<crepe::replay::RunRecorder> recorder;
    const Teardown teardown(window);
    Services::InstallDefaults(dataDir);
    Services::Install(std::make_unique<DesktopAdService>(*DesktopAdService::ParseFill(options.ads)));
    if (options.clockOffsetHours != 0.0) {
        Services::Install(std::make_unique<OffsetClock>(std::make_unique<SystemClock>(),
                                                        std::llround(options.clockOffsetHours * 3600.0)));
    }
    if (options.networkOff) {
        Services::Install(std::make_unique<FixedNetworkReachability>(false));
    }
    if (replayer) {
        replayer->Install();
    }
    // The window comes first: the scene may read the screen size as it loads.
    Gles3RenderBackend* windowBackend = nullptr;
    if (options.headless) {
        if (options.screenWidth && options.screenHeight) {
            Screen::SetSize(*options.screenWidth, *options.screenHeight);
        }
        Audio::InstallNull();
        Renderer::InstallNull();
    } else {
        window = crepe::DesktopWindow::Open(c_WindowTitle, error);
        if (!window) {
            return Fail(error);
        }
        Audio::InstallDefault();
        // A rumble device when SDL finds one, otherwise the logged stand-in.
        Services::Install(SdlHapticService::CreateForDesktop());
        auto backend = std::make_unique<Gles3RenderBackend>();
        windowBackend = backend.get();
        Log::Info("Renderer: ", backend->GetDriverDescription());
        Renderer::Install(std::move(backend));
        Input::AddFeed(window.get());
        if (replayer) {
            // The game lays out on the recorded screen, whatever this window's size.
            Screen::SetSize(replayer->GetStartUp().screenWidth, replayer->GetStartUp().screenHeight);
            window->KeepScreenSize();
        }
    }
    if (replayer) {
        replayer->Attach();
    } else if (!options.record.empty()) {
        crepe::replay::StartUp startUp = crepe::replay::StartUp::FromOptions(options);
        startUp.clock = Services::Clock().Now();
        startUp.screenWidth = Screen::GetWidth();
        startUp.screenHeight = Screen::GetHeight();
        startUp.step = Time::c_DefaultFixedStep;
        recorder = crepe::replay::RunRecorder::Start(
            options.record, std::move(startUp),
            options.networkOff
                ? std::unique_ptr<NetworkReachability>(std::make_unique<FixedNetworkReachability>(false))
                : std::make_unique<SystemNetworkReachability>(),
            error);
        if (!recorder) {
            return Fail(error);
        }
    }
    const Session session{recorder.get(), replayer.get()};
    // A headless run draws nothing, so it builds no draw lists either (a screenshot builds its own frame).
    if (!options.headless) {
        Renderer::AttachToFrameLoop();
    }
    // Taps of a headless run reach the game as a finger's would.
    ScriptedInput taps;
    for (const crepe::Options::Tap& tap : options.taps) {
        taps.TapAt(tap.seconds,
                   glm::vec2(static_cast<float>(tap.x), static_cast<float>(Screen::GetHeight() - tap.y)),
                   c_TapHoldSeconds);
    }

    // A headless screenshot draws the last frame offscreen; its context is made now so that the shaders
    // and fonts can be checked before the run rather than after it.
    std::unique_ptr<OffscreenRenderer> offscreen;
    if (windowBackend == nullptr && !options.screenshot.empty()) {
        offscreen = OffscreenRenderer::Create(error);
        if (!offscreen) {
            return Fail("cannot draw offscreen: " + error);
        }
    }

    if (error = crepe::LoadContent(options); !error.empty()) {
        return Fail(error);
    }
    // A run that draws compiles every shader and loads every font first: content that cannot be drawn
    // stops it like any other bad content, instead of a logged error in the middle of the run.
    if (windowBackend != nullptr || offscreen) {
        const LoadResult<> drawable =
            windowBackend != nullptr ? Renderer::PrepareAssets(*windowBackend) : offscreen->PrepareAssets();
        if (!drawable) {
            return Fail("bad content: " + drawable.GetMessage());
        }
    }
    // A replay paces the scripted player as the recorded run did, so that it decides and reports
    // alike; it plays along unheard (the recorded input is the only input) and its lines are compared
    // with the recorded ones.
    std::unique_ptr<crepe::autoplay::ScriptedPlayer> player =
        crepe::CreateScriptedPlayer(options, replayer ? replayer->GetStartUp().window : window != nullptr,
                                    [&session](const std::string& _Line) {
                                        if (session.recorder != nullptr) {
                                            session.recorder->WriteReport(_Line);
                                        }
                                        if (session.replayer != nullptr) {
                                            session.replayer->CheckReport(_Line);
                                        }
                                    });
    // The state once loaded, before the first frame.
    if (recorder) {
        recorder->EndFrame();
    }
    if (replayer) {
        replayer->EndFrame();
    }
    const std::int64_t ran = window ? RunWindow(options, *window, session) : RunHeadless(options, session);
    const std::size_t alive = World::Get().ObjectCount();
    // Under the scripted player stdout carries its report lines only.
    std::fprintf(player ? stderr : stdout,
                 "crepe: %lld frames, %.3f s of game time, %zu objects alive, scene %s\n",
                 static_cast<long long>(ran), Time::GetTimeAsDouble(), alive,
                 SceneManager::GetActiveScene().name.c_str());
    int autoplayStatus = 0;
    if (player) {
        // A replay's verdict says more about a run cut short.
        if (player->GetStatus() == crepe::autoplay::ScriptedPlayer::Status::Playing && !replayer) {
            std::fprintf(stderr,
                         "crepe: the run ended before the scripted player had played %d level(s); %d done\n",
                         *options.autoplay, player->GetLevelsPlayed());
        } else {
            autoplayStatus = player->GetExitCode();
        }
    }

    int status = 0;
    if (!options.screenshot.empty()) {
        if (windowBackend != nullptr) {
            // The window's own context draws the last frame once more, into an image of its own.
            windowBackend->SetOffscreen(true);
            Renderer::Render();
            Texture image;
            if (!windowBackend->ReadPixels(image)) {
                status = Fail("cannot write the screenshot: the window's frame cannot be read back");
            } else if (!Png::Write(options.screenshot, image, error)) {
                status = Fail("cannot write the screenshot: " + error);
            }
        } else if (!offscreen->SaveScreenshot(options.screenshot, error)) {
            status = Fail("cannot write the screenshot: " + error);
        }
        if (status == 0) {
            std::fprintf(player ? stderr : stdout, "crepe: screenshot %s\n", options.screenshot.c_str());
        }
    }
    player.reset();
    if (recorder) {
        if (const std::string problem = recorder->Finish(autoplayStatus); !problem.empty()) {
            status = Fail(problem);
        }
    }
    if (replayer) {
        const bool cutShort = (options.frames && *options.frames < replayer->GetFrameCount()) ||
                              (window && window->WasClosed());
        const crepe::replay::RunReplayer::Verdict verdict = replayer->Finish(ran, autoplayStatus, cutShort);
        std::fprintf(stderr, "crepe: %s\n", verdict.message.c_str());
        // The recorded exit code is part of what must match; a matching replay succeeds.
        return status != 0 ? status : verdict.exitCode;
    }
    return status == 0 ? autoplayStatus : status;
}
