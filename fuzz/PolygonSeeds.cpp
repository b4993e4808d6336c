// Writes the polygon target's seeds into a folder: every shipped pouring shape with its holes, in the
// target's input format (see PolygonInput.h). Usage: PolygonSeeds FOLDER
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "fuzz/PolygonInput.h"
#include "game/pouring/LevelPouringData.h"

#include <filesystem>
#include <fstream>
#include <iostream>

// Exits with 2 on wrong usage, 1 when there was no shape to write and 0 otherwise, so a build step
// can notice an empty seed folder.
int main(int _Argc, char** _Argv) {
    if (_Argc != 2) {
        std::cerr << "usage: PolygonSeeds FOLDER\n";
        return 2;
    }
    engine::Log::SetConsoleEnabled(false);
    // Must precede LoadAll, which looks for the records in the asset folder.
    engine::Assets::SetRoot(CREPE_ASSET_DIR);
    const std::filesystem::path folder = _Argv[1];
    std::filesystem::create_directories(folder);
    int written = 0;
    for (const auto& record : engine::Resources::LoadAll<crepe::LevelPouringData>("PouringShapes")) {
        for (std::size_t s = 0; s < record->m_PouringShapes.size(); ++s) {
            const auto& shape = record->m_PouringShapes[s];
            crepe::fuzz::PolygonInput input;
            input.outline = shape.m_Shape;
            for (const auto& hole : shape.m_Holes) {
                input.holes.push_back(hole.m_Shape);
            }
            // The index keeps shapes of one record apart: "A" with two shapes gives "A-0" and
            // "A-1". Binary mode prevents newline translation from altering the float bytes, and
            // the temporary stream closes at the end of the statement.
            std::ofstream(folder / (record->GetName() + "-" + std::to_string(s)), std::ios::binary)
                << crepe::fuzz::EncodePolygon(input);
            ++written;
        }
    }
    std::cout << "PolygonSeeds: " << written << " shapes written to " << folder.string() << "\n";
    return written > 0 ? 0 : 1;
}
