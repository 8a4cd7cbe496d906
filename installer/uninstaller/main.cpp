// The uninstaller: removes the collection that the suite preference list records.
#include <wx/app.h>

#include <iostream>
#include <memory>

#include "installer/state/Values.h"
#include "installer/uninstaller/UninstallerWindow.h"

namespace {

using namespace orvane::installer;

class UninstallerApp : public wxApp {
public:
    bool OnInit() override {
        std::optional<Environment> environment = Environment::current();
        // Without an environment nothing is created, and returning false makes wxWidgets end the
        // program without calling OnExit.
        if (!environment) {
            std::cerr << "Uninstaller: set ORVANE_INSTALL_PREFIX to the folder the collection "
                         "was installed into\n";
            return false;
        }
        values = std::make_unique<Values>(std::vector<std::string>{}, std::move(*environment));
        // The callback leaves the main loop, after which wxWidgets calls OnExit.
        window = std::make_unique<UninstallerWindow>(*values, [this] { ExitMainLoop(); });
        window->show();
        return true;
    }
    int OnExit() override {
        // The window goes first because it holds a reference to the values and uses them until its
        // end.
        window.reset();
        values.reset();
        return wxApp::OnExit();
    }

private:
    std::unique_ptr<Values> values;
    std::unique_ptr<UninstallerWindow> window;
};

}  // namespace

wxIMPLEMENT_APP(UninstallerApp);
