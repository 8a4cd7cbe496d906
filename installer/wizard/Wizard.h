#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "installer/checks/PreCheck.h"
#include "platform/machine/MountTable.h"

class wxWindow;

namespace orvane::installer {

class Values;

// What receives the actions of buttons that have no target of their own: the wizard
// controller, which answers them by name ("continueClicked:", "backClicked:", ...).
class Responder {
public:
    virtual ~Responder() = default;
    virtual void perform(const std::string& action) = 0;
};

// Named notices with plain-text names; handlers run on the thread that posts, which is always
// the toolkit's (the installation hands its notices over before posting).
class NotificationCenter {
public:
    void subscribe(const std::string& name, std::function<void()> handler) {
        handlers[name].push_back(std::move(handler));
    }
    void post(const std::string& name) {
        const auto it = handlers.find(name);
        if (it == handlers.end()) {
            return;
        }
        const std::vector<std::function<void()>> copy = it->second;
        for (const auto& handler : copy) {
            handler();
        }
    }

private:
    std::map<std::string, std::vector<std::function<void()>>> handlers;
};

// What the platform gives the wizard; tests replace the parts that would need a person or the
// real machine.
struct Platform {
    // The folder chooser, starting in `start`: the chosen folder, none when cancelled.
    std::function<std::optional<std::string>(wxWindow* parent, const std::string& start)>
        chooseFolder;
    std::function<std::vector<RunningApplication>()> runningApplications =
        installer::runningApplications;
    std::string osRelease = "/etc/os-release";
    // The mounted volumes.
    std::function<std::vector<machine::MountEntry>()> mounts = machine::readMountTable;
    // The installer's own bundle identifier.
    std::string identifier = "com.corvia.orvane.installer";
    // The maker's web site, for the policy addresses.
    std::string site = "www.corvia.com";
    // Ends the application.
    std::function<void()> terminate;
};

// What every page shares: the state, the main window's content view, the controller and the
// notices.
struct Wizard {
    Values& v;
    wxWindow* window;
    Responder& responder;
    NotificationCenter& notices;
    Platform& platform;
};

}  // namespace orvane::installer
