/*
 * Sets up an OpenGL context without a window through EGL and answers questions about GL state for
 * the rest of the program. Creation goes through display, configuration, surface, API and context
 * in that order, and each failure records its reason before undoing the earlier steps. The new
 * context is current nowhere until makeCurrent is called, and registerGLThread belongs on the
 * thread that did so.
 */
#include "platform/gl/HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdlib>

#include "common/libs/stdlib/thread/JobDispatcher.h"

namespace orvane::gl {

namespace {

// Appends the EGL error as four hex digits, taken from the top: 0x3001 is shifted by 12, 8, 4 and
// 0 and gives "3001". eglGetError reports only the latest EGL call, so this must run before any
// cleanup call.
void setError(std::string* error, const char* what) {
    if (error) {
        *error = what;
        *error += " (EGL error 0x";
        static const char digits[] = "0123456789abcdef";
        const EGLint code = eglGetError();
        for (int shift = 12; shift >= 0; shift -= 4) {
            *error += digits[(code >> shift) & 0xF];
        }
        *error += ")";
    }
}

// The extension function is looked up at run time; when it is absent the result is the same as for
// a missing display, so the caller needs one check.
EGLDisplay openDisplay() {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        return EGL_NO_DISPLAY;
    }
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

std::unique_ptr<HeadlessContext> HeadlessContext::create(std::string* error) {
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY) {
        setError(error, "no surfaceless EGL display");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        setError(error, "eglInitialize failed");
        return nullptr;
    }
    // Pairs of name and value, closed by EGL_NONE. The colour sizes are minimums, not exact
    // demands.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_BIT,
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
    EGLint count = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be checked as well.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
        setError(error, "no pbuffer configuration for desktop OpenGL");
        eglTerminate(display);
        return nullptr;
    }
    const EGLint surfaceAttribs[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttribs);
    if (surface == EGL_NO_SURFACE) {
        setError(error, "eglCreatePbufferSurface failed");
        eglTerminate(display);
        return nullptr;
    }
    // The bound API is per-thread state that starts as OpenGL ES; without this step
    // eglCreateContext would not make a desktop context.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        setError(error, "desktop OpenGL is not available through EGL");
        eglDestroySurface(display, surface);
        eglTerminate(display);
        return nullptr;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        setError(error, "eglCreateContext failed");
        eglDestroySurface(display, surface);
        eglTerminate(display);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<HeadlessContext>(new HeadlessContext(display, surface, context));
}

HeadlessContext::~HeadlessContext() {
    // EGL puts off destroying a context that is still current, so it is first released if this
    // thread holds it.
    if (eglGetCurrentContext() == _context) {
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroyContext(_display, _context);
    eglDestroySurface(_display, _surface);
    // The display stays initialised: EGL displays are process-wide, and
    // terminating one would pull it from under other contexts of the process.
}

bool HeadlessContext::makeCurrent() {
    return eglMakeCurrent(_display, _surface, _surface, _context) == EGL_TRUE;
}

// Unlike the destructor, this does not check whose context is current: it releases whichever one
// the thread has.
void HeadlessContext::release() {
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

void* currentContext() {
    EGLContext context = eglGetCurrentContext();
    return context == EGL_NO_CONTEXT ? nullptr : context;
}

void registerGLThread() {
    lumo::thread::JobDispatcher::getDefault()->registerGLThread();
}

long long configuredVideoMemory() {
    const long long fallback = 512LL << 20;
    const char* text = std::getenv("ORVANE_VIDEO_MEMORY_MB");
    if (!text || !*text) {
        return fallback;
    }
    char* end = nullptr;
    const long long mb = std::strtoll(text, &end, 10);
    // Rejects trailing text, zero, negatives and anything above 2^30 MiB. The bound keeps the
    // shift in range, as 2^30 << 20 is 2^50, and also catches the LLONG_MAX that strtoll returns
    // on overflow. A value of 256 passes and gives 268435456 bytes.
    if (*end != '\0' || mb <= 0 || mb > (1LL << 30)) {
        return fallback;
    }
    return mb << 20;
}

}  // namespace orvane::gl
