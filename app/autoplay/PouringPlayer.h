// The pouring step: looks at the target picture (the level's shapes and colours), picks each shape's
// colour on the colour buttons, taps inside the shape and watches the batter set; with a skill below 1
// some colours are picked wrong on purpose, and a wrong pour may be noticed and trashed once. In the
// tutorial it follows the guidance: continue, the highlighted colour, the first shape.
#pragma once

#include "app/autoplay/PhasePlayer.h"
#include "engine/math/Types.h"

#include <optional>
#include <set>
#include <vector>

namespace engine {
class Button;
}

namespace crepe {
class ColorButton;
class LevelPouringData;
} // namespace crepe

namespace crepe::autoplay {

class PouringPlayer final : public PhasePlayer {
public:
    // A tap that brings no jug within this time was refused; the player looks again.
    static constexpr double c_TapAnswerTime = 1.0;
    // Points tried per shape, best first.
    static constexpr int c_Candidates = 12;

    void Begin(PlayContext& _Context) override;
    void Tick(PlayContext& _Context) override;
    void End(PlayContext& _Context) override;

    // Points inside shape _Index that pour into it and no other shape, farthest from its edges first.
    [[nodiscard]] static std::vector<engine::Vector2> TapPoints(const LevelPouringData& _Data, int _Index,
                                                                int _Count);

private:
    struct Target {
        int shape = -1;
        int color = -1; // the colour decided for it
        bool right = true;
    };

    [[nodiscard]] bool Act(PlayContext& _Context);
    [[nodiscard]] bool PressContinue(PlayContext& _Context);
    [[nodiscard]] bool ReviewLastPour(PlayContext& _Context);
    [[nodiscard]] bool SelectColor(PlayContext& _Context, const std::vector<ColorButton*>& _Buttons);
    [[nodiscard]] bool TapShape(PlayContext& _Context);
    void Decide(PlayContext& _Context, int _Shape, const std::vector<ColorButton*>& _Buttons);
    void Wait(PlayContext& _Context) { m_NextActionTime = _Context.Now() + _Context.ThinkTime(); }
    [[nodiscard]] int NextShape() const;

    const LevelPouringData* m_Data = nullptr;
    int m_ColorCount = 0;
    bool m_IsTutorial = false;
    std::vector<std::vector<engine::Vector2>> m_TapPoints;
    std::set<int> m_Poured;
    std::set<int> m_Retried;
    std::optional<Target> m_Target;   // the shape being poured, or about to be
    std::optional<Target> m_LastPour; // the last pour that set, until reviewed
    double m_NextActionTime = 0.0;
    double m_TapTime = -1.0; // when the last tap on the pan was made; <0: none pending
    int m_Candidate = 0;
    bool m_Pouring = false; // a jug or spreading batter is in sight
    bool m_SawBatter = false;
    int m_LastBlobs = 0;
    bool m_TrashPending = false;
    int m_BlobsBeforeTrash = 0;
    std::optional<float> m_LastStencilHeight;
};

} // namespace crepe::autoplay
