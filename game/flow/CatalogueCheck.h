// The full content check of the catalogue (crepe --check-content): every crepe the player can be
// offered shows a name, its finished picture in the order bubble and its recipe on the tablet, and
// every topping it carries has its icon for the bubble. The loader accepts records without these
// pictures (tests build bare ones); shipped content must have them.
#pragma once

#include <string>

namespace engine {
class ProblemList;
}

namespace crepe {

class LevelData;

class CatalogueCheck {
public:
    // Every record of "Levels", "VIPLevels" and "Tutorial"; each problem is noted in _Problems.
    static void Run(engine::ProblemList& _Problems);
    // One level record, named _File in the messages ("Levels/Crepe01.json").
    static void CheckLevel(const LevelData& _Level, const std::string& _File, engine::ProblemList& _Problems);
};

} // namespace crepe
