// Pipes authored cream strokes along guide paths on the plate, one after the other, as the creams step
// would with the finger held all the way, and grows dollops beside them: a stand-in for the creams step
// in the cream demo scene, so creams, paths, bags and obstacles can be looked at on their own.
#pragma once

#include "engine/assets/LoadError.h"
#include "engine/assets/ReflectionFwd.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "game/flow/ObstacleData.h"
#include "game/garnish/Cream.h"
#include "game/garnish/CreamObject.h"
#include "game/garnish/PathLine.h"

#include <memory>
#include <vector>

namespace crepe {

class CreamData;

class CreamDemo : public engine::Behaviour {
public:
    struct Stroke {
        static void Reflect(engine::FieldTable<Stroke>& _Table);
        std::shared_ptr<const CreamData> m_CreamData;
        engine::TemplateRef<PathLine> m_CreamLine;
        // The stroke stops (bag and guide left in place) once this fraction of its path is piped.
        float m_StopPercent = 1.0f;
        bool m_OverrideColors = false;
        engine::Color m_Albedo = engine::Color::White;
        engine::Color m_Emissive = engine::Color::Black;
        std::vector<ObstacleData> m_Obstacles;
    };
    struct Dollop {
        static void Reflect(engine::FieldTable<Dollop>& _Table);
        engine::TemplateRef<CreamObject> m_CreamObject;
        engine::Vector3 m_Position{0.0f}; // on the plate, in its space
    };

    static void Reflect(engine::FieldTable<CreamDemo>& _Table);

    void Start() override;

    [[nodiscard]] int GetFinishedStrokes() const { return m_FinishedStrokes; }

private:
    engine::Routine PlayRoutine();
    engine::Routine StrokeRoutine(const Stroke& _Stroke);

    engine::Ref<engine::Transform> m_Plate;
    engine::TemplateRef<Cream> m_CreamPrefab;
    std::vector<Stroke> m_Strokes;
    std::vector<Dollop> m_Dollops;
    float m_PathHeight = 0.1f;
    // Each stroke lies this much above the one before, so that crossing strokes cover each other.
    float m_StrokeLift = 0.0f;
    float m_CreamHeight = 0.05f;
    float m_CreamSpeed = 1.5f;
    float m_EmitterHeight = 1.5f;
    engine::Color m_DotLineColor = engine::Color::White;

    int m_FinishedStrokes = 0;
};

} // namespace crepe
