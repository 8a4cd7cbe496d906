/*
 * Lets a test act as a separate X client over its own display connection. Input and close requests
 * are sent and flushed without waiting for their effect. Clipboard reading goes through a property
 * on a 1 by 1 window, while clipboard owning hands the connection to a thread that answers
 * requests from stored data. That thread takes events off the same queue that readClipboard uses,
 * so stopOwning has to come before other X calls on the object.
 */
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>

namespace second_x_client {

// A second client of the test's X display, written with plain Xlib: it finds windows, sends
// XTest input and closes windows as a user would, and reads or owns the clipboard as another
// application would. Every wait ends at a generous time-out.
class SecondXClient {
public:
    // XOpenDisplay(nullptr) uses the DISPLAY environment variable. On failure the pointer stays
    // null and no window is made; callers must test it before using the methods that talk to X,
    // which do not check it.
    SecondXClient() : display(XOpenDisplay(nullptr)) {
        if (display) {
            window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
            XSelectInput(display, window, PropertyChangeMask);
        }
    }
    ~SecondXClient() {
        // The serving thread uses the connection, so it must be joined before the window and the
        // display go away.
        stopOwning();
        if (display) {
            XDestroyWindow(display, window);
            XCloseDisplay(display);
        }
    }
    SecondXClient(const SecondXClient&) = delete;
    SecondXClient& operator=(const SecondXClient&) = delete;

    // Tries the condition at once and then about every 2 ms for 20 s. It is tried again after the
    // last sleep, so a change during that sleep still counts.
    static bool waitFor(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // A top-level window of that title that has the keyboard focus, or 0.
    ::Window focusedWindowTitled(const std::string& title) {
        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        // These two values stand for no focus and for focus that follows the pointer; neither
        // names a window whose title could be fetched.
        if (focus == None || focus == PointerRoot) {
            return 0;
        }
        char* name = nullptr;
        const bool match = XFetchName(display, focus, &name) && name && title == name;
        if (name) {
            XFree(name);
        }
        return match ? focus : 0;
    }

    // XTest works with key codes, so the symbols are looked up in the current keyboard mapping.
    // The modifier is held around the key; one without a key code gives 0 and is left out.
    void key(KeySym symbol, KeySym modifier = NoSymbol) {
        const KeyCode mod = modifier == NoSymbol ? 0 : XKeysymToKeycode(display, modifier);
        const KeyCode code = XKeysymToKeycode(display, symbol);
        if (mod) {
            XTestFakeKeyEvent(display, mod, True, 0);
        }
        XTestFakeKeyEvent(display, code, True, 0);
        XTestFakeKeyEvent(display, code, False, 0);
        if (mod) {
            XTestFakeKeyEvent(display, mod, False, 0);
        }
        XFlush(display);
    }

    // Asks the window to close, as a window manager's close button does.
    void requestClose(::Window target) {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = target;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the message goes to the client that created the window.
        XSendEvent(display, target, False, NoEventMask, &event);
        XFlush(display);
    }

    // The clipboard as `target` (8-bit data), read in one piece.
    bool readClipboard(const std::string& target, std::string& data) {
        const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
        const Atom property = XInternAtom(display, "SECOND_CLIENT", False);
        // The owner stores the converted data in this property of our window and then sends
        // SelectionNotify, with the property set to None if it refuses.
        XConvertSelection(display, clipboard, XInternAtom(display, target.c_str(), False), property,
                          window, CurrentTime);
        XFlush(display);
        XEvent event;
        const bool notified = waitFor([&] {
            // Other events, such as the property changes selected in the constructor, are dropped
            // here. The one found stays in the outer variable for the check below.
            while (XPending(display)) {
                XNextEvent(display, &event);
                if (event.type == SelectionNotify) {
                    return true;
                }
            }
            return false;
        });
        if (!notified || event.xselection.property == None) {
            return false;
        }
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* bytes = nullptr;
        // The length counts 4-byte units and is large enough to ask for the whole value. True
        // deletes the property once it has been read to its end.
        XGetWindowProperty(display, window, property, 0, 0x1FFFFFFF, True, AnyPropertyType, &type,
                           &format, &items, &after, &bytes);
        if (format == 32) {
            data.clear();
            // Xlib delivers 32-bit items as an array of long, even where long has 64 bits. They
            // are read as atoms, as in a TARGETS reply, and become names with a newline after
            // each.
            const long* atoms = reinterpret_cast<const long*>(bytes);
            for (unsigned long i = 0; i < items; ++i) {
                char* name = XGetAtomName(display, static_cast<Atom>(atoms[i]));
                data += std::string(name) + "\n";
                XFree(name);
            }
        } else {
            data.assign(reinterpret_cast<const char*>(bytes), bytes ? items : 0);
        }
        if (bytes) {
            XFree(bytes);
        }
        return true;
    }

    // Takes the clipboard with data by target type and serves it from a thread until
    // `stopOwning`.
    void ownClipboard(const std::map<std::string, std::string>& offered) {
        // Filled before the thread starts and left alone until it is joined, so the map needs no
        // lock. Call stopOwning before owning again: assigning to a joinable std::thread
        // terminates the program.
        _offered.clear();
        for (const auto& [name, data] : offered) {
            _offered[XInternAtom(display, name.c_str(), False)] = data;
        }
        const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
        const Atom targets = XInternAtom(display, "TARGETS", False);
        XSetSelectionOwner(display, clipboard, window, CurrentTime);
        // The round trip ensures that the server has handled the ownership request before this
        // method returns.
        XSync(display, False);
        _serving = true;
        _server = std::thread([this, targets] {
            while (_serving) {
                // Events may already sit in Xlib's own queue, where poll on the socket does not
                // see them, so that queue is emptied first. The 10 ms limit lets the loop notice a
                // cleared _serving.
                while (XPending(display)) {
                    XEvent event;
                    XNextEvent(display, &event);
                    if (event.type == SelectionRequest) {
                        answer(event.xselectionrequest, targets);
                    }
                }
                pollfd fd = {ConnectionNumber(display), POLLIN, 0};
                poll(&fd, 1, 10);
            }
        });
    }

    // Does nothing when no thread is running, so the destructor can call it in any case.
    void stopOwning() {
        if (_server.joinable()) {
            _serving = false;
            _server.join();
        }
    }

    Display* display;
    ::Window window = 0;

private:
    // Writes the data into the requestor's property first and notifies afterwards, because the
    // requestor reads the property on that event.
    void answer(const XSelectionRequestEvent& request, Atom targets) {
        XSelectionEvent reply = {};
        reply.type = SelectionNotify;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = request.property;
        if (request.target == targets) {
            // Atom is an unsigned long, which fits the array of long that Xlib expects for format
            // 32.
            std::vector<Atom> atoms = {targets};
            for (const auto& entry : _offered) {
                atoms.push_back(entry.first);
            }
            XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32,
                            PropModeReplace, reinterpret_cast<unsigned char*>(atoms.data()),
                            static_cast<int>(atoms.size()));
        } else if (_offered.count(request.target)) {
            const std::string& data = _offered[request.target];
            XChangeProperty(display, request.requestor, request.property, request.target, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()),
                            static_cast<int>(data.size()));
        } else {
            // None tells the requestor that this target is not offered.
            reply.property = None;
        }
        XSendEvent(display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
        XFlush(display);
    }

    std::map<Atom, std::string> _offered;
    std::atomic<bool> _serving{false};
    std::thread _server;
};

}  // namespace second_x_client

// Test files are compiled together: Xlib's macros must not reach the others.
#undef None
#undef Status
#undef Bool
#undef True
#undef False
#undef Success
#undef Always
#undef Complex
#undef Convex
