// LevelPouringData: validating pour positions against the shapes, and scoring the pours.
#include "game/pouring/LevelPouringData.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"
#include "game/surface/MathsExtension.h"
#include "game/surface/Poly2Mesh.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace crepe {

bool LevelPouringData::PouringHole::IsInside(const glm::vec2& _Position) const {
    return MathsExtension::IsPointInsidePolygon(m_Shape, _Position);
}

bool LevelPouringData::PouringShape::IsInside(const glm::vec2& _Position) const {
    return MathsExtension::IsPointInsidePolygon(m_Shape, _Position);
}

// A shape without holes gives false.
bool LevelPouringData::PouringShape::IsInsideAnyHole(const glm::vec2& _Position) const {
    return std::any_of(m_Holes.begin(), m_Holes.end(),
                       [&](const PouringHole& _Hole) { return _Hole.IsInside(_Position); });
}

// Only the run-time state is cleared; the authored shapes stay. All four members must be reset
// together, because OnTrash relies on them describing the same pours.
void LevelPouringData::Init() {
    m_Scores.clear();
    m_DoneIndexes.clear();
    m_StepRecorded.clear();
    m_StepIndex = 0;
}

bool LevelPouringData::IsValidPosition(const glm::vec2& _Position, int& _Index) const {
    for (int i = 0; i < static_cast<int>(m_PouringShapes.size()); ++i) {
        const PouringShape& shape = m_PouringShapes[i];
        if (!shape.IsInside(_Position) || shape.IsInsideAnyHole(_Position)) {
            continue;
        }
        // A poured shape is passed over without ending the search, so a later shape overlapping it
        // can still accept the point.
        if (std::find(m_DoneIndexes.begin(), m_DoneIndexes.end(), i) != m_DoneIndexes.end()) {
            continue;
        }
        _Index = i;
        return true;
    }
    return false;
}

bool LevelPouringData::SpreadColor(int _ColorIndex, const glm::vec2& _Position, int& _PouringShapeIndex) {
    // A point outside every shape therefore reports index 0 together with a false result, so the
    // index alone does not prove a hit.
    _PouringShapeIndex = 0;
    int found = -1;
    // Poured shapes are not skipped here: the pour is scored against whatever shape it landed in.
    for (int i = 0; i < static_cast<int>(m_PouringShapes.size()); ++i) {
        const PouringShape& shape = m_PouringShapes[i];
        if (!shape.IsInside(_Position)) {
            continue;
        }
        // Written before the hole test, so a point lying only in a hole of shape 1 returns false
        // but still reports 1. If shape 2 also contains the point outside its holes, the search
        // goes on and reports 2.
        _PouringShapeIndex = i;
        if (!shape.IsInsideAnyHole(_Position)) {
            found = i;
            break;
        }
    }

    // Misses count as well: with three shapes, two hits and one miss are enough for IsDone.
    ++m_StepIndex;
    if (found < 0) {
        m_StepRecorded.push_back(false);
        engine::Log::Error("Not found at all");
        return false;
    }
    m_StepRecorded.push_back(true);
    // This list and m_Scores grow together, one entry each per recorded pour. Pouring the same
    // shape twice adds its index twice, which lets OnTrash undo one pour at a time.
    m_DoneIndexes.push_back(found);
    const bool rightColor = _ColorIndex == m_PouringShapes[found].m_ColorIndex;
    m_Scores.push_back(rightColor ? 1 : -1);
    return rightColor;
}

void LevelPouringData::OnTrash() {
    if (m_StepIndex <= 0) {
        return;
    }
    --m_StepIndex;
    // Without a history (state set up by hand) the last pour is taken to be a recorded one.
    bool recorded = true;
    // After a hit and then a miss the history is {true, false}. The first undo removes only the
    // false entry; the second also takes the hit's index and score off the lists.
    if (!m_StepRecorded.empty()) {
        recorded = m_StepRecorded.back();
        m_StepRecorded.pop_back();
    }
    if (recorded && !m_DoneIndexes.empty() && !m_Scores.empty()) {
        m_DoneIndexes.pop_back();
        m_Scores.pop_back();
    }
}

// Counts pours started, not shapes covered, so repeated pours into one shape also bring the step
// to its end.
bool LevelPouringData::IsDone() const {
    return m_StepIndex >= static_cast<int>(m_PouringShapes.size());
}

// Wrong colours cancel right ones: +1, +1, -1 gives 1, while +1, -1, -1 sums to -1 and is returned
// as 0.
int LevelPouringData::GetScore() const {
    const int sum = std::accumulate(m_Scores.begin(), m_Scores.end(), 0);
    return std::max(sum, 0);
}

namespace {
// Every record of the folder is checked at start-up, also the shapes no level uses yet.
const bool s_FolderRegistered = [] {
    // Runs during static initialisation; the lambda returns a value only so that it can initialise
    // the constant.
    engine::Resources::RegisterFolder<LevelPouringData>("PouringShapes");
    return true;
}();

constexpr std::size_t c_MinOutlinePoints = 3;

void CheckOutline(const std::vector<glm::vec2>& _Outline, engine::ReadContext& _Context) {
    if (_Outline.size() < c_MinOutlinePoints) {
        // Opened before Fail and still alive during the call, so the failure is reported under the
        // outline's field.
        engine::ReadScope scope(_Context, "m_Shape");
        _Context.Fail("an outline needs at least 3 points, found " + std::to_string(_Outline.size()));
    }
}
} // namespace

void LevelPouringData::PouringHole::Validate(engine::ReadContext& _Context) const {
    CheckOutline(m_Shape, _Context);
}

void LevelPouringData::PouringShape::Validate(engine::ReadContext& _Context) const {
    CheckOutline(m_Shape, _Context);
    // The pour's inside test and the batter's walls take the holes as lying strictly inside the shape.
    std::vector<std::vector<glm::vec2>> holes;
    // The holes' outlines are copied into a plain list because ValidateOutline takes bare point
    // lists, not PouringHole records.
    holes.reserve(m_Holes.size());
    for (const PouringHole& hole : m_Holes) {
        holes.push_back(hole.m_Shape);
    }
    Poly2Mesh::ValidateOutline(m_Shape, holes, _Context, "m_Shape", "m_Holes");
}

void LevelPouringData::PouringHole::Reflect(engine::FieldTable<PouringHole>& _Table) {
    _Table.Field("m_Shape", &PouringHole::m_Shape).Field("m_ReversedShape", &PouringHole::m_ReversedShape);
}

void LevelPouringData::PouringShape::Reflect(engine::FieldTable<PouringShape>& _Table) {
    _Table.Field("m_ColorIndex", &PouringShape::m_ColorIndex)
        .AtLeast(0)
        .Field("m_Shape", &PouringShape::m_Shape)
        .Field("m_ReversedShape", &PouringShape::m_ReversedShape)
        .Field("m_Holes", &PouringShape::m_Holes);
}

void LevelPouringData::Reflect(engine::FieldTable<LevelPouringData>& _Table) {
    // An empty list would make IsDone true before the first pour, as 0 >= 0.
    _Table.Field("m_PouringShapes", &LevelPouringData::m_PouringShapes).NonEmpty();
}

} // namespace crepe
