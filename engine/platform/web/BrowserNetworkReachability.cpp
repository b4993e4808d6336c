// Asks navigator.onLine on every call; a browser without it counts as online.
#include "engine/platform/web/BrowserNetworkReachability.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(int, crepe_navigator_online, (), {
    return typeof navigator === "undefined" || navigator.onLine !== false ? 1 : 0;
});
// clang-format on

namespace engine {

bool BrowserNetworkReachability::IsReachable() const {
    return crepe_navigator_online() != 0;
}

} // namespace engine
