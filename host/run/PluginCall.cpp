/*
 * Finds a plug-in's entry point through its bundle's property list and runs each call into it so
 * that a crash or a stray exception is reported against the plug-in. The two loaders check the
 * declared kind and the entry name before they resolve the symbol. Entries and notifiers alike are
 * then called through callPlugin, which puts the call's name in gCurrentCall, installs the signal
 * handlers for the length of the call and turns an escaped exception into a recorded breach. The
 * signal handler reads gCurrentCall, so that global links the normal path to the crash path. The
 * remaining functions turn selectors and result codes into text for messages.
 */
#include "host/run/PluginCall.h"

#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <string>

#include "host/run/FilterRun.h"
#include "host/run/HostServices.h"

namespace orvane::host {
namespace {

// Null outside a call. Volatile because the handler reads it at a moment the compiler cannot
// foresee, so the store before the call must really reach memory.
const char* volatile gCurrentCall = nullptr;

// Uses write and strlen because the handler calls it: stdio or std::string could take a lock or
// allocate, which may hang after a crash.
void writeText(const char* text) {
    ssize_t ignored = write(STDERR_FILENO, text, strlen(text));
    (void)ignored;
}

// Returns literals only, so the signal handler can call it without allocating.
const char* signalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV, invalid memory access";
        case SIGBUS:
            return "SIGBUS, invalid memory access";
        case SIGFPE:
            return "SIGFPE, arithmetic fault";
        case SIGILL:
            return "SIGILL, illegal instruction";
        case SIGABRT:
            return "SIGABRT, aborted";
        default:
            return "fatal signal";
    }
}

// CrashGuard sizes its saved handlers by this array and pairs them by index. A signal added here
// also needs a case in signalName, or it is reported as "fatal signal".
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Runs on the alternate stack; only async-signal-safe calls.
void onFatalSignal(int signal) {
    writeText("\norvane-host: the plug-in crashed (");
    writeText(signalName(signal));
    writeText(") during its ");
    writeText(gCurrentCall ? gCurrentCall : "entry");
    writeText(" call; no output was written\n");
    // _exit skips the atexit handlers and static destructors, which could run into the state the
    // crash left behind.
    _exit(3);
}

// Catches the fatal signals while the entry runs; the host's own handlers (the sanitizers',
// when built with them) come back afterwards.
class CrashGuard {
public:
    // The handler gets a stack of its own (65536 bytes) because after a stack overflow the
    // ordinary one has no room left to run it. The array is static since its registration outlives
    // the guard.
    CrashGuard() {
        static char stack[1 << 16];
        stack_t alternate{};
        alternate.ss_sp = stack;
        alternate.ss_size = sizeof stack;
        sigaltstack(&alternate, nullptr);
        struct sigaction action {};
        action.sa_handler = onFatalSignal;
        // Without SA_ONSTACK the handler would run on the crashed stack, and the alternate one
        // would go unused.
        action.sa_flags = SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
            sigaction(kFatalSignals[i], &action, &_previous[i]);
        }
    }
    // Also runs while an exception unwinds, so the earlier handlers return on either way out of
    // the call.
    ~CrashGuard() {
        for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
            sigaction(kFatalSignals[i], &_previous[i], nullptr);
        }
    }
    // A copy would put the saved handlers back a second time, possibly in the middle of a later
    // call.
    CrashGuard(const CrashGuard&) = delete;
    CrashGuard& operator=(const CrashGuard&) = delete;

private:
    struct sigaction _previous[std::size(kFatalSignals)]{};
};

// Runs one call into the plug-in under the crash report. An exception that comes out of it
// (C++ plug-ins may let one escape; the interface has only result codes) is the plug-in
// breaking the interface: recorded as such for the run's checks, never taken for the host's
// own failure.
template <typename Call>
void callPlugin(const char* name, Call call) {
    // Kept so that, if one call is made while another is running, the outer call's name is back
    // for the rest of the outer call.
    const char* previous = gCurrentCall;
    gCurrentCall = name;
    std::string escaped;
    try {
        // Declared inside the try block, so it is already destroyed, and the host's handlers are
        // back, when a catch block runs.
        CrashGuard guard;
        call();
    } catch (const std::exception& e) {
        escaped = e.what();
    } catch (...) {
        escaped = "not a standard exception";
    }
    gCurrentCall = previous;
    if (escaped.empty()) {
        return;
    }
    const std::string breach =
        "the plug-in broke the interface: an exception came out of its entry (" + escaped +
        ") instead of a result code";
    // With services present the breach is only recorded and this function returns normally, so
    // callers still receive a result value. Without them nobody could pick the record up, hence
    // the throw.
    if (HostServices* services = HostServices::current()) {
        services->fail(breach);
    } else {
        throw RunError(2, std::string("during ") + name + ": " + breach);
    }
}

}  // namespace

namespace {

// A bundle that declares no kind counts as a filter, so an automation plug-in must declare its
// kind. The returned entry name is unchecked and may be empty; the loaders compare it.
std::string entryName(bundle::Bundle& bundle, const std::string& kind) {
    const std::string declared = bundle.info().value(kOrvaneKindPlistKey);
    if ((declared.empty() ? std::string("filter") : declared) != kind) {
        throw std::runtime_error("bundle " + bundle.path() + ": Info.plist declares the kind \"" +
                                 declared + "\" (key " + kOrvaneKindPlistKey + "), not " + kind);
    }
    return bundle.info().value(kOrvaneEntryPlistKey);
}

}  // namespace

FilterEntryProc loadEntry(bundle::Bundle& bundle) {
    const std::string name = entryName(bundle, "filter");
    if (name.empty()) {
        throw std::runtime_error("bundle " + bundle.path() + ": Info.plist names no entry (key " +
                                 kOrvaneEntryPlistKey + ")");
    }
    // The plist is outside input: only the interface's own entries are ever called.
    if (name != kFilterEntryName && name != kClassicFilterEntryName) {
        throw std::runtime_error("bundle " + bundle.path() + ": Info.plist names the entry \"" +
                                 name + "\"; a filter exports " + kFilterEntryName + " or " +
                                 kClassicFilterEntryName);
    }
    // The cast cannot verify the signature. The kind check matters here, because plugin_main is
    // accepted for both kinds but is called with different arguments in each.
    return reinterpret_cast<FilterEntryProc>(bundle.symbol(name));
}

AutomationEntryProc loadAutomationEntry(bundle::Bundle& bundle) {
    const std::string name = entryName(bundle, "automation");
    if (name != kAutomationEntryName && name != kPaletteEntryName) {
        throw std::runtime_error("bundle " + bundle.path() + ": Info.plist names the entry \"" +
                                 name + "\"; an automation plug-in exports " +
                                 kAutomationEntryName + " or " + kPaletteEntryName);
    }
    return reinterpret_cast<AutomationEntryProc>(bundle.symbol(name));
}

SPErr callAutomation(AutomationEntryProc entry, const char* caller, const char* selector,
                     void* message) {
    // Stays 0 if an exception leaves the entry before it returns a value.
    SPErr result = 0;
    callPlugin(selector, [&] { result = entry(caller, selector, message); });
    return result;
}

void callNotifier(PIEventNotifierProc notifier, DescriptorEventID event,
                  PIActionDescriptor descriptor, PIDialogPlayOptions options, void* data) {
    callPlugin("event notifier", [&] { notifier(event, descriptor, options, data); });
}

int16 callEntry(FilterEntryProc entry, int16 selector, void* record, intptr_t* data) {
    // The entry writes its result through a pointer, so after an escaped exception this holds
    // whatever was written before the throw, or 0.
    int16 result = 0;
    callPlugin(selectorName(selector),
               [&] { entry(selector, static_cast<FilterRecord*>(record), data, &result); });
    return result;
}

const char* selectorName(int16 selector) {
    switch (selector) {
        case filterSelectorAbout:
            return "About";
        case filterSelectorParameters:
            return "Parameters";
        case filterSelectorPrepare:
            return "Prepare";
        case filterSelectorStart:
            return "Start";
        case filterSelectorContinue:
            return "Continue";
        case filterSelectorFinish:
            return "Finish";
        default:
            return "unknown selector";
    }
}

// An empty DISPLAY counts as unset. A cancelled Start with DISPLAY="" gets the hint, while a
// cancelled Prepare, or any other result code, gives an empty string that can be appended to a
// message as it is.
std::string toolkitHint(int16 selector, int result) {
    const char* display = std::getenv("DISPLAY");
    if (result != userCanceledErr ||
        (selector != filterSelectorAbout && selector != filterSelectorStart) ||
        (display && *display)) {
        return std::string();
    }
    return "; no display is set, so a plug-in that starts a window toolkit cannot run: "
           "run the host under a display, for example with xvfb-run -a";
}

const char* resultMeaning(int result) {
    switch (result) {
        case noErr:
            return "success";
        case paramErr:
            return "bad parameter";
        case memFullErr:
            return "not enough memory";
        case nilHandleErr:
            return "invalid handle";
        case userCanceledErr:
            return "cancelled";
        case errColorServicesUnavailable:
            return "colour services unavailable";
        case filterBadParameters:
            return "the filter failed (bad parameters or an internal error)";
        case filterBadMode:
            return "the filter does not support this image mode";
        default:
            return "an error of the plug-in's own";
    }
}

}  // namespace orvane::host
