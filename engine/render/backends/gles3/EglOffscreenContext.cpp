// EGL set-up on the surfaceless platform: display, GLES 3 context, no surface.
#include "engine/render/backends/gles3/EglOffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Opens the surfaceless EGL display, creates an OpenGL ES 3 context on it and makes that context
// current with no surface. Create checks for the extension before it asks for the display, then
// initialises, picks a configuration and creates the context; each failure puts a reason in _Error
// and returns null. Once the display is initialised the handles move into the object, so a later
// failure is cleaned up by the destructor. ErrorText must run straight after the failing call,
// because eglGetError also resets the stored error.
std::string ErrorText(const char* _Step) {
    char code[16];
    std::snprintf(code, sizeof(code), "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(_Step) + " failed (EGL error " + code + ")";
}

// Matches whole words in the space-separated list, since strstr alone would also accept a longer
// name that merely contains this one. A hit must start the list or follow a space, and end at a
// space or the terminator; otherwise the search resumes one character further on. A null list
// counts as having no extensions.
bool HasExtension(const char* _Extensions, const char* _Name) {
    if (_Extensions == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(_Name);
    for (const char* at = std::strstr(_Extensions, _Name); at != nullptr; at = std::strstr(at + 1, _Name)) {
        if ((at == _Extensions || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) {
            return true;
        }
    }
    return false;
}

} // namespace

// Defined here so that the header needs no EGL types. The defaults mark what has not been created
// yet, and the destructor tests for them.
struct EglOffscreenContext::Handles {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

EglOffscreenContext::EglOffscreenContext(std::unique_ptr<Handles> _Handles)
    : m_Handles(std::move(_Handles)) {}

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::Create(std::string& _Error) {
    // Asking without a display returns the client extensions, which are what can be checked before
    // any display exists.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        _Error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless); install libegl-mesa0 and "
                 "libgl1-mesa-dri";
        return nullptr;
    }
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        _Error = "EGL has no eglGetPlatformDisplayEXT";
        return nullptr;
    }
    auto handles = std::make_unique<Handles>();
    handles->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (handles->display == EGL_NO_DISPLAY || eglInitialize(handles->display, &major, &minor) != EGL_TRUE) {
        _Error = ErrorText("eglInitialize on the surfaceless platform") + "; is libgl1-mesa-dri installed?";
        return nullptr;
    }
    // From here on an early return runs the destructor, which releases whatever h holds by then.
    std::unique_ptr<EglOffscreenContext> result(new EglOffscreenContext(std::move(handles)));
    Handles& h = *result->m_Handles;
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        _Error = ErrorText("eglBindAPI(OpenGL ES)");
        return nullptr;
    }
    // The surface type is stated because EGL otherwise looks for configurations that can draw to
    // windows. No depth size is requested, as drawing goes to framebuffer objects with their own
    // attachments.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES3_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    if (eglChooseConfig(h.display, configAttributes, &config, 1, &configCount) != EGL_TRUE ||
        configCount == 0) {
        _Error = ErrorText("eglChooseConfig for an OpenGL ES 3 configuration");
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    h.context = eglCreateContext(h.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (h.context == EGL_NO_CONTEXT) {
        _Error = ErrorText("eglCreateContext(OpenGL ES 3.0)");
        return nullptr;
    }
    if (eglMakeCurrent(h.display, EGL_NO_SURFACE, EGL_NO_SURFACE, h.context) != EGL_TRUE) {
        _Error = ErrorText("eglMakeCurrent without a surface");
        return nullptr;
    }
    return result;
}

EglOffscreenContext::~EglOffscreenContext() {
    if (m_Handles->display == EGL_NO_DISPLAY) {
        return;
    }
    // The context is released first, because EGL only marks a context for deletion while it is
    // still current on a thread.
    eglMakeCurrent(m_Handles->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_Handles->context != EGL_NO_CONTEXT) {
        eglDestroyContext(m_Handles->display, m_Handles->context);
    }
    // The display stays initialised (EGL keeps one per process): terminating it would unload Mesa's
    // driver with its own bookkeeping still allocated, and the next context would load it again.
    eglReleaseThread();
}

// Needed again when another context was made current on this thread since Create, as GL calls go
// to whichever context is current.
void EglOffscreenContext::MakeCurrent() {
    eglMakeCurrent(m_Handles->display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_Handles->context);
}

} // namespace engine
