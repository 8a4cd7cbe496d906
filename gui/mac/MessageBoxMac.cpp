#include "gui/mac/MessageBoxMac.h"

#include <GLFW/glfw3.h>

#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "eos/src/Core/RunLoop.h"
#include "gui/Application.h"

namespace lumo::gui {

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 140;

// What the window's call-backs learnt: the index of the pressed button, -1 for a dismissal.
struct AlertState {
    int buttonCount = 0;
    bool answered = false;
    int pressed = -1;
};

void onKey(GLFWwindow* window, int key, int, int action, int) {
    auto* state = static_cast<AlertState*>(glfwGetWindowUserPointer(window));
    if (!state || action != GLFW_PRESS || state->answered) {
        return;
    }
    if (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER) {
        state->answered = true;
        state->pressed = 0;
    } else if (key == GLFW_KEY_ESCAPE) {
        state->answered = true;
        state->pressed = -1;
    } else if (key >= GLFW_KEY_1 && key < GLFW_KEY_1 + state->buttonCount) {
        state->answered = true;
        state->pressed = key - GLFW_KEY_1;
    }
}

void onClose(GLFWwindow* window) {
    auto* state = static_cast<AlertState*>(glfwGetWindowUserPointer(window));
    glfwSetWindowShouldClose(window, GLFW_FALSE);
    if (state && !state->answered) {
        state->answered = true;
        state->pressed = -1;
    }
}

}  // namespace

MessageBoxMac::MessageBoxMac(Window*, const String& messageText, const String& informativeText,
                             int icon, MessageBoxButtons buttons)
    : _messageText(messageText),
      _informativeText(informativeText),
      _icon(icon),
      _buttons(buttons),
      _doNotShowAgainText(i18n::translate(String(std::string("Do not show again")))) {}

std::vector<MessageBoxMac::String> MessageBoxMac::buttonTitles(MessageBoxButtons buttons) {
    std::vector<const char*> titles;
    switch (buttons) {
        case MbbOk:
            titles = {"OK"};
            break;
        case MbbOkCancel:
            titles = {"OK", "Cancel"};
            break;
        case MbbYesNo:
            titles = {"Yes", "No"};
            break;
        case MbbYesNoCancel:
            titles = {"Yes", "No", "Cancel"};
            break;
        case MbbRetryAbortIgnore:
            titles = {"Retry", "Abort", "Ignore"};
            break;
        default:
            LUMO_FAIL("unknown button set");
            break;
    }
    std::vector<String> out;
    for (const char* title : titles) {
        out.push_back(i18n::translate(String(std::string(title))));
    }
    return out;
}

MessageBoxResult MessageBoxMac::resultForButton(MessageBoxButtons buttons, int index) {
    static const MessageBoxResult kTable[5][3] = {
        {MbrOk, MbrCancel, MbrCancel}, {MbrOk, MbrCancel, MbrCancel},   {MbrYes, MbrNo, MbrCancel},
        {MbrYes, MbrNo, MbrCancel},    {MbrRetry, MbrAbort, MbrIgnore},
    };
    static const int kCounts[5] = {1, 2, 2, 3, 3};
    if (buttons < MbbOk || buttons > MbbRetryAbortIgnore || index < 0 ||
        index >= kCounts[buttons]) {
        LUMO_FAIL("unknown button");
        return MbrCancel;
    }
    return kTable[buttons][index];
}

MessageBoxResult MessageBoxMac::cancelResult(MessageBoxButtons buttons) {
    switch (buttons) {
        case MbbOk:
            return MbrOk;
        case MbbYesNo:
            return MbrNo;
        case MbbRetryAbortIgnore:
            return MbrAbort;
        default:
            return MbrCancel;
    }
}

MessageBoxMac::AlertStyle MessageBoxMac::alertStyle(int icon) {
    switch (icon) {
        case 1:
            return Informational;
        case 4:
            return Critical;
        case 0:
        case 2:
        case 3:
            return Warning;
        default:
            LUMO_FAIL("icon <= 4");
            return Warning;
    }
}

MessageBoxResult MessageBoxMac::run() {
    int answer = 0;
    if (hasApplication() && application()->answerMessageBoxExternally(&answer, _buttons)) {
        return static_cast<MessageBoxResult>(answer);
    }
    return runWindow();
}

MessageBoxResult MessageBoxMac::runWindow() {
    const std::vector<String> titles = buttonTitles(_buttons);
    AlertState state;
    state.buttonCount = static_cast<int>(titles.size());

    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
    const std::string title = _messageText.empty() ? std::string(" ") : _messageText.c_str();
    GLFWwindow* window = glfwCreateWindow(kWidth, kHeight, title.c_str(), nullptr, nullptr);
    if (!window) {
        LUMO_FAIL("alert window");
        return cancelResult(_buttons);
    }
    glfwSetWindowUserPointer(window, &state);
    glfwSetKeyCallback(window, &onKey);
    glfwSetWindowCloseCallback(window, &onClose);
    GLFWwindow* previous = glfwGetCurrentContext();
    glfwMakeContextCurrent(window);
    // The alert's style tints its background.
    static const float kBackground[3][3] = {
        {0.98f, 0.94f, 0.80f}, {0.93f, 0.93f, 0.93f}, {0.98f, 0.84f, 0.82f}};
    const float* rgb = kBackground[alertStyle(_icon)];
    glClearColor(rgb[0], rgb[1], rgb[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glfwSwapBuffers(window);
    glfwMakeContextCurrent(previous);
    glfwFocusWindow(window);

    eos::RunLoop& loop = eos::RunLoop::current();
    while (!state.answered) {
        loop.runOnce(0.05);
    }
    glfwSetWindowUserPointer(window, nullptr);
    glfwDestroyWindow(window);
    return state.pressed < 0 ? cancelResult(_buttons) : resultForButton(_buttons, state.pressed);
}

}  // namespace lumo::gui
