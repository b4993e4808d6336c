// SDL2 window, GLES 3 context and the translation of SDL events into engine input.
#include "app/DesktopWindow.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>

namespace crepe {

namespace {

// Portrait phone proportions; the height is a share of the usable desktop height.
constexpr int c_AspectWidth = 9;
// Only the ratio of the two counts, and only for the size at opening: the window can be resized
// freely afterwards.
constexpr int c_AspectHeight = 16;
// Leaves some of the usable height free, for example for the title bar.
constexpr float c_ShareOfDesktopHeight = 0.85f;
// Used when SDL cannot tell the usable bounds of the first display; it gives a window of 540x960.
constexpr int c_FallbackHeight = 960;
constexpr int c_Multisamples = 4;

// Letters, digits and function keys are mapped by their distance from the first of their run:
// SDLK_c is 2 after SDLK_a and becomes KeyCode::A + 2. This needs KeyCode to list A to Z, Alpha0
// to Alpha9 and F1 to F12 without gaps and in this order. Other keys not named in the switch give
// None, which HandleEvent drops.
engine::KeyCode ToKeyCode(SDL_Keycode _Key) {
    using engine::KeyCode;
    if (_Key >= SDLK_a && _Key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (_Key - SDLK_a));
    }
    if (_Key >= SDLK_0 && _Key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (_Key - SDLK_0));
    }
    if (_Key >= SDLK_F1 && _Key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (_Key - SDLK_F1));
    }
    switch (_Key) {
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    default:
        return KeyCode::None;
    }
}

// SDL tries Wayland first and complains when there is none, and without any display it would open an
// invisible window: pick what the session offers, or report that there is nothing to show a window on.
bool ChooseVideoDriver() {
    // A driver named by the user is left for SDL to read and judge.
    if (std::getenv("SDL_VIDEODRIVER") != nullptr) {
        return true;
    }
    if (std::getenv("WAYLAND_DISPLAY") != nullptr) {
        return true;
    }
    if (std::getenv("DISPLAY") != nullptr) {
        // The hint has an effect only if it is set before the video subsystem starts, so Open
        // calls this function first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        return true;
    }
    return false;
}

// SDL reads these attributes when it creates the window and the context, so they have to be set
// before both. They stay in force until changed, which is why the plain case writes zeros instead
// of leaving the multisample values out.
void RequestContext(bool _Multisampled) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, _Multisampled ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, _Multisampled ? c_Multisamples : 0);
}

} // namespace

// The order matters: driver and hints, then SDL, then window and context. Each failure undoes what
// was started before it, so a null result leaves no window and no subsystem behind.
std::unique_ptr<DesktopWindow> DesktopWindow::Open(const std::string& _Title, std::string& _Error) {
    if (!ChooseVideoDriver()) {
        _Error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); run with "
                 "--headless, and --screenshot FILE to see the game";
        return nullptr;
    }
    // Both kinds of pointer are handled here, so neither should imitate the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The same EGL and Mesa path as offscreen drawing.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        _Error = std::string("cannot open a window (") + SDL_GetError() +
                 "); without a display run with --headless, and --screenshot FILE to see the game";
        return nullptr;
    }
    int height = c_FallbackHeight;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        height = static_cast<int>(static_cast<float>(usable.h) * c_ShareOfDesktopHeight);
    }
    // Multiplies before dividing, as 9 / 16 alone is 0 in whole numbers. A usable height of 1080
    // gives a height of 918 and a width of 918 * 9 / 16 = 516.
    const int width = height * c_AspectWidth / c_AspectHeight;
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Tries with multisampling first and without it if that fails. The window is made anew each
    // time because its pixel format is fixed when it is created.
    for (bool multisampled : {true, false}) {
        RequestContext(multisampled);
        window = SDL_CreateWindow(_Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, flags);
        context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
        if (context != nullptr) {
            break;
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
            window = nullptr;
        }
    }
    if (context == nullptr) {
        // The message is built before SDL is shut down, while SDL_GetError still holds the reason.
        _Error = std::string("cannot create an OpenGL ES 3.0 context (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The swap interval applies to the current context, so this has to come first.
    SDL_GL_MakeCurrent(window, context);
    // Vertical sync where the system offers it; the frame loop also caps the rate itself.
    SDL_GL_SetSwapInterval(1);
    // The constructor is private, so make_unique cannot reach it. From here on the object owns
    // window and context, and its destructor releases them.
    std::unique_ptr<DesktopWindow> result(new DesktopWindow(window, context));
    // Gives Screen its first size, which the log line below already reads.
    result->RefreshScreenSize();
    engine::Log::Info("Window: ", engine::Screen::GetWidth(), "x", engine::Screen::GetHeight(),
                      " pixels, video driver ", SDL_GetCurrentVideoDriver());
    return result;
}

DesktopWindow::DesktopWindow(SDL_Window* _Window, void* _Context) : m_Window(_Window), m_Context(_Context) {}

// Undoes Open in reverse: the context is released and deleted while its window still exists, and
// the subsystems are quit last.
DesktopWindow::~DesktopWindow() {
    SDL_GL_MakeCurrent(m_Window, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_Context));
    SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Empties the queue in the order of arrival, so a press and its release within one frame both
// reach the input, press first.
void DesktopWindow::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
}

// With vertical sync on, this can wait for the display's next refresh.
void DesktopWindow::Present() {
    SDL_GL_SwapWindow(m_Window);
}

// Screen must already hold the recorded size, as the window is sized from it. With 960 pixels for
// 480 points the scale is 2, and a screen of 1080x1920 asks for a window of 540x960 points.
// m_FollowsSize is cleared first because the size change made here raises an event that would
// otherwise overwrite Screen.
void DesktopWindow::KeepScreenSize() {
    m_FollowsSize = false;
    // Drawable pixels per window point (high-DPI screens have more than one).
    int pointsWidth = 1;
    int pointsHeight = 1;
    int pixelsWidth = 1;
    int pixelsHeight = 1;
    SDL_GetWindowSize(m_Window, &pointsWidth, &pointsHeight);
    SDL_GL_GetDrawableSize(m_Window, &pixelsWidth, &pixelsHeight);
    const float scale =
        static_cast<float>(std::max(pixelsHeight, 1)) / static_cast<float>(std::max(pointsHeight, 1));
    SDL_SetWindowSize(m_Window, static_cast<int>(static_cast<float>(engine::Screen::GetWidth()) / scale),
                      static_cast<int>(static_cast<float>(engine::Screen::GetHeight()) / scale));
}

// Uses the drawable size and not the window size, which counts points and is smaller on high-DPI
// screens.
void DesktopWindow::RefreshScreenSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_Window, &width, &height);
    engine::Screen::SetSize(width, height);
}

// Scales by Screen and not by the drawable size, so clicks still land correctly when a replay
// keeps Screen at another size than the window. With a window of 540x960 and a screen of
// 1080x1920, a click at (270, 240) becomes (540, (960 - 240) * 2) = (540, 1440).
glm::vec2 DesktopWindow::ToScreen(int _X, int _Y) const {
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(m_Window, &windowWidth, &windowHeight);
    const float scaleX =
        static_cast<float>(engine::Screen::GetWidth()) / static_cast<float>(std::max(windowWidth, 1));
    const float scaleY =
        static_cast<float>(engine::Screen::GetHeight()) / static_cast<float>(std::max(windowHeight, 1));
    return {static_cast<float>(_X) * scaleX, static_cast<float>(windowHeight - _Y) * scaleY};
}

void DesktopWindow::HandleEvent(const SDL_Event& _Event) {
    using engine::Input;
    switch (_Event.type) {
    case SDL_QUIT:
        // Lets WasClosed tell a close by the user from a quit the game asked for itself.
        m_Closed = true;
        engine::Application::Quit();
        break;
    case SDL_WINDOWEVENT:
        // This event comes for resizes by the user and by the program alike.
        if (_Event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && m_FollowsSize) {
            RefreshScreenSize();
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL makes up from touches carry this id; counting them would press
        // twice for one touch.
        if (_Event.button.button == SDL_BUTTON_LEFT && _Event.button.which != SDL_TOUCH_MOUSEID) {
            Input::QueuePointerDown(ToScreen(_Event.button.x, _Event.button.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (_Event.button.button == SDL_BUTTON_LEFT && _Event.button.which != SDL_TOUCH_MOUSEID) {
            Input::QueuePointerUp(ToScreen(_Event.button.x, _Event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (_Event.motion.which != SDL_TOUCH_MOUSEID) {
            Input::QueuePointerMove(ToScreen(_Event.motion.x, _Event.motion.y));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Touch positions are fractions of the window, from the top-left.
        const glm::vec2 position(_Event.tfinger.x * static_cast<float>(engine::Screen::GetWidth()),
                                 (1.0f - _Event.tfinger.y) * static_cast<float>(engine::Screen::GetHeight()));
        // The id decides which touch counts: the first one down leads, and others are ignored
        // until it lifts. A second finger still resting then does not take over, as only a new
        // SDL_FINGERDOWN sets m_FingerDown again.
        const std::int64_t finger = static_cast<std::int64_t>(_Event.tfinger.fingerId);
        if (_Event.type == SDL_FINGERDOWN && !m_FingerDown) {
            m_FingerDown = true;
            m_Finger = finger;
            Input::QueuePointerDown(position);
        } else if (m_FingerDown && finger == m_Finger && _Event.type == SDL_FINGERMOTION) {
            Input::QueuePointerMove(position);
        } else if (m_FingerDown && finger == m_Finger && _Event.type == SDL_FINGERUP) {
            m_FingerDown = false;
            Input::QueuePointerUp(position);
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key sends repeated down events; skipping them leaves one down and one up for each
        // press.
        if (_Event.key.repeat == 0) {
            const engine::KeyCode key = ToKeyCode(_Event.key.keysym.sym);
            if (key != engine::KeyCode::None) {
                if (_Event.type == SDL_KEYDOWN) {
                    Input::QueueKeyDown(key);
                } else {
                    Input::QueueKeyUp(key);
                }
            }
        }
        break;
    default:
        break;
    }
}

} // namespace crepe
