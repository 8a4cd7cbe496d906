/*
 * Puts the GUI thread to sleep on two descriptors at once, the X connection and an eventfd that
 * other threads write to. After either one stirs, or the timeout passes, the wake-ups are cleared
 * and GLFW dispatches the X input.
 */
#include "eos/src/Mac/RunLoopGlfw.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "platform/machine/DriverPin.h"

namespace lumo::eos {

std::unique_ptr<RunLoopGlfw> RunLoopGlfw::create() {
    const orvane::machine::DriverPin pin;
    const bool initialised = glfwInit() == GLFW_TRUE;
    pin.keepNewLibraries();
    if (!initialised) {
        const char* description = nullptr;
        glfwGetError(&description);
        debug::logf(__FILE__, __LINE__, debug::WARNING, "GLFW cannot start: %*") %
            (description ? description : "no reason given");
        return nullptr;
    }
    // It must not block: the drain in waitForEvents reads until the counter is empty and would
    // otherwise hang there.
    const int wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd == -1) {
        return nullptr;
    }
    return std::unique_ptr<RunLoopGlfw>(new RunLoopGlfw(wakeFd));
}

// GLFW stays initialised for the rest of the process: terminating it closes the display, and
// Mesa then unloads its driver while the driver's allocations are still live.
RunLoopGlfw::~RunLoopGlfw() {
    close(_wakeFd);
}

void RunLoopGlfw::waitForEvents(double timeoutSeconds) {
    Display* display = glfwGetX11Display();
    // Events already in Xlib's queue leave the socket quiet, so a sleep would overlook them. The
    // call also flushes pending requests before the sleep.
    if (display && XEventsQueued(display, QueuedAfterFlush) == 0) {
        pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {_wakeFd, POLLIN, 0}};
        // Seconds become whole milliseconds, 0.25 giving 250; a negative value becomes -1, which
        // waits without limit.
        const int timeout = timeoutSeconds < 0 ? -1 : static_cast<int>(timeoutSeconds * 1000.0);
        while (poll(fds, 2, timeout) < 0 && errno == EINTR) {
        }
    }
    uint64_t count;
    // One read takes the whole counter, so three posts before it merge into one wake-up. A post
    // after the drain stays pending and ends the next sleep at once.
    while (read(_wakeFd, &count, sizeof count) > 0) {
    }
    glfwPollEvents();
}

void RunLoopGlfw::postWakeUp() {
    const uint64_t one = 1;
    (void)!write(_wakeFd, &one, sizeof one);
}

}  // namespace lumo::eos
