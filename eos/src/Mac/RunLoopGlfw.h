#pragma once

#include "eos/src/Core/RunLoop.h"

namespace lumo::eos {

// The loop of the GUI thread under a display: it sleeps until the X connection has input or
// another thread wakes it, then lets GLFW dispatch what arrived. GLFW call-backs only queue
// events; what they queued is dispatched by the sources and the idle handler after the wait,
// outside them, so handlers may run nested loops.
//
// The wake-up is an eventfd of our own rather than GLFW's empty event: GLFW 3.3 posts that
// event through the X connection from the posting thread, and Xlib may read it into its queue
// there while the GUI thread is about to sleep on the socket, so the wake-up is lost.
class RunLoopGlfw : public RunLoop {
public:
    // Initialises GLFW on the calling thread (once for the process); null when no display can
    // be opened.
    static std::unique_ptr<RunLoopGlfw> create();
    ~RunLoopGlfw() override;

protected:
    void waitForEvents(double timeoutSeconds) override;
    void postWakeUp() override;

private:
    explicit RunLoopGlfw(int wakeFd) : _wakeFd(wakeFd) {}

    int _wakeFd;
};

}  // namespace lumo::eos
