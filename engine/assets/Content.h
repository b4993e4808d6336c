// Start-up of the authored content: project settings (layers, build list) and a full check of every
// scene, template and registered record folder, so the game never runs on half-loaded content.
#pragma once

#include "engine/assets/LoadResult.h"

#include <string>

namespace engine {

class ProblemList;

class Content {
public:
    // A deeper check of the game's own (its records against each other, say), run by CheckEverything
    // after the records; it notes each problem in _Problems (or throws LoadError for a single one).
    using Check = void (*)(ProblemList& _Problems);

    // Reads assets/Layers.json and assets/Scenes/BuildList.json and installs the scene loader.
    [[nodiscard]] static LoadResult<> LoadSettings();
    // Trial-builds every scene of the build list and loads every registered record folder; the first
    // error, if any.
    [[nodiscard]] static LoadResult<> Validate();

    // Checks all the content and goes on past every problem, noting each in _Problems (the open list):
    // the settings, every scene in Scenes, every template, material, mesh, animation, texture, sound,
    // shader and font file, every record of the registered folders, then the registered checks. Shaders
    // are read, not compiled: that needs a renderer (Renderer::PrepareAssets).
    static void CheckEverything(ProblemList& _Problems);
    // Adds a check to CheckEverything; checks run in the order of their names.
    static void RegisterCheck(const std::string& _Name, Check _Check);
};

} // namespace engine
