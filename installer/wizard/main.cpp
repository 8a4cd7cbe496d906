// The installer: "update" or "finish" on the command line run those modes without a window;
// any other command line opens the installation wizard.
#include <wx/app.h>
#include <wx/image.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include "installer/wizard/FolderChooser.h"
#include "installer/wizard/InstallerAppDelegate.h"
#include "installer/wizard/Widgets.h"

namespace {

using namespace orvane::installer;

// The state of the command-line modes, or none with the reason written out.
std::unique_ptr<Values> commandLineState() {
    // Values takes the environment over by move, so it is checked first; on failure callers get a
    // null pointer and must test for it.
    std::optional<Environment> environment = Environment::current();
    if (!environment) {
        std::cerr << "Installer: set ORVANE_INSTALL_PREFIX to the folder to install into\n";
        return nullptr;
    }
    return std::make_unique<Values>(std::vector<std::string>{}, std::move(*environment));
}

class InstallerApp : public wxApp {
public:
    // Returning false makes wxWidgets end without entering the main loop, and OnExit is then not
    // called. The controller is created only once the environment is known to be there.
    bool OnInit() override {
        wxInitAllImageHandlers();
        std::optional<Environment> environment = Environment::current();
        if (!environment) {
            std::cerr << "Installer: set ORVANE_INSTALL_PREFIX to the folder to install into\n";
            return false;
        }
        std::vector<std::string> arguments;
        for (int i = 0; i < argc; ++i) {
            arguments.push_back(utf8(argv[i]));
        }
        Platform platform;
        platform.chooseFolder = chooseFolder;
        // The maker's web site of the policy addresses.
        if (const char* site = std::getenv("ORVANE_POLICY_SITE")) {
            platform.site = site;
        }
        // Ending goes through the main loop: the loop stops, and wxWidgets then calls OnExit,
        // which releases the controller.
        platform.terminate = [this] { ExitMainLoop(); };
        controller = std::make_unique<InstallerAppDelegate>(std::move(arguments),
                                                            std::move(*environment), platform);
        controller->applicationDidFinishLaunching();
        return true;
    }
    int OnExit() override {
        // Released here, the controller is gone before wxWidgets cleans up and deletes the
        // application object.
        controller.reset();
        return wxApp::OnExit();
    }

private:
    std::unique_ptr<InstallerAppDelegate> controller;
};

}  // namespace

// Supplies the application factory that wxEntry uses but no main, so the main below can serve the
// command-line modes before the toolkit starts.
wxIMPLEMENT_APP_NO_MAIN(InstallerApp);

int main(int argc, char** argv) {
    // The product archives lie in the resource folder of the installer's own bundle.
    if (!std::getenv("ORVANE_INSTALLER_RESOURCES")) {
        // A program at /a/Installer/bin/run gives /a/Installer/Resources. If the link cannot be
        // read, the variable stays unset. This comes before the modes so that each of them sees
        // the same value.
        std::error_code error;
        const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) {
            const std::string resources =
                (program.parent_path().parent_path() / "Resources").string();
            setenv("ORVANE_INSTALLER_RESOURCES", resources.c_str(), 1);
        }
    }
    for (int i = 0; i < argc; ++i) {
        // The first matching word decides. Here the exit status is 1 when generateUpdateScript
        // returns true, and 0 when it returns false or the environment is missing.
        if (std::strcmp(argv[i], "update") == 0) {
            std::unique_ptr<Values> v = commandLineState();
            if (!v) {
                return 0;
            }
            std::cout << v->getTmpPath() << std::flush;
            v->readInstalledHost();
            return v->generateUpdateScript() ? 1 : 0;
        }
        if (std::strcmp(argv[i], "finish") == 0) {
            std::unique_ptr<Values> v = commandLineState();
            if (v) {
                v->readInstalledHost();
                v->finishUpdate();
            }
            return 1;
        }
    }
    return wxEntry(argc, argv);
}
