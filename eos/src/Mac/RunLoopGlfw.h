#pragma once

#include "eos/src/Core/RunLoop.h"

namespace lumo::eos {

// The loop of the GUI thread under a display: GLFW's event wait over X11, woken by an empty
// event. GLFW call-backs only queue events; what they queued is dispatched by the sources and
// the idle handler after the wait, outside them, so handlers may run nested loops.
class RunLoopGlfw : public RunLoop {
public:
    // Initialises GLFW on the calling thread; null when no display can be opened.
    static std::unique_ptr<RunLoopGlfw> create();
    ~RunLoopGlfw() override;

protected:
    void waitForEvents(double timeoutSeconds) override;
    void postWakeUp() override;

private:
    RunLoopGlfw() = default;
};

}  // namespace lumo::eos
