// What the player must pour for one crepe variant: flat shapes on the pan, each with the colour it
// should receive and optional holes. The scoring state lives on the shared record and is reset by
// Init when a pouring step begins; its operations arrive with the pouring step.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/Reflection.h"

namespace crepe {

class LevelPouringData : public engine::Asset {
public:
    struct PouringHole {
        std::vector<glm::vec2> m_Shape;
        std::vector<glm::vec2> m_ReversedShape; // authored companion outline; not read
        static void Reflect(engine::FieldTable<PouringHole>& _Table) {
            _Table.Field("m_Shape", &PouringHole::m_Shape).Field("m_ReversedShape", &PouringHole::m_ReversedShape);
        }
    };

    struct PouringShape {
        int m_ColorIndex = 0;
        std::vector<glm::vec2> m_Shape;
        std::vector<glm::vec2> m_ReversedShape; // authored companion outline; not read
        std::vector<PouringHole> m_Holes;
        static void Reflect(engine::FieldTable<PouringShape>& _Table) {
            _Table.Field("m_ColorIndex", &PouringShape::m_ColorIndex)
                .Field("m_Shape", &PouringShape::m_Shape)
                .Field("m_ReversedShape", &PouringShape::m_ReversedShape)
                .Field("m_Holes", &PouringShape::m_Holes);
        }
    };

    static void Reflect(engine::FieldTable<LevelPouringData>& _Table) {
        _Table.Field("m_PouringShapes", &LevelPouringData::m_PouringShapes);
    }

    std::vector<PouringShape> m_PouringShapes;

    // Run-time scoring state.
    int m_StepIndex = 0;
    std::vector<int> m_DoneIndexes;
    std::vector<int> m_Scores;
};

} // namespace crepe
