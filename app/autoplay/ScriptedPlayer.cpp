/*
 * Drives a whole run from one call per frame: Pump finds the current game scene and phase, lets
 * that phase's strategy act on the shared context, and pumps the context last. A new FSMManager
 * starts a level, a change of phase ends one strategy and begins the next, and entering END writes
 * the level's report. CheckStuck watches idle time and level length against the limits in the
 * settings. Finishing the last level or getting stuck moves m_Status away from Playing, after
 * which Pump does nothing.
 */
#include "app/autoplay/ScriptedPlayer.h"

#include "app/autoplay/CharacterPlayer.h"
#include "app/autoplay/ChoicePlayer.h"
#include "app/autoplay/CleaningPlayer.h"
#include "app/autoplay/CookingPlayer.h"
#include "app/autoplay/CreamsPlayer.h"
#include "app/autoplay/DoubleFlipPlayer.h"
#include "app/autoplay/EndPlayer.h"
#include "app/autoplay/FastPouringPlayer.h"
#include "app/autoplay/FlipPlayer.h"
#include "app/autoplay/FoldingPlayer.h"
#include "app/autoplay/MainMenuPlayer.h"
#include "app/autoplay/PouringPlayer.h"
#include "app/autoplay/PreparationPlayer.h"
#include "app/autoplay/ServicePlayer.h"
#include "app/autoplay/ToppingsPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Services.h"
#include "engine/platform/desktop/DesktopAdService.h"
#include "game/flow/AdManager.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/IncrementalManager.h"
#include "game/flow/SaveManager.h"

namespace crepe::autoplay {

// m_Settings is declared before m_Context, so it is filled first; the context must read from it,
// because _Settings has been moved from by then.
ScriptedPlayer::ScriptedPlayer(ScriptedPlayerSettings _Settings)
    : m_Settings(std::move(_Settings)), m_Context(m_Settings.skill, m_Settings.seed, m_Settings.paced) {
    m_Context.SetPick(m_Settings.pick);
    RegisterStrategies();
    // Registered last, so that the strategies are in place before any Pump. The input system is
    // given this object's own address, so the object must stay put until the destructor removes
    // it.
    engine::Input::AddFeed(this);
}

ScriptedPlayer::~ScriptedPlayer() {
    engine::Input::RemoveFeed(this);
}

void ScriptedPlayer::RegisterStrategies() {
    // One line per step the player can play.
    Register(GamePhase::MAIN_MENU,
             [shop = m_Settings.shop] { return std::make_unique<MainMenuPlayer>(shop); });
    Register(GamePhase::CLEANING, [] { return std::make_unique<CleaningPlayer>(); });
    Register(GamePhase::CHOICE, [] { return std::make_unique<ChoicePlayer>(); });
    Register(GamePhase::POURING, [] { return std::make_unique<PouringPlayer>(); });
    Register(GamePhase::FAST_POURING, [] { return std::make_unique<FastPouringPlayer>(); });
    Register(GamePhase::END, [] { return std::make_unique<EndPlayer>(); });
    Register(GamePhase::COOKING, [] { return std::make_unique<CookingPlayer>(); });
    Register(GamePhase::FLIP, [] { return std::make_unique<FlipPlayer>(); });
    Register(GamePhase::DOUBLE_FLIP, [] { return std::make_unique<DoubleFlipPlayer>(); });
    Register(GamePhase::PREPARATION, [] { return std::make_unique<PreparationPlayer>(); });
    Register(GamePhase::FOLDING, [] { return std::make_unique<FoldingPlayer>(); });
    Register(GamePhase::CREAMS, [] { return std::make_unique<CreamsPlayer>(); });
    Register(GamePhase::TOPPINGS, [] { return std::make_unique<ToppingsPlayer>(); });
    Register(GamePhase::SERVICE, [] { return std::make_unique<ServicePlayer>(); });
    Register(GamePhase::CHARACTER, [] { return std::make_unique<CharacterPlayer>(); });
}

void ScriptedPlayer::Register(GamePhase _Phase, Factory _Factory) {
    // Replaces an earlier factory for the same phase. A strategy already running in m_Current is
    // untouched; the new factory is used the next time the phase is entered.
    m_Factories[_Phase] = std::move(_Factory);
}

int ScriptedPlayer::GetExitCode() const {
    switch (m_Status) {
    case Status::Finished:
        return 0;
    case Status::Stuck:
        return 3;
    case Status::Playing:
        break;
    }
    // Reached while still playing, so a run cut short is told apart from a finished one (0) and a
    // stuck one (3).
    return 1;
}

void ScriptedPlayer::Say(const std::string& _Message) const {
    if (m_Settings.writeMessage) {
        m_Settings.writeMessage(_Message);
    }
}

void ScriptedPlayer::Pump() {
    if (m_Status != Status::Playing) {
        return;
    }
    FSMManager* fsm = FSMManager::Instance();
    if (fsm == nullptr) {
        m_Context.Pump(); // the start-up scene: nothing to play yet
        return;
    }
    // A strategy left from the old scene is dropped without End, unlike in LeavePhase.
    if (m_Fsm.Get() != fsm) {
        // A new load of the game scene: the objects of the last one are gone.
        m_Current.reset();
        m_Fsm.Reset(fsm);
        StartLevel();
    }
    const GamePhase phase = fsm->CurrentPhase;
    // StartLevel has already entered the phase it found, so a new scene's first phase is not begun
    // a second time here.
    if (phase != m_Phase) {
        // Must come before EnterPhase, which overwrites m_Current: the old strategy would
        // otherwise be destroyed without its End.
        LeavePhase();
        m_Context.Progress();
        EnterPhase(phase);
    }
    // The status is tested again because entering END may just have finished the run. During an
    // advertisement neither the strategy nor CheckStuck runs, and Progress restarts the idle
    // count, so the wait is not held against the phase. m_StartTime is not moved, so game time
    // that passes meanwhile still counts towards the level's limit.
    if (m_Status == Status::Playing && IsAdvertisementShown()) {
        m_Context.WaitFor("the advertisement to end");
        m_Context.Progress();
    } else if (m_Status == Status::Playing) {
        if (m_Current) {
            m_Current->Tick(m_Context);
        }
        CheckStuck(phase);
    }
    // Comes after Tick, so what the strategy asked for this frame is already in the context.
    m_Context.Pump();
}

bool ScriptedPlayer::IsAdvertisementShown() const {
    // Only the desktop service can be asked this; with another advertisement service the cast
    // gives null and the answer is false.
    const auto* ads = dynamic_cast<const engine::DesktopAdService*>(&engine::Services::Ads());
    return ads != nullptr && ads->IsShowingFullScreen();
}

void ScriptedPlayer::StartLevel() {
    LevelReport report;
    // m_LevelsPlayed rises only in FinishLevel, so the first level is play 1.
    report.play = m_LevelsPlayed + 1;
    if (const SaveManager* save = SaveManager::Instance()) {
        report.level = save->GetLevel();
    }
    report.objects = engine::World::Get().ObjectCount();
    m_Context.StartLevel(std::move(report));
    m_StartFrame = engine::Time::GetFrameCount();
    m_StartTime = engine::Time::GetTimeAsDouble();
    // Cleared before EnterPhase: if the scene is already at END, FinishLevel would otherwise take
    // the level as reported and return.
    m_LevelEnded = false;
    m_Phase = m_Fsm->CurrentPhase;
    EnterPhase(m_Phase);
}

void ScriptedPlayer::EnterPhase(GamePhase _Phase) {
    m_Phase = _Phase;
    // The frame of each phase lets screenshots be taken at chosen moments of a replayed run.
    engine::Log::Info("Autoplay: frame ", engine::Time::GetFrameCount(), " enters ", GamePhaseName(_Phase));
    if (_Phase == GamePhase::END) {
        FinishLevel();
        // After the last level no strategy is made for END, so nothing leaves the end screen while
        // the application quits.
        if (m_Status != Status::Playing) {
            return;
        }
    }
    if (auto factory = m_Factories.find(_Phase); factory != m_Factories.end()) {
        m_Current = factory->second();
        m_Current->Begin(m_Context);
        return;
    }
    // m_Current stays empty here, so Pump has nothing to tick until the phase changes; the stuck
    // limits still apply.
    m_Context.SkipStep(std::string(GamePhaseName(_Phase)));
}

void ScriptedPlayer::LeavePhase() {
    if (m_Current) {
        m_Current->End(m_Context);
        m_Current.reset();
    }
}

void ScriptedPlayer::FinishLevel() {
    // Entering END again in the same scene must not write a second line or count the level twice.
    if (m_LevelEnded) {
        return;
    }
    m_LevelEnded = true;
    LevelReport& report = m_Context.Report();
    if (const GameManager* game = GameManager::Instance()) {
        if (const RuntimeLevel* level = game->GetLevel(); level != nullptr && level->m_LevelData) {
            report.asset = LevelReport::AssetNameOf(level->m_LevelData->GetName(), game->IsTutorial(),
                                                    level->m_IsVIPLevel);
        }
        report.tutorial = game->IsTutorial();
        report.reward = game->GetFinalReward();
        // A step without a rating gets no entry in the map, which keeps "not rated" distinct from
        // a rating of zero.
        if (game->HasPouringRating()) {
            report.ratings["pouring"] = game->GetPouringRating();
        }
        if (game->HasCreamRating()) {
            report.ratings["cream"] = game->GetCreamRating();
        }
        if (game->HasToppingRating()) {
            report.ratings["topping"] = game->GetToppingRating();
        }
    }
    // The end of the level has banked the reward and saved the VIP crepe progress already.
    if (const SaveManager* save = SaveManager::Instance()) {
        report.coins = save->GetCurrency();
        report.vipLevel = save->GetVIPCrepeLevel();
        report.vipProgress = save->GetVIPCrepeProgression();
    }
    if (const IncrementalManager* shop = IncrementalManager::Instance()) {
        for (const auto& upgrade : shop->GetIncrementals()) {
            report.upgrades[upgrade->m_Key] = upgrade->GetStep();
        }
    }
    if (const AdManager* ads = AdManager::Instance()) {
        const AdManager::ShownCounts& shown = ads->GetShownCounts();
        // The shown counts are treated as running totals, so each line gets the difference from
        // what was reported before: 5 banners in all with 3 already reported gives 2. The values
        // are matched by position, and the names cross over: rewardedVideos goes with rewarded,
        // and rewarded with watched.
        report.ads = {shown.banners - m_AdsReported.banners,
                      shown.interstitials - m_AdsReported.interstitials,
                      shown.rewardedVideos - m_AdsReported.rewarded, shown.rewarded - m_AdsReported.watched};
        m_AdsReported = {shown.banners, shown.interstitials, shown.rewardedVideos, shown.rewarded};
    }
    report.frames = engine::Time::GetFrameCount() - m_StartFrame;
    report.seconds = engine::Time::GetTimeAsDouble() - m_StartTime;
    ++m_LevelsPlayed;
    if (m_Settings.writeLine) {
        m_Settings.writeLine(report.ToJsonLine());
    }
    // With levels at 2, the second END makes the count 2 and finishes the run. The test comes only
    // after a level has ended, so a setting of 0 still plays one.
    if (m_LevelsPlayed >= m_Settings.levels) {
        m_Status = Status::Finished;
        engine::Application::Quit();
    }
}

void ScriptedPlayer::CheckStuck(GamePhase _Phase) {
    const double length = engine::Time::GetTimeAsDouble() - m_StartTime;
    // Tested before the idle time, so when both limits are passed the message speaks of the
    // level's length.
    if (length > m_Settings.levelSeconds) {
        Say("crepe: autoplay stuck in " + std::string(GamePhaseName(_Phase)) +
            ": the level is unfinished after " + std::to_string(static_cast<int>(m_Settings.levelSeconds)) +
            " s of game time");
        m_Status = Status::Stuck;
        engine::Application::Quit();
        return;
    }
    // With stuckSeconds at 30 and the last progress at 100 s, the run goes on up to and including
    // 130 s and ends after that. Strategies must therefore report Progress during long steps.
    const double idle = m_Context.Now() - m_Context.GetLastProgressTime();
    if (idle <= m_Settings.stuckSeconds) {
        return;
    }
    Say("crepe: autoplay stuck in " + std::string(GamePhaseName(_Phase)) + ": no progress for " +
        std::to_string(static_cast<int>(m_Settings.stuckSeconds)) + " s of game time while waiting for " +
        (m_Context.GetWaitingFor().empty() ? std::string("anything to happen") : m_Context.GetWaitingFor()));
    m_Status = Status::Stuck;
    engine::Application::Quit();
}

} // namespace crepe::autoplay
