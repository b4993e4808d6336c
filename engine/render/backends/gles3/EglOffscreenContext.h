// An OpenGL ES 3.0 context without any window or display server, on Mesa's surfaceless EGL platform:
// what headless screenshots, tests and benchmarks draw with. Drawing goes into framebuffer objects.
#pragma once

#include <memory>
#include <string>

namespace engine {

class EglOffscreenContext {
public:
    // Creates the context and makes it current on this thread; null with the reason in _Error.
    [[nodiscard]] static std::unique_ptr<EglOffscreenContext> Create(std::string& _Error);
    ~EglOffscreenContext();
    EglOffscreenContext(const EglOffscreenContext&) = delete;
    EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

    void MakeCurrent();

private:
    struct Handles;
    explicit EglOffscreenContext(std::unique_ptr<Handles> _Handles);

    std::unique_ptr<Handles> m_Handles;
};

} // namespace engine
