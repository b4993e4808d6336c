// The page's canvas as the game's screen: a WebGL 2 context for the GLES 3 backend, the canvas kept at
// its displayed size in device pixels (Screen follows it), and the page's touch, mouse and keyboard
// events as engine input. As on the desktop there is one finger: the first touch is it, further
// touches are ignored until it lifts, and the mouse acts as the finger when no touch is down. Touch
// events are consumed, so the page neither scrolls, zooms nor makes mouse events of them.
#pragma once

#include "engine/input/Input.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class WebCanvas final : public InputFeed {
public:
    // Device pixels per CSS pixel beyond this are not drawn: sharp enough on a phone, and it keeps the
    // pixel count within reach of a phone's GPU.
    static constexpr double c_MaxPixelRatio = 2.0;

    // Creates the WebGL 2 context on the canvas (a CSS selector, "#canvas") and makes it current; null
    // with the reason in _Error when the browser has no WebGL 2.
    [[nodiscard]] static std::unique_ptr<WebCanvas> Open(const std::string& _Selector, std::string& _Error);
    ~WebCanvas() override;
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Follows the canvas's size and applies the events that came since the last frame, in order.
    void Pump() override;

    // Called from the page's event callbacks (public for them only).
    enum class EventKind { Down, Move, Up, KeyDown, KeyUp };
    struct Event {
        EventKind kind = EventKind::Move;
        double cssX = 0.0; // from the canvas's top-left corner, CSS pixels
        double cssY = 0.0;
        KeyCode key = KeyCode::None;
    };
    void OnTouch(int _Type, int _Count, const void* _Touches);
    void OnMouse(int _Type, int _Button, double _X, double _Y);
    void OnKey(int _Type, const char* _Code, bool _Repeat);

private:
    WebCanvas(std::string _Selector, int _Context);
    void RefreshSize();
    [[nodiscard]] glm::vec2 ToScreen(double _CssX, double _CssY) const;

    std::string m_Selector;
    int m_Context = 0; // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    double m_CssWidth = 1.0;
    double m_CssHeight = 1.0;
    std::vector<Event> m_Events;
    bool m_TouchDown = false;
    long m_Touch = 0; // identifier of the touch that is the finger
    bool m_MouseDown = false;
};

} // namespace engine
