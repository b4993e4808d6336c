// Where the game keeps its files on the desktop, and the name of the store file inside that directory.
#pragma once

#include <filesystem>

namespace engine {

inline constexpr const char* c_StoreFileName = "progress.sqlite";

// $XDG_DATA_HOME/crepe, else $HOME/.local/share/crepe, else ./crepe-data. A relative XDG_DATA_HOME is
// ignored, as the XDG base-directory rules ask. The executable's --data-dir option replaces this.
[[nodiscard]] std::filesystem::path DefaultDataDirectory();

} // namespace engine
