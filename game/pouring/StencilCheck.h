// The full content check of the pouring pictures (crepe --check-content): every shape makes a mesh and
// keeps to its own area, and every level's stencil, its walls and its holes follow its shapes exactly, so
// that the batter stops where the picture ends and the plate shows the picture's cut-outs.
#pragma once

#include <string>

namespace engine {
class ProblemList;
}

namespace crepe {

class LevelData;
class LevelPouringData;

class StencilCheck {
public:
    // Every level of "Levels", "VIPLevels" and "Tutorial"; each problem is noted in _Problems.
    static void Run(engine::ProblemList& _Problems);
    // One level record, named _File in the messages ("Levels/Crepe01.json").
    static void CheckLevel(const LevelData& _Level, const std::string& _File, engine::ProblemList& _Problems);
    // The shapes of one picture, named _File in the messages ("PouringShapes/Heart.json").
    static void CheckShapes(const LevelPouringData& _Data, const std::string& _File,
                            engine::ProblemList& _Problems);
};

} // namespace crepe
