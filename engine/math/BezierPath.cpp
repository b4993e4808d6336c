// BezierPath: segment evaluation, the arc length table and the distance queries.
#include "engine/math/BezierPath.h"

#include "engine/assets/Reflection.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace engine {

void BezierPath::Reflect(FieldTable<BezierPath>& _Table) {
    _Table.Field("m_Points", &BezierPath::m_Points).Field("m_IsClosed", &BezierPath::m_IsClosed);
}

// Two segments need 6 points when closed and 7 when open, since an open path has a final anchor of
// its own. Five points fail either way.
void BezierPath::Validate(ReadContext& _Context) const {
    const std::size_t count = m_Points.size();
    const bool whole = m_IsClosed ? (count >= 3 && count % 3 == 0) : (count >= 4 && (count - 1) % 3 == 0);
    if (!whole) {
        ReadScope scope(_Context, "m_Points");
        _Context.Fail(std::string(m_IsClosed ? "a closed path needs 3n control points"
                                             : "an open path needs 3n + 1 control points") +
                      " (anchor, handle, handle, anchor...), found " + std::to_string(count));
    }
    // Fields were just read into this path: any table built from earlier points is stale.
    m_TableBuilt = false;
}

BezierPath::BezierPath(std::vector<Vector3> _Points, bool _IsClosed)
    : m_Points(std::move(_Points)), m_IsClosed(_IsClosed) {}

void BezierPath::SetPoints(std::vector<Vector3> _Points, bool _IsClosed) {
    m_Points = std::move(_Points);
    m_IsClosed = _IsClosed;
    m_TableBuilt = false;
}

// Integer division drops the remainder: an open path of 8 points gives 7 / 3 = 2 segments.
int BezierPath::GetSegmentCount() const {
    const int count = static_cast<int>(m_Points.size());
    if (m_IsClosed) {
        return count >= 3 ? count / 3 : 0;
    }
    return count >= 4 ? (count - 1) / 3 : 0;
}

// Neighbouring segments share an anchor, so each starts 3 points after the last. In a closed path
// of 6 points, segment 1 asks for index 6 as its end and gets point 0.
const Vector3& BezierPath::Control(int _Segment, int _Index) const {
    const std::size_t index = static_cast<std::size_t>(_Segment * 3 + _Index);
    // The closing segment of a closed path ends on the first anchor.
    return m_Points[index < m_Points.size() ? index : index - m_Points.size()];
}

// An out-of-range segment answers the first control point, or the origin without points. Otherwise
// the four weights sum to 1; at _T = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
Vector3 BezierPath::EvaluateSegment(int _Segment, float _T) const {
    if (_Segment < 0 || _Segment >= GetSegmentCount()) {
        return m_Points.empty() ? Vector3(0.0f) : m_Points.front();
    }
    const float t = Mathf::Clamp01(_T);
    const float u = 1.0f - t;
    return Control(_Segment, 0) * (u * u * u) + Control(_Segment, 1) * (3.0f * u * u * t) +
           Control(_Segment, 2) * (3.0f * u * t * t) + Control(_Segment, 3) * (t * t * t);
}

// Derivative by the segment's parameter, not by distance, so its length varies along the curve. It
// does not check _Segment; the caller passes one found by Locate.
Vector3 BezierPath::SegmentDerivative(int _Segment, float _T) const {
    const float t = Mathf::Clamp01(_T);
    const float u = 1.0f - t;
    const Vector3& p0 = Control(_Segment, 0);
    const Vector3& p1 = Control(_Segment, 1);
    const Vector3& p2 = Control(_Segment, 2);
    const Vector3& p3 = Control(_Segment, 3);
    return (p1 - p0) * (3.0f * u * u) + (p2 - p1) * (6.0f * u * t) + (p3 - p2) * (3.0f * t * t);
}

float BezierPath::PolygonLength(int _Segment) const {
    return glm::length(Control(_Segment, 1) - Control(_Segment, 0)) +
           glm::length(Control(_Segment, 2) - Control(_Segment, 1)) +
           glm::length(Control(_Segment, 3) - Control(_Segment, 2));
}

void BezierPath::EnsureTable() const {
    if (m_TableBuilt) {
        return;
    }
    // Set before the early return below, so a path without segments is also remembered as done.
    // SetPoints and Validate clear the flag when the points change.
    m_TableBuilt = true;
    m_Table.clear();
    const int segments = GetSegmentCount();
    if (segments == 0) {
        return;
    }
    // This entry exists only when there is a segment, which lets the queries read an empty table
    // as a path without segments.
    m_Table.push_back({0.0f, 0, 0.0f});
    // Summed in double because thousands of tiny float steps would otherwise pile up rounding
    // error.
    double distance = 0.0;
    for (int s = 0; s < segments; ++s) {
        // The control polygon is never shorter than the curve, so its length sets a safe sample count.
        const float polygon = PolygonLength(s);
        // A polygon 2 units long asks for about 400 samples; one of 0.02 asks for about 4 and is
        // raised to 16, and one of 20 asks for about 4000 and is cut to 2048.
        const int samples = std::clamp(static_cast<int>(std::ceil(polygon / c_SampleSpacing)),
                                       c_MinSamplesPerSegment, c_MaxSamplesPerSegment);
        Vector3 previous = Control(s, 0);
        for (int j = 1; j <= samples; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(samples);
            const Vector3 point = EvaluateSegment(s, t);
            distance += static_cast<double>(glm::length(point - previous));
            previous = point;
            m_Table.push_back({static_cast<float>(distance), s, t});
        }
    }
}

float BezierPath::GetLength() const {
    EnsureTable();
    return m_Table.empty() ? 0.0f : m_Table.back().distance;
}

float BezierPath::Wrap(float _Distance) const {
    const float length = GetLength();
    // Written as a negated comparison so that a NaN length also ends here. Infinite and NaN
    // distances map to the start.
    if (!(length > 0.0f) || !std::isfinite(_Distance)) {
        return 0.0f;
    }
    return Mathf::Repeat(_Distance, length);
}

// The table must not be empty, as the end case reads its last entry. Distances in it never
// decrease, which the binary search relies on.
void BezierPath::Locate(float _Distance, int& _Segment, float& _T) const {
    const auto after =
        std::lower_bound(m_Table.begin(), m_Table.end(), _Distance,
                         [](const Sample& _Sample, float _D) { return _Sample.distance < _D; });
    if (after == m_Table.begin()) {
        _Segment = 0;
        _T = 0.0f;
        return;
    }
    if (after == m_Table.end()) {
        _Segment = m_Table.back().segment;
        _T = m_Table.back().t;
        return;
    }
    const Sample& high = *after;
    const Sample& low = *(after - 1);
    // The sample before a segment's first one is the previous segment's end, i.e. this one's start.
    const float lowT = low.segment == high.segment ? low.t : 0.0f;
    const float span = high.distance - low.distance;
    const float k = span > 0.0f ? (_Distance - low.distance) / span : 0.0f;
    _Segment = high.segment;
    // Between samples at distance 0.10 (t 0.25) and 0.20 (t 0.50), a distance of 0.15 gives k =
    // 0.5 and t = 0.375. Treating the parameter as linear here is close enough because samples lie
    // close together.
    _T = Mathf::Lerp(lowT, high.t, k);
}

Vector3 BezierPath::GetPointAtDistance(float _Distance) const {
    EnsureTable();
    if (m_Table.empty()) {
        return m_Points.empty() ? Vector3(0.0f) : m_Points.front();
    }
    int segment = 0;
    float t = 0.0f;
    // Locate takes only wrapped distances: on a path of length 10, 12 becomes 2 and -1 becomes 9.
    Locate(Wrap(_Distance), segment, t);
    return EvaluateSegment(segment, t);
}

Vector3 BezierPath::GetDirectionAtDistance(float _Distance) const {
    EnsureTable();
    if (m_Table.empty()) {
        return c_Forward;
    }
    int segment = 0;
    float t = 0.0f;
    Locate(Wrap(_Distance), segment, t);
    if (PolygonLength(segment) < c_MinExtent) {
        return c_Forward; // every control point in one place: the path goes nowhere
    }
    Vector3 tangent = SegmentDerivative(segment, t);
    // The test is on the squared length, so it catches derivatives shorter than about 1e-6.
    if (glm::dot(tangent, tangent) < 1e-12f) {
        // A handle on its anchor stops the curve's speed there; the chord around the point still
        // shows which way the path runs.
        constexpr float c_Step = 1e-3f;
        // EvaluateSegment clamps its parameter, so at either end of the segment the chord becomes
        // one-sided and still points along the path.
        tangent = EvaluateSegment(segment, t + c_Step) - EvaluateSegment(segment, t - c_Step);
    }
    const float length = glm::length(tangent);
    return length > 0.0f ? tangent / length : c_Forward;
}

} // namespace engine
