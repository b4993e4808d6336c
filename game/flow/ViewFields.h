// The authored fields every screen shares: fade durations and the canvas group that fades. Listed once,
// here rather than in the View template, so that no screen compiles its own copy of the table; a
// screen's Reflect adds them with _Table.Include<ViewFields>().
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace crepe {

class ViewFields {
public:
    static void Reflect(engine::FieldTable<ViewFields>& _Table);

protected:
    float m_FadeInDuration = 0.3f;
    float m_FadeOutDuration = 0.3f;
    engine::Ref<engine::CanvasGroup> m_Group;
};

} // namespace crepe
