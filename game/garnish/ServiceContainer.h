// The plate: takes the cooked crepe over from the pan and lets it come down onto the plate upside
// down, holds it through the garnish steps (guide lines of the folding cuts, a timed glide of the
// crepe holder), plays the success effect once the crepe is ready, and finally flies to the customer,
// who reacts to the final rating.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "game/flow/SingletonMB.h"

#include <functional>
#include <vector>

namespace engine {
class ParticleSystem;
class ReadContext;
} // namespace engine

namespace crepe {

class Character;
class FoldingDotLine;
class SlicePart;

class ServiceContainer : public SingletonMB<ServiceContainer> {
public:
    // Where the crepe holder starts on every arrival: half a unit up, turned over about x.
    static constexpr engine::Vector3 c_AppearPosition{0.0f, 0.5f, 0.0f};
    static constexpr float c_AppearFlipDegrees = 180.0f;
    // Folding guide lines hover this high over the plate, in its own units.
    static constexpr engine::Vector3 c_FoldingDotLinePosition{0.0f, 1.0f, 0.0f};
    // Squared segment length below which InterceptOnCircle sees no line at all.
    static constexpr double c_MinSegmentSqrLength = 1e-7;
    // The final rating above which the customer is happy, and above which (up to the first) angry;
    // at or below the second the customer is sad.
    static constexpr float c_HappyRating = 0.5f;
    static constexpr float c_AngryRating = 0.25f;

    enum class Reaction { HAPPY, ANGRY, SAD };

    static void Reflect(engine::FieldTable<ServiceContainer>& _Table);
    // Every folding recipe (Resources/Foldings) has its guide lines clipped to the plate circle: a cut
    // line that does not cross it would have no ends, so the recipe is refused, named with its cut.
    void Validate(engine::ReadContext& _Context) const;

    // Takes the crepe's objects over from the pan (their crepe-mesh components already gone): each
    // keeps its place relative to its old parent, now under the crepe holder, gets a SlicePart, and
    // the holder comes down from m_UpDistance over m_UpDuration. _OnEnded runs when it has arrived.
    void Appear(const std::vector<engine::GameObject*>& _CrepeMeshes, std::function<void()> _OnEnded);
    // Glides the crepe holder by _PosOffset (in its parent's space) over _Duration seconds.
    void MoveContainer(const engine::Vector3& _PosOffset, float _Duration, std::function<void()> _OnEnded);
    // A guide line for the folding cut through _Position along _Axis (plate space, offsets from the
    // plate's centre), clipped to the plate circle and coloured _Color.
    FoldingDotLine* AddFoldingDotLine(const engine::Vector3& _Position, const engine::Vector3& _Axis,
                                      const engine::Color& _Color);
    // Crossings of the line through point1 and point2 with the circle (_Center, radius) in the x–z
    // plane: 2, 1 (tangent) or 0, with y of every output 0. An output that has no crossing is
    // (NaN, 0, NaN); so is every output when the two points (nearly) coincide.
    static int InterceptOnCircle(const engine::Vector3& _Center, float radius, const engine::Vector3& point1,
                                 const engine::Vector3& point2, engine::Vector3& intersection1,
                                 engine::Vector3& intersection2);

    [[nodiscard]] const std::vector<engine::Ref<SlicePart>>& GetSliceParts() const { return m_SliceParts; }
    // The same list, for the folding step, which replaces sliced pieces by their halves in place.
    [[nodiscard]] std::vector<engine::Ref<SlicePart>>& GetSliceParts() { return m_SliceParts; }
    void PlaySuccessFX();
    // Flies the plate to _Character's recipe spot, where it stays; the customer reacts to _Rating,
    // the sound "Validation" plays, and after m_SendingWaitDuration _OnEnded runs (if set).
    void SendToCharacter(Character* _Character, float _Rating, std::function<void()> _OnEnded);

    // The reaction a final rating earns.
    [[nodiscard]] static Reaction ReactionFor(float _Rating);

    // The plate, followed by the camera while it travels.
    [[nodiscard]] engine::Transform* GetPlate() const;
    // The crepe holder; a child made at wake when none is authored.
    [[nodiscard]] engine::Transform* GetContainer() const { return m_ContainerTr.Get(); }
    [[nodiscard]] engine::ParticleSystem* GetSuccessFX() const { return m_SuccessFX.Get(); }

protected:
    void Awake() override;

private:
    engine::Routine Arrive(engine::Vector3 _From, engine::Vector3 _To, std::function<void()> _OnEnded);
    engine::Routine Move(engine::Vector3 _From, engine::Vector3 _To, float _Duration,
                         std::function<void()> _OnEnded);
    engine::Routine Send(engine::Ref<Character> _Character, float _Rating, std::function<void()> _OnEnded);
    static void React(Character& _Character, float _Rating);

    // Authored.
    engine::Ref<engine::Transform> m_ContainerTr;
    engine::Ref<engine::ParticleSystem> m_SuccessFX;
    float m_Radius = 1.4f;     // plate circle that clips the guide lines
    float m_UpDistance = 2.0f; // height the crepe holder comes down from
    float m_UpDuration = 0.5f; // seconds
    engine::AnimationCurve m_UpCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::TemplateRef<FoldingDotLine> m_FoldingDotLine;
    engine::AnimationCurve m_MovingCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_SendingDuration = 1.0f; // seconds of the flight to the customer
    float m_SendingHeight = 1.0f;   // extra height at the top of that flight
    engine::AnimationCurve m_SendingHeightCurve;
    float m_SendingWaitDuration = 1.5f; // seconds between the reaction and the continuation

    std::vector<engine::Ref<SlicePart>> m_SliceParts;
};

} // namespace crepe
