// Start-up of the authored content: project settings (layers, build list) and a full check of every
// scene, template and registered record folder, so the game never runs on half-loaded content.
#pragma once

#include <string>

namespace engine {

class Content {
public:
    // Reads assets/Layers.json and assets/Scenes/BuildList.json and installs the scene loader.
    // Returns an error message, empty on success.
    [[nodiscard]] static std::string LoadSettings();
    // Trial-builds every scene of the build list and loads every registered record folder.
    // Returns the first error, empty when everything loads.
    [[nodiscard]] static std::string Validate();
};

} // namespace engine
