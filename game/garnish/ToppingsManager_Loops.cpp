// ToppingsManager: what a frame of play does, on a line while the player holds and on a drop when the
// player taps.
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/flow/GameManager.h"
#include "game/flow/ToppingData.h"
#include "game/garnish/PathLine.h"
#include "game/garnish/SoundManager.h"
#include "game/garnish/ToppingEmitter.h"
#include "game/garnish/ToppingSpot.h"
#include "game/garnish/ToppingsManager.h"

namespace crepe {

namespace {
constexpr char c_DropSound[] = "Sprinkle";
} // namespace

// Picks the loop for the current block's type. Nothing runs while the game locks input or while
// m_IsPlaying is false, as it is during the dispenser's moves and a drop's fall.
void ToppingsManager::Update() {
    const GameManager* game = m_GameManager.Get();
    if ((game != nullptr && game->InputLocked()) || !m_IsPlaying) {
        return;
    }
    const LevelData::ToppingBlock* block = CurrentBlock();
    if (block == nullptr) {
        return;
    }
    if (block->m_ToppingType == LevelData::ToppingType::OBJECT_DROP) {
        DropLoop();
    } else {
        LineLoop();
    }
}

void ToppingsManager::ReleasePiece() {
    const LevelData::ToppingBlock* block = CurrentBlock();
    ToppingEmitter* emitter = m_ToppingEmitter.Get();
    if (block != nullptr && block->m_ToppingData && emitter != nullptr) {
        emitter->PopTopping(*block->m_ToppingData);
    }
}

void ToppingsManager::LineLoop() {
    ToppingEmitter* emitter = m_ToppingEmitter.Get();
    PathLine* line = m_CurrentLine.Get();
    const LevelData::ToppingBlock* block = CurrentBlock();
    if (emitter == nullptr || line == nullptr || block == nullptr) {
        return;
    }
    if (engine::Input::GetMouseButton(0)) {
        const float now = engine::Time::GetTime();
        // m_IsAnimating marks a hold in progress, so this runs once per hold: the first piece goes
        // at once and the interval is counted from it. SelectTopping clears the flag, so a button
        // held through a restart counts as a new hold.
        if (!m_IsAnimating) {
            m_IsAnimating = true;
            m_PopTime = now;
            emitter->PlayAnimation(true);
            ReleasePiece();
        }
        // m_LineElapsed is a distance, not a time: a frame of 0.02 s at speed 2 adds 0.04.
        m_LineElapsed += engine::Time::GetDeltaTime() * line->GetSpeed();
        emitter->GetTransform()->SetPosition(line->GetPosition(m_LineElapsed));
        line->UpdateElapsedDistance(m_LineElapsed);
        // EndLine destroys the line, so it must not be used below this point. The interval check
        // still runs and may release one last piece, which no longer counts.
        if (m_LineElapsed >= m_LineDistance - c_PathDistanceOffset) {
            EndLine();
        }
        // The value serves as the seconds between pieces, not as pieces per second: 0.3 lets the
        // next one go once more than 0.3 s have passed.
        const float rate = block->m_ToppingData ? block->m_ToppingData->m_PopRateRange.x : 0.0f;
        if (now - m_PopTime > rate) {
            m_PopTime = now;
            ReleasePiece();
        }
    } else if (engine::Input::GetMouseButtonUp(0) && m_IsAnimating) {
        m_IsAnimating = false;
        emitter->PlayAnimation(false);
    }
}

// Relies on LineLoop, its only caller, having checked the emitter for null.
void ToppingsManager::EndLine() {
    ToppingEmitter* emitter = m_ToppingEmitter.Get();
    // Overshoot from the last frame is taken back: a path of length 8 always ends at 7.75.
    m_LineElapsed = m_LineDistance - c_PathDistanceOffset;
    if (PathLine* line = m_CurrentLine.Get()) {
        emitter->GetTransform()->SetPosition(line->GetPosition(m_LineElapsed));
    }
    // From here on, pieces still in the air can land on an obstacle without costing points or
    // restarting the finished line.
    m_IsCounting = false;
    SetObjectsActive(false);
    emitter->PlayAnimation(false);
    DestroyLine();
    m_IsPlaying = false;
    m_Move.Stop();
    m_Move = StartRoutine(Depart());
}

void ToppingsManager::DropLoop() {
    if (!engine::Input::GetMouseButtonDown(0)) {
        return;
    }
    // Both flags change before the release: a second tap finds play closed, and OnGroundHit is
    // already listening when the piece lands. m_IsCounting stays true, so the piece is registered
    // as active.
    m_IsPlaying = false;
    m_IsWaitingForDrop = true;
    ReleasePiece();
    SoundManager::PlayOneShotIfPresent(c_DropSound);
    if (ToppingSpot* spot = m_CurrentSpot.Get()) {
        spot->HideMarker();
    }
    if (ToppingEmitter* emitter = m_ToppingEmitter.Get()) {
        emitter->Stop();
        emitter->Clear();
    }
}

} // namespace crepe
