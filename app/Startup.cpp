// Content loading and the scripted player's settings, shared by the desktop and web executables.
#include "app/Startup.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Content.h"
#include "engine/core/SceneManager.h"
#include "game/flow/LevelLaunch.h"

#include <cstdio>

namespace crepe {

// Returns at the first failure. The order counts: settings and content are checked before anything
// uses them, and a level is requested before the first scene loads.
std::string LoadContent(const Options& _Options) {
    using namespace engine;
    if (LoadResult<> settings = Content::LoadSettings(); !settings) {
        return "bad content: " + settings.GetMessage();
    }
    if (LoadResult<> checked = Content::Validate(); !checked) {
        return "bad content: " + checked.GetMessage();
    }
    if (!_Options.level.empty() && !LevelLaunch::Request(_Options.level)) {
        std::string names;
        // Lists the valid names separated by commas, so a mistyped name can be corrected from the
        // message.
        for (const std::string& name : LevelLaunch::ValidNames()) {
            names += (names.empty() ? "" : ", ") + name;
        }
        return "unknown level '" + _Options.level + "'; the levels are: " + names;
    }
    // Without --scene the build list must hold at least one scene, as its front is taken.
    const std::string scene = _Options.scene.empty() ? SceneManager::GetBuildList().front() : _Options.scene;
    if (LoadResult<> loaded = SceneManager::LoadSceneNow(scene); !loaded) {
        return "cannot load scene '" + scene + "': " + loaded.GetMessage();
    }
    return {};
}

std::unique_ptr<autoplay::ScriptedPlayer>
CreateScriptedPlayer(const Options& _Options, bool _Paced, std::function<void(const std::string&)> _OnLine) {
    if (!_Options.autoplay) {
        return nullptr;
    }
    autoplay::ScriptedPlayerSettings settings;
    settings.levels = *_Options.autoplay;
    settings.skill = _Options.autoplaySkill;
    // Whatever is not one of the three sides becomes Random, which is also the default word.
    settings.pick = _Options.autoplayPick == "left"     ? autoplay::OfferPick::Left
                    : _Options.autoplayPick == "middle" ? autoplay::OfferPick::Middle
                    : _Options.autoplayPick == "right"  ? autoplay::OfferPick::Right
                                                        : autoplay::OfferPick::Random;
    // Without --seed the player gets seed 0, not a varying one.
    settings.seed = _Options.seed.value_or(0);
    settings.paced = _Paced;
    settings.shop = _Options.autoplayShop;
    // With the shop on, a level asked for by name waits on the main menu, where the player shops.
    LevelLaunch::SetStartsOnPlay(_Options.autoplayShop);
    // The callback is moved into the lambda, so it lives as long as the settings do. Each line is
    // flushed so that a program reading the pipe gets it at once; an empty _OnLine, the default,
    // is skipped.
    settings.writeLine = [onLine = std::move(_OnLine)](const std::string& _Line) {
        std::fputs((_Line + "\n").c_str(), stdout);
        std::fflush(stdout);
        if (onLine) {
            onLine(_Line);
        }
    };
    // Kept off stdout, which carries the report lines.
    settings.writeMessage = [](const std::string& _Message) {
        std::fprintf(stderr, "%s\n", _Message.c_str());
    };
    return std::make_unique<autoplay::ScriptedPlayer>(std::move(settings));
}

} // namespace crepe
