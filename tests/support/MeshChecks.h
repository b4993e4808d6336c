// Checks on triangle meshes shared by the slicing tests: enclosed volume, open edges (after welding
// vertex copies at the same place, as UV seams make them), and finite attributes.
#pragma once

#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <utility>
#include <vector>

namespace engine::test {

// Signed volume by the divergence theorem: exact for a closed, outward-wound mesh.
inline double MeshVolume(const Mesh& _Mesh) {
    const std::vector<Vector3>& v = _Mesh.GetVertices();
    const std::vector<std::uint32_t>& t = _Mesh.GetTriangles();
    double sum = 0.0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const glm::dvec3 a(v[t[i]]);
        const glm::dvec3 b(v[t[i + 1]]);
        const glm::dvec3 c(v[t[i + 2]]);
        sum += glm::dot(a, glm::cross(b, c));
    }
    return sum / 6.0;
}

// Vertex index → index of the first vertex within _Tolerance of it (on every axis).
inline std::vector<std::uint32_t> WeldByPosition(const Mesh& _Mesh, float _Tolerance) {
    const std::vector<Vector3>& v = _Mesh.GetVertices();
    std::vector<std::uint32_t> order(v.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t _L, std::uint32_t _R) { return v[_L].x < v[_R].x; });
    std::vector<std::uint32_t> parent(v.size());
    std::iota(parent.begin(), parent.end(), 0u);
    auto root = [&](std::uint32_t _I) {
        while (parent[_I] != _I) {
            _I = parent[_I] = parent[parent[_I]];
        }
        return _I;
    };
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (std::size_t j = i + 1; j < order.size() && v[order[j]].x - v[order[i]].x <= _Tolerance; ++j) {
            const Vector3 d = glm::abs(v[order[j]] - v[order[i]]);
            if (d.y <= _Tolerance && d.z <= _Tolerance) {
                const std::uint32_t a = root(order[i]);
                const std::uint32_t b = root(order[j]);
                parent[std::max(a, b)] = std::min(a, b);
            }
        }
    }
    std::vector<std::uint32_t> welded(v.size());
    for (std::uint32_t i = 0; i < v.size(); ++i) {
        welded[i] = root(i);
    }
    return welded;
}

// Edges not matched by an edge running the other way (boundary edges, or faces wound against their
// neighbours). Zero for a closed, consistently wound mesh.
inline int OpenEdgeCount(const Mesh& _Mesh, float _Tolerance = 1e-5f) {
    const std::vector<std::uint32_t> welded = WeldByPosition(_Mesh, _Tolerance);
    const std::vector<std::uint32_t>& t = _Mesh.GetTriangles();
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> net;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t a = welded[t[i + k]];
            const std::uint32_t b = welded[t[i + (k + 1) % 3]];
            if (a != b) {
                net[{std::min(a, b), std::max(a, b)}] += a < b ? 1 : -1;
            }
        }
    }
    int open = 0;
    for (const auto& [edge, count] : net) {
        open += std::abs(count);
    }
    return open;
}

inline bool AllFinite(const Mesh& _Mesh) {
    auto finite = [](const auto& _List) {
        return std::all_of(_List.begin(), _List.end(), [](const auto& _Value) {
            for (int i = 0; i < _Value.length(); ++i) {
                if (!std::isfinite(_Value[i])) {
                    return false;
                }
            }
            return true;
        });
    };
    return finite(_Mesh.GetVertices()) && finite(_Mesh.GetUVs()) && finite(_Mesh.GetNormals()) &&
           finite(_Mesh.GetColors()) && finite(_Mesh.GetTangents());
}

} // namespace engine::test
