// Fuzz target: the saved int-list codec. Any text decodes to a list or to nothing, never crashes, and a
// decoded list encodes to a text that decodes to the same list.
#include "engine/core/Log.h"
#include "fuzz/FuzzCheck.h"
#include "game/flow/SaveManager.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _Data, std::size_t _Size) {
    const std::string text(reinterpret_cast<const char*>(_Data), _Size);
    const auto decoded = crepe::SaveManager::StrToInts(text);
    if (decoded) {
        const std::string encoded = crepe::SaveManager::IntsToStr(*decoded);
        if (crepe::SaveManager::StrToInts(encoded) != decoded) {
            crepe::fuzz::Fail("a decoded list encodes to a text that decodes to it");
        }
    }
    return 0;
}
