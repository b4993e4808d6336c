// Liquid bridges between metaballs: every frame, a tube mesh joins each linked pair of spheres, thick
// where it meets them and thinning in the middle as they move apart. Pairs are linked while close
// (automatic) or as each sphere lists them (manual). One per scene; nothing calls it but the spheres.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/flow/SingletonMB.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace crepe {

class Metaball;
class MetaballLink;

// CURVE: the tube runs centre to centre at the spheres' radii. LIQUID: it meets the spheres' surfaces,
// its ends narrowed by the link's border curve.
enum class Aspect { CURVE = 0, LIQUID = 1 };
// AUTOMATIC: pairs are linked while close enough. MANUAL: each sphere lists its partners.
enum class LinkMethod { AUTOMATIC = 0, MANUAL = 1 };

class MetaballsManager : public SingletonMB<MetaballsManager> {
public:
    // One live bridge: its two spheres, its object's mesh and its own copy of the link settings.
    struct RLink {
        int m_Key = 0;
        bool m_Keep = false;
        engine::Ref<Metaball> m_From;
        engine::Ref<Metaball> m_To;
        engine::Ref<engine::MeshFilter> m_MeshFilter;
        std::shared_ptr<engine::Mesh> m_Mesh;
        engine::Ref<MetaballLink> m_Link;

        // Rebuilt every frame; kept so that their memory is reused.
        std::vector<engine::Vector3> m_Vertices;
        std::vector<engine::Vector2> m_Uvs;
        std::vector<engine::Vector3> m_Normals;
        std::vector<engine::Vector4> m_Tangents;
        std::vector<std::uint32_t> m_Triangles;
        std::vector<engine::Vector3> m_RingCentres;
        std::vector<float> m_RingRadii;
        std::vector<engine::Vector2> m_Turns; // (cos, sin) of each ring vertex's angle
        float m_TurnsPrecision = 0.0f;
        std::size_t m_TriangleRings = 0; // ring count and size the triangle list was made for
        std::size_t m_TriangleRingSize = 0;
    };

    static void Reflect(engine::FieldTable<MetaballsManager>& _Table);

    // Makes the hidden settings copy of the automatic link template.
    void Awake() override;
    // Automatic links follow the spheres' distances.
    void Update() override;
    // Every link's tube is rebuilt after the frame's updates have moved the spheres.
    void LateUpdate() override;
    void OnDestroy() override;

    // The first free slot (left by a destroyed sphere) or a new one at the end.
    void RegisterMetaball(Metaball* _Metaball);
    // Empties the sphere's slot; its index is reused by the next registration.
    void UnregisterMetaball(Metaball* _Metaball);
    // Manual mode: creates the links to the sphere's listed partners that do not exist yet.
    void LinkMetaball(Metaball* _Metaball);
    // Automatic mode: keeps or creates a link for every pair within the template's distance and
    // destroys the rest.
    void ComputeLinksLoop();
    RLink* CreateNewLink(int _Key, Metaball* _From, Metaball* _To,
                         const engine::TemplateRef<MetaballLink>& _Link);
    void RefreshLink(RLink& _RLink);

    // Link key of the spheres at list indices _I and _J.
    [[nodiscard]] static int GetLinkKey(int _I, int _J);
    // The sphere's list index, or -1.
    [[nodiscard]] int IndexOf(const Metaball* _Metaball) const;
    [[nodiscard]] const std::vector<engine::Ref<Metaball>>& GetMetaballs() const { return m_Metaballs; }
    [[nodiscard]] const std::vector<std::unique_ptr<RLink>>& GetLinks() const { return m_Links; }
    // Null when no link has that key.
    [[nodiscard]] RLink* FindLink(int _Key) const;
    [[nodiscard]] Aspect GetAspect() const { return m_Aspect; }
    [[nodiscard]] LinkMethod GetLinkMethod() const { return m_LinkMethod; }

private:
    void DestroyLink(std::size_t _Index);

    Aspect m_Aspect = Aspect::LIQUID;
    LinkMethod m_LinkMethod = LinkMethod::AUTOMATIC;
    std::shared_ptr<engine::Material> m_Material;
    engine::TemplateRef<MetaballLink> m_AutomaticLink;
    std::vector<engine::Ref<Metaball>> m_Metaballs;
    std::unordered_map<int, RLink*> m_LinksDic;
    std::vector<std::unique_ptr<RLink>> m_Links;

    engine::Ref<MetaballLink> m_AutomaticSettings; // read for the linking distance
    bool m_HasWarnedAutomatic = false;
};

} // namespace crepe
