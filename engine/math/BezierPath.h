// A path of cubic Bézier segments through authored control points, measured by arc length: its length,
// and the point and unit direction at a distance along it. A table of arc lengths, built once on first
// use, makes every query a binary search.
#pragma once

#include "engine/math/Types.h"

#include <cstddef>
#include <vector>

namespace engine {

template <class T> class FieldTable;
class ReadContext;

// Control points run anchor, handle, handle, anchor, handle, handle, anchor...: an open path of n
// segments has 3n + 1 points, a closed one 3n (its last segment runs from the last two handles back to
// the first anchor). Authored as {"m_Points": [[x, y, z], ...], "m_IsClosed": false}.
//
// Distances loop: any distance is wrapped into 0..length first (Mathf::Repeat), so the length itself and
// anything beyond it come back round from the start, and a negative distance counts back from the end.
// Callers that want the very end of an open path stay a little short of the length.
class BezierPath {
public:
    static void Reflect(FieldTable<BezierPath>& _Table);
    // Authored content with a control point count that forms no whole segments fails to load.
    void Validate(ReadContext& _Context) const;

    BezierPath() = default;
    BezierPath(std::vector<Vector3> _Points, bool _IsClosed);

    // Replaces the control points; the arc length table is rebuilt on the next query.
    void SetPoints(std::vector<Vector3> _Points, bool _IsClosed);
    [[nodiscard]] const std::vector<Vector3>& GetPoints() const { return m_Points; }
    [[nodiscard]] bool IsClosed() const { return m_IsClosed; }

    // Whole segments only: trailing control points that complete no segment are ignored.
    [[nodiscard]] int GetSegmentCount() const;
    // Zero for a path without segments.
    [[nodiscard]] float GetLength() const;
    // The path at a distance along it (wrapped as above). A path without segments answers its first
    // control point, or the origin when it has none.
    [[nodiscard]] Vector3 GetPointAtDistance(float _Distance) const;
    // Unit tangent at a distance, pointing the way the path runs; forward (+z) when the path has no
    // direction there at all (no segments, or every control point of the segment in one place).
    [[nodiscard]] Vector3 GetDirectionAtDistance(float _Distance) const;

    // The cubic of one segment at its own parameter 0..1 (not by arc length).
    [[nodiscard]] Vector3 EvaluateSegment(int _Segment, float _T) const;

    // Arc length samples per segment: enough for steps of about c_SampleSpacing along it, within these
    // bounds. Lengths come out within about 1e-5 of the true arc length for paths of a few units.
    static constexpr float c_SampleSpacing = 0.005f;
    static constexpr int c_MinSamplesPerSegment = 16;
    static constexpr int c_MaxSamplesPerSegment = 2048;
    // A segment whose control polygon is shorter than this has no direction of its own.
    static constexpr float c_MinExtent = 1e-6f;

private:
    struct Sample {
        float distance = 0.0f; // arc length from the path's start
        int segment = 0;
        float t = 0.0f; // the segment's own parameter
    };

    [[nodiscard]] const Vector3& Control(int _Segment, int _Index) const;
    [[nodiscard]] Vector3 SegmentDerivative(int _Segment, float _T) const;
    [[nodiscard]] float PolygonLength(int _Segment) const;
    void EnsureTable() const;
    // The segment and its parameter at a distance already wrapped into 0..length.
    void Locate(float _Distance, int& _Segment, float& _T) const;
    [[nodiscard]] float Wrap(float _Distance) const;

    std::vector<Vector3> m_Points;
    bool m_IsClosed = false;

    // Built lazily so that a path read from content needs no extra call; all queries run on one thread.
    mutable std::vector<Sample> m_Table;
    mutable bool m_TableBuilt = false;
};

} // namespace engine
