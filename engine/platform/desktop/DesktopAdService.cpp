// The desktop advertising stand-in: timed loads, a banner strip and full-screen placeholders built
// from interface objects that survive scene loads.
#include "engine/platform/desktop/DesktopAdService.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace engine {

namespace {

// Imitates an advertising network on game time. A load request joins a pending list; Tick, hooked
// into the input stage of the frame, counts it down, lets the fill mode decide its outcome and
// fires the loaded or failed event. The show calls refuse to work until the format's loaded flag
// is set, then build an overlay from interface objects. From there Tick drives what is visible: it
// counts a full-screen ad down and closes it, and keeps the banner strip fitted to its rectangle.
// The placeholder handle doubles as the state that says whether a full-screen ad is up.
constexpr Color c_ShadeColor{0.09f, 0.08f, 0.14f, 0.97f};
constexpr Color c_FrameColor{0.24f, 0.21f, 0.36f, 1.0f};
constexpr Color c_TextColor{0.96f, 0.94f, 1.0f, 1.0f};
constexpr Color c_BadgeColor{0.97f, 0.77f, 0.09f, 1.0f};
constexpr Color c_BannerColor{0.93f, 0.93f, 0.95f, 1.0f};
constexpr Color c_BannerTextColor{0.25f, 0.25f, 0.3f, 1.0f};

// With the default position and size the rect fills its anchor area exactly. _Size is added to
// that area, so it is the whole size when both anchors coincide and may be negative when they are
// apart.
GameObject* AddRect(const std::string& _Name, Transform* _Parent, glm::vec2 _AnchorMin, glm::vec2 _AnchorMax,
                    glm::vec2 _Position = glm::vec2(0.0f), glm::vec2 _Size = glm::vec2(0.0f),
                    glm::vec2 _Pivot = glm::vec2(0.5f)) {
    GameObject* object = GameObject::Create(_Name, _Parent);
    object->SetLayer(Layers::c_UI);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin(_AnchorMin);
    rect->SetAnchorMax(_AnchorMax);
    rect->SetPivot(_Pivot);
    rect->SetAnchoredPosition(_Position);
    rect->SetSizeDelta(_Size);
    return object;
}

Image* AddImage(GameObject* _Object, const Color& _Color) {
    auto* image = _Object->AddComponent<Image>();
    image->SetColor(_Color);
    return image;
}

Text* AddText(GameObject* _Object, std::string _Content, float _Size, const Color& _Color) {
    auto* text = _Object->AddComponent<Text>();
    text->SetText(std::move(_Content));
    text->SetFontSize(_Size);
    text->SetColor(_Color);
    // Labels sit on top of buttons and must not take the press meant for what lies under them.
    text->SetRaycastTarget(false);
    return text;
}

// A root canvas in the game's reference units, drawn above the game.
GameObject* CreateOverlay(const std::string& _Name, int _SortingOrder) {
    GameObject* root = AddRect(_Name, nullptr, glm::vec2(0.0f), glm::vec2(1.0f));
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(_SortingOrder);
    // The overlay belongs to the service and not to a scene, so a scene change during an ad must
    // not take the countdown and close button with it.
    root->SetDontDestroyOnLoad();
    return root;
}

// Rounds up, so 4.2 seconds left reads 5 and 0.1 reads 1; the number reaches 0 only when the time
// is really over. Negative time is clamped to 0.
std::string CountdownText(AdFormat _Format, float _Remaining) {
    const int seconds = static_cast<int>(std::ceil(std::max(_Remaining, 0.0f)));
    return std::string(_Format == AdFormat::RewardedVideo ? "Reward in " : "Closes in ") +
           std::to_string(seconds);
}

} // namespace

DesktopAdService::DesktopAdService(DesktopAdFill _Fill) : m_Fill(_Fill) {
    // The hook captures this, so the id is kept for the destructor to remove it.
    m_HookId = Engine::AddHook(FrameStage::Input, [this] { Tick(); });
}

DesktopAdService::~DesktopAdService() {
    // The hook and the click subscription both call into this object, so they go before the
    // interface objects do. An ad still on screen is taken down without a reward event, because
    // CloseFullScreen is not used here.
    Engine::RemoveHook(m_HookId);
    m_CloseClick.Reset();
    if (GameObject* placeholder = m_Placeholder.Get()) {
        Object::Destroy(placeholder);
    }
    if (GameObject* banner = m_Banner.Get()) {
        Object::Destroy(banner);
    }
}

// The match is exact and case-sensitive: "Fill" gives an empty result.
std::optional<DesktopAdFill> DesktopAdService::ParseFill(std::string_view _Text) {
    if (_Text == "fill") {
        return DesktopAdFill::Fill;
    }
    if (_Text == "nofill") {
        return DesktopAdFill::NoFill;
    }
    if (_Text == "fail") {
        return DesktopAdFill::FailFirst;
    }
    return std::nullopt;
}

std::optional<AdFormat> DesktopAdService::GetFullScreenFormat() const {
    // m_ShowingFormat keeps its last value after an ad closes, so the placeholder decides whether
    // it means anything.
    return m_Placeholder ? std::optional<AdFormat>(m_ShowingFormat) : std::nullopt;
}

void DesktopAdService::Debug(std::string_view _Message) const {
    if (m_DebugLogging) {
        Log::Info("Desktop ads: ", _Message);
    }
}

void DesktopAdService::Initialize(const std::string& _AppId, const std::string& _AppKey) {
    m_Initialized = true;
    Debug("initialised for app '" + _AppId + "'" + (_AppKey.empty() ? " without a key" : ""));
}

void DesktopAdService::Load(AdFormat _Format, const std::string& _PlacementId) {
    if (!m_Initialized) {
        Log::Warning("Desktop ads: ", AdFormatName(_Format), " load before the service was initialised");
    }
    // A new request withdraws the ad loaded earlier for this format; nothing can be shown until
    // this load fills.
    m_Loaded[Slot(_Format)] = false;
    m_PendingLoads.push_back({_Format, _PlacementId, c_LoadSeconds});
    Debug(std::string("loading the ") + std::string(AdFormatName(_Format)) + " '" + _PlacementId + "'");
}

void DesktopAdService::LoadBanner(const std::string& _PlacementId, const AdExtras&) {
    Load(AdFormat::Banner, _PlacementId);
}

void DesktopAdService::LoadInterstitial(const std::string& _PlacementId, const AdExtras&) {
    Load(AdFormat::Interstitial, _PlacementId);
}

void DesktopAdService::LoadRewardedVideo(const std::string& _PlacementId, const AdExtras&) {
    Load(AdFormat::RewardedVideo, _PlacementId);
}

// Showing does not use the banner up: its loaded flag stays set, so a later call can move the
// strip by passing another rectangle. The objects are built once and reused.
void DesktopAdService::ShowBanner(const std::string& _PlacementId, const AdRect& _Rect) {
    if (!m_Loaded[Slot(AdFormat::Banner)]) {
        Log::Warning("Desktop ads: no banner loaded to show for '", _PlacementId, "'");
        return;
    }
    m_BannerRect = _Rect;
    if (!m_Banner) {
        // One step below the full-screen placeholder, 999 against 1000, so that an interstitial
        // covers the banner.
        GameObject* root = CreateOverlay("AdBanner", c_SortingOrder - 1);
        // Starts with no size at the bottom-left corner, because Tick computes the real position
        // and size. Tick finds this object by the name "Strip", so the two must stay the same.
        GameObject* strip = AddRect("Strip", root->GetTransform(), glm::vec2(0.0f), glm::vec2(0.0f),
                                    glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f));
        AddImage(strip, c_BannerColor);
        GameObject* badge =
            AddRect("Badge", strip->GetTransform(), glm::vec2(0.0f, 0.2f), glm::vec2(0.0f, 0.8f),
                    glm::vec2(30.0f, 0.0f), glm::vec2(110.0f, 0.0f), glm::vec2(0.0f, 0.5f));
        AddImage(badge, c_BadgeColor)->SetRaycastTarget(false);
        GameObject* badgeLabel = AddRect("Label", badge->GetTransform(), glm::vec2(0.0f), glm::vec2(1.0f));
        AddText(badgeLabel, "AD", 44.0f, c_BannerTextColor);
        // Keeps the text clear of the badge: the width is the strip's less 160 and the centre
        // moves 80 right, so the label spans from 160 units to the right edge, while the badge
        // ends at 30 + 110 = 140.
        GameObject* label = AddRect("Label", strip->GetTransform(), glm::vec2(0.0f), glm::vec2(1.0f),
                                    glm::vec2(80.0f, 0.0f), glm::vec2(-160.0f, 0.0f));
        AddText(label, "Banner advertisement", 46.0f, c_BannerTextColor);
        m_Banner.Reset(root);
    }
    Tick(); // lays the strip out at once
    Debug("showing the banner '" + _PlacementId + "'");
}

void DesktopAdService::ShowInterstitial(const std::string& _PlacementId) {
    ShowFullScreen(AdFormat::Interstitial, _PlacementId);
}

void DesktopAdService::ShowRewardedVideo(const std::string& _PlacementId) {
    ShowFullScreen(AdFormat::RewardedVideo, _PlacementId);
}

void DesktopAdService::ShowFullScreen(AdFormat _Format, const std::string& _PlacementId) {
    if (!m_Loaded[Slot(_Format)]) {
        Log::Warning("Desktop ads: no ", AdFormatName(_Format), " loaded to show for '", _PlacementId, "'");
        return;
    }
    // Checked before the loaded flag is cleared, so an ad refused here stays loaded and can be
    // shown later.
    if (m_Placeholder) {
        Log::Warning("Desktop ads: an advertisement is already on screen; the ", AdFormatName(_Format),
                     " is not shown");
        return;
    }
    m_Loaded[Slot(_Format)] = false; // each loaded ad is shown once
    m_ShowingFormat = _Format;
    m_ShowingPlacement = _PlacementId;
    // Must be set before the countdown label is built below, which shows it at once.
    m_Remaining = _Format == AdFormat::RewardedVideo ? c_RewardedVideoSeconds : c_InterstitialSeconds;

    GameObject* root = CreateOverlay("AdPlaceholder", c_SortingOrder);
    AddImage(root, c_ShadeColor); // full screen: takes every touch while shown
    Transform* parent = root->GetTransform();
    GameObject* frame = AddRect("Frame", parent, glm::vec2(0.07f, 0.38f), glm::vec2(0.93f, 0.64f));
    AddImage(frame, c_FrameColor)->SetRaycastTarget(false);
    // Hangs from the middle of the frame's top edge: the centre lies 110 units down and the height
    // is 90, so the badge covers 65 to 155 units below the edge.
    GameObject* badge = AddRect("Badge", frame->GetTransform(), glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 1.0f),
                                glm::vec2(0.0f, -110.0f), glm::vec2(160.0f, 90.0f));
    AddImage(badge, c_BadgeColor)->SetRaycastTarget(false);
    AddText(AddRect("Label", badge->GetTransform(), glm::vec2(0.0f), glm::vec2(1.0f)), "AD", 60.0f,
            c_BannerTextColor);
    AddText(AddRect("Title", frame->GetTransform(), glm::vec2(0.0f, 0.35f), glm::vec2(1.0f, 0.65f)),
            _Format == AdFormat::RewardedVideo ? "Rewarded video" : "Advertisement", 92.0f, c_TextColor);
    AddText(AddRect("Note", frame->GetTransform(), glm::vec2(0.0f, 0.08f), glm::vec2(1.0f, 0.3f)),
            "Desktop stand-in", 52.0f, c_TextColor);
    GameObject* countdown = AddRect("Countdown", parent, glm::vec2(0.0f, 0.28f), glm::vec2(1.0f, 0.34f));
    m_Countdown.Reset(AddText(countdown, CountdownText(_Format, m_Remaining), 72.0f, c_TextColor));
    // Anchor and pivot are both the top-right corner, which leaves a 40 unit margin to the top and
    // right edges whatever the screen size.
    GameObject* close = AddRect("CloseButton", parent, glm::vec2(1.0f, 1.0f), glm::vec2(1.0f, 1.0f),
                                glm::vec2(-40.0f, -40.0f), glm::vec2(130.0f, 130.0f), glm::vec2(1.0f, 1.0f));
    AddImage(close, c_FrameColor);
    AddText(AddRect("Label", close->GetTransform(), glm::vec2(0.0f), glm::vec2(1.0f)), "X", 70.0f,
            c_TextColor);
    m_Close.Reset(close->AddComponent<Button>());
    // The button reports false, an early close; the countdown in Tick reports true. Both end in
    // CloseFullScreen.
    m_CloseClick = m_Close->OnClick().Subscribe([this] { CloseFullScreen(false); });
    m_Placeholder.Reset(root);
    Debug(std::string("showing the ") + std::string(AdFormatName(_Format)) + " '" + _PlacementId + "'");
}

void DesktopAdService::CloseFullScreen(bool _Watched) {
    m_CloseClick.Reset();
    if (GameObject* placeholder = m_Placeholder.Get()) {
        Object::Destroy(placeholder);
    }
    // The handles are emptied before the reward event fires, so a handler finds no ad on screen
    // and can show the next one.
    m_Placeholder.Reset();
    m_Countdown.Reset();
    m_Close.Reset();
    Debug(std::string("the ") + std::string(AdFormatName(m_ShowingFormat)) +
          (_Watched ? " ran to its end" : " was closed early"));
    // A rewarded video reports its end either way, with the flag telling whether it was watched;
    // an interstitial closes without an event.
    if (m_ShowingFormat == AdFormat::RewardedVideo) {
        onRewardedVideoReward.Invoke(AdEventData{m_ShowingPlacement, {}, _Watched});
    }
}

void DesktopAdService::Tick() {
    const float delta = Time::GetDeltaTime();
    // Loads finish in request order; an event handler may start another load, which waits its turn.
    std::vector<PendingLoad> finished;
    for (PendingLoad& load : m_PendingLoads) {
        load.remaining -= delta;
    }
    // Finished loads leave the member list before any event fires: a handler that calls Load
    // appends to m_PendingLoads, which could invalidate a walk over it. With steps of 0.2 seconds
    // a 0.5 second load goes 0.3, 0.1, -0.1 and finishes on the third.
    std::erase_if(m_PendingLoads, [&](const PendingLoad& _Load) {
        if (_Load.remaining > 0.0f) {
            return false;
        }
        finished.push_back(_Load);
        return true;
    });
    for (const PendingLoad& load : finished) {
        // Counts finished loads per format, not requests. Under FailFirst the first banner load
        // has attempt 1 and fails, the second has 2 and fills, and the first interstitial still
        // fails because its count is its own.
        const int attempt = ++m_LoadCounts[Slot(load.format)];
        const bool fills =
            m_Fill == DesktopAdFill::Fill || (m_Fill == DesktopAdFill::FailFirst && attempt > 1);
        if (fills) {
            // Set before the event, so that a handler can show the ad straight away.
            m_Loaded[Slot(load.format)] = true;
            LoadedEvent(load.format).Invoke(AdEventData{load.placementId, {}, false});
        } else {
            const char* error = m_Fill == DesktopAdFill::NoFill ? "No fill" : "Load failed: network error";
            LoadFailedEvent(load.format).Invoke(AdEventData{load.placementId, error, false});
        }
    }

    if (m_Placeholder) {
        m_Remaining -= delta;
        if (m_Remaining <= 0.0f) {
            CloseFullScreen(true);
        } else if (Text* countdown = m_Countdown.Get()) {
            countdown->SetText(CountdownText(m_ShowingFormat, m_Remaining));
        }
    }

    // Worked out again on each tick, so the strip follows a changed window size or canvas scale.
    if (GameObject* banner = m_Banner.Get()) {
        // The rectangle is in pixels from the top-left; the canvas counts units from the bottom-left.
        const Canvas* canvas = banner->GetComponent<Canvas>();
        const float scale = canvas ? canvas->GetScaleFactor() : 1.0f;
        Transform* strip = banner->GetTransform()->Find("Strip");
        if (auto* rect = strip ? strip->GetGameObject()->GetComponent<RectTransform>() : nullptr) {
            // Flips the vertical axis: on a screen 1920 high, a rectangle at y 1700 with height
            // 150 has its lower edge 1920 - 1700 - 150 = 70 pixels above the bottom. Dividing by a
            // scale of 2 then gives 35 canvas units.
            const float bottom =
                static_cast<float>(Screen::GetHeight() - m_BannerRect.y - m_BannerRect.height);
            rect->SetAnchoredPosition(glm::vec2(static_cast<float>(m_BannerRect.x), bottom) / scale);
            rect->SetSizeDelta(
                glm::vec2(static_cast<float>(m_BannerRect.width), static_cast<float>(m_BannerRect.height)) /
                scale);
        }
    }
}

} // namespace engine
