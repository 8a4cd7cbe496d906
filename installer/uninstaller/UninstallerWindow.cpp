/*
 * Shows the uninstaller's single window and runs the removal from it. show builds the controls and
 * fills in the recorded hosts; a click on the uninstall button then obtains the authorization, has
 * Uninstall make its lists and remove them, and reports the outcome in the status line. The
 * removal runs inside the click handler, so the event loop stands still until it is done. Closing
 * the window or pressing the second button calls the terminate callback.
 */
#include "installer/uninstaller/UninstallerWindow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include "installer/state/Values.h"
#include "installer/wizard/Widgets.h"

namespace orvane::installer {

UninstallerWindow::UninstallerWindow(Values& v, std::function<void()> terminate)
    : v(v), terminate(std::move(terminate)), uninstall(v) {}

// The window is null if show was never called. A wxFrame is given up through Destroy, which lets
// wxWidgets delete it once its pending events are handled.
UninstallerWindow::~UninstallerWindow() {
    if (window) {
        window->Destroy();
    }
}

void UninstallerWindow::show() {
    const Styler& s = v.getStyler();
    const Size size = s.getMainWindowSize();
    window =
        new wxFrame(nullptr, wxID_ANY, text(v.getLocalizedStringFrom("WindowTitleUninstaller")),
                    wxPoint(40, 40), wxDefaultSize);
    window->SetClientSize(int(size.width), int(size.height));
    // The handler neither destroys the frame nor skips the event, so the frame lives on until the
    // destructor, and the pointer kept here stays valid.
    window->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { terminate(); });
    auto* page = new wxPanel(window, wxID_ANY, wxPoint(0, 0), window->GetClientSize());
    const auto label = [&](const std::string& value, const Rect& rect, Font font) {
        return makeLabel(page, s.createLabelWithName(value, rect, font));
    };
    label(v.getLocalizedStringFrom("WindowTitleUninstaller"), {20, 385, 580, 16},
          s.getTitleTextFont());
    label(v.getLocalizedStringFrom("TitleMultiHostPageUninstaller"), {20, 350, 580, 16},
          {false, 12});
    std::string hosts;
    for (const auto& [name, folder] : uninstall.hosts()) {
        hosts += name + "\n";
    }
    hostList = label(hosts, {40, 150, 560, 190}, {false, 12});
    keepPresets = new wxCheckBox(page, wxID_ANY, text(v.getLocalizedStringFrom("RemovePref")),
                                 frameIn(page, {20, 110, 580, 20}).GetPosition());
    status = label("", {20, 80, 580, 20}, {true, 12});
    fileName = label("", {20, 60, 580, 16}, {false, 11});
    uninstallButton = makeButton(page,
                                 s.createButtonWithName(v.getLocalizedStringFrom("ButtonUninstall"),
                                                        {size.width - 130, 12, 110, 30}, ""),
                                 [this] { uninstallClicked(); });
    // Both buttons are 110 wide. At a window width of 620 this one spans 370 to 480 and the
    // uninstall button 490 to 600, leaving a gap of 10 and a margin of 20.
    cancelButton = makeButton(page,
                              s.createButtonWithName(v.getLocalizedStringFrom("ButtonCancel"),
                                                     {size.width - 250, 12, 110, 30}, ""),
                              [this] { terminate(); });
    if (!uninstall.isInstalled()) {
        uninstallButton->Disable();
    }
    window->Show();
}

void UninstallerWindow::uninstallClicked() {
    v.getLog().writeToLog("Uninstaller", "uninstallClicked", "", "", "");
    uninstallButton->Disable();
    cancelButton->Disable();
    setLabelText(status, v.getLocalizedStringFrom("RemovingLabel"));
    // Must precede remove, which takes the authorization from v. After a refusal only the cancel
    // button comes back, so another attempt needs a new start of the program.
    if (!v.setAuthorization()) {
        setLabelText(status, "The collection cannot be removed with this user's rights. The log: " +
                                 v.getLog().getFileName());
        cancelButton->Enable();
        return;
    }
    success = uninstall.remove(
        uninstall.makeLists(keepPresets->GetValue()), [this](const std::string& path) {
            setLabelText(fileName, v.getLocalizedStringFrom("FileLabel") + " " + path);
            // Repaints the label at once; otherwise the paths would not appear while this handler
            // keeps the event loop waiting.
            fileName->Update();
        });
    setLabelText(fileName, "");
    setLabelText(status, success ? v.getLocalizedStringFrom("TitleFinishPageUninstaller")
                                 : "Not everything could be removed: " + uninstall.getFailure() +
                                       ". The log: " + v.getLog().getFileName());
    // Only the label changes: the button still calls terminate.
    cancelButton->SetLabel(text(v.getLocalizedStringFrom("ButtonClose")));
    cancelButton->Enable();
}

}  // namespace orvane::installer
