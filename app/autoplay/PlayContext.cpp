#include "app/autoplay/PlayContext.h"

#include "engine/core/Time.h"

namespace crepe::autoplay {

PlayContext::PlayContext(float _Skill, std::uint32_t _Seed, bool _Paced)
    : m_Skill(_Skill), m_Paced(_Paced), m_Random(_Seed) {}

double PlayContext::Now() const {
    return engine::Time::GetTimeAsDouble();
}

bool PlayContext::DecideRightly() {
    // Skill 1 never draws a mistake and skill 0 always does; the draw is made either way, so the
    // stream of decisions stays the same for every skill.
    const float draw = m_Random.Value();
    return m_Skill >= 1.0f || draw < m_Skill;
}

void PlayContext::PressKey(engine::KeyCode _Key) {
    const double now = Now();
    m_Keys.push_back({now, _Key, true});
    m_Keys.push_back({now + TapHold(), _Key, false});
}

void PlayContext::SkipStep(const std::string& _Phase) {
    m_Report.skipped.push_back(_Phase);
    PressKey(engine::KeyCode::W);
    WaitFor("the level to end after the key W");
}

void PlayContext::Progress() {
    m_LastProgressTime = Now();
}

void PlayContext::Pump() {
    const double now = Now();
    m_Finger.Pump(now);
    while (!m_Keys.empty() && m_Keys.front().time <= now + engine::Time::c_Tolerance) {
        const KeyEvent event = m_Keys.front();
        m_Keys.erase(m_Keys.begin());
        if (event.down) {
            engine::Input::QueueKeyDown(event.key);
        } else {
            engine::Input::QueueKeyUp(event.key);
            break; // the next press waits for the next frame
        }
    }
}

void PlayContext::StartLevel(LevelReport _Report) {
    m_Report = std::move(_Report);
    m_Report.bonus += m_CarriedBonus;
    m_CarriedBonus = 0;
    m_Finger.Reset();
    Progress();
}

} // namespace crepe::autoplay
