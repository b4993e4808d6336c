// The canvas's WebGL 2 context, its size in device pixels and the translation of the page's events
// into engine input.
#include "engine/platform/web/WebCanvas.h"

#include "engine/core/Log.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

// clang-format off
// The canvas's top-left corner in the viewport, for mouse events caught on the window (a drag that
// leaves the canvas still ends).
EM_JS(void, crepe_canvas_origin, (const char* _Selector, double* _X, double* _Y), {
    var canvas = document.querySelector(UTF8ToString(_Selector));
    var rect = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0 };
    HEAPF64[_X >> 3] = rect.left;
    HEAPF64[_Y >> 3] = rect.top;
});
// clang-format on

namespace engine {

namespace {

// Translates the browser's code string, which names the physical key and not the character it
// types, so the result does not depend on the keyboard layout. The arithmetic needs A to Z, Alpha0
// to Alpha9 and F1 to F12 to be consecutive in KeyCode. Keys without a translation give None,
// which OnKey drops.
KeyCode ToKeyCode(const char* _Code) {
    const std::string_view code(_Code);
    // The size is checked first, so code[3] exists. "KeyC" gives A + 2.
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code[3] - 'A'));
    }
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (code[5] - '0'));
    }
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        // "F5" gives 5 and so F1 + 4. "F13" is out of range and text that is not a number gives 0;
        // both fall through to the table and end as None.
        const int number = std::atoi(_Code + 1);
        if (number >= 1 && number <= 12) {
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (number - 1));
        }
    }
    static constexpr std::pair<std::string_view, KeyCode> c_Named[] = {{"Space", KeyCode::Space},
                                                                       {"Enter", KeyCode::Return},
                                                                       {"Escape", KeyCode::Escape},
                                                                       {"Backspace", KeyCode::Backspace},
                                                                       {"Tab", KeyCode::Tab},
                                                                       {"ArrowLeft", KeyCode::LeftArrow},
                                                                       {"ArrowRight", KeyCode::RightArrow},
                                                                       {"ArrowUp", KeyCode::UpArrow},
                                                                       {"ArrowDown", KeyCode::DownArrow}};
    for (const auto& [name, key] : c_Named) {
        if (code == name) {
            return key;
        }
    }
    return KeyCode::None;
}

EM_BOOL OnTouchEvent(int _Type, const EmscriptenTouchEvent* _Event, void* _Canvas) {
    static_cast<WebCanvas*>(_Canvas)->OnTouch(_Type, _Event->numTouches, _Event->touches);
    return EM_TRUE; // no scrolling, no zoom, no mouse events made from the touch
}

EM_BOOL OnMouseEvent(int _Type, const EmscriptenMouseEvent* _Event, void* _Canvas) {
    // Moves and releases are caught on the window, so viewport coordinates are passed on and
    // OnMouse makes them relative to the canvas.
    static_cast<WebCanvas*>(_Canvas)->OnMouse(_Type, _Event->button, static_cast<double>(_Event->clientX),
                                              static_cast<double>(_Event->clientY));
    return EM_FALSE;
}

EM_BOOL OnKeyEvent(int _Type, const EmscriptenKeyboardEvent* _Event, void* _Canvas) {
    static_cast<WebCanvas*>(_Canvas)->OnKey(_Type, _Event->code, _Event->repeat != 0);
    return EM_FALSE; // the browser's own keys (reload, zoom) keep working
}

EM_BOOL OnContextLost(int, const void*, void*) {
    Log::Error("WebGL: the browser took the drawing context away; reload the page to draw again");
    return EM_TRUE;
}

} // namespace

// Registers the callbacks only once a context exists, so a failed open leaves no callback behind.
std::unique_ptr<WebCanvas> WebCanvas::Open(const std::string& _Selector, std::string& _Error) {
    EmscriptenWebGLContextAttributes attributes;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    // Multisampled first, as on the desktop; some browsers only give a plain context.
    for (const bool antialias : {true, false}) {
        // Each try starts again from the defaults. After the loop the attributes are those of the
        // last try, which is why the log line below can tell whether the context was asked to be
        // multisampled.
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.majorVersion = 2;
        attributes.minorVersion = 0;
        attributes.alpha = EM_FALSE;
        attributes.depth = EM_TRUE;
        attributes.stencil = EM_TRUE;
        attributes.antialias = antialias ? EM_TRUE : EM_FALSE;
        attributes.premultipliedAlpha = EM_FALSE;
        // The drawing buffer is not kept once the browser has shown it, so a frame cannot build on
        // the pixels of the one before.
        attributes.preserveDrawingBuffer = EM_FALSE;
        attributes.enableExtensionsByDefault = EM_TRUE;
        context = emscripten_webgl_create_context(_Selector.c_str(), &attributes);
        // A valid handle is positive; zero or a negative result code means the try failed.
        if (context > 0) {
            break;
        }
    }
    if (context <= 0) {
        _Error = "this browser cannot draw with WebGL 2 (error " + std::to_string(context) + ")";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(_Selector, context));
    const char* target = canvas->m_Selector.c_str();
    // The callbacks keep this raw pointer. Moving the unique_ptr leaves the object where it is,
    // and the destructor unregisters the callbacks before the object goes.
    void* self = canvas.get();
    emscripten_set_touchstart_callback(target, self, EM_TRUE, &OnTouchEvent);
    emscripten_set_touchmove_callback(target, self, EM_TRUE, &OnTouchEvent);
    emscripten_set_touchend_callback(target, self, EM_TRUE, &OnTouchEvent);
    emscripten_set_touchcancel_callback(target, self, EM_TRUE, &OnTouchEvent);
    // A press counts only when it starts on the canvas, while moves and releases are followed over
    // the whole window.
    emscripten_set_mousedown_callback(target, self, EM_TRUE, &OnMouseEvent);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &OnMouseEvent);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &OnMouseEvent);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &OnKeyEvent);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &OnKeyEvent);
    emscripten_set_webglcontextlost_callback(target, self, EM_TRUE, &OnContextLost);
    // Done before returning, so Screen has the canvas's size before the first Pump.
    canvas->RefreshSize();
    Log::Info("Canvas: ", Screen::GetWidth(), "x", Screen::GetHeight(), " pixels, WebGL 2",
              attributes.antialias ? " multisampled" : "");
    return canvas;
}

WebCanvas::WebCanvas(std::string _Selector, int _Context)
    : m_Selector(std::move(_Selector)), m_Context(_Context) {}

// Passing a null callback removes the registered one. This has to cover every callback set in
// Open, because one left behind would be called with a pointer to a destroyed canvas.
WebCanvas::~WebCanvas() {
    const char* target = m_Selector.c_str();
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_webglcontextlost_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_webgl_destroy_context(m_Context);
}

void WebCanvas::RefreshSize() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(m_Selector.c_str(), &cssWidth, &cssHeight);
    // A hidden canvas measures 0; the lower limit of 1 keeps the divisions in ToScreen valid.
    m_CssWidth = std::max(cssWidth, 1.0);
    m_CssHeight = std::max(cssHeight, 1.0);
    // A canvas of 390 x 844 CSS pixels at ratio 3 is capped to 2 and becomes 780 x 1688 pixels.
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, c_MaxPixelRatio);
    const int width = std::max(1, static_cast<int>(std::lround(m_CssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(m_CssHeight * ratio)));
    // Setting a canvas's size clears it even when the numbers are the same, so it is done only on
    // a change.
    if (width != Screen::GetWidth() || height != Screen::GetHeight()) {
        emscripten_set_canvas_element_size(m_Selector.c_str(), width, height);
        Screen::SetSize(width, height);
    }
}

// Scales CSS pixels to screen pixels and turns y around, as CSS counts down from the top and the
// screen up from the bottom. On a 400 x 800 canvas shown as 800 x 1600 pixels, (100, 200) becomes
// (200, 1200). The scale comes from the actual sizes, so the ratio's cap and the rounding are
// already in it.
glm::vec2 WebCanvas::ToScreen(double _CssX, double _CssY) const {
    const double scaleX = static_cast<double>(Screen::GetWidth()) / m_CssWidth;
    const double scaleY = static_cast<double>(Screen::GetHeight()) / m_CssHeight;
    return {static_cast<float>(_CssX * scaleX), static_cast<float>((m_CssHeight - _CssY) * scaleY)};
}

void WebCanvas::Pump() {
    // Events are stored in CSS pixels and converted below, so the size has to be current first.
    RefreshSize();
    for (const Event& event : m_Events) {
        switch (event.kind) {
        case EventKind::Down:
            Input::QueuePointerDown(ToScreen(event.cssX, event.cssY));
            break;
        case EventKind::Move:
            Input::QueuePointerMove(ToScreen(event.cssX, event.cssY));
            break;
        case EventKind::Up:
            Input::QueuePointerUp(ToScreen(event.cssX, event.cssY));
            break;
        case EventKind::KeyDown:
            Input::QueueKeyDown(event.key);
            break;
        case EventKind::KeyUp:
            Input::QueueKeyUp(event.key);
            break;
        }
    }
    m_Events.clear();
}

void WebCanvas::OnTouch(int _Type, int _Count, const void* _Touches) {
    const auto* touches = static_cast<const EmscriptenTouchPoint*>(_Touches);
    for (int i = 0; i < _Count; ++i) {
        const EmscriptenTouchPoint& touch = touches[i];
        // The list also holds touches that did not cause this event; they are skipped so that they
        // add no moves or releases of their own.
        if (touch.isChanged == 0) {
            continue;
        }
        // Already relative to the canvas, so no origin is subtracted as it is for the mouse.
        const double x = static_cast<double>(touch.targetX);
        const double y = static_cast<double>(touch.targetY);
        // Only a touch that starts while nothing is down becomes the finger. If touch 5 starts,
        // then 6, and 5 lifts, an Up is queued and 6 stays ignored until it is lifted and put down
        // again. Refusing a touch during a mouse press keeps each Down paired with one Up.
        if (_Type == EMSCRIPTEN_EVENT_TOUCHSTART && !m_TouchDown && !m_MouseDown) {
            m_TouchDown = true;
            m_Touch = touch.identifier;
            m_Events.push_back({EventKind::Down, x, y});
        } else if (m_TouchDown && touch.identifier == m_Touch && _Type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            m_Events.push_back({EventKind::Move, x, y});
        } else if (m_TouchDown && touch.identifier == m_Touch &&
                   (_Type == EMSCRIPTEN_EVENT_TOUCHEND || _Type == EMSCRIPTEN_EVENT_TOUCHCANCEL)) {
            m_TouchDown = false;
            m_Events.push_back({EventKind::Up, x, y});
        }
    }
}

void WebCanvas::OnMouse(int _Type, int _Button, double _X, double _Y) {
    double originX = 0.0;
    double originY = 0.0;
    // Asked for on every event because scrolling or a new layout moves the canvas in the viewport.
    crepe_canvas_origin(m_Selector.c_str(), &originX, &originY);
    // With the canvas at 50, a clientX of 150 gives 100. During a drag outside the canvas the
    // result may be negative or larger than the canvas.
    const double x = _X - originX;
    const double y = _Y - originY;
    if (_Type == EMSCRIPTEN_EVENT_MOUSEDOWN && _Button == 0 && !m_TouchDown && !m_MouseDown) {
        m_MouseDown = true;
        m_Events.push_back({EventKind::Down, x, y});
    } else if (_Type == EMSCRIPTEN_EVENT_MOUSEMOVE && !m_TouchDown) {
        // The mouse moves the pointer even without a press, as on the desktop.
        m_Events.push_back({EventKind::Move, x, y});
    } else if (_Type == EMSCRIPTEN_EVENT_MOUSEUP && _Button == 0 && m_MouseDown) {
        // Reached only after a press queued here, so releasing a button that was pressed elsewhere
        // on the page adds no Up.
        m_MouseDown = false;
        m_Events.push_back({EventKind::Up, x, y});
    }
}

void WebCanvas::OnKey(int _Type, const char* _Code, bool _Repeat) {
    const KeyCode key = ToKeyCode(_Code);
    // Repeats are dropped, so a held key gives one KeyDown and, when released, one KeyUp.
    if (key == KeyCode::None || _Repeat) {
        return;
    }
    // Only keydown and keyup are registered for this method, so whatever is not a keydown is a
    // release. The position is unused for keys.
    m_Events.push_back(
        {_Type == EMSCRIPTEN_EVENT_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp, 0.0, 0.0, key});
}

} // namespace engine
