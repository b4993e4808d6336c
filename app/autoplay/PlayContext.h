// What a strategy of the scripted player works with: the time, its finger and keys, its decisions
// (right with the chance given by --autoplay-skill, from the run's seeded generator), its pace, and
// the level's report. Progress and what it waits for feed the scripted player's stuck detection.
#pragma once

#include "app/autoplay/Finger.h"
#include "app/autoplay/LevelReport.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"

#include <string>
#include <vector>

namespace crepe::autoplay {

// Which offer the scripted player chooses (--autoplay-pick).
enum class OfferPick { Left, Middle, Right, Random };

class PlayContext {
public:
    PlayContext(float _Skill, std::uint32_t _Seed, bool _Paced);

    [[nodiscard]] double Now() const;
    // The pause before acting on something new: a person's reaction in a window, a few frames
    // headless.
    [[nodiscard]] double ThinkTime() const { return m_Paced ? c_PacedThink : c_QuickThink; }
    // How long a tap holds the finger down.
    [[nodiscard]] double TapHold() const { return m_Paced ? c_PacedHold : c_QuickHold; }
    // How long a person looks at a new offer before acting on it.
    [[nodiscard]] double ReadTime() const { return m_Paced ? c_PacedRead : c_QuickThink; }
    // How long a swipe takes from press to release.
    [[nodiscard]] double SwipeDuration() const { return m_Paced ? c_PacedSwipe : c_QuickSwipe; }
    // Playing at a pace a person can follow (a window) rather than at full speed.
    [[nodiscard]] bool IsPaced() const { return m_Paced; }

    // True with the chance of the skill: the decision taken is the right one.
    [[nodiscard]] bool DecideRightly();
    [[nodiscard]] engine::RandomGenerator& GetRandom() { return m_Random; }
    [[nodiscard]] float GetSkill() const { return m_Skill; }

    [[nodiscard]] Finger& GetFinger() { return m_Finger; }
    void Tap(glm::vec2 _ScreenPoint) { m_Finger.Tap(_ScreenPoint, Now(), TapHold()); }
    void Swipe(glm::vec2 _From, glm::vec2 _To) { m_Finger.Swipe(_From, _To, Now(), SwipeDuration()); }

    [[nodiscard]] OfferPick GetPick() const { return m_Pick; }
    void SetPick(OfferPick _Pick) { m_Pick = _Pick; }
    // Presses and releases a key over the next frames.
    void PressKey(engine::KeyCode _Key);

    // Passes the step of phase _Phase with the development key W (which ends the level) and lists it
    // under "skipped": the player has no way to play it here.
    void SkipStep(const std::string& _Phase);
    // Drags the finger from _From to _To over _Steps frames.
    void Drag(glm::vec2 _From, glm::vec2 _To, int _Steps) { m_Finger.Drag(_From, _To, Now(), _Steps); }

    // The game moved on: resets the stuck clock.
    void Progress();
    // What the strategy waits for now, named in the line printed when the game gets stuck.
    void WaitFor(std::string _What) { m_WaitingFor = std::move(_What); }
    [[nodiscard]] const std::string& GetWaitingFor() const { return m_WaitingFor; }
    [[nodiscard]] double GetLastProgressTime() const { return m_LastProgressTime; }

    [[nodiscard]] LevelReport& Report() { return m_Report; }
    // Coins earned after the level's line was written (the multiplied reward): they go into the next
    // level's report.
    void CarryBonus(int _Coins) { m_CarriedBonus += _Coins; }

    // Frame step of the scripted player: due finger and key events go into the input queue.
    void Pump();
    // A new level: a fresh report, the finger lifted.
    void StartLevel(LevelReport _Report);

private:
    static constexpr double c_PacedThink = 0.6;
    static constexpr double c_QuickThink = 0.1;
    static constexpr double c_PacedHold = 0.12;
    static constexpr double c_QuickHold = 0.05;
    static constexpr double c_PacedRead = 1.6;
    static constexpr double c_PacedSwipe = 0.3;
    static constexpr double c_QuickSwipe = 0.15;

    struct KeyEvent {
        double time = 0.0;
        engine::KeyCode key = engine::KeyCode::None;
        bool down = false;
    };

    float m_Skill = 1.0f;
    bool m_Paced = false;
    OfferPick m_Pick = OfferPick::Random;
    engine::RandomGenerator m_Random;
    Finger m_Finger;
    std::vector<KeyEvent> m_Keys;
    std::string m_WaitingFor;
    double m_LastProgressTime = 0.0;
    LevelReport m_Report;
    int m_CarriedBonus = 0;
};

} // namespace crepe::autoplay
