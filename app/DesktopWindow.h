// The desktop window: a portrait (9:16), resizable, high-DPI aware SDL2 window with an OpenGL ES 3.0
// context. It feeds the engine's input once per frame (the mouse and real touches act as the single
// finger, keys as the keyboard), keeps Screen at the drawable size and asks the game to quit on close.
#pragma once

#include "engine/input/Input.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace crepe {

class DesktopWindow final : public engine::InputFeed {
public:
    // Opens the window and makes its context current; null with the reason in _Error.
    [[nodiscard]] static std::unique_ptr<DesktopWindow> Open(const std::string& _Title, std::string& _Error);
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Applies every pending window event (called by the frame loop's input step).
    void Pump() override;
    // Shows the frame just drawn.
    void Present();
    // A replay keeps the recorded screen size: the window is sized to show it and a resize no longer
    // changes the screen the game lays out on.
    void KeepScreenSize();
    // True once the window's close button was pressed.
    [[nodiscard]] bool WasClosed() const { return m_Closed; }

private:
    DesktopWindow(SDL_Window* _Window, void* _Context);
    void HandleEvent(const SDL_Event& _Event);
    void RefreshScreenSize();
    // Window coordinates (origin top-left, in points) to drawable pixels from the bottom-left.
    [[nodiscard]] glm::vec2 ToScreen(int _X, int _Y) const;

    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr; // SDL_GLContext
    bool m_FollowsSize = true;
    bool m_Closed = false;
    bool m_FingerDown = false; // a touch acts as the finger
    std::int64_t m_Finger = 0; // its id while it is down
};

} // namespace crepe
