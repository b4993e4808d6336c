// Resolves the desktop data directory from the environment.
#include "engine/platform/DataDirectory.h"

#include <cstdlib>
#include <string_view>

namespace engine {

std::filesystem::path DefaultDataDirectory() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An unset, empty or relative value falls through to HOME, because an empty path is not
    // absolute either.
    if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / "crepe";
    }
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; joining onto it would give the relative path
    // .local/share/crepe.
    if (home != nullptr && std::string_view(home) != "") {
        return std::filesystem::path(home) / ".local" / "share" / "crepe";
    }
    return std::filesystem::path(".") / "crepe-data";
}

} // namespace engine
