// One piece of crepe lying on the plate: remembers the piece's mesh holder and renderer, so that the
// folding step can slice it and group the pieces into flaps.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class MeshFilter;
class MeshRenderer;
} // namespace engine

namespace crepe {

class SlicePart : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<SlicePart>& _Table);

    // Adds a SlicePart to _Object filled from the object's own mesh holder and renderer (either may
    // be missing and then reads empty).
    static SlicePart* AddTo(engine::GameObject& _Object);

    [[nodiscard]] engine::MeshFilter* GetMeshFilter() const { return m_MeshFilter.Get(); }
    [[nodiscard]] engine::MeshRenderer* GetMeshRenderer() const { return m_MeshRenderer.Get(); }

    engine::Ref<engine::MeshFilter> m_MeshFilter;
    engine::Ref<engine::MeshRenderer> m_MeshRenderer;
};

} // namespace crepe
