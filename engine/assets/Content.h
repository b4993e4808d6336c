// Start-up of the authored content: project settings (layers, build list) and a full check of every
// scene, template and registered record folder, so the game never runs on half-loaded content.
#pragma once

#include "engine/assets/LoadResult.h"

namespace engine {

class Content {
public:
    // Reads assets/Layers.json and assets/Scenes/BuildList.json and installs the scene loader.
    [[nodiscard]] static LoadResult<> LoadSettings();
    // Trial-builds every scene of the build list and loads every registered record folder; the first
    // error, if any.
    [[nodiscard]] static LoadResult<> Validate();
};

} // namespace engine
