// A folding recipe: the cut lines, in order, and how far each fold turns.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Reflection.h"

#include <glm/vec3.hpp>
#include <vector>

namespace crepe {

class FoldingData : public engine::Asset {
public:
    struct FoldingCut {
        glm::vec3 m_Position{0.0f};              // offset of the cut line from the plate centre
        glm::vec3 m_SliceAxis{1.0f, 0.0f, 0.0f}; // direction of the cut line
        static void Reflect(engine::FieldTable<FoldingCut>& _Table) {
            _Table.Field("m_Position", &FoldingCut::m_Position)
                .Field("m_SliceAxis", &FoldingCut::m_SliceAxis);
        }
    };

    static void Reflect(engine::FieldTable<FoldingData>& _Table) {
        _Table.Field("m_Cuts", &FoldingData::m_Cuts)
            .Field("m_BaseAngle", &FoldingData::m_BaseAngle)
            .Field("m_AngleOffset", &FoldingData::m_AngleOffset)
            .Field("m_HasPosMove", &FoldingData::m_HasPosMove)
            .Field("m_PosMoveDuration", &FoldingData::m_PosMoveDuration)
            .Field("m_PosMoveOffset", &FoldingData::m_PosMoveOffset);
    }

    std::vector<FoldingCut> m_Cuts;
    float m_BaseAngle = 180.0f;
    float m_AngleOffset = 0.0f;
    bool m_HasPosMove = false;
    float m_PosMoveDuration = 0.0f;
    glm::vec3 m_PosMoveOffset{0.0f};
};

} // namespace crepe
