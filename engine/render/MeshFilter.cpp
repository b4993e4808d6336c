// Registers MeshFilter for blueprints ("type": "MeshFilter").
#include "engine/render/MeshFilter.h"

namespace engine {

ENGINE_COMPONENT(MeshFilter);

} // namespace engine
