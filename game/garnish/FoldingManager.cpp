// FoldingManager: the phase, the cuts applied at the start, and the folds with the final glide.
#include "game/garnish/FoldingManager.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/geometry/MeshSlicer.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Screen.h"
#include "game/flow/FSMManager.h"
#include "game/flow/FoldingData.h"
#include "game/flow/GameManager.h"
#include "game/garnish/FoldingDotLine.h"
#include "game/garnish/ServiceContainer.h"
#include "game/garnish/SlicePart.h"
#include "game/garnish/SoundManager.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace crepe {

// Entering the folding phase cuts the crepe in one go: Play runs SliceNext for each cut, which
// leaves the plate the pieces in front of the cut and hangs those behind it on a pivot, recorded
// as a block. From then on Update reads swipes; a match removes its block and starts a Fold
// routine, so several flaps can turn at once. m_FoldingBlocks thus shrinks when a fold starts and
// m_RemainingCount when one ends. The last to end leads, at once or through a glide, to
// OnFoldingDone.
ENGINE_COMPONENT(FoldingManager);

void FoldingManager::Reflect(engine::FieldTable<FoldingManager>& _Table) {
    _Table.Field("m_MinInputPercent", &FoldingManager::m_MinInputPercent)
        .Field("m_MaxInputAngle", &FoldingManager::m_MaxInputAngle)
        .Field("m_FoldingYOffset", &FoldingManager::m_FoldingYOffset)
        .Field("m_MaxInputDuration", &FoldingManager::m_MaxInputDuration);
}

void FoldingManager::Awake() {
    m_GameManager.Reset(GameManager::Instance());
    m_ServiceContainer.Reset(ServiceContainer::Instance());
    m_PhaseSubscription = FSMManager::onGamePhaseChanged.Subscribe(
        [this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

void FoldingManager::OnDestroy() {
    m_PhaseSubscription.Reset();
}

void FoldingManager::OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase) {
    if (_NewPhase == GamePhase::FOLDING) {
        Play();
    } else if (_OldPhase == GamePhase::FOLDING) {
        // Left before the last fold (the development key): no later swipe or fold may end the step.
        StopAllRoutines();
        m_IsPlaying = false;
        m_IsInputing = false;
    }
}

std::vector<engine::Ref<SlicePart>>* FoldingManager::PlateSliceParts() const {
    ServiceContainer* plate = m_ServiceContainer.Get();
    return plate != nullptr ? &plate->GetSliceParts() : nullptr;
}

void FoldingManager::Play() {
    const RuntimeLevel* level = m_GameManager ? m_GameManager->GetLevel() : nullptr;
    m_FoldingData = level != nullptr ? level->m_Folding : nullptr;
    m_FoldingBlocks.clear();
    m_IsInputing = false;
    if (!m_FoldingData || m_FoldingData->m_Cuts.empty() || !m_ServiceContainer) {
        // Nothing could ever be swiped: the game goes on rather than wait for ever.
        engine::Log::Warning("FoldingManager: the level has no folding cut to make, or no plate");
        // OnFoldingDone ignores calls while m_IsPlaying is false, so the flag must be set even
        // though there is nothing to swipe.
        m_IsPlaying = true;
        StartRoutine(EndWithoutFolds());
        return;
    }
    // SliceNext raises m_CutIndex by one per call, which ends the loop. The cuts run in the
    // recipe's order, and each works on what the earlier ones left in the plate's list.
    while (m_CutIndex < static_cast<int>(m_FoldingData->m_Cuts.size())) {
        SliceNext();
    }
    m_RemainingCount = static_cast<int>(m_FoldingBlocks.size());
    m_IsPlaying = true;
}

void FoldingManager::SliceNext() {
    const FoldingData::FoldingCut& cut = m_FoldingData->m_Cuts[static_cast<std::size_t>(m_CutIndex)];
    ServiceContainer& plate = *m_ServiceContainer;
    // The recipe places the cut relative to the plate. Height can be dropped because the fold
    // direction, a cross product with up, is horizontal, which makes the plane vertical. A slice
    // axis of (1, 0, 0) folds toward (0, 0, 1), so the flap is the part at smaller z.
    const engine::Vector3 point = plate.GetTransform()->GetPosition() + cut.m_Position;
    const engine::Vector3 cutPoint(point.x, 0.0f, point.z);
    const engine::Vector3 foldDirection = glm::cross(cut.m_SliceAxis, engine::c_Up);
    const engine::Plane plane = engine::Plane::FromNormalAndPoint(foldDirection, cutPoint);

    m_FoldingParts.clear();
    std::vector<engine::Ref<SlicePart>>& pieces = plate.GetSliceParts();
    // Pieces handed whole to this flap leave the plate's list, so that no later cut takes them again.
    std::vector<std::size_t> handedOver;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        m_SliceIndex = static_cast<int>(i);
        SlicePart* piece = pieces[i].Get();
        if (piece == nullptr) {
            continue;
        }
        const std::size_t flapSize = m_FoldingParts.size();
        OnSliceFinished(engine::MeshSlicer::SliceObject(*piece->GetGameObject(), plane), cutPoint,
                        foldDirection);
        // A piece that joins the flap uncut is still in the plate's list at i. For a cut piece,
        // OnSliceFinished has already put the front half in that entry, so it stays.
        if (m_FoldingParts.size() > flapSize && m_FoldingParts.back().Get() == piece) {
            handedOver.push_back(i);
        }
    }
    // Erasing from the back keeps the remaining indices valid: with 1 and 3 to remove, taking out
    // 1 first would shift the piece at 3 to 2.
    for (auto it = handedOver.rbegin(); it != handedOver.rend(); ++it) {
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    ++m_CutIndex;

    engine::Transform* holder = plate.GetContainer();
    const engine::Vector3 local = holder->InverseTransformPoint(cutPoint);
    engine::GameObject* pivot = engine::GameObject::Create("FoldingPart", holder);
    // Height 0 in the holder's space is where Fold starts its lift. The pivot must stand on the
    // cut line before the pieces are attached, since its turn swings them about that point.
    pivot->GetTransform()->SetLocalPosition({local.x, 0.0f, local.z});
    pivot->GetTransform()->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    for (const engine::Ref<SlicePart>& part : m_FoldingParts) {
        if (SlicePart* piece = part.Get()) {
            piece->GetTransform()->SetParent(pivot->GetTransform(), true);
        }
    }
    const RuntimeLevel* level = m_GameManager ? m_GameManager->GetLevel() : nullptr;
    const engine::Color color = level != nullptr ? level->m_DotLineColor : engine::Color::White;
    FoldingDotLine* line = plate.AddFoldingDotLine(cut.m_Position, cut.m_SliceAxis, color);
    m_FoldingBlocks.push_back({engine::Ref<engine::Transform>(pivot->GetTransform()), foldDirection,
                               engine::Ref<FoldingDotLine>(line)});
    m_Pivots.emplace_back(pivot->GetTransform());
}

void FoldingManager::OnSliceFinished(const engine::MeshSlicer::ObjectResult& _Result,
                                     const engine::Vector3& _CutPoint,
                                     const engine::Vector3& _FoldDirection) {
    std::vector<engine::Ref<SlicePart>>& pieces = *PlateSliceParts();
    engine::Ref<SlicePart>& entry = pieces[static_cast<std::size_t>(m_SliceIndex)];
    if (_Result.cut) {
        // The flap is the side behind the cut, away from where it folds to.
        entry.Reset(SlicePart::AddTo(*_Result.positive));
        m_FoldingParts.emplace_back(SlicePart::AddTo(*_Result.negative));
        return;
    }
    SlicePart* piece = entry.Get();
    const engine::MeshFilter* filter = piece->GetMeshFilter();
    const engine::Vector3 centre =
        filter != nullptr && filter->GetMesh()
            ? piece->GetTransform()->TransformPoint(filter->GetMesh()->GetBounds().GetCenter())
            : piece->GetTransform()->GetPosition();
    // An uncut piece goes wholly to the side its centre is on. With a fold direction of (0, 0, 1)
    // and the cut at z 2, a centre at z 1.5 gives -0.5 and joins the flap; a centre exactly on the
    // plane gives 0 and stays on the plate.
    if (glm::dot(centre - _CutPoint, _FoldDirection) < 0.0f) {
        m_FoldingParts.push_back(entry);
    }
}

void FoldingManager::Update() {
    if (m_IsPlaying) {
        ReadSwipe();
    }
}

void FoldingManager::ReadSwipe() {
    // Unlike the other steps, folding takes swipes whatever the game manager's input lock says.
    const glm::vec2 pointer = engine::Input::GetMousePosition();
    if (!m_IsInputing) {
        if (engine::Input::GetMouseButtonDown(0)) {
            m_IsInputing = true;
            m_LastInputPos = engine::Vector3(pointer, 0.0f);
        }
        return;
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        m_IsInputing = false;
        return;
    }
    // Measured from the press, so one long swipe can fold several flaps that point the same way.
    const glm::vec2 screen = engine::Screen::GetSize();
    // Each axis is a share of its own screen side: on a 1000 by 2000 screen, 100 pixels across is
    // 0.1 and passes the default 0.08, but 100 pixels up is 0.05 and does not.
    const glm::vec2 swipe((pointer.x - m_LastInputPos.x) / screen.x,
                          (pointer.y - m_LastInputPos.y) / screen.y);
    if (glm::length(swipe) <= m_MinInputPercent) {
        return;
    }
    // Screen right is world +x, screen up world +z.
    const engine::Vector3 direction = glm::normalize(engine::Vector3(swipe.x, 0.0f, swipe.y));
    // The first matching block in the order of the cuts is taken, not the closest one. At the
    // default 40 degrees a diagonal swipe, 45 degrees from both +x and +z, matches neither.
    const auto match =
        std::find_if(m_FoldingBlocks.begin(), m_FoldingBlocks.end(), [&](const FoldingBlock& _Block) {
            return engine::Mathf::Angle(direction, _Block.m_FoldDirection) < m_MaxInputAngle;
        });
    if (match == m_FoldingBlocks.end()) {
        return;
    }
    if (FoldingDotLine* line = match->m_DotLine.Get()) {
        engine::Object::Destroy(line->GetGameObject());
    }
    // Fold takes its own copies of the pivot reference and the direction, so the block can be
    // erased while the routine goes on.
    StartRoutine(Fold(match->m_Transform, match->m_FoldDirection));
    m_FoldingBlocks.erase(match);
    ++m_FoldingIndex;
}

// The angle is fixed before the first wait: with a base of 180, an offset of 5 and m_FoldingIndex
// at 2 it is 170. The axis is brought into the holder's space because the pivot's rotation is set
// locally. If the pivot disappears midway, the routine still runs out and counts as an ended fold.
engine::Routine FoldingManager::Fold(engine::Ref<engine::Transform> _Pivot, engine::Vector3 _FoldDirection) {
    // Each later flap turns a little less, so it comes to rest on the ones folded before it.
    const float angle =
        m_FoldingData->m_BaseAngle - m_FoldingData->m_AngleOffset * static_cast<float>(m_FoldingIndex);
    const engine::Vector3 worldAxis = glm::cross(engine::c_Up, _FoldDirection);
    const engine::Transform* holder = m_ServiceContainer ? m_ServiceContainer->GetContainer() : nullptr;
    const engine::Vector3 axis = holder != nullptr ? holder->InverseTransformDirection(worldAxis) : worldAxis;
    SoundManager::PlayOneShotIfPresent(c_FoldSound);
    float t = 0.0f;
    while (t < 1.0f) {
        // t grows before it is used, so the last pass works with a t of at least 1 and the flap
        // does not stop short. A frame of 0.1 seconds adds 0.2.
        t += engine::Time::GetDeltaTime() / c_FoldDuration;
        if (engine::Transform* pivot = _Pivot.Get()) {
            const engine::Vector3 position = pivot->GetLocalPosition();
            // The holder lies upside down: its −y is up, which lifts the flap over the crepe.
            pivot->SetLocalPosition(
                {position.x, -engine::Mathf::Lerp(0.0f, m_FoldingYOffset, t), position.z});
            pivot->SetLocalRotation(engine::Rotation::AngleAxis(engine::Mathf::Lerp(0.0f, angle, t), axis));
        }
        co_await engine::NextFrame{};
    }
    OnFoldEnded();
}

engine::Routine FoldingManager::EndWithoutFolds() {
    // Not from inside the phase change that started the step.
    co_await engine::NextFrame{};
    OnFoldingDone();
}

void FoldingManager::OnFoldEnded() {
    // Folds can overlap, so the one that brings the count to 0 ends the step, whichever flap it
    // turned.
    if (--m_RemainingCount > 0) {
        return;
    }
    if (m_FoldingData->m_HasPosMove && m_ServiceContainer) {
        m_ServiceContainer->MoveContainer(m_FoldingData->m_PosMoveOffset, m_FoldingData->m_PosMoveDuration,
                                          [self = engine::Ref<FoldingManager>(this)] {
                                              // The glide ends some time later, when this manager
                                              // may be gone, so the callback holds a reference and
                                              // checks it.
                                              if (FoldingManager* manager = self.Get()) {
                                                  manager->OnFoldingDone();
                                              }
                                          });
        return;
    }
    OnFoldingDone();
}

void FoldingManager::OnFoldingDone() {
    // Only once, and only while the step runs: a glide that ends after the phase was left says nothing.
    if (!m_IsPlaying) {
        return;
    }
    // Cleared before the game is told, so a phase change or a second call made from inside that
    // call finds the step over.
    m_IsPlaying = false;
    if (GameManager* game = m_GameManager.Get()) {
        game->OnFoldingDone();
    }
}

} // namespace crepe
