#pragma once

#include <memory>
#include <string>

namespace orvane::gl {

// An OpenGL context without a window or display: an EGL pbuffer on Mesa's
// surfaceless platform, with the compatibility profile so that the fixed-function
// calls of the GPU layer work. Tests and command-line programs make one, make it
// current on the thread that will do all GL work and register that thread.
class HeadlessContext {
public:
    // Null when no EGL display or context can be had; `error` then says why.
    static std::unique_ptr<HeadlessContext> create(std::string* error = nullptr);

    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    // Makes the context current on the calling thread.
    bool makeCurrent();
    // Releases the context from the calling thread.
    void release();

    // The platform context handle that the GPU layer keys its state by.
    void* handle() const { return _context; }

private:
    HeadlessContext(void* display, void* surface, void* context)
        : _display(display), _surface(surface), _context(context) {}

    void* _display;
    void* _surface;
    void* _context;
};

// The context current on the calling thread, null when none is.
void* currentContext();

// Makes the calling thread the process's OpenGL thread for the job dispatcher.
void registerGLThread();

// The video memory to assume, in bytes, where the GL has no query for it:
// ORVANE_VIDEO_MEMORY_MB from the environment, 512 MiB without a valid value.
long long configuredVideoMemory();

}  // namespace orvane::gl
