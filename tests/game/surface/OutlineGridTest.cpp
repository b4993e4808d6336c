// The row-sorted inside test of the spreading batter: it answers as the winding-angle sum wherever that
// is well defined, finds the edges a walk over the whole outline finds (also with a vertex moved after
// building), and its orientation sign is exact where double arithmetic alone would round it away.
#include "game/surface/OutlineGrid.h"

#include "engine/core/Random.h"
#include "game/surface/MathsExtension.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace crepe::test {
namespace {

using engine::Vector2;

// A self-overlapping, wobbly outline, as predicted outlines can be.
std::vector<Vector2> WobblyOutline() {
    std::vector<Vector2> polygon;
    for (int k = 0; k < 60; ++k) {
        const float angle = 6.2831855f * static_cast<float>(k) / 60.0f;
        const float radius = 1.0f + 0.3f * std::sin(7.0f * angle);
        polygon.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    polygon.insert(polygon.begin() + 10, {{0.2f, 0.1f}, {1.4f, 0.9f}, {0.8f, 0.2f}}); // a fold
    return polygon;
}

// The same rule over every edge: the winding number by exact orientation, the angle sum on the outline.
bool WalkEveryEdge(const std::vector<Vector2>& _Polygon, const Vector2& _P) {
    int winding = 0;
    for (std::size_t k = 0; k < _Polygon.size(); ++k) {
        const Vector2& a = _Polygon[k];
        const Vector2& b = _Polygon[(k + 1) % _Polygon.size()];
        const int side = OutlineGrid::Orientation(a, b, _P);
        if (side == 0 && _P.x >= std::min(a.x, b.x) && _P.x <= std::max(a.x, b.x) &&
            _P.y >= std::min(a.y, b.y) && _P.y <= std::max(a.y, b.y)) {
            return MathsExtension::IsPointInsidePolygon(_Polygon, _P);
        }
        if (a.y <= _P.y && b.y > _P.y && side > 0) {
            ++winding;
        } else if (a.y > _P.y && b.y <= _P.y && side < 0) {
            --winding;
        }
    }
    return winding != 0;
}

TEST(OutlineGridTest, DecidesAsTheAngleSumOffTheOutlineAndOnItsVertices) {
    std::vector<Vector2> polygon = WobblyOutline();
    engine::RandomGenerator random(7);
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "clockwise" : "counter-clockwise");
        if (reversed) {
            std::reverse(polygon.begin(), polygon.end());
        }
        OutlineGrid grid;
        grid.Build(polygon);
        std::vector<Vector2> probes;
        for (std::size_t k = 0; k < polygon.size(); ++k) {
            const Vector2& a = polygon[k];
            const Vector2& b = polygon[(k + 1) % polygon.size()];
            probes.insert(probes.end(), {a, a + (b - a) * 0.3f + Vector2(1e-6f, -1e-6f)});
        }
        for (int i = 0; i < 4000; ++i) {
            probes.emplace_back(random.Range(-1.6f, 1.6f), random.Range(-1.6f, 1.6f));
        }
        probes.insert(probes.end(), {{-1.3f, 0.0f}, {0.0f, 0.0f}, {5.0f, 0.1f}, {0.1f, -5.0f}});
        for (const Vector2& probe : probes) {
            ASSERT_EQ(grid.IsInside(polygon, probe), MathsExtension::IsPointInsidePolygon(polygon, probe))
                << probe.x << ", " << probe.y;
        }
    }
}

TEST(OutlineGridTest, FindsTheEdgesAWalkOverTheWholeOutlineFinds) {
    engine::RandomGenerator random(11);
    const std::vector<Vector2> built = WobblyOutline();
    OutlineGrid grid;
    grid.Build(built);
    // Midpoints lie within rounding of their edge, and horizontal edges lie along a row.
    for (std::size_t k = 0; k < built.size(); ++k) {
        const Vector2 middle = (built[k] + built[(k + 1) % built.size()]) * 0.5f;
        ASSERT_EQ(grid.IsInside(built, middle), WalkEveryEdge(built, middle)) << "middle of edge " << k;
    }
    const std::vector<Vector2> flat = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}};
    grid.Build(flat);
    for (const Vector2 probe :
         {Vector2(0.5f, 0.0f), Vector2(1.0f, 0.0f), Vector2(1.5f, 1.0f), Vector2(1, 0.5f),
          Vector2(-1.0f, 0.0f), Vector2(3.0f, 1.0f), Vector2(2.0f, 0.5f)}) {
        EXPECT_EQ(grid.IsInside(flat, probe), WalkEveryEdge(flat, probe)) << probe.x << ", " << probe.y;
    }

    // A vertex moved after building (the batter pulls the tested vertex back): its two edges count
    // where they are now, also when the vertex leaves its rows or the outline's box.
    grid.Build(built);
    for (int i = 0; i < 300; ++i) {
        std::vector<Vector2> moved = built;
        const auto vertex = static_cast<std::size_t>(random.Range(0, static_cast<int>(moved.size())));
        moved[vertex] += Vector2(random.Range(-0.6f, 0.6f), random.Range(-0.6f, 0.6f));
        for (int j = 0; j < 20; ++j) {
            const Vector2 probe =
                built[vertex] + Vector2(random.Range(-0.7f, 0.7f), random.Range(-0.7f, 0.7f));
            ASSERT_EQ(grid.IsInside(moved, probe, vertex), WalkEveryEdge(moved, probe))
                << "vertex " << vertex << " probe " << probe.x << ", " << probe.y;
        }
    }
}

// Coordinates below 2 in size and not below 2^-38 (or zero) are whole multiples of 2^-61, and the
// orientation of such multiples fits 128-bit integers.
bool IsWholeIn61Bits(float _Value) {
    const double scaled = std::ldexp(double(_Value), 61);
    return std::abs(_Value) < 2.0f && std::trunc(scaled) == scaled;
}
int ExactInIntegers(const Vector2& _A, const Vector2& _B, const Vector2& _P) {
    for (const float value : {_A.x, _A.y, _B.x, _B.y, _P.x, _P.y}) {
        EXPECT_TRUE(IsWholeIn61Bits(value)) << value << " does not fit the integers";
    }
    const auto whole = [](float _Value) { return static_cast<__int128>(std::ldexp(double(_Value), 61)); };
    const __int128 left = (whole(_B.x) - whole(_A.x)) * (whole(_P.y) - whole(_A.y));
    const __int128 right = (whole(_P.x) - whole(_A.x)) * (whole(_B.y) - whole(_A.y));
    return left > right ? 1 : left < right ? -1 : 0;
}

TEST(OutlineGridTest, TheOrientationSignIsExactWhereDoublesRoundItAway) {
    // On the line through two points and one float step either side of it, with coordinates far apart
    // in size, so that the differences themselves do not fit a double.
    const Vector2 a(1.0f, 3e-10f);
    const Vector2 b(-0.75f, 1.25f);
    const float x = 0.125f;
    const float yOnLine = 0.892857134f; // within a step of the line at x
    engine::RandomGenerator random(3);
    std::vector<Vector2> probes;
    for (int step = -4; step <= 4; ++step) {
        float y = yOnLine;
        for (int k = 0; k < std::abs(step); ++k) {
            y = std::nextafter(y, step > 0 ? 2.0f : -2.0f);
        }
        probes.emplace_back(x, y);
    }
    probes.emplace_back(a);
    probes.emplace_back(b);
    for (const Vector2& probe : probes) {
        EXPECT_EQ(OutlineGrid::Orientation(a, b, probe), ExactInIntegers(a, b, probe))
            << probe.x << ", " << probe.y;
    }
    // Exactly collinear points, one of them tiny: k · (u, v) with short k and small whole u, v. Their
    // differences round in double, and only the exact sum says they are collinear.
    int collinear = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vector2 direction(static_cast<float>(random.Range(1, 12)),
                                static_cast<float>(random.Range(-12, 12)));
        const auto along = [&](int _Exponent) {
            return direction * std::ldexp(static_cast<float>(random.Range(1, 1 << 12)), _Exponent);
        };
        const Vector2 tiny = along(random.Range(-50, -40));
        const Vector2 far = along(-16);
        const Vector2 between = along(-17);
        for (const auto& [first, second, third] :
             {std::tuple(tiny, far, between), std::tuple(far, tiny, between),
              std::tuple(between, far, tiny)}) {
            ASSERT_EQ(OutlineGrid::Orientation(first, second, third), 0) << i;
            ++collinear;
            // One float step off the line, where that step is still a whole multiple for the integers.
            const Vector2 off(third.x, std::nextafter(third.y, 100.0f));
            if (IsWholeIn61Bits(off.y)) {
                ASSERT_EQ(OutlineGrid::Orientation(first, second, off), ExactInIntegers(first, second, off))
                    << i;
            }
        }
    }
    EXPECT_EQ(collinear, 6000);
    // Random near-degenerate triples: a point on a segment rounded to floats, against the integers.
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        const float scale = std::ldexp(1.0f, random.Range(-30, 1));
        const Vector2 from(random.Range(-1.0f, 1.0f) * scale, random.Range(-1.0f, 1.0f));
        const Vector2 to(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f) * scale);
        const Vector2 on = from + (to - from) * random.Range(0.0f, 1.0f);
        const float coordinates[] = {from.x, from.y, to.x, to.y, on.x, on.y};
        if (!std::all_of(std::begin(coordinates), std::end(coordinates), IsWholeIn61Bits)) {
            continue;
        }
        ++checked;
        ASSERT_EQ(OutlineGrid::Orientation(from, to, on), ExactInIntegers(from, to, on))
            << from.x << ", " << from.y << " / " << to.x << ", " << to.y << " / " << on.x << ", " << on.y;
    }
    EXPECT_GT(checked, 15000);
}

} // namespace
} // namespace crepe::test
