// The folding step (phase FOLDING): every cut of the level's folding recipe is applied at once (each
// crepe piece on the plate is sliced by a vertical plane per cut, the pieces behind a cut are grouped
// under a pivot as one flap, and a guide line with an arrow is drawn across the plate), then each
// swipe in an arrow's direction turns that flap over onto the crepe in half a second. Once every flap
// has folded, the crepe may glide by the recipe's offset and the step reports that it is done.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "game/flow/GamePhase.h"
#include "game/flow/SingletonMB.h"

#include <memory>
#include <vector>

namespace engine {
class Transform;
namespace MeshSlicer {
struct ObjectResult;
} // namespace MeshSlicer
} // namespace engine

namespace crepe {

class FoldingData;
class FoldingDotLine;
class GameManager;
class ServiceContainer;
class SlicePart;

class FoldingManager : public SingletonMB<FoldingManager> {
public:
    // A fold takes this long.
    static constexpr float c_FoldDuration = 0.5f;
    // Played as each flap starts to turn over.
    static constexpr const char* c_FoldSound = "Fold";

    // One flap still to fold.
    struct FoldingBlock {
        engine::Ref<engine::Transform> m_Transform; // the flap's pivot, on the cut line
        engine::Vector3 m_FoldDirection{0.0f};      // where the flap travels, and the way to swipe
        engine::Ref<FoldingDotLine> m_DotLine;
    };

    static void Reflect(engine::FieldTable<FoldingManager>& _Table);

    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    // The last fold (and the glide) is over: the game goes on to the next garnish.
    void OnFoldingDone();

    // Cuts applied and swipes taken.
    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }
    [[nodiscard]] const std::vector<FoldingBlock>& GetFoldingBlocks() const { return m_FoldingBlocks; }
    // Flaps whose fold has not finished.
    [[nodiscard]] int GetRemainingCount() const { return m_RemainingCount; }
    // Folds started so far.
    [[nodiscard]] int GetFoldingIndex() const { return m_FoldingIndex; }
    // Every flap's pivot, in the order of the cuts, folded or not.
    [[nodiscard]] const std::vector<engine::Ref<engine::Transform>>& GetPivots() const { return m_Pivots; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Play();
    // Applies cut m_CutIndex: slices the plate's pieces, makes the flap's pivot and its guide line.
    void SliceNext();
    void OnSliceFinished(const engine::MeshSlicer::ObjectResult& _Result, const engine::Vector3& _CutPoint,
                         const engine::Vector3& _FoldDirection);
    void ReadSwipe();
    engine::Routine Fold(engine::Ref<engine::Transform> _Pivot, engine::Vector3 _FoldDirection);
    void OnFoldEnded();
    engine::Routine EndWithoutFolds();
    [[nodiscard]] std::vector<engine::Ref<SlicePart>>* PlateSliceParts() const;

    // Authored.
    float m_MinInputPercent = 0.08f; // shortest swipe, as a share of the screen
    float m_MaxInputAngle = 40.0f;   // degrees between a swipe and a fold direction that still match
    float m_FoldingYOffset = 0.035f; // the pivot's lift while folding, so the flap lands on the crepe
    float m_MaxInputDuration = 1.0f; // kept for authored scenes: a swipe may take as long as it likes

    engine::Ref<GameManager> m_GameManager;
    engine::Ref<ServiceContainer> m_ServiceContainer;
    std::vector<engine::Ref<SlicePart>> m_FoldingParts; // pieces of the flap being built
    int m_CutIndex = 0;
    int m_SliceIndex = 0;
    std::vector<FoldingBlock> m_FoldingBlocks;
    std::vector<engine::Ref<engine::Transform>> m_Pivots;
    int m_RemainingCount = 0;
    std::shared_ptr<const FoldingData> m_FoldingData;
    bool m_IsPlaying = false;
    bool m_IsInputing = false;
    engine::Vector3 m_LastInputPos{0.0f};
    int m_FoldingIndex = 0;
    engine::Subscription m_PhaseSubscription;
};

} // namespace crepe
