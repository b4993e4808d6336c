// A folding recipe: the cut lines, in order, and how far each fold turns.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/ReflectionFwd.h"

#include <glm/vec3.hpp>
#include <vector>

namespace crepe {

class FoldingData : public engine::Asset {
public:
    struct FoldingCut {
        glm::vec3 m_Position{0.0f};              // offset of the cut line from the plate centre
        glm::vec3 m_SliceAxis{1.0f, 0.0f, 0.0f}; // direction of the cut line
        static void Reflect(engine::FieldTable<FoldingCut>& _Table);
        // The cutting plane holds the axis and the vertical: an axis with no horizontal part gives none.
        void Validate(engine::ReadContext& _Context) const;
    };

    static void Reflect(engine::FieldTable<FoldingData>& _Table);

    std::vector<FoldingCut> m_Cuts;
    float m_BaseAngle = 180.0f;
    float m_AngleOffset = 0.0f;
    bool m_HasPosMove = false;
    float m_PosMoveDuration = 0.0f;
    glm::vec3 m_PosMoveOffset{0.0f};
};

} // namespace crepe
