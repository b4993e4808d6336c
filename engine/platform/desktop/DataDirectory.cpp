// Resolves the desktop data directory from the environment.
#include "engine/platform/desktop/DataDirectory.h"

#include <cstdlib>
#include <string>

namespace engine {

// Only builds a path and creates nothing on disk; the is_absolute test also rejects an empty
// XDG_DATA_HOME, and with HOME unset or empty too, an application named "game" gets "./game-data",
// relative to the working directory.
std::filesystem::path DefaultDataDirectory(std::string_view _AppName) {
    const std::string name(_AppName);
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / name;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && std::string_view(home) != "") {
        return std::filesystem::path(home) / ".local" / "share" / name;
    }
    return std::filesystem::path(".") / (name + "-data");
}

} // namespace engine
