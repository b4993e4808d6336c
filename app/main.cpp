// The crepe executable: loads the content, builds the first scene and runs the frame loop.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Services.h"

namespace {

constexpr std::int64_t c_DefaultHeadlessFrames = 600;

int Fail(const std::string& _Message) {
    std::fprintf(stderr, "crepe: %s\n", _Message.c_str());
    return 2;
}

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
    if (!options.headless) {
        return Fail("the desktop window is not available in this build yet; run with --headless");
    }

    Assets::SetRoot(Assets::FindDefaultRoot(std::filesystem::absolute(argv[0])));
    Random::InitState(options.seed.value_or(0));
    const std::filesystem::path dataDir = options.dataDir.empty() ? DefaultDataDirectory() : std::filesystem::path(options.dataDir);
    Services::InstallDefaults(dataDir);

    if (error = Content::LoadSettings(); !error.empty()) {
        return Fail("bad content: " + error);
    }
    if (error = Content::Validate(); !error.empty()) {
        return Fail("bad content: " + error);
    }
    const std::string scene = options.scene.empty() ? SceneManager::GetBuildList().front() : options.scene;
    if (!SceneManager::LoadSceneNow(scene, &error)) {
        return Fail("cannot load scene '" + scene + "': " + error);
    }

    const std::int64_t frames = options.frames.value_or(c_DefaultHeadlessFrames);
    std::int64_t ran = 0;
    while (ran < frames && !Application::IsQuitRequested()) {
        Engine::Frame(Time::c_DefaultFixedStep);
        ++ran;
    }
    const std::size_t alive = World::Get().ObjectCount();
    std::printf("crepe: %lld frames, %.3f s of game time, %zu objects alive, scene %s\n",
                static_cast<long long>(ran), Time::GetTimeAsDouble(), alive,
                SceneManager::GetActiveScene().name.c_str());
    Engine::Shutdown();
    Services::Reset();
    return 0;
}
