#include "eos/src/Mac/RunLoopGlfw.h"

#include <GLFW/glfw3.h>

namespace lumo::eos {

std::unique_ptr<RunLoopGlfw> RunLoopGlfw::create() {
    if (!glfwInit()) {
        return nullptr;
    }
    return std::unique_ptr<RunLoopGlfw>(new RunLoopGlfw);
}

RunLoopGlfw::~RunLoopGlfw() {
    glfwTerminate();
}

void RunLoopGlfw::waitForEvents(double timeoutSeconds) {
    if (timeoutSeconds < 0) {
        glfwWaitEvents();
    } else {
        glfwWaitEventsTimeout(timeoutSeconds);
    }
}

void RunLoopGlfw::postWakeUp() {
    glfwPostEmptyEvent();
}

}  // namespace lumo::eos
