// Metaball registration and linking: slots, keys, manual and automatic links, link objects.
#include "game/surface/MetaballsManager.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/surface/Metaball.h"
#include "game/surface/MetaballLink.h"

#include <string>

namespace engine {
// Keeps a list of metaballs and a set of links between pairs of them, each link owning an object
// and a mesh. Spheres take slots in the list, and the two slot indices of a pair form the key
// under which its link is found. In automatic mode Update compares the pairs and creates or
// destroys links; in manual mode LinkMetaball adds them from a sphere's own lists. Both ways end
// in CreateNewLink, and LateUpdate then rebuilds the tubes. The link vector owns the records while
// the dictionary only points at them, so the two must change together.
template <> struct EnumNames<crepe::Aspect> {
    static constexpr std::array<std::pair<crepe::Aspect, const char*>, 2> values{
        {{crepe::Aspect::CURVE, "CURVE"}, {crepe::Aspect::LIQUID, "LIQUID"}}};
};
template <> struct EnumNames<crepe::LinkMethod> {
    static constexpr std::array<std::pair<crepe::LinkMethod, const char*>, 2> values{
        {{crepe::LinkMethod::AUTOMATIC, "AUTOMATIC"}, {crepe::LinkMethod::MANUAL, "MANUAL"}}};
};
} // namespace engine

namespace crepe {

ENGINE_COMPONENT(MetaballsManager);

namespace {
constexpr int c_KeyStride = 1000;
}

void MetaballsManager::Reflect(engine::FieldTable<MetaballsManager>& _Table) {
    _Table.Field("m_Aspect", &MetaballsManager::m_Aspect)
        .Field("m_LinkMethod", &MetaballsManager::m_LinkMethod)
        .Field("m_Material", &MetaballsManager::m_Material)
        .Field("m_AutomaticLink", &MetaballsManager::m_AutomaticLink);
}

// The order of the arguments does not matter: indices 2 and 5 give 5002 either way. Keys are
// distinct as long as the indices stay below the stride of 1000.
int MetaballsManager::GetLinkKey(int _I, int _J) {
    return std::min(_I, _J) + c_KeyStride * std::max(_I, _J);
}

void MetaballsManager::Awake() {
    if (m_AutomaticLink.IsValid()) {
        // A template is only a description: an inactive copy gives its settings to read.
        m_AutomaticSettings = engine::Instantiate(m_AutomaticLink, GetTransform());
        // Instantiate can return null; the settings then stay empty and ComputeLinksLoop links
        // nothing.
        if (m_AutomaticSettings) {
            m_AutomaticSettings->GetGameObject()->SetName("AutomaticLinkSettings");
            m_AutomaticSettings->GetGameObject()->SetActive(false);
        }
    }
}

void MetaballsManager::OnDestroy() {
    for (const std::unique_ptr<RLink>& link : m_Links) {
        if (link->m_Link) {
            engine::Object::Destroy(link->m_Link->GetGameObject());
        }
    }
    // The dictionary holds raw pointers into these records, so both are emptied together.
    m_Links.clear();
    m_LinksDic.clear();
}

int MetaballsManager::IndexOf(const Metaball* _Metaball) const {
    for (std::size_t i = 0; i < m_Metaballs.size(); ++i) {
        // An emptied slot holds null, so without the null test a null sphere would match it and
        // get a valid index.
        if (_Metaball != nullptr && m_Metaballs[i].Get() == _Metaball) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

MetaballsManager::RLink* MetaballsManager::FindLink(int _Key) const {
    const auto it = m_LinksDic.find(_Key);
    return it == m_LinksDic.end() ? nullptr : it->second;
}

void MetaballsManager::RegisterMetaball(Metaball* _Metaball) {
    // Taking a free slot first keeps the list from growing as spheres come and go.
    for (engine::Ref<Metaball>& slot : m_Metaballs) {
        if (!slot) {
            slot = _Metaball;
            return;
        }
    }
    m_Metaballs.emplace_back(_Metaball);
}

void MetaballsManager::UnregisterMetaball(Metaball* _Metaball) {
    for (engine::Ref<Metaball>& slot : m_Metaballs) {
        if (slot.Get() == _Metaball) {
            // The slot is emptied, not erased: erasing would shift the later indices, and existing
            // link keys are built from them.
            slot = nullptr;
        }
    }
}

void MetaballsManager::LinkMetaball(Metaball* _Metaball) {
    if (m_LinkMethod != LinkMethod::MANUAL) {
        return;
    }
    const int self = IndexOf(_Metaball);
    const std::vector<engine::Ref<Metaball>>& targets = _Metaball->GetTargets();
    const std::vector<engine::TemplateRef<MetaballLink>>& templates = _Metaball->GetLinks();
    for (std::size_t k = 0; k < targets.size(); ++k) {
        Metaball* partner = targets[k].Get();
        const int other = IndexOf(partner);
        if (self < 0 || other < 0) {
            continue; // not (or no longer) a registered sphere
        }
        const int key = GetLinkKey(self, other);
        // The key is symmetric, so two spheres that list each other share one link. Testing this
        // before the template also spares a pair already linked from the warning below.
        if (FindLink(key) != nullptr) {
            continue;
        }
        // Targets and templates are matched by position, and the template list may be the shorter
        // one.
        if (k >= templates.size() || !templates[k].IsValid()) {
            engine::Log::Warning("Metaball on '", _Metaball->GetGameObject()->GetName(), "': m_Links[", k,
                                 "] names no link template for its target; that pair is not linked");
            continue;
        }
        CreateNewLink(key, _Metaball, partner, templates[k]);
    }
}

void MetaballsManager::ComputeLinksLoop() {
    if (!m_AutomaticSettings) {
        // Update comes here every frame, so the flag limits the warning to one.
        if (!m_HasWarnedAutomatic) {
            m_HasWarnedAutomatic = true;
            engine::Log::Warning("MetaballsManager on '", GetGameObject()->GetName(),
                                 "': m_AutomaticLink names no link template; no sphere is linked");
        }
        return;
    }
    const float reach = m_AutomaticSettings->GetDistanceRange().y;
    // Mark and sweep: every link starts unmarked, pairs within reach mark theirs, and the last
    // loop destroys those left over.
    for (const std::unique_ptr<RLink>& link : m_Links) {
        link->m_Keep = false;
    }
    const auto count = static_cast<int>(m_Metaballs.size());
    for (int i = 0; i < count; ++i) {
        Metaball* a = m_Metaballs[i].Get();
        if (a == nullptr) {
            continue;
        }
        // Starting at i + 1 visits each pair once and never pairs a sphere with itself.
        for (int j = i + 1; j < count; ++j) {
            Metaball* b = m_Metaballs[j].Get();
            if (b == nullptr) {
                continue;
            }
            // Distance between surfaces, not centres: centres 5 apart with radii 1 and 1.5 leave a
            // gap of 2.5. Overlapping spheres give a negative gap.
            const float gap =
                glm::distance(a->GetPosition(), b->GetPosition()) - (a->GetRadius() + b->GetRadius());
            if (gap > reach) {
                continue;
            }
            const int key = GetLinkKey(i, j);
            if (RLink* link = FindLink(key)) {
                link->m_Keep = true;
            } else {
                CreateNewLink(key, a, b, m_AutomaticLink);
            }
        }
    }
    // Runs backwards because DestroyLink erases from the vector, which moves only entries already
    // visited.
    for (std::size_t i = m_Links.size(); i-- > 0;) {
        if (!m_Links[i]->m_Keep) {
            DestroyLink(i);
        }
    }
}

void MetaballsManager::DestroyLink(std::size_t _Index) {
    RLink& link = *m_Links[_Index];
    if (link.m_Link) {
        engine::Object::Destroy(link.m_Link->GetGameObject());
    }
    // The key is read from the record, so this must come before the erase below, which frees it.
    m_LinksDic.erase(link.m_Key);
    m_Links.erase(m_Links.begin() + static_cast<std::ptrdiff_t>(_Index));
}

MetaballsManager::RLink* MetaballsManager::CreateNewLink(int _Key, Metaball* _From, Metaball* _To,
                                                         const engine::TemplateRef<MetaballLink>& _Link) {
    MetaballLink* settings =
        engine::Instantiate(_Link, engine::Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));
    // Nothing has been stored yet, so in automatic mode a pair still within reach is tried again
    // on the next Update.
    if (settings == nullptr) {
        return nullptr; // the template could not be built; the error is logged by Instantiate
    }
    engine::GameObject* object = settings->GetGameObject();
    object->SetName("Link_" + std::to_string(_Key));
    auto* filter = object->AddComponent<engine::MeshFilter>();
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(m_Material);

    auto link = std::make_unique<RLink>();
    link->m_Key = _Key;
    // Set from the start so that a link made during ComputeLinksLoop survives the sweep that ends
    // it.
    link->m_Keep = true;
    link->m_From = _From;
    link->m_To = _To;
    link->m_MeshFilter = filter;
    link->m_Mesh = std::make_shared<engine::Mesh>();
    link->m_Link = settings;
    RLink* raw = link.get();
    // The vector may reallocate, but each record stays at its own heap address, so the
    // dictionary's pointers hold.
    m_Links.push_back(std::move(link));
    m_LinksDic[_Key] = raw;
    // Builds the tube at once and hands the mesh to the filter, without waiting for LateUpdate.
    RefreshLink(*raw);
    return raw;
}

void MetaballsManager::Update() {
    if (m_LinkMethod == LinkMethod::AUTOMATIC) {
        ComputeLinksLoop();
    }
}

void MetaballsManager::LateUpdate() {
    for (const std::unique_ptr<RLink>& link : m_Links) {
        // Both spheres must still exist for a rebuild; otherwise the vertex count test below lets
        // the mesh be cleared once and not every frame.
        if (link->m_From && link->m_To) {
            RefreshLink(*link);
        } else if (link->m_Mesh && link->m_Mesh->GetVertexCount() > 0) {
            // A manual link outlives its sphere: it stops drawing rather than freeze in mid-air.
            link->m_Mesh->Clear();
        }
    }
}

} // namespace crepe
