// A sphere of liquid (its object's position and a radius) that the scene's MetaballsManager joins to
// other spheres by liquid bridges: automatically while they are close, or to the partners listed here.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <vector>

namespace crepe {

class MetaballLink;
class MetaballsManager;

class Metaball : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<Metaball>& _Table);

    // Registers with the scene's manager (a sphere in a scene without one is left alone, with a warning).
    void Awake() override;
    // Remembers where it started and asks for its listed links.
    void Start() override;
    void OnDestroy() override;

    [[nodiscard]] float GetRadius() const { return m_Radius; }
    void SetRadius(float _Radius) { m_Radius = _Radius; }
    [[nodiscard]] engine::Vector3 GetPosition() const;
    [[nodiscard]] const engine::Vector3& GetStartPosition() const { return m_StartPosition; }
    // Partners for manual linking, each with the bridge template at the same index of GetLinks().
    [[nodiscard]] const std::vector<engine::Ref<Metaball>>& GetTargets() const { return m_Targets; }
    [[nodiscard]] const std::vector<engine::TemplateRef<MetaballLink>>& GetLinks() const { return m_Links; }
    void AddTarget(Metaball* _Target, const engine::TemplateRef<MetaballLink>& _Link);

private:
    float m_Radius = 0.5f; // world units, whatever the object's scale
    std::vector<engine::Ref<Metaball>> m_Targets;
    std::vector<engine::TemplateRef<MetaballLink>> m_Links;
    engine::Ref<MetaballsManager> m_MetaballsManager;
    engine::Vector3 m_StartPosition{0.0f};
};

} // namespace crepe
