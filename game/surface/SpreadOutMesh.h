// The blob of liquid batter that grows on the pan while the player pours: a ring of points runs out
// from the landing spot, stops on stencil walls and the limit circle, closes holes behind obstacles,
// and is rebuilt every frame as a closed slab with a rounded rim.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/pouring/GlitterPopFX.h"
#include "game/pouring/LevelPouringData.h"
#include "game/surface/OutlineGrid.h"
#include "game/surface/Poly2Mesh.h"
#include "game/surface/ShadedCrepeMesh.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace crepe {

class SpreadOutMesh : public engine::Behaviour, public ShadedCrepeMesh {
public:
    enum class PointState {
        RUNNING = 0,             // moving freely
        RUNNING_TO_SIDE = 1,     // reaches the limit circle this frame
        ON_SIDE = 2,             // stopped on the limit circle, or part of a fixed shape
        RUNNING_TO_OBSTACLE = 3, // reaches a stencil wall this frame
        ON_OBSTACLE = 4,         // stopped on a stencil wall
        OVERLAPPED = 5,          // no stage assigns it; kept so the numbering stays
        VANISHED = 6,            // removed by the next move
    };

    // One outline point. Points are shared by pointer between the contour lists and the ring links;
    // the mesh owns them all until the next Play or Override.
    class ShapePoint {
    public:
        ShapePoint* m_PreviousPoint = nullptr;
        ShapePoint* m_NextPoint = nullptr;
        PointState m_PointState = PointState::RUNNING;
        engine::Vector3 m_Position{0.0f};
        engine::Vector3 m_Direction{
            0.0f}; // horizontal unit direction of travel (outward normal after Override)
        engine::Vector3 m_MoveOffset{0.0f}; // displacement planned for this frame

        [[nodiscard]] bool IsMoving() const {
            return m_PointState == PointState::RUNNING || m_PointState == PointState::RUNNING_TO_SIDE ||
                   m_PointState == PointState::RUNNING_TO_OBSTACLE;
        }
    };
    using Contour = std::vector<ShapePoint*>;

    static constexpr float c_SpikeAngle = 10.0f;     // degrees; a sharper corner is a spike
    static constexpr float c_OverlapNudge = 0.0001f; // pull-back of a vertex tested against its own polygon
    // Travel rays reach this much past the planned move: a move that ends exactly on a wall meets no
    // hit at its very end, and the next ray, starting on the wall, would pass through it.
    static constexpr float c_RayMargin = 0.0001f;

    static void Reflect(engine::FieldTable<SpreadOutMesh>& _Table);

    // Falls back to the object's own filter and renderer when the template names none.
    void Awake() override;
    // The per-frame step while spreading: speed, prepare, overlaps, move, populate, spikes, mesh.
    void Update() override;

    // Starts a spread from the spread origin; _OnEnded is called once when every point has stopped.
    void Play(int _ColorIndex, const engine::Color& _Color, bool _IsGlitter,
              const engine::Color& _GlitterColor, std::function<void()> _OnEnded);
    // Called on press and release of the pour; restarts the speed curve and blends to the new speed.
    void SetHold(bool _IsHold);
    // A static blob that is exactly the authored shape with its holes; it never moves.
    void Override(const LevelPouringData::PouringShape& _PouringShape, const engine::Color& _Color,
                  bool _IsGlitter, const engine::Color& _GlitterColor);

    // Geometry (SpreadOutMesh_Geometry.cpp). Rebuilds the slab from the contours (untangled first when
    // they cross); when they cannot be triangulated the previous mesh stays and one warning is logged
    // for the failing stretch.
    void RefreshMesh();
    // For drawing only, when the contours cross themselves or each other: _Outer and _Holes with the
    // smaller side of every self-crossing cut off and the holes that cross the outer contour or an earlier
    // hole left out. The simulated contours are not touched. False when nothing needed cutting or the
    // outer contour fell below three points.
    [[nodiscard]] static bool UntangleContours(const Contour& _Outer, const std::vector<Contour>& _Holes,
                                               Contour& _UntangledOuter,
                                               std::vector<Contour>& _UntangledHoles);
    // Appends m_BorderPrecision rings of one vertex per contour point, top to bottom, bulging along
    // each point's direction by m_BorderCurve · m_BorderExtents, and the triangles between them.
    void AddRound(const Contour& _RoundPoints, std::vector<engine::Vector3>& _Vertices,
                  std::vector<engine::Vector2>& _Uvs, std::vector<std::uint32_t>& _Tris) const;
    // The "PouringLock" child with a mesh collider of the current mesh, half a thickness up.
    void CreateCollider();
    // Drops the collider to the blob's own height (when pouring ends).
    void ResetColliderPos();
    void SetMaxShinyness(float _MaxShinyness) { m_MaxShinyness = _MaxShinyness; }

    [[nodiscard]] engine::Behaviour* GetBehaviour() override { return this; }

    // Written by the pouring step before Play (or Override).
    void SetSpreadOrigin(const engine::Vector3& _Origin) { m_SpreadOrigin = _Origin; }
    void SetLimitCenter(engine::Transform* _Center) { m_LimitCenter = _Center; }

    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }
    // The last rebuild failed and the previous mesh is still shown.
    [[nodiscard]] bool IsMeshFailing() const { return m_IsMeshFailing; }
    [[nodiscard]] bool IsHold() const { return m_IsHold; }
    [[nodiscard]] float GetSpeed() const { return m_Speed; }
    [[nodiscard]] int GetColorIndex() const { return m_ColorIndex; }
    [[nodiscard]] const engine::Color& GetColor() const { return m_Color; }
    [[nodiscard]] bool IsGlitter() const { return m_IsGlitter; }
    [[nodiscard]] float GetMeshHeight() const { return m_MeshHeight; }
    [[nodiscard]] const Contour& GetPoints() const { return m_Points; }
    // The outer contour itself, for driving single stages on it.
    [[nodiscard]] Contour& GetPoints() { return m_Points; }
    [[nodiscard]] const std::vector<Contour>& GetHoles() const { return m_Holes; }
    [[nodiscard]] engine::Transform* GetColliderTransform() const { return m_ColliderTr.Get(); }
    // Null until glitter batter is set up.
    [[nodiscard]] const std::shared_ptr<std::vector<engine::Vector3>>& GetGlitterFXPositions() const {
        return m_GlitterFXPositions;
    }

    // Clockwise in the x–z plane: Σ (x(k+1) − x(k)) · (z(k+1) + z(k)) > 0 over the list order.
    [[nodiscard]] static bool IsPolygonClockwise(const Contour& _Points);

    // Stages of the per-frame step, public so that tests can drive one stage on a hand-made contour.
    // Prepare reports whether the contour had a RUNNING point.
    bool PreparePoints(Contour& _Points);
    // Runs the overlap checks of the outer contour (again after every hole it cuts), then of each hole.
    void RunOverlapChecks();
    void MovePoints(Contour& _Points);
    void PopulatePoints(Contour& _Points);
    void RemoveSpikes(Contour& _Points);
    // Nearest outer point to _Point, skipping _CurrentIndex and points on obstacles; the first point
    // when none qualifies, null on an empty contour.
    [[nodiscard]] ShapePoint* GetGrabPoint(const engine::Vector3& _Point, int _CurrentIndex) const;
    // Turns the chain between _From and _To that encloses an obstacle point into a hole.
    bool SearchHole(ShapePoint* _From, ShapePoint* _To, Contour& _FromList);
    // Starts spreading from given rings instead of the initial ring (tools and tests): the first ring
    // is the outer contour, the others holes; every point starts in _State with a zero move offset,
    // heading away from the outer ring's centroid and toward a hole's.
    void PlayFromContours(const std::vector<std::vector<engine::Vector3>>& _Rings, PointState _State,
                          std::function<void()> _OnEnded = {});

protected:
    [[nodiscard]] Surface GetSurface() override;

private:
    [[nodiscard]] engine::Material* GetMaterial();
    void LookUpLayers();
    [[nodiscard]] engine::Vector3 GetLimitCenterPosition() const;
    // False, with a warning, when the origin or the limit circle is not finite or so far from the world
    // origin that float positions cannot resolve the batter's moves.
    [[nodiscard]] bool CanSpreadAt(const engine::Vector3& _Origin) const;
    [[nodiscard]] ShapePoint* NewPoint();
    void ClearPoints();
    void SetupColors();
    void ComputeSpeed();
    // True when a hole was cut (the caller runs every check again).
    bool OverlapChecks();
    void OverlapChecksInHole(Contour& _Hole);
    // Collects _From, the chain and _To; succeeds only when the chain has a point on an obstacle.
    static bool CollectHole(ShapePoint* _From, ShapePoint* _To, const Contour& _Chain, Contour& _HolePoints,
                            Contour& _VanishedPoints);
    void RemovePoint(Contour& _Points, std::size_t _Index);
    // The contours as the mesh sees them (sizes, positions and directions, bit for bit).
    void DescribeOutline(std::vector<std::uint32_t>& _Out) const;
    // True when the mesh was built from exactly the current contours.
    [[nodiscard]] bool IsOutlineAsMeshed();
    // Drops hole contours below three points; false when the outer contour itself fell below three.
    bool DropDegenerateContours();
    void EndSpread();
    // Reverses the list and swaps each point's links, so the links keep following the list.
    static void ReverseContour(Contour& _Points);
    [[nodiscard]] bool HitsObstacle(const engine::Vector3& _Origin, const engine::Vector3& _Offset) const;

    engine::Ref<engine::MeshFilter> m_MeshFilter;
    engine::Ref<engine::MeshRenderer> m_MeshRenderer;
    std::shared_ptr<engine::Material> m_LiquidMaterial;
    std::shared_ptr<engine::Material> m_LiquidGlitterMaterial;
    engine::Ref<GlitterPopFX> m_GlitterPopFX;
    engine::Vector3 m_SpreadOrigin{0.0f};
    engine::Ref<engine::Transform> m_LimitCenter;
    float m_LimitRadius = 1.7f;
    float m_PointOffset = 0.05f;
    float m_InsertOffset = 0.08f;
    float m_MeshHeight = 0.04f;
    float m_MinRadius = 0.12f;
    engine::AnimationCurve m_SpeedCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Vector2 m_SpeedRange{0.6f, 0.1f};
    engine::Vector2 m_HoldSpeedRange{1.2f, 0.5f};
    float m_SpeedDuration = 2.0f;
    float m_HoldSpeedDuration = 0.3f;
    int m_BorderPrecision = 4;
    float m_BorderExtents = 0.015f;
    engine::AnimationCurve m_BorderCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    float m_HeatMaxRadius = 1.0f;
    float m_HeatOffset = 0.25f;

    bool m_IsPlaying = false;
    Contour m_Points;
    std::vector<Contour> m_Holes;
    std::function<void()> m_OnEnded;
    int m_PouringObstacleLayer = -1;
    std::uint32_t m_PouringObstacleMask = 0;
    engine::Ref<engine::Transform> m_ColliderTr;
    float m_Speed = 0.0f;
    int m_ColorIndex = 0;
    engine::Color m_Color = engine::Color::White;
    bool m_IsHold = false;
    float m_HoldTime = 0.0f;
    float m_MaxShinyness = 1.0f;
    bool m_IsGlitter = false;
    engine::Color m_GlitterColor = engine::Color::White;
    std::shared_ptr<std::vector<engine::Vector3>> m_GlitterFXPositions;

    // Every point made since the last Play or Override: hole ends keep frozen neighbours that are in no
    // list, so points are only released all together.
    std::vector<std::unique_ptr<ShapePoint>> m_PointPool;
    bool m_IsMeshFailing = false;
    bool m_HasWarnedInsertOffset = false;
    bool m_HasWarnedPrecision = false;
    // The contours as drawn on a frame where the simulated ones cross.
    Contour m_DrawnPoints;
    std::vector<Contour> m_DrawnHoles;
    // Rebuilt every frame while spreading: kept to avoid allocating each time.
    Poly2Mesh::Polygon m_Polygon;
    std::vector<engine::Vector3> m_Vertices;
    std::vector<engine::Vector2> m_Uvs;
    std::vector<std::uint32_t> m_Tris;
    std::vector<engine::Vector2> m_Predicted;
    OutlineGrid m_OutlineGrid;
    // What the current mesh was built from (empty: build it again), and the same of this frame.
    std::vector<std::uint32_t> m_MeshedOutline;
    std::vector<std::uint32_t> m_OutlineNow;
};

} // namespace crepe
