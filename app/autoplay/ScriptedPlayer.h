// The scripted player (crepe --autoplay N): plays N levels through synthetic pointer events fed into
// the same input path as a finger, never by calling the steps. Each game phase it knows has a
// strategy (a PhasePlayer); on a phase it has none for, inside a level, it presses the development key
// W (which ends the level) and lists the phase as skipped. When a level ends it writes one JSON line,
// then leaves the end screen, which loads the game scene again for the next level (with --level, the
// same level again). A step that makes no progress for 30 s of game time, or a level that lasts 600 s,
// ends the run with exit code 3 and a line naming the phase and what the player waited for. While a
// full-screen advertisement is up it waits for it to end.
#pragma once

#include "app/autoplay/PhasePlayer.h"
#include "app/autoplay/PlayContext.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "game/flow/GamePhase.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace crepe {
class FSMManager;
}

namespace crepe::autoplay {

struct ScriptedPlayerSettings {
    int levels = 1;
    float skill = 1.0f; // chance that each decision is the right one
    OfferPick pick = OfferPick::Random;
    std::uint32_t seed = 0;
    bool paced = false; // pauses a person can follow (a window)
    bool shop = true;   // buys the cheapest affordable upgrade on each main menu
    double stuckSeconds = 30.0;
    // A level still unfinished after this much game time counts as stuck too: a step that restarts
    // for ever (an obstacle hit on every try) makes progress without getting anywhere.
    double levelSeconds = 600.0;
    // One JSON line per level (the executable writes them to stdout).
    std::function<void(const std::string&)> writeLine;
    // Everything else the player has to say (stderr).
    std::function<void(const std::string&)> writeMessage;
};

class ScriptedPlayer final : public engine::InputFeed {
public:
    enum class Status { Playing, Finished, Stuck };
    using Factory = std::function<std::unique_ptr<PhasePlayer>()>;

    explicit ScriptedPlayer(ScriptedPlayerSettings _Settings);
    ~ScriptedPlayer() override;
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    // Adds or replaces the strategy of a phase.
    void Register(GamePhase _Phase, Factory _Factory);

    // Frame step 1: observe the game, let the phase's strategy act, queue its touches.
    void Pump() override;

    [[nodiscard]] Status GetStatus() const { return m_Status; }
    // 0 once every level was played, 3 when the game got stuck, 1 while still playing.
    [[nodiscard]] int GetExitCode() const;
    // Levels whose report line has been written.
    [[nodiscard]] int GetLevelsPlayed() const { return m_LevelsPlayed; }
    [[nodiscard]] PlayContext& GetContext() { return m_Context; }

private:
    void RegisterStrategies();
    void StartLevel();
    void EnterPhase(GamePhase _Phase);
    void LeavePhase();
    void FinishLevel();
    void CheckStuck(GamePhase _Phase);
    // A full-screen advertisement is up: like a person, the player waits for it to end.
    [[nodiscard]] bool IsAdvertisementShown() const;
    void Say(const std::string& _Message) const;

    ScriptedPlayerSettings m_Settings;
    PlayContext m_Context;
    std::map<GamePhase, Factory> m_Factories;
    std::unique_ptr<PhasePlayer> m_Current;
    engine::Ref<FSMManager> m_Fsm; // the loaded game scene's phase machine
    GamePhase m_Phase = GamePhase::MAIN_MENU;
    bool m_InLevel = false;    // a scene of the game is being played
    bool m_LevelEnded = false; // its END was reported
    std::int64_t m_StartFrame = 0;
    double m_StartTime = 0.0;
    Status m_Status = Status::Playing;
    int m_LevelsPlayed = 0;         // a count only: a long run keeps no report it has written
    LevelReport::Ads m_AdsReported; // advertisements counted in the lines written so far
};

} // namespace crepe::autoplay
