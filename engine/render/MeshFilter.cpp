// Registers MeshFilter for blueprints ("type": "MeshFilter").
#include "engine/render/MeshFilter.h"

#include "engine/assets/Reflection.h"

namespace engine {

void MeshFilter::Reflect(FieldTable<MeshFilter>& _Table) {
    _Table.Field("m_Mesh", &MeshFilter::m_Mesh);
}

ENGINE_COMPONENT(MeshFilter);

} // namespace engine
