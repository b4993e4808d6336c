// What the player must pour for one crepe variant: flat shapes on the pan, each with the colour it
// should receive and optional holes. The scoring state lives on the shared record and is reset by
// Init when a pouring step begins.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/ReflectionFwd.h"

#include <glm/vec2.hpp>
#include <vector>

namespace crepe {

class LevelPouringData : public engine::Asset {
public:
    struct PouringHole {
        std::vector<glm::vec2> m_Shape;
        std::vector<glm::vec2> m_ReversedShape; // authored companion outline; not read

        // Inside the hole's outline (either winding).
        [[nodiscard]] bool IsInside(const glm::vec2& _Position) const;

        static void Reflect(engine::FieldTable<PouringHole>& _Table);
        // An outline has at least three points.
        void Validate(engine::ReadContext& _Context) const;
    };

    struct PouringShape {
        int m_ColorIndex = 0;
        std::vector<glm::vec2> m_Shape;
        std::vector<glm::vec2> m_ReversedShape; // authored companion outline; not read
        std::vector<PouringHole> m_Holes;

        // Inside the outline (either winding); holes are not considered.
        [[nodiscard]] bool IsInside(const glm::vec2& _Position) const;
        [[nodiscard]] bool IsInsideAnyHole(const glm::vec2& _Position) const;

        static void Reflect(engine::FieldTable<PouringShape>& _Table);
        // An outline of at least three points that meshes with its holes strictly inside it.
        void Validate(engine::ReadContext& _Context) const;
    };

    static void Reflect(engine::FieldTable<LevelPouringData>& _Table);

    // Forgets every pour; called when a pouring step begins.
    void Init();
    // May a pour start at _Position? True for the first shape, in list order, that contains the point
    // outside its holes and has not been poured yet; _Index then receives it (else it is untouched).
    [[nodiscard]] bool IsValidPosition(const glm::vec2& _Position, int& _Index) const;
    // Records a pour of _ColorIndex at _Position and returns whether it was the shape's colour.
    // _PouringShapeIndex receives the shape. A point in no shape (or only in holes) still counts as a
    // started pour but leaves no score; it is logged.
    bool SpreadColor(int _ColorIndex, const glm::vec2& _Position, int& _PouringShapeIndex);
    // Forgets the last pour started; nothing when none is left.
    void OnTrash();
    // As many pours started as there are shapes.
    [[nodiscard]] bool IsDone() const;
    // Sum of the pours' scores, never below 0.
    [[nodiscard]] int GetScore() const;
    [[nodiscard]] int GetStepIndex() const { return m_StepIndex; }

    std::vector<PouringShape> m_PouringShapes;

    // Run-time scoring state.
    int m_StepIndex = 0;
    std::vector<int> m_DoneIndexes; // shape of each recorded pour, in pour order
    std::vector<int> m_Scores;      // +1 or -1 per recorded pour, parallel to m_DoneIndexes
    // One entry per started pour: whether it was recorded in the two lists above. A pour that found no
    // shape is counted as a step but recorded nowhere, so undoing it must leave the lists alone.
    std::vector<bool> m_StepRecorded;
};

} // namespace crepe
