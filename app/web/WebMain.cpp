// The crepe game in a web page: the same start-up as the desktop, then one engine frame per animation
// frame of the browser. The page (index.html) turns its URL's parameters into the command line
// (?level=Crepe03&autoplay=1 is --level Crepe03 --autoplay 1). stdout reaches the browser's console as
// log lines (the scripted player's report), stderr as errors; the page shows a failure to start.
// One option is the page's own: --autoplay-after-touch leaves the first main menu to a person's touch
// on PLAY, and the scripted player plays from there (the browser test starts a fresh game so).
#include "app/CommandLine.h"
#include "app/Startup.h"
#include "app/web/PageReport.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Services.h"
#include "engine/platform/TextStorageKeyValueStore.h"
#include "engine/platform/desktop/DesktopAdService.h"
#include "engine/platform/desktop/LogAnalytics.h"
#include "engine/platform/desktop/OffsetClock.h"
#include "engine/platform/desktop/StoredNotificationService.h"
#include "engine/platform/desktop/SystemClock.h"
#include "engine/platform/web/BrowserNetworkReachability.h"
#include "engine/platform/web/LocalTextStorage.h"
#include "engine/platform/web/VibrationHapticService.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/backends/gles3/Gles3RenderBackend.h"
#include "game/flow/FSMManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <emscripten/emscripten.h>
#include <memory>
#include <string>
#include <vector>

// clang-format off
EM_JS(void, crepe_page_failed, (const char* _Message), {
    if (Module.onGameFailed) Module.onGameFailed(UTF8ToString(_Message));
});
EM_JS(void, crepe_page_started, (), {
    if (Module.onGameStarted) Module.onGameStarted();
});
// clang-format on

namespace {

// A longer frame (a tab in the background, a stall) counts as this much game time, as on the desktop.
constexpr double c_MaxFrameSeconds = 1.0 / 3.0;
constexpr const char* c_CanvasSelector = "#canvas";
// Every item the game keeps in the browser's storage starts with this.
constexpr const char* c_StoragePrefix = "crepe/";
constexpr const char* c_AfterTouchOption = "--autoplay-after-touch";

struct WebGame {
    crepe::Options options;
    bool playerAfterTouch = false; // the scripted player waits for a person to leave the main menu
    std::unique_ptr<engine::WebCanvas> canvas;
    std::unique_ptr<crepe::autoplay::ScriptedPlayer> player;
    crepe::PageReport report;
    double lastMilliseconds = 0.0;
    std::int64_t frames = 0;
    bool finished = false;
};

// Lives until the page goes: the browser calls the frame function long after main has returned.
WebGame* s_Game = nullptr;

int Fail(const std::string& _Message) {
    std::fprintf(stderr, "crepe: %s\n", _Message.c_str());
    crepe_page_failed(_Message.c_str());
    return 2;
}

// The scripted player is done (or --frames ran out). A page has nothing to quit to: the game goes on
// drawing for whoever watches, unless a number of frames was asked for.
void Finish(WebGame& _Game) {
    using namespace engine;
    _Game.finished = true;
    if (_Game.options.frames) {
        emscripten_cancel_main_loop();
    }
    std::fprintf(stderr, "crepe: %lld frames, %.3f s of game time, scene %s\n",
                 static_cast<long long>(_Game.frames), Time::GetTimeAsDouble(),
                 SceneManager::GetActiveScene().name.c_str());
    const int status = _Game.player ? _Game.player->GetExitCode() : 0;
    // The page's test reads this line to know the run is over.
    std::fprintf(stderr, "crepe: finished with exit code %d\n", status);
}

void Frame(void* _Game) {
    using namespace engine;
    WebGame& game = *static_cast<WebGame*>(_Game);
    const double now = emscripten_get_now();
    const double real = game.frames == 0 ? Time::c_DefaultFixedStep : (now - game.lastMilliseconds) / 1000.0;
    game.lastMilliseconds = now;
    Engine::Frame(std::min(real, c_MaxFrameSeconds), real);
    ++game.frames;
    if (game.playerAfterTouch && !game.player) {
        // A person's touch has left the main menu: the scripted player takes over from here.
        if (const crepe::FSMManager* fsm = crepe::FSMManager::Instance();
            fsm != nullptr && fsm->CurrentPhase != crepe::GamePhase::MAIN_MENU) {
            game.player = crepe::CreateScriptedPlayer(game.options, true);
        }
    }
    if (game.frames == 1) {
        crepe_page_started();
    }
    game.report.Observe(now);
    if (!game.finished &&
        (Application::IsQuitRequested() || (game.options.frames && game.frames >= *game.options.frames))) {
        Finish(game);
    }
}

// Options that name desktop things have no meaning in a page.
std::string CheckForThePage(const crepe::Options& _Options) {
    if (_Options.headless) {
        return "--headless has no meaning in a page";
    }
    if (!_Options.dataDir.empty()) {
        return "--data-dir has no meaning in a page: progress lives in the browser's storage for this site";
    }
    if (!_Options.screenshot.empty()) {
        return "--screenshot has no meaning in a page: the browser takes screenshots";
    }
    return {};
}

// Takes the page's own option out of the arguments: true when it was there.
bool TakeAfterTouch(std::vector<std::string>& _Args) {
    const auto found = std::find(_Args.begin(), _Args.end(), c_AfterTouchOption);
    if (found == _Args.end()) {
        return false;
    }
    _Args.erase(found);
    return true;
}

std::string CheckAfterTouch(const crepe::Options& _Options) {
    if (!_Options.autoplay) {
        return std::string(c_AfterTouchOption) + " only applies with --autoplay N";
    }
    if (!_Options.level.empty()) {
        return std::string(c_AfterTouchOption) + " needs the main menu, which --level skips";
    }
    return {};
}

void InstallServices(const crepe::Options& _Options) {
    using namespace engine;
    Services::Install(
        std::make_unique<TextStorageKeyValueStore>(std::make_unique<LocalTextStorage>(), c_StoragePrefix));
    if (_Options.clockOffsetHours != 0.0) {
        Services::Install(std::make_unique<OffsetClock>(std::make_unique<SystemClock>(),
                                                        std::llround(_Options.clockOffsetHours * 3600.0)));
    } else {
        Services::Install(std::make_unique<SystemClock>());
    }
    Services::Install(std::make_unique<BrowserNetworkReachability>());
    Services::Install(std::make_unique<VibrationHapticService>());
    Services::Install(std::make_unique<LogAnalytics>());
    Services::Install(std::make_unique<DesktopAdService>(*DesktopAdService::ParseFill(_Options.ads)));
    Services::Install(std::make_unique<StoredNotificationService>());
}

} // namespace

int main(int argc, char** argv) {
    using namespace engine;
    auto game = std::make_unique<WebGame>();
    std::vector<std::string> args(argv + 1, argv + argc);
    game->playerAfterTouch = TakeAfterTouch(args);
    std::string error;
    if (!crepe::ParseCommandLine(args, game->options, error)) {
        return Fail(error);
    }
    if (error = CheckForThePage(game->options); !error.empty()) {
        return Fail(error);
    }
    if (game->playerAfterTouch) {
        if (error = CheckAfterTouch(game->options); !error.empty()) {
            return Fail(error);
        }
    }
    const crepe::Options& options = game->options;

    Assets::SetRoot(CREPE_ASSET_DIR);
    Random::InitState(options.seed.value_or(0));
    InstallServices(options);

    // The canvas comes first: the scene may read the screen size as it loads.
    game->canvas = WebCanvas::Open(c_CanvasSelector, error);
    if (!game->canvas) {
        return Fail(error);
    }
    // The browser starts the sound on the first touch (the page asks it to).
    Audio::InstallDefault();
    auto owned = std::make_unique<Gles3RenderBackend>();
    Gles3RenderBackend& backend = *owned;
    Log::Info("Renderer: ", backend.GetDriverDescription());
    Renderer::Install(std::move(owned));
    Input::AddFeed(game->canvas.get());
    Renderer::AttachToFrameLoop();

    if (error = crepe::LoadContent(options); !error.empty()) {
        return Fail(error);
    }
    // Every shader compiled and every font loaded before the first frame, as on the desktop: content
    // that cannot be drawn stops the start like any other bad content.
    if (const LoadResult<> drawable = Renderer::PrepareAssets(backend); !drawable) {
        return Fail("bad content: " + drawable.GetMessage());
    }
    if (!game->playerAfterTouch) {
        game->player = crepe::CreateScriptedPlayer(options, true);
    }
    s_Game = game.release();
    s_Game->lastMilliseconds = emscripten_get_now();
    // Driven by the browser's animation frames; main returns and the page keeps running.
    emscripten_set_main_loop_arg(&Frame, s_Game, 0, EM_FALSE);
    return 0;
}
