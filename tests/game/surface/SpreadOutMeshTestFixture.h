// Fixture for the spreading batter tests: the game's physics layers, a batter blob built from a
// throw-away template with small authored values, and stencil walls placed as outlines.
#pragma once

#include "engine/assets/Blueprint.h"
#include "engine/core/Log.h"
#include "engine/physics/OutlineWallCollider.h"
#include "game/surface/SpreadOutMesh.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/TempAssets.h"

#include <cmath>
#include <string>
#include <vector>

namespace crepe::test {

using engine::Vector2;
using engine::Vector3;
using PointState = SpreadOutMesh::PointState;

struct BatterValues {
    float limitRadius = 1.5f;
    float pointOffset = 0.05f;
    float insertOffset = 0.08f;
    float meshHeight = 0.04f;
    float minRadius = 0.1f;
    float speed = 1.0f;     // the not-held speed, flat over time
    float holdSpeed = 3.0f; // the held speed, flat over time
    float holdSpeedDuration = 0.5f;
    int borderPrecision = 3;
    float borderExtents = 0.01f;
    float borderCurveEnd = 0.0f; // the rim's bulge at the bottom ring; above 0 the bottom seam is open
};

class SpreadOutMeshFixture : public engine::test::PhysicsFixture {
protected:
    SpreadOutMesh* Spawn(const BatterValues& _Values = {}) {
        const std::string path = "Templates/Batter" + std::to_string(m_Spawned++);
        const engine::Json flat = {{"keys", {{0, 0, 0, 0}, {1, 0, 0, 0}}}};
        engine::Json batter = {
            {"type", "SpreadOutMesh"},
            {"m_LimitRadius", _Values.limitRadius},
            {"m_PointOffset", _Values.pointOffset},
            {"m_InsertOffset", _Values.insertOffset},
            {"m_MeshHeight", _Values.meshHeight},
            {"m_MinRadius", _Values.minRadius},
            {"m_SpeedCurve", flat},
            {"m_SpeedRange", {_Values.speed, 0.0f}},
            {"m_HoldSpeedRange", {_Values.holdSpeed, 0.0f}},
            {"m_SpeedDuration", 2.0f},
            {"m_HoldSpeedDuration", _Values.holdSpeedDuration},
            {"m_BorderPrecision", _Values.borderPrecision},
            {"m_BorderExtents", _Values.borderExtents},
            {"m_BorderCurve", {{"keys", {{0, 0, 0, 0}, {0.5, 1, 0, 0}, {1, _Values.borderCurveEnd, 0, 0}}}}},
            {"m_HeatMaxRadius", 1.2f},
            {"m_HeatOffset", 0.4f}};
        engine::Json components = engine::Json::array();
        components.push_back({{"type", "MeshFilter"}});
        components.push_back({{"type", "MeshRenderer"}});
        components.push_back(std::move(batter));
        m_Assets.Write(path + ".json", engine::Json{{"name", "Batter"}, {"components", components}}.dump());
        SpreadOutMesh* spawned = engine::Instantiate(engine::TemplateRef<SpreadOutMesh>::Load(path));
        EXPECT_NE(spawned, nullptr);
        return spawned;
    }

    // Starts a pour at _Origin that counts its end calls into m_Ended.
    void Pour(SpreadOutMesh& _Batter, const Vector3& _Origin = Vector3(0.0f), bool _IsGlitter = false) {
        _Batter.SetSpreadOrigin(_Origin);
        _Batter.Play(1, engine::Color(0.9f, 0.8f, 0.6f, 0.5f), _IsGlitter,
                     engine::Color(1.0f, 1.0f, 0.5f, 0.0f), [this] { ++m_Ended; });
    }

    // Frames until the spread ends (or _MaxFrames); returns how many ran.
    int RunUntilEnded(const SpreadOutMesh& _Batter, int _MaxFrames = 2000) {
        int frames = 0;
        while (_Batter.IsPlaying() && frames < _MaxFrames) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    }

    // A closed stencil wall: a regular _Sides-gon of _Radius around _Centre.
    static engine::OutlineWallCollider* PlaceRingWall(const std::string& _Name, const Vector3& _Centre,
                                                      float _Radius, int _Sides) {
        auto* wall = Place<engine::OutlineWallCollider>(_Name, _Centre, c_PouringObstacle);
        std::vector<Vector2> points;
        for (int k = 0; k < _Sides; ++k) {
            const float angle = 6.2831855f * static_cast<float>(k) / static_cast<float>(_Sides);
            points.emplace_back(std::cos(angle) * _Radius, std::sin(angle) * _Radius);
        }
        wall->SetPoints(std::move(points));
        wall->SetHeight(0.5f);
        return wall;
    }

    static const std::shared_ptr<engine::Mesh>& FilterMesh(const SpreadOutMesh& _Batter) {
        return _Batter.GetComponent<engine::MeshFilter>()->GetMesh();
    }
    static engine::Material& BatterMaterial(const SpreadOutMesh& _Batter) {
        return *_Batter.GetComponent<engine::MeshRenderer>()->GetMaterial();
    }

    engine::test::TempAssets m_Assets;
    int m_Spawned = 0;
    int m_Ended = 0;
};

} // namespace crepe::test
