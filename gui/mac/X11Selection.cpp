/*
 * Puts data of one type on the X CLIPBOARD selection and fetches what other clients hold there.
 * The serving side is one lasting State: `own` stores the data, claims the selection and wakes the
 * detached thread in `serve`, which answers requests from that State. Callers and thread share its
 * display connection and data under one mutex, which the thread does not hold while it sleeps. The
 * reading side uses none of this: `targets` and `read` go through `readRaw`, which opens its own
 * connection, asks the owner to convert the data and takes the answer off its window.
 */
#include "gui/mac/X11Selection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::gui {

namespace {

// The limit holds for one wait, not for a whole read: data that comes in parts gets a fresh three
// seconds for each wait.
constexpr auto kReadTimeout = std::chrono::seconds(3);
constexpr int kPumpMilliseconds = 5;

// Other clients may vanish or send nonsense at any time; an error they cause must not end the
// process, which Xlib's default handler would do.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Restores the former handler at the end of the scope. Declared before a connection in the same
// scope, it still ignores errors raised while that connection closes.
class ScopedErrorHandler {
public:
    ScopedErrorHandler() : _previous(XSetErrorHandler(&ignoreXError)) {}
    ~ScopedErrorHandler() { XSetErrorHandler(_previous); }
    ScopedErrorHandler(const ScopedErrorHandler&) = delete;
    ScopedErrorHandler& operator=(const ScopedErrorHandler&) = delete;

private:
    XErrorHandler _previous;
};

// A display connection with a hidden window for one read; closed with it.
struct ReadConnection {
    Display* display = XOpenDisplay(nullptr);
    ::Window window = 0;

    ReadConnection() {
        if (display) {
            window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
            // PropertyNotify reaches only clients that select it; SelectionNotify needs no mask,
            // because the owner sends it straight to the requesting window.
            XSelectInput(display, window, PropertyChangeMask);
        }
    }
    ~ReadConnection() {
        if (display) {
            XDestroyWindow(display, window);
            XCloseDisplay(display);
        }
    }
    ReadConnection(const ReadConnection&) = delete;
    ReadConnection& operator=(const ReadConnection&) = delete;

    // Waits for an event of `type` on the window; false at the time-out.
    bool waitFor(int type, XEvent& event, void (*pump)()) {
        const auto deadline = std::chrono::steady_clock::now() + kReadTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            // Events that Xlib has already read no longer make the socket readable, so the queue
            // is emptied before `poll`. Events that do not match are dropped, not kept for a later
            // wait.
            while (XPending(display)) {
                XNextEvent(display, &event);
                if (event.type == type && event.xany.window == window) {
                    // Deleting a property raises PropertyNotify too, and `takeProperty` deletes
                    // what it reads. Taking that for news would read a missing property as an
                    // empty part and end a transfer too early.
                    if (type != PropertyNotify || event.xproperty.state == PropertyNewValue) {
                        return true;
                    }
                }
            }
            if (pump) {
                pump();
            }
            pollfd fd = {ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, kPumpMilliseconds);
        }
        return false;
    }

    // Takes the property off the window: its bytes (for 32-bit items, one long each as Xlib
    // gives them), its type and format.
    bool takeProperty(Atom property, std::string& bytes, Atom& type, int& format) {
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // The length counts 4-byte units, so 0x1FFFFFFF allows 2,147,483,644 bytes in one call.
        // True deletes the property once it is read whole, which in a transfer by parts asks the
        // owner for the next one.
        if (XGetWindowProperty(display, window, property, 0, 0x1FFFFFFF, True, AnyPropertyType,
                               &type, &format, &items, &after, &data) != Success) {
            return false;
        }
        // Three 32-bit items take 24 bytes where a long has 8, while format 8 gives one byte per
        // item. A missing property has format 0 and yields no bytes, yet still counts as success.
        const size_t itemSize = format == 32 ? sizeof(long) : static_cast<size_t>(format / 8);
        bytes.assign(reinterpret_cast<const char*>(data), data ? items * itemSize : 0);
        if (data) {
            XFree(data);
        }
        return true;
    }
};

bool readRaw(const std::string& target, std::string& data, Atom& type, int& format,
             void (*pump)()) {
    data.clear();
    const ScopedErrorHandler errors;
    ReadConnection c;
    if (!c.display) {
        return false;
    }
    const Atom clipboard = XInternAtom(c.display, "CLIPBOARD", False);
    const Atom targetAtom = XInternAtom(c.display, target.c_str(), False);
    const Atom property = XInternAtom(c.display, "ORVANE_SELECTION", False);
    const Atom incr = XInternAtom(c.display, "INCR", False);
    if (XGetSelectionOwner(c.display, clipboard) == None) {
        return false;
    }
    XConvertSelection(c.display, clipboard, targetAtom, property, c.window, CurrentTime);
    XFlush(c.display);
    XEvent event;
    // An owner that cannot deliver the target answers with the property None, so a refusal fails
    // at once instead of at the time-out.
    if (!c.waitFor(SelectionNotify, event, pump) || event.xselection.property == None) {
        return false;
    }
    if (!c.takeProperty(property, data, type, format)) {
        return false;
    }
    // Taking the INCR announcement has deleted the property, which lets the owner start sending.
    // The announcement's own PropertyNotify was dropped during the wait for SelectionNotify, so it
    // is not mistaken for a part.
    if (type != incr) {
        return true;
    }
    // Large data comes in parts, each announced by a new value of the property; an empty part
    // ends it.
    data.clear();
    for (;;) {
        if (!c.waitFor(PropertyNotify, event, pump) || event.xproperty.atom != property) {
            if (event.xproperty.atom != property && event.type == PropertyNotify) {
                continue;
            }
            return false;
        }
        // Parts "ab", "cd" and an empty one give "abcd". A failure midway leaves the earlier parts
        // in `data`, so callers must go by the result.
        std::string part;
        if (!c.takeProperty(property, part, type, format)) {
            return false;
        }
        if (part.empty()) {
            return true;
        }
        data += part;
    }
}

}  // namespace

// What the callers and the serving thread share. Requests on `display` and access to the target,
// data and `owning` need `mutex` once the thread runs; `wakeFd` is used without it. While the
// mutex is free, `data` is empty whenever `owning` is false.
struct X11Selection::State {
    Display* display = nullptr;
    ::Window window = 0;
    Atom clipboard = None;
    Atom targets = None;
    Atom target = None;
    std::string targetName;
    std::string data;
    bool owning = false;
    int wakeFd = -1;
    std::mutex mutex;
};

// The initialiser runs once even when threads race here. A null from a failed connection is kept
// as well, so later calls do not try again.
X11Selection* X11Selection::instance() {
    // Kept for the process: requests are served until it ends.
    static X11Selection* s_instance = []() -> X11Selection* {
        auto state = std::make_unique<State>();
        state->display = XOpenDisplay(nullptr);
        if (!state->display) {
            return nullptr;
        }
        state->wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        Display* d = state->display;
        state->window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        state->clipboard = XInternAtom(d, "CLIPBOARD", False);
        state->targets = XInternAtom(d, "TARGETS", False);
        XFlush(d);
        auto* selection = new X11Selection(std::move(state));
        // The thread starts last, when the State is complete. It may hold a plain pointer because
        // the object is never deleted.
        std::thread([selection] { selection->serve(); }).detach();
        return selection;
    }();
    return s_instance;
}

X11Selection::X11Selection(std::unique_ptr<State> state) : _state(std::move(state)) {}

bool X11Selection::own(const std::string& target, const std::string& data) {
    State& s = *_state;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.target = XInternAtom(s.display, target.c_str(), False);
        s.targetName = target;
        s.data = data;
        XSetSelectionOwner(s.display, s.clipboard, s.window, CurrentTime);
        // XSetSelectionOwner reports no result, so the server is asked who owns the selection now.
        s.owning = XGetSelectionOwner(s.display, s.clipboard) == s.window;
        if (!s.owning) {
            s.data.clear();
        }
        XFlush(s.display);
    }
    // The round trip may have read requests into Xlib's queue: the thread must look there.
    const uint64_t one = 1;
    if (::write(s.wakeFd, &one, sizeof one) < 0) {
        LUMO_FAIL("wake the clipboard thread");
    }
    return s.owning;
}

bool X11Selection::ownsClipboard(std::string* target) {
    std::lock_guard<std::mutex> lock(_state->mutex);
    if (target) {
        *target = _state->owning ? _state->targetName : std::string();
    }
    return _state->owning;
}

// Leaves the X selection itself alone: with `owning` false, the thread refuses requests that still
// reach the window.
void X11Selection::release() {
    std::lock_guard<std::mutex> lock(_state->mutex);
    _state->owning = false;
    _state->data.clear();
}

void X11Selection::serve() {
    State& s = *_state;
    for (;;) {
        // Sleeps without the mutex, so that `own` and the other callers can get in.
        pollfd fds[2] = {{ConnectionNumber(s.display), POLLIN, 0}, {s.wakeFd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            continue;
        }
        if (fds[1].revents & POLLIN) {
            uint64_t count = 0;
            // Reading resets the counter; otherwise `poll` would return at once forever. Three
            // wakes before this point make a count of 3 and are cleared by one read.
            if (::read(s.wakeFd, &count, sizeof count) < 0) {
                count = 0;
            }
        }
        std::lock_guard<std::mutex> lock(s.mutex);
        const ScopedErrorHandler errors;
        // The closing round trip may read more events into Xlib's queue: serve those too.
        while (XPending(s.display) || (XSync(s.display, False), XPending(s.display))) {
            XEvent event;
            XNextEvent(s.display, &event);
            if (event.type == SelectionClear && event.xselectionclear.window == s.window) {
                s.owning = false;
                s.data.clear();
                continue;
            }
            if (event.type != SelectionRequest) {
                continue;
            }
            const XSelectionRequestEvent& request = event.xselectionrequest;
            // Old clients name no property: the target names it then.
            const Atom property = request.property == None ? request.target : request.property;
            XSelectionEvent reply = {};
            reply.type = SelectionNotify;
            reply.display = request.display;
            reply.requestor = request.requestor;
            reply.selection = request.selection;
            reply.target = request.target;
            reply.time = request.time;
            reply.property = None;
            // Data beyond one request would need the incremental protocol; it is refused.
            const size_t maxBytes = static_cast<size_t>(XExtendedMaxRequestSize(s.display) > 0
                                                            ? XExtendedMaxRequestSize(s.display)
                                                            : XMaxRequestSize(s.display)) *
                                        4 -
                                    256;
            // The limit comes in 4-byte units: 65,535 units give 65,535 * 4 - 256 = 261,884 bytes
            // of data. Whatever matches no branch keeps the property None, which tells the
            // requestor no.
            if (s.owning && request.selection == s.clipboard) {
                if (request.target == s.targets) {
                    // Xlib takes 32-bit items as longs, which is the size of an Atom, so the array
                    // can be passed as it is.
                    const Atom offered[2] = {s.targets, s.target};
                    XChangeProperty(s.display, request.requestor, property, XA_ATOM, 32,
                                    PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(offered), 2);
                    reply.property = property;
                } else if (request.target == s.target && s.data.size() <= maxBytes) {
                    XChangeProperty(s.display, request.requestor, property, s.target, 8,
                                    PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(s.data.data()),
                                    static_cast<int>(s.data.size()));
                    reply.property = property;
                }
            }
            // Sent for refusals too, so the requestor need not wait for its own time-out. The
            // loop's next XPending or XSync flushes it.
            XSendEvent(s.display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
        }
    }
}

std::vector<std::string> X11Selection::targets(void (*pump)()) {
    std::string raw;
    Atom type = None;
    int format = 0;
    std::vector<std::string> names;
    if (!readRaw("TARGETS", raw, type, format, pump) || format != 32) {
        return names;
    }
    // The read's connection is closed by now. Atoms belong to the server, not to a connection, so
    // a new one can still name them.
    const ScopedErrorHandler errors;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return names;
    }
    const size_t count = raw.size() / sizeof(long);
    for (size_t i = 0; i < count; ++i) {
        long atom = 0;
        raw.copy(reinterpret_cast<char*>(&atom), sizeof atom, i * sizeof(long));
        if (atom == None) {
            continue;
        }
        // An atom the server does not know gives null and an ignored error, and is left out of the
        // list.
        if (char* name = XGetAtomName(display, static_cast<Atom>(atom))) {
            names.emplace_back(name);
            XFree(name);
        }
    }
    XCloseDisplay(display);
    return names;
}

// Accepts byte data only. Items of 16 or 32 bits give false although `data` has been filled.
bool X11Selection::read(const std::string& target, std::string& data, void (*pump)()) {
    Atom type = None;
    int format = 0;
    return readRaw(target, data, type, format, pump) && format == 8;
}

}  // namespace lumo::gui
