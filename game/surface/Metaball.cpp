// A metaball's registration with the scene's manager.
#include "game/surface/Metaball.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/surface/MetaballLink.h"
#include "game/surface/MetaballsManager.h"

namespace crepe {

// Ties a liquid sphere's lifetime to the scene's MetaballsManager: it registers in Awake, asks for
// its links in Start and unregisters in OnDestroy. The manager found in Awake is kept for the
// later steps, which do nothing when there was none.
ENGINE_COMPONENT(Metaball);

void Metaball::Reflect(engine::FieldTable<Metaball>& _Table) {
    _Table.Field("m_Radius", &Metaball::m_Radius)
        .Field("m_Targets", &Metaball::m_Targets)
        .Field("m_Links", &Metaball::m_Links);
}

engine::Vector3 Metaball::GetPosition() const {
    return GetTransform()->GetPosition();
}

void Metaball::AddTarget(Metaball* _Target, const engine::TemplateRef<MetaballLink>& _Link) {
    // Both lists grow together because a partner and its bridge template are matched by index;
    // adding to one alone would shift every later pair.
    m_Targets.emplace_back(_Target);
    m_Links.push_back(_Link);
}

void Metaball::Awake() {
    m_MetaballsManager = MetaballsManager::Instance();
    if (!m_MetaballsManager) {
        engine::Log::Warning("Metaball on '", GetGameObject()->GetName(),
                             "': the scene has no MetaballsManager; it is not linked");
        return;
    }
    m_MetaballsManager->RegisterMetaball(this);
}

void Metaball::Start() {
    // Taken once, so GetStartPosition keeps this world position however far the sphere moves
    // afterwards.
    m_StartPosition = GetPosition();
    if (m_MetaballsManager) {
        m_MetaballsManager->LinkMetaball(this);
    }
}

void Metaball::OnDestroy() {
    if (m_MetaballsManager) {
        m_MetaballsManager->UnregisterMetaball(this);
    }
}

} // namespace crepe
