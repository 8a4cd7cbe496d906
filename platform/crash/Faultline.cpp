#include "platform/crash/Faultline.h"

#include <execinfo.h>
#include <limits.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/crash/SignalHandler.h"

const char* const kFaultlineReportName = "crash_report.txt";

struct FaultlineInstance {};

namespace {

FaultlineInstance s_instance;
bool s_alive = false;

const int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
struct sigaction s_previous[sizeof(kSignals) / sizeof(kSignals[0])];
stack_t s_previousStack;
void* s_stack = nullptr;
constexpr size_t kStackSize = 128 * 1024;

std::string parameter(const FaultlineParameters& parameters, const char* key) {
    const auto found = parameters.find(key);
    return found == parameters.end() ? std::string() : found->second;
}

bool isFolder(const std::string& path) {
    struct stat info;
    return !path.empty() && path[0] == '/' && stat(path.c_str(), &info) == 0 &&
           S_ISDIR(info.st_mode);
}

// A line of the report head, with line ends taken out so that it stays one line.
std::string headLine(const char* label, const std::string& value) {
    std::string line = std::string(label) + ": " + value;
    for (char& c : line) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return line + "\n";
}

// An alternate stack for the thread that sets up, so that a stack overflow can be reported.
void installAlternateStack() {
    s_stack = mmap(nullptr, kStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (s_stack == MAP_FAILED) {
        s_stack = nullptr;
        return;
    }
    stack_t stack{};
    stack.ss_sp = s_stack;
    stack.ss_size = kStackSize;
    sigaltstack(&stack, &s_previousStack);
}

}  // namespace

FaultlineRef FaultlineCreate(const FaultlineParameters& parameters) {
    const std::string folder = parameter(parameters, "FaultlineMinidumpLocation");
    if (s_alive || !isFolder(folder)) {
        return nullptr;
    }
    if (parameter(parameters, "FaultlineInProcess") != "yes") {
        const std::string inspector = parameter(parameters, "FaultlineInspectorLocation");
        if (inspector.empty() || access(inspector.c_str(), X_OK) != 0) {
            return nullptr;
        }
    }
    const std::string head = "crash report\n" +
                             headLine("product", parameter(parameters, "FaultlineProduct")) +
                             headLine("version", parameter(parameters, "FaultlineVersion"));
    if (!crash::prepareReport(folder + "/" + kFaultlineReportName, head)) {
        return nullptr;
    }
    // The first capture loads the unwinder, which the handler must not have to do.
    void* frames[4];
    backtrace(frames, 4);
    installAlternateStack();
    struct sigaction action {};
    action.sa_sigaction = &crash::handleSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i) {
        sigaction(kSignals[i], &action, &s_previous[i]);
    }
    s_alive = true;
    return &s_instance;
}

void FaultlineSetFilterCallback(FaultlineRef faultline, FaultlineFilterCallback callback,
                                void* context) {
    if (faultline == &s_instance && s_alive) {
        crash::setCallback(callback, context);
    }
}

bool FaultlineAddLogFile(FaultlineRef faultline, const char* path) {
    return faultline == &s_instance && s_alive && path && crash::addAttachment(path);
}

void FaultlineRelease(FaultlineRef faultline) {
    if (faultline != &s_instance || !s_alive) {
        return;
    }
    for (size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i) {
        sigaction(kSignals[i], &s_previous[i], nullptr);
    }
    if (s_stack) {
        sigaltstack(&s_previousStack, nullptr);
        munmap(s_stack, kStackSize);
        s_stack = nullptr;
    }
    crash::clearReport();
    s_alive = false;
}
