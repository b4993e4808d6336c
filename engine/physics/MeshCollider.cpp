// Registers MeshCollider for blueprints ("type": "MeshCollider").
#include "engine/physics/MeshCollider.h"

namespace engine {

ENGINE_COMPONENT(MeshCollider);

} // namespace engine
