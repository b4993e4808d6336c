// EndView: the reward, the VIP crepe bar and its animation, and the two exits.
#include "game/flow/EndView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/AdManager.h"
#include "game/flow/GameManager.h"
#include "game/garnish/SoundManager.h"

namespace crepe {

void EndView::Reflect(engine::FieldTable<EndView>& _Table) {
    _Table.Include<ViewFields>()
        .Field("m_CrepeBarContainer", &EndView::m_CrepeBarContainer)
        .Field("m_CrepeAnimDuration", &EndView::m_CrepeAnimDuration)
        .Field("m_CrepeAnimCurve", &EndView::m_CrepeAnimCurve)
        .Field("m_CrepeIcon", &EndView::m_CrepeIcon)
        .Field("m_CrepePercent", &EndView::m_CrepePercent)
        .Field("m_CrepeFillBar", &EndView::m_CrepeFillBar)
        .Field("m_EndScreenRewardContainer", &EndView::m_EndScreenRewardContainer)
        .Field("m_EndScreenRewardText", &EndView::m_EndScreenRewardText)
        .Field("m_EndScreenMultiplyButton", &EndView::m_EndScreenMultiplyButton)
        .Field("m_EndScreenNoThanksButton", &EndView::m_EndScreenNoThanksButton)
        .Field("m_TipContainer", &EndView::m_TipContainer);
}

ENGINE_COMPONENT(EndView);

namespace {
constexpr const char* c_NextScene = "Game";

void SetShown(const engine::Ref<engine::GameObject>& _Object, bool _Shown) {
    if (_Object) {
        _Object->SetActive(_Shown);
    }
}

engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& _Object) {
    return _Object ? _Object->GetComponent<engine::Button>() : nullptr;
}
} // namespace

void EndView::Awake() {
    View::Awake();
    if (engine::GameObject* bar = m_CrepeBarContainer.Get()) {
        if (const auto* rect = bar->GetComponent<engine::RectTransform>()) {
            // Measured once, before Show resizes the block. Show multiplies this value and not the
            // current height, so showing the screen again does not make it grow: an authored 100
            // gives 150 each time.
            m_AuthoredBarHeight = rect->GetSizeDelta().y;
        }
    }
    if (engine::Button* noThanks = ButtonOf(m_EndScreenNoThanksButton)) {
        m_NoThanksClick = noThanks->OnClick().Subscribe([this] { OnRewardButton(); });
    }
    if (engine::Button* multiply = ButtonOf(m_EndScreenMultiplyButton)) {
        m_MultiplyClick = multiply->OnClick().Subscribe([this] { OnEndScreenMultiply(); });
    }
    // Both exits wait: no thanks for its delay, the video offer for the bar.
    SetShown(m_EndScreenNoThanksButton, false);
    SetShown(m_EndScreenMultiplyButton, false);
}

// Hides the no-thanks button again; it comes back only through the delay that SetRewards starts.
void EndView::Show() {
    View::Show();
    SetShown(m_EndScreenNoThanksButton, false);
    SetShown(m_EndScreenRewardContainer, true);
    if (engine::GameObject* bar = m_CrepeBarContainer.Get()) {
        if (auto* rect = bar->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, 0.0f});
            rect->SetSizeDelta({rect->GetSizeDelta().x, m_AuthoredBarHeight * c_ShownBarHeightFactor});
        }
    }
}

// The tip amount is ignored and the tip block hidden. Doubling affects the figure shown and
// GetShownReward: 50 with _DoubleUp reads "Total : 100". No coins are paid here.
void EndView::SetRewards(int, int _RewardAmount, bool _DoubleUp) {
    m_ShownReward = _DoubleUp ? _RewardAmount * 2 : _RewardAmount;
    if (engine::Text* text = m_EndScreenRewardText.Get()) {
        text->SetText("Total : " + std::to_string(m_ShownReward));
    }
    SetShown(m_TipContainer, false);
    // A second call restarts the wait; without the stop, the earlier routine would reveal the
    // button too soon.
    m_NoThanksRoutine.Stop();
    m_NoThanksRoutine = StartRoutine(ShowNoThanksLater());
}

engine::Routine EndView::ShowNoThanksLater() {
    co_await engine::WaitSeconds{c_NoThanksDelay};
    SetShown(m_EndScreenNoThanksButton, true);
}

void EndView::EnableCrepeBar(bool _Enable) {
    m_CrepeBarEnabled = _Enable;
    SetShown(m_CrepeBarContainer, _Enable);
}

// 0.456 gives "46". An exact half goes to the even neighbour: 0.125 gives "12" and 0.375 gives
// "38".
std::string EndView::PercentToStr(float _Percent) {
    return std::to_string(engine::Mathf::RoundToInt(_Percent * 100.0f));
}

// Both ways of setting the bar go through here, so fill and text show the same level; the fill
// takes the unrounded fraction.
void EndView::ShowCrepeLevel(float _Percent) {
    if (engine::Image* fill = m_CrepeFillBar.Get()) {
        fill->SetFillAmount(_Percent);
    }
    if (engine::Text* text = m_CrepePercent.Get()) {
        text->SetText(PercentToStr(_Percent) + "%");
    }
}

void EndView::SetCrepeLevel(float _Percent, const std::shared_ptr<engine::Sprite>& _CrepeSprite) {
    // A running animation would overwrite this level on its next frame. Stopped early, it does not
    // reach its _OnEnded call.
    m_BarRoutine.Stop();
    ShowCrepeLevel(_Percent);
    if (engine::Image* icon = m_CrepeIcon.Get()) {
        icon->SetSprite(_CrepeSprite);
    }
}

void EndView::SetCrepeLevel(float _OldPercent, float _NewPercent,
                            const std::shared_ptr<engine::Sprite>& _CrepeSprite,
                            std::function<void()> _OnEnded) {
    if (engine::Image* icon = m_CrepeIcon.Get()) {
        icon->SetSprite(_CrepeSprite);
    }
    m_BarRoutine.Stop();
    m_BarRoutine = StartRoutine(AnimateCrepeLevel(_OldPercent, _NewPercent, std::move(_OnEnded)));
}

// _OnEnded is taken by value because the routine outlives the call that starts it; a reference
// could dangle by the time the bar is full.
engine::Routine EndView::AnimateCrepeLevel(float _Old, float _New, std::function<void()> _OnEnded) {
    ShowCrepeLevel(_Old);
    float t = 0.0f;
    while (t < 1.0f) {
        // Drawn before t advances, so the first frame shows the start of the curve. With the
        // linear curve and 0.8 s, a bar going from 0.2 to 0.6 stands at 0.4 after 0.4 s.
        ShowCrepeLevel(engine::Mathf::Lerp(_Old, _New, m_CrepeAnimCurve.Evaluate(t)));
        t += m_CrepeAnimDuration > 0.0f ? engine::Time::GetDeltaTime() / m_CrepeAnimDuration : 1.0f;
        co_await engine::NextFrame{};
    }
    // The loop never draws t = 1, and an authored curve may not end at 1, so the exact target is
    // set here, before the callback runs.
    ShowCrepeLevel(_New);
    if (_OnEnded) {
        _OnEnded();
    }
}

// Awake hid the multiply button, and this is the call that reveals it.
void EndView::EnableRewardButton() {
    m_RewardButtonEnabled = true;
    SetShown(m_EndScreenMultiplyButton, true);
}

void EndView::OnRewardButton() {
    SoundManager::PlayOneShotIfPresent("SimplePlop");
    engine::SceneManager::LoadScene(c_NextScene);
}

// Without an ad manager the press does nothing. If the video is not watched to the end, the reward
// stays as it was and this screen remains.
void EndView::OnEndScreenMultiply() {
    AdManager* ads = AdManager::Instance();
    if (ads == nullptr) {
        return;
    }
    // The video may end after this scene is gone: the reference then reads empty.
    ads->ShowRV([game = engine::Ref<GameManager>(GameManager::Instance())](bool _Watched) {
        if (_Watched && game) {
            game->OnMultiplyReward();
        }
    });
}

} // namespace crepe
