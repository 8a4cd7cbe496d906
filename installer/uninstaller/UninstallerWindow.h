#pragma once

#include <functional>

#include "installer/uninstall/Uninstall.h"

class wxButton;
class wxCheckBox;
class wxFrame;
class wxStaticText;

namespace orvane::installer {

class Values;

// The uninstaller's window: the hosts the collection is removed from, the choice to keep the
// user's presets, Uninstall and Cancel; while removing, the host and file being removed; at
// the end whether everything went, with the log when not.
class UninstallerWindow {
public:
    UninstallerWindow(Values& v, std::function<void()> terminate);
    ~UninstallerWindow();

    void show();
    void uninstallClicked();

    wxFrame* getWindow() const { return window; }
    wxButton* getUninstallButton() const { return uninstallButton; }
    wxButton* getCancelButton() const { return cancelButton; }
    wxStaticText* getStatus() const { return status; }
    bool succeeded() const { return success; }

private:
    Values& v;
    std::function<void()> terminate;
    Uninstall uninstall;
    wxFrame* window = nullptr;
    wxStaticText* hostList = nullptr;
    wxStaticText* status = nullptr;
    wxStaticText* fileName = nullptr;
    wxCheckBox* keepPresets = nullptr;
    wxButton* uninstallButton = nullptr;
    wxButton* cancelButton = nullptr;
    bool success = false;
};

}  // namespace orvane::installer
