// CreamsManager: the held frames. Holding anywhere advances the block, releasing pauses it; the
// finger's position is not used.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/platform/HapticService.h"
#include "game/flow/GameManager.h"
#include "game/garnish/Cream.h"
#include "game/garnish/CreamEmitter.h"
#include "game/garnish/CreamObject.h"
#include "game/garnish/CreamsManager.h"
#include "game/garnish/Obstacle.h"
#include "game/garnish/PathLine.h"

#include <algorithm>

namespace crepe {

// Advances the current block on frames where the button is down, unless the step isn't playing or
// the game manager locks input. Progress lives in the members, so a new hold resumes where the
// last one paused.
void CreamsManager::Update() {
    if (!m_IsPlaying || (m_GameManager && m_GameManager->InputLocked())) {
        return;
    }
    const LevelData::CreamBlock* block = CurrentBlock();
    if (block == nullptr) {
        return;
    }
    if (engine::Input::GetMouseButton(0)) {
        const float now = engine::Time::GetTime();
        // m_HapticTime moves only when a pulse fires, so the interval runs from pulse to pulse.
        if (now - m_HapticTime > c_HapticInterval) {
            if (m_GameManager) {
                m_GameManager->DoHaptic(engine::HapticKind::LightImpact);
            }
            m_HapticTime = now;
        }
        if (!m_IsInputing) {
            StartInput();
        }
        if (m_CreamType == LevelData::CreamType::OBJECT_SCALE) {
            ObjectLoop();
        } else {
            LineLoop(*block);
        }
    } else if (engine::Input::GetMouseButtonUp(0)) {
        StopInput();
    }
}

void CreamsManager::LineLoop(const LevelData::CreamBlock& _Block) {
    PathLine* line = m_CurrentLine.Get();
    Cream* cream = m_CurrentCream.Get();
    // Init waits for the block's first held frame and must come before the first AddPosition
    // below.
    if (!m_IsCreamInitialized) {
        m_IsCreamInitialized = true;
        if (cream != nullptr) {
            cream->Init(_Block.m_CreamData, m_Position, m_PathLength, _Block.m_OverrideColors,
                        _Block.m_Albedo, _Block.m_Emissive);
        }
    }
    m_ElapsedDistance += m_CreamSpeed * engine::Time::GetDeltaTime();

    // Points every m_PointOffset of path, never beyond its end.
    const float offset = _Block.m_CreamData ? _Block.m_CreamData->m_PointOffset : 0.0f;
    // A zero offset would never move m_LastElapsedDistance, and the loop would not end.
    if (offset > 0.0f && line != nullptr) {
        // One frame may owe several points. With an offset of 0.25, nothing placed yet and 0.8
        // elapsed, points go to 0.25, 0.5 and 0.75, and the remaining 0.05 counts toward the next
        // one.
        while (offset < m_ElapsedDistance - m_LastElapsedDistance &&
               m_LastElapsedDistance + offset < m_PathLength) {
            m_LastElapsedDistance += offset;
            if (cream != nullptr) {
                cream->AddPosition(line->GetPosition(m_LastElapsedDistance),
                                   m_LastElapsedDistance / m_PathLength);
            }
        }
    }

    if (m_ElapsedDistance > m_PathLength) {
        // FinishLine destroys the line, so the rest of the frame must not touch the local pointer.
        FinishLine();
        return;
    }

    if (ObstaclesEnabled() && !m_Obstacles.empty()) {
        // One index reads both lists and only the current obstacle is tested, so distances must be
        // in path order. An obstacle at 2.0 retires once the line passes 2.5.
        const auto index = static_cast<std::size_t>(m_ObstacleIndex);
        if (index < m_Obstacles.size() &&
            m_ElapsedDistance > m_ObstacleDistances[index] + c_ObstacleRetireDistance) {
            if (Obstacle* obstacle = m_Obstacles[index].Get()) {
                obstacle->Stop();
            }
            ++m_ObstacleIndex;
        }
    }

    if (line != nullptr) {
        line->UpdateElapsedDistance(m_ElapsedDistance);
    }
    if (CreamEmitter* bag = m_Emitter.Get()) {
        if (line != nullptr) {
            // On a path shorter than the margin, the floor of 0 keeps the upper bound from falling
            // below the lower one, as std::clamp requires.
            const float end = std::max(m_PathLength - c_EndMargin, 0.0f);
            bag->GetTransform()->SetPosition(line->GetPosition(std::clamp(m_ElapsedDistance, 0.0f, end)));
        }
        bag->SetPressPercent(m_PathLength > 0.0f ? m_ElapsedDistance / m_PathLength : 1.0f);
    }
}

// Closes the line with a last point at share 1.0, since LineLoop stops adding points before the
// end. Positions must be read before the line is destroyed.
void CreamsManager::FinishLine() {
    PathLine* line = m_CurrentLine.Get();
    const float end = std::max(m_PathLength - c_EndMargin, 0.0f);
    if (line != nullptr) {
        if (Cream* cream = m_CurrentCream.Get()) {
            cream->AddPosition(line->GetPosition(end), 1.0f);
        }
        // The bag rests on the path's end while it leaves.
        if (CreamEmitter* bag = m_Emitter.Get()) {
            bag->GetTransform()->SetPosition(line->GetPosition(end));
            bag->SetPressPercent(1.0f);
        }
        Destroy(line->GetGameObject());
    }
    m_CurrentLine.Reset();
    FinishBlock();
}

void CreamsManager::ObjectLoop() {
    CreamObject* dollop = m_CurrentObject.Get();
    float height = 0.0f;
    // A missing dollop counts as full, so the block ends instead of waiting forever. Otherwise
    // Scale hands back the height by which the bag is lifted above m_Position.
    const bool full = dollop == nullptr || dollop->Scale(height);
    if (CreamEmitter* bag = m_Emitter.Get()) {
        bag->GetTransform()->SetPosition(m_Position + engine::c_Up * height);
    }
    if (full) {
        FinishBlock();
    }
}

} // namespace crepe
