// CreamDemo: dollops first, then every stroke's guide, cream points, bag and obstacles in turn.
#include "game/garnish/CreamDemo.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/CreamData.h"
#include "game/garnish/CreamEmitter.h"
#include "game/garnish/Obstacle.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace crepe {

// Plays the scene from one coroutine: the dollops grow side by side until the last is full, then
// the strokes run in list order, each awaited before the next begins. A stroke builds its guide,
// cream, obstacles and bag, then advances a travelled distance each frame and lays cream points
// behind it at a fixed spacing. Objects are held in Refs and tested again after a wait, because
// they may be gone by the next frame. The count of finished strokes carries over from stroke to
// stroke and raises the next guide.
ENGINE_COMPONENT(CreamDemo);

void CreamDemo::Stroke::Reflect(engine::FieldTable<Stroke>& _Table) {
    _Table.Field("m_CreamData", &Stroke::m_CreamData)
        .Field("m_CreamLine", &Stroke::m_CreamLine)
        .Field("m_StopPercent", &Stroke::m_StopPercent)
        .Field("m_OverrideColors", &Stroke::m_OverrideColors)
        .Field("m_Albedo", &Stroke::m_Albedo)
        .Field("m_Emissive", &Stroke::m_Emissive)
        .Field("m_Obstacles", &Stroke::m_Obstacles);
}

void CreamDemo::Dollop::Reflect(engine::FieldTable<Dollop>& _Table) {
    _Table.Field("m_CreamObject", &Dollop::m_CreamObject).Field("m_Position", &Dollop::m_Position);
}

void CreamDemo::Reflect(engine::FieldTable<CreamDemo>& _Table) {
    _Table.Field("m_Plate", &CreamDemo::m_Plate)
        .Field("m_CreamPrefab", &CreamDemo::m_CreamPrefab)
        .Field("m_Strokes", &CreamDemo::m_Strokes)
        .Field("m_Dollops", &CreamDemo::m_Dollops)
        .Field("m_PathHeight", &CreamDemo::m_PathHeight)
        .Field("m_StrokeLift", &CreamDemo::m_StrokeLift)
        .Field("m_CreamHeight", &CreamDemo::m_CreamHeight)
        .Field("m_CreamSpeed", &CreamDemo::m_CreamSpeed)
        .Field("m_EmitterHeight", &CreamDemo::m_EmitterHeight)
        .Field("m_DotLineColor", &CreamDemo::m_DotLineColor);
}

void CreamDemo::Start() {
    // The routines use the plate without testing it again, so nothing is started without one.
    if (m_Plate) {
        StartRoutine(PlayRoutine());
    }
}

engine::Routine CreamDemo::PlayRoutine() {
    std::vector<engine::Ref<CreamObject>> dollops;
    for (const Dollop& dollop : m_Dollops) {
        CreamObject* created = engine::Instantiate(dollop.m_CreamObject, m_Plate.Get());
        if (created != nullptr) {
            created->GetTransform()->SetLocalPosition(dollop.m_Position);
            dollops.emplace_back(created);
        }
    }
    for (bool growing = !dollops.empty(); growing;) {
        co_await engine::NextFrame{};
        growing = false;
        for (const engine::Ref<CreamObject>& dollop : dollops) {
            float height = 0.0f;
            // Scale stands left of the || so that it runs for every living dollop, even once
            // another is known to be growing. A destroyed dollop counts as grown; the bag height
            // is dropped, as no bag hangs over these.
            growing = (dollop && !dollop->Scale(height)) || growing;
        }
    }
    for (const Stroke& stroke : m_Strokes) {
        // The stroke is passed by reference and read across many frames, so m_Strokes must not
        // change while the routine runs.
        co_await StrokeRoutine(stroke);
    }
}

engine::Routine CreamDemo::StrokeRoutine(const Stroke& _Stroke) {
    engine::Transform* plate = m_Plate.Get();
    const engine::Ref<PathLine> line(engine::Instantiate(_Stroke.m_CreamLine, plate));
    const engine::Ref<Cream> cream(engine::Instantiate(m_CreamPrefab, plate));
    // A stroke that lacks its guide, cream or data is skipped and not counted, so it adds no lift
    // to the next one.
    if (!line || !cream || !_Stroke.m_CreamData) {
        co_return;
    }
    const CreamData& data = *_Stroke.m_CreamData;
    // With a path height of 0.1 and a stroke lift of 0.02, the third stroke's guide lies at 0.1 +
    // 0.02 * 2 = 0.14 above the plate.
    const float lift = m_PathHeight + m_StrokeLift * static_cast<float>(m_FinishedStrokes);
    line->GetTransform()->SetPositionAndRotation(plate->GetPosition() + engine::c_Up * lift,
                                                 engine::Quaternion(1, 0, 0, 0));
    line->CreateLine(m_DotLineColor);
    const float length = line->GetPathLength();

    cream->GetTransform()->SetLocalPosition(engine::c_Up * m_CreamHeight);
    cream->GetTransform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));

    std::vector<engine::Ref<Obstacle>> obstacles;
    std::vector<float> distances;
    for (const ObstacleData& entry : _Stroke.m_Obstacles) {
        Obstacle* obstacle = engine::Instantiate(entry.m_ObstaclePrefab, plate);
        if (obstacle == nullptr) {
            continue;
        }
        const float d = entry.m_PathPercent * length;
        obstacle->GetTransform()->SetPosition(line->GetPosition(d));
        // The cross product gives the level direction across the path: a path along +x with +y up
        // yields +z.
        obstacle->Init(entry, glm::cross(line->GetDirection(d), engine::c_Up));
        obstacles.emplace_back(obstacle);
        // Pushed together with the obstacle, so both lists share one index even when an entry was
        // skipped.
        distances.push_back(d);
    }

    const engine::Vector3 start = line->GetPosition(0.0f);
    const engine::Ref<CreamEmitter> bag(
        engine::Instantiate(data.m_CreamEmitter, start, engine::Quaternion(1, 0, 0, 0)));
    if (bag) {
        bag->SetColor(_Stroke.m_OverrideColors
                          ? _Stroke.m_Albedo
                          : (data.m_Material ? data.m_Material->GetColor() : engine::Color::White));
    }
    cream->Init(_Stroke.m_CreamData, start, length, _Stroke.m_OverrideColors, _Stroke.m_Albedo,
                _Stroke.m_Emissive);

    float elapsed = 0.0f;
    float laid = 0.0f;
    std::size_t retired = 0;
    const float stop = _Stroke.m_StopPercent * length;
    while (line && cream) {
        co_await engine::NextFrame{};
        if (!line || !cream) {
            break;
        }
        // A stop percent of 1 makes stop equal to length and switches the hold off. Otherwise the
        // routine idles here, and later strokes wait, for as long as the guide and cream exist.
        if (elapsed >= stop && stop < length) {
            continue; // held mid-stroke for a look
        }
        elapsed += m_CreamSpeed * engine::Time::GetDeltaTime();
        const float o = data.m_PointOffset;
        // One frame may lay several points: at spacing 0.1 with laid 0.1 and elapsed 0.35, points
        // go down at 0.2 and 0.3. The spacing must be positive, since laid advances by it.
        while (o < elapsed - laid && laid + o < length) {
            laid += o;
            cream->AddPosition(line->GetPosition(laid), laid / length);
        }
        if (elapsed > length) {
            // The closing point sits just short of the path's end but is passed as 1.0, the end of
            // the profile.
            cream->AddPosition(line->GetPosition(length - 0.01f), 1.0f);
            Destroy(line->GetGameObject());
            break;
        }
        // At most one obstacle retires per frame, in list order, once the bag is 0.5 past it.
        if (retired < obstacles.size() && elapsed > distances[retired] + 0.5f) {
            if (obstacles[retired]) {
                obstacles[retired]->Stop();
            }
            ++retired;
        }
        line->UpdateElapsedDistance(elapsed);
        if (bag) {
            bag->GetTransform()->SetPosition(line->GetPosition(std::clamp(elapsed, 0.0f, length - 0.01f)));
            bag->SetPressPercent(elapsed / length);
        }
    }
    if (bag) {
        const engine::Vector3 from = bag->GetTransform()->GetPosition();
        for (float t = 0.0f; t < 1.0f;) {
            co_await engine::NextFrame{};
            if (!bag) {
                break;
            }
            // The bag rises for 0.4 seconds; a frame of 0.1 seconds adds 0.25.
            t += engine::Time::GetDeltaTime() / 0.4f;
            bag->GetTransform()->SetPosition(
                engine::Mathf::Lerp(from, from + engine::c_Up * m_EmitterHeight, t));
        }
        if (bag) {
            Destroy(bag->GetGameObject());
        }
    }
    for (const engine::Ref<Obstacle>& obstacle : obstacles) {
        if (obstacle) {
            Destroy(obstacle->GetGameObject());
        }
    }
    ++m_FinishedStrokes;
}

} // namespace crepe
