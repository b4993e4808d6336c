// ExtensionMethodsList: the messages of the list helpers.
#include "game/widgets/ExtensionMethodsList.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace crepe {

void ExtensionMethodsList::LogShuffleNull() {
    engine::Log::Error("Can't shuffle, the list is null");
}

void ExtensionMethodsList::LogSwapNull() {
    engine::Log::Error("Can't swap indexes, the list is null");
}

void ExtensionMethodsList::LogSwapOutOfRange(int _FirstIndex, int _SecondIndex, int _Count) {
    // Names the larger index, unless only a negative one is at fault.
    const int larger = std::max(_FirstIndex, _SecondIndex);
    const int offending = larger >= _Count ? larger : std::min(_FirstIndex, _SecondIndex);
    engine::Log::Error("Can't swap indexes, the list is out of range : ", offending, " > ", _Count);
}

} // namespace crepe
