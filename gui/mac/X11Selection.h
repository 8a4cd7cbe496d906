#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lumo::gui {

// The desktop clipboard (the X "CLIPBOARD" selection) for the formats that GLFW does not carry.
// One process-wide owner holds data of one target type on a display connection of its own and
// answers other clients' requests from a thread of its own, until another client takes the
// clipboard. Reading asks the current owner on a short-lived connection.
class X11Selection {
public:
    // Null without a display. Made on first use and kept for the process: its thread serves
    // until the process ends.
    static X11Selection* instance();

    X11Selection(const X11Selection&) = delete;
    X11Selection& operator=(const X11Selection&) = delete;

    // Takes the clipboard with `data` of one target type ("text/uri-list").
    bool own(const std::string& target, const std::string& data);
    // Whether this process's own owner holds the clipboard, and with which target.
    bool ownsClipboard(std::string* target = nullptr);
    // Forgets the held data when another owner of this process takes the clipboard.
    void release();

    // The target types the clipboard's owner offers; empty when there is no owner or it does
    // not answer within the time-out. `pump` runs while waiting, so an owner in this process
    // (GLFW's) can answer.
    static std::vector<std::string> targets(void (*pump)() = nullptr);
    // The clipboard's data as `target`; false when it is not offered or not delivered.
    static bool read(const std::string& target, std::string& data, void (*pump)() = nullptr);

private:
    struct State;
    explicit X11Selection(std::unique_ptr<State> state);
    void serve();

    std::unique_ptr<State> _state;
};

}  // namespace lumo::gui
