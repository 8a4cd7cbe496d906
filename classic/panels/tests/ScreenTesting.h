#pragma once

// What the tests of the screens share: the user's and the machine's folders
// below the test's own temporary folder, the product's constants store, and a
// browser launcher that only records what it was given.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <wx/dialog.h>

#include "classic/controls/testing/GuiTesting.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/plugin_common/base/BasePluginConstantsStore.h"
#include "common/libs/stdlib-classic/plugin_common/io/Configuration.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"

namespace panels_screen_testing {

class ScreenEnvironment {
public:
    ScreenEnvironment() {
        Set("XDG_CONFIG_HOME", folder.file("user"));
        Set("XDG_CONFIG_DIRS", folder.file("machine"));
        Set("XDG_DATA_HOME", folder.file("data"));
        Set("XDG_DATA_DIRS", folder.file("data"));
        // The screens open addresses through the desktop's launcher, xdg-open; the
        // one first on the path records its arguments, one a line, instead of
        // handing them on to whatever this machine's desktop tools would pick.
        mkdir(folder.file("bin").c_str(), 0755);
        const std::string script = folder.file("bin/xdg-open");
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << Recorded()
                              << ".part'\nmv '" << Recorded() << ".part' '" << Recorded() << "'\n";
        chmod(script.c_str(), 0755);
        const char* path = getenv("PATH");
        Set("PATH", folder.file("bin") + ":" + (path ? path : "/usr/bin:/bin"));
        store = BasePluginConstantsStore::create();
    }
    ~ScreenEnvironment() {
        for (const auto& saved : _saved) {
            if (saved.second.first) {
                setenv(saved.first.c_str(), saved.second.second.c_str(), 1);
            } else {
                unsetenv(saved.first.c_str());
            }
        }
    }

    std::string Recorded() const { return folder.file("browser.txt"); }
    // Waits for the launcher to be handed an address and answers the argument
    // lines it got ("" after the time-out).
    std::string WaitForBrowser() const {
        std::string text;
        lumo::guitest::WaitFor(
            [&] {
                std::ifstream in(Recorded());
                if (!in) {
                    return false;
                }
                std::stringstream all;
                all << in.rdbuf();
                text = all.str();
                return !text.empty();
            },
            20.0);
        return text;
    }
    bool BrowserCalled() const { return std::ifstream(Recorded()).good(); }

    // The user's suite configuration, where the screens keep their choices.
    std::string SuiteFile() const { return folder.file("user/Corvia/Orvane/Orvane.cfg"); }
    void WriteSuite(const std::string& body) const {
        const std::string dir = folder.file("user/Corvia/Orvane");
        std::system(("mkdir -p '" + dir + "'").c_str());
        std::ofstream(SuiteFile())
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<configuration>\n"
            << body << "</configuration>\n";
    }
    lumo::plugin_common::Configuration Suite() const {
        return lumo::plugin_common::Configuration(
            lumo::plugin_common::Configuration::String(SuiteFile()));
    }

    TempFolder folder;
    lumo::util::SharedPtr<lumo::plugin_common::PluginConstantsStore> store;

private:
    void Set(const char* name, const std::string& value) {
        Save(name);
        setenv(name, value.c_str(), 1);
    }
    void Save(const char* name) {
        const char* old = getenv(name);
        _saved.emplace_back(name, std::make_pair(old != nullptr, old ? std::string(old) : ""));
    }
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> _saved;
};

// Runs a dialog modally with `act` inside its loop; a dialog still open after
// the act and the events it queued ends with -1.
inline int RunModal(wxDialog* dialog, const std::function<void()>& act) {
    dialog->CallAfter([dialog, act] {
        act();
        dialog->CallAfter([dialog] {
            if (dialog->IsModal()) {
                dialog->EndModal(-1);
            }
        });
    });
    return dialog->ShowModal();
}

inline wxPoint Centre(const wxRect& rect) {
    return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

// A mouse event at a point of the window: a left press holds the left button.
inline void Mouse(wxWindow* window, wxEventType type, const wxPoint& at) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetLeftDown(type == wxEVT_LEFT_DOWN);
    window->GetEventHandler()->ProcessEvent(event);
}

// Clicks the button of that id as far as the dialog hears it.
inline void ClickId(wxDialog* dialog, int id) {
    wxCommandEvent event(wxEVT_COMMAND_BUTTON_CLICKED, id);
    event.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(event);
}

// English texts of one module for the life of the object: `keys` holds the
// <key> elements of a localisation document.
class Texts {
public:
    Texts(const std::string& module, const std::string& keys, const char* language = "en") {
        Translation::Create(language, "us", true);
        const std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<localization>" + keys + "</localization>";
        Translation::Init(xml.c_str(), module.c_str());
    }
    ~Texts() { Translation::Cleanup(); }
    Texts(const Texts&) = delete;
    Texts& operator=(const Texts&) = delete;

    // One key element a.b.c with its English text.
    static std::string Key(const std::string& dotted, const std::string& text) {
        std::string open, close;
        std::string rest = dotted;
        while (!rest.empty()) {
            const size_t dot = rest.find('.');
            open += "<key name=\"" + rest.substr(0, dot) + "\">";
            close += "</key>";
            rest = dot == std::string::npos ? "" : rest.substr(dot + 1);
        }
        return open + "<language regioncode=\"en:us\">" + text + "</language>" + close;
    }
};

}  // namespace panels_screen_testing
