// What every build of the game does at start-up, whatever drives its frames (the desktop's loop or the
// browser's animation frames): load and check the content, and set up the scripted player.
#pragma once

#include "app/CommandLine.h"
#include "app/autoplay/ScriptedPlayer.h"

#include <functional>
#include <memory>
#include <string>

namespace crepe {

// Loads the settings, checks every piece of content and loads the first scene; an error message, or
// empty when the game can run.
[[nodiscard]] std::string LoadContent(const Options& _Options);

// The scripted player the options ask for (null when a person plays). Its report lines go to stdout
// (and to _OnLine, when given), its other messages to stderr; _Paced makes it pause like a person (a
// window, a page).
[[nodiscard]] std::unique_ptr<autoplay::ScriptedPlayer>
CreateScriptedPlayer(const Options& _Options, bool _Paced,
                     std::function<void(const std::string&)> _OnLine = nullptr);

} // namespace crepe
