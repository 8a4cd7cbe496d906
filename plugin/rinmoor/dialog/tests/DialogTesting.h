#pragma once

// What the noise dialog's tests share: the user's and machine's folders in the
// test's own temporary folder with the first-activation screens answered, the
// preferences, a fake host with a noisy document, the parameter store and the
// noise filter, and ways to run the dialog's modal loop.
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/host/testing/FakeHost.h"
#include "classic/panels/MessageDialog.h"
#include "classic/params/DynamicParametersExt.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/plugin_common/base/BasePluginConstantsStore.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "platform/hostapi/Types.h"
#include "plugin/rinmoor/dialog/DialogTexts.h"
#include "plugin/rinmoor/dialog/Rinmoor2Dialog.h"
#include "plugin/rinmoor/engine/rinmoor2_engine.h"
#include "plugin/rinmoor/filter/Rinmoor2Filter.h"

namespace rinmoor_dialog_testing {

// The folders and answers of a first run: no pre-release edition, consent
// refused, agreement accepted; preferences with "Layer" 0 and the given lines.
class Environment {
public:
    explicit Environment(const std::string& preferences = std::string()) {
        Set("XDG_CONFIG_HOME", folder.file("user"));
        Set("XDG_CONFIG_DIRS", folder.file("machine"));
        Set("XDG_DATA_HOME", folder.file("data"));
        std::system(
            ("mkdir -p '" + folder.file("user/Corvia/Orvane") + "' '" + folder.file("data") + "'")
                .c_str());
        std::ofstream(folder.file("user/Corvia/Orvane/Orvane.cfg"))
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<configuration>\n"
               "<group name=\"Instrumentation\"><key name=\"ShowInstrumentationScreen\" "
               "type=\"bool\" value=\"0\"/><key name=\"AllowSending\" type=\"bool\" "
               "value=\"0\"/></group>"
               "<group name=\"EULA\"><key name=\"Installed\" type=\"string\" value=\"1\"/>"
               "<key name=\"Accepted\" type=\"string\" value=\"1\"/></group>\n"
               "</configuration>\n";
        // "Layer" is 0 unless the test's own lines set it (a key written
        // twice is a broken file).
        const bool ownLayer = ("\n" + preferences).find("\nLayer=") != std::string::npos;
        std::ofstream(folder.file("prefs.ini")) << (ownLayer ? "" : "Layer=0\n") << preferences;
        config = new wxFileConfig(wxString(), wxString(), folder.file("prefs.ini"), wxString(),
                                  wxCONFIG_USE_LOCAL_FILE);
        previous = wxConfigBase::Set(config);
        store = BasePluginConstantsStore::create();
        Translation::Create("en", "us", true);
        Translation::Init(kDialogTexts, "@Rinmoor2");
    }
    ~Environment() {
        Translation::Cleanup();
        wxConfigBase::Set(previous);
        delete config;
        for (const auto& saved : _saved) {
            if (saved.second.first) {
                setenv(saved.first.c_str(), saved.second.second.c_str(), 1);
            } else {
                unsetenv(saved.first.c_str());
            }
        }
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    TempFolder folder;
    wxFileConfig* config = nullptr;

private:
    void Set(const char* name, const std::string& value) {
        const char* old = getenv(name);
        _saved.emplace_back(name, std::make_pair(old != nullptr, old ? std::string(old) : ""));
        setenv(name, value.c_str(), 1);
    }
    wxConfigBase* previous = nullptr;
    lumo::util::SharedPtr<lumo::plugin_common::PluginConstantsStore> store;
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> _saved;
};

// An 8-bit RGB document: flat grey patches with seeded Gaussian noise.
inline void NoisyDocument(FakeHost& host, int w, int h, double sigma = 6.0) {
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, sigma);
    std::vector<unsigned char> samples(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double base = (x / 40 + y / 40) % 2 ? 170.0 : 90.0;
            for (int c = 0; c < 3; ++c) {
                const double v = base + 10.0 * c + noise(random);
                samples[(size_t(y) * w + x) * 3 + c] =
                    static_cast<unsigned char>(std::min(255.0, std::max(0.0, v)));
            }
        }
    }
    host.SetDocument(plugInModeRGBColor, w, h, 3, 1, samples);
    FilterRecord* record = host.Record();
    record->filterRect = {0, 0, static_cast<int16>(h), static_cast<int16>(w)};
    record->bigDocumentData->filterRect32 = {0, 0, h, w};
}

// The host, the parameter store and the filter of one run.
struct Session {
    explicit Session(int w = 200, int h = 160) {
        rinmoor2_openLibrary();
        NoisyDocument(host, w, h);
        filter = std::make_unique<Rinmoor2Filter>(&params, wxSize(w, h), wxRect(0, 0, w, h),
                                                  plugInModeRGBColor);
    }
    ~Session() {
        filter.reset();
        rinmoor2_closeLibrary();
    }
    std::unique_ptr<Rinmoor2Dialog> Open() {
        return std::make_unique<Rinmoor2Dialog>(nullptr, &params, host.Record(), filter.get());
    }
    FakeHost host;
    DynamicParametersExt params;
    std::unique_ptr<Rinmoor2Filter> filter;
};

// Answers every modal window of type `Box` that opens while alive with `act`
// (which ends its loop), and counts them.
template <class Box>
class ModalAnswerer : public wxTimer {
public:
    explicit ModalAnswerer(std::function<void(Box&)> act) : act(std::move(act)) { Start(20); }
    ~ModalAnswerer() override { Stop(); }
    void Notify() override {
        for (wxWindow* window : wxTopLevelWindows) {
            // A box that was ended is no longer modal; the next one may take
            // the same address.
            auto* box = dynamic_cast<Box*>(window);
            if (box && box->IsModal()) {
                ++answered;
                act(*box);
            }
        }
    }
    int answered = 0;

private:
    std::function<void(Box&)> act;
};

// Ends every message box that opens with `answer` while alive, and counts them.
class MessageAnswerer : public ModalAnswerer<MessageDialog> {
public:
    explicit MessageAnswerer(int answer)
        : ModalAnswerer([answer](MessageDialog& box) { box.EndModal(answer); }) {}
};

// Runs the dialog's modal loop with `act` inside it; a loop still running when
// `seconds` have passed ends with -1. `act` starts from a timer, not from the
// dialog's queue: the dialog's queued events (the filter threads' completions)
// then still reach it while `act` waits for a condition.
inline int RunModal(Rinmoor2Dialog& dialog, const std::function<void()>& act,
                    double seconds = 60.0) {
    wxTimer guard, start;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (dialog.IsModal()) {
            dialog.EndModal(-1);
        }
    });
    start.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { act(); });
    guard.StartOnce(int(seconds * 1000));
    start.StartOnce(1);
    return dialog.ShowModal();
}

// Clicks a button of the dialog by id as far as the dialog hears it.
inline void Click(Rinmoor2Dialog& dialog, int id) {
    wxCommandEvent event(wxEVT_COMMAND_BUTTON_CLICKED, id);
    event.SetEventObject(&dialog);
    dialog.GetEventHandler()->ProcessEvent(event);
}

// Sends the event a control with that full name would send.
inline void Control(Rinmoor2Dialog& dialog, const wxString& name, wxEventType type, int value = 0) {
    wxCommandEvent event(type, dialog.FindControlId(name));
    event.SetInt(value);
    event.SetEventObject(&dialog);
    dialog.GetEventHandler()->ProcessEvent(event);
}

}  // namespace rinmoor_dialog_testing
