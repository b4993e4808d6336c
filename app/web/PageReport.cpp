// Watches the phase machine and the main menu's buttons, and says what changed on stderr.
#include "app/web/PageReport.h"

#include "app/autoplay/Sight.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/ChoiceManager.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/MainMenuView.h"

#include <cstdio>
#include <string>

namespace crepe {

namespace {

// One ready button is enough. Without a menu the answer is false, so Observe asks again on the
// next frame.
bool IsMenuReady() {
    const MainMenuView* menu = MainMenuView::Instance();
    if (menu == nullptr) {
        return false;
    }
    for (engine::Button* button : menu->GetGameObject()->GetComponentsInChildren<engine::Button>()) {
        if (autoplay::Sight::IsReady(button)) {
            return true;
        }
    }
    return false;
}

} // namespace

void PageReport::ObserveChoice() {
    const ChoiceManager* choice = ChoiceManager::Instance();
    const GameManager* game = GameManager::Instance();
    // As the choice itself reads a swipe: not while it moves, once chosen or while input is locked.
    if (choice == nullptr || choice->GetChoices().empty() || choice->IsSwitching() || choice->HasChosen() ||
        (game != nullptr && game->InputLocked())) {
        return;
    }
    const int shown = choice->GetShownOffer();
    // Speaks once per shown customer, not once per frame.
    if (shown == m_ChoiceShown) {
        return;
    }
    m_ChoiceShown = shown;
    // The shown offer counts from 0, so offer 1 of 3 prints as customer 2 of 3.
    std::fprintf(stderr, "crepe: choice shows customer %d of %zu\n", shown + 1, choice->GetChoices().size());
}

void PageReport::Observe(double _Milliseconds) {
    const double seconds = _Milliseconds / 1000.0;
    // The flag is tested first, so the button search stops once the menu has been reported.
    if (!m_MenuReady && IsMenuReady()) {
        m_MenuReady = true;
        std::fprintf(stderr, "crepe: main menu ready at %.2f s\n", seconds);
    }
    const FSMManager* fsm = FSMManager::Instance();
    if (fsm == nullptr) {
        return;
    }
    if (!m_Phase || *m_Phase != fsm->CurrentPhase) {
        // The first phase seen has no predecessor and prints no ending.
        if (m_Phase) {
            const double length = seconds - m_PhaseStart;
            // 412 frames in 7.02 s give 58.7 fps; a length of zero prints 0.0 instead of dividing.
            std::fprintf(stderr, "crepe: phase %s ended: %lld frames in %.2f s, %.1f fps\n",
                         std::string(GamePhaseName(*m_Phase)).c_str(), static_cast<long long>(m_PhaseFrames),
                         length, length > 0.0 ? static_cast<double>(m_PhaseFrames) / length : 0.0);
        }
        m_Phase = fsm->CurrentPhase;
        m_PhaseStart = seconds;
        m_PhaseFrames = 0;
        // No offer matches -1, so a new choice phase names its customer even when it is the same
        // one as last time.
        m_ChoiceShown = -1;
        std::fprintf(stderr, "crepe: phase %s at %.2f s\n", std::string(GamePhaseName(*m_Phase)).c_str(),
                     seconds);
    }
    // Counted after the switch above, so the frame that reveals a new phase belongs to that phase.
    ++m_PhaseFrames;
    if (*m_Phase == GamePhase::CHOICE) {
        ObserveChoice();
    }
}

} // namespace crepe
