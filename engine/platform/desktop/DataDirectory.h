// Where an application keeps its files on the desktop, and the name of the store file inside that
// directory.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

inline constexpr const char* c_StoreFileName = "progress.sqlite";

// $XDG_DATA_HOME/<_AppName>, else $HOME/.local/share/<_AppName>, else ./<_AppName>-data. A relative
// XDG_DATA_HOME is ignored, as the XDG base-directory rules ask. The folder name is the application's
// own (app/); an executable option may replace the whole directory.
[[nodiscard]] std::filesystem::path DefaultDataDirectory(std::string_view _AppName);

} // namespace engine
