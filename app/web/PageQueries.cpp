// Questions the page (and its browser test) can ask the running game through Module.ccall, answered
// as JSON: what is on screen, and where a button with a given label is, so that a test can touch it
// like a player instead of guessing its place.
#include "app/autoplay/Sight.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/flow/FSMManager.h"
#include "game/flow/SaveManager.h"

#include <algorithm>
#include <cctype>
#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

std::string s_Answer; // the last answer, valid until the next question

const char* Answer(const nlohmann::json& _Value) {
    s_Answer = _Value.dump();
    return s_Answer.c_str();
}

std::string Lower(std::string _Text) {
    std::transform(_Text.begin(), _Text.end(), _Text.begin(),
                   [](unsigned char _Char) { return static_cast<char>(std::tolower(_Char)); });
    return _Text;
}

} // namespace

extern "C" {

// {"scene":..., "phase":..., "level":..., "coins":..., "width":..., "height":...} (phase, level and
// coins once the game scene is loaded).
EMSCRIPTEN_KEEPALIVE const char* crepe_page_state() {
    nlohmann::json state;
    state["scene"] = engine::SceneManager::GetActiveScene().name;
    state["width"] = engine::Screen::GetWidth();
    state["height"] = engine::Screen::GetHeight();
    if (const crepe::FSMManager* fsm = crepe::FSMManager::Instance()) {
        state["phase"] = std::string(crepe::GamePhaseName(fsm->CurrentPhase));
    }
    if (const crepe::SaveManager* save = crepe::SaveManager::Instance()) {
        state["level"] = save->GetLevel();
        state["coins"] = save->GetCurrency();
    }
    return Answer(state);
}

// The middle of a button that is shown and takes presses and whose label reads _Label (any case), as
// fractions of the canvas from its top-left corner: {"x":0.5,"y":0.61}; null when there is none.
EMSCRIPTEN_KEEPALIVE const char* crepe_page_button(const char* _Label) {
    const std::string wanted = Lower(_Label);
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
        if (!crepe::autoplay::Sight::IsReady(button)) {
            continue;
        }
        for (const engine::Text* text : button->GetGameObject()->GetComponentsInChildren<engine::Text>()) {
            if (Lower(text->GetText()) == wanted) {
                const glm::vec2 center = crepe::autoplay::Sight::CenterOf(*button);
                return Answer({{"x", center.x / static_cast<float>(engine::Screen::GetWidth())},
                               {"y", 1.0f - center.y / static_cast<float>(engine::Screen::GetHeight())}});
            }
        }
    }
    return Answer(nullptr);
}

} // extern "C"
