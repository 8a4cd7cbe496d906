#pragma once

// The palette window's test fixture: a recording stand-in for the host operations, products
// made to measure, and an answer for the modal boxes the window opens.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/TextualButton.h"
#include "platform/testing/TestFolder.h"
#include "plugin/stenway/src/Stenway.h"

namespace palette_testing {

inline std::vector<std::string> gCalls;
inline std::uint8_t gStarts = 0;
inline int16 gRunResult = 0;
inline std::vector<std::string> gTexts;

inline int16 fakePrepare(const std::string&, bool) {
    return 0;
}
inline int16 fakeRun(std::int32_t product, std::int32_t filter, std::int32_t, std::uint8_t* started,
                     const std::string& text) {
    gCalls.push_back("run " + std::to_string(product) + " " + std::to_string(filter));
    gTexts.push_back(text);
    *started = gStarts;
    return gRunResult;
}
inline int16 fakeStart() {
    return 0;
}
inline int16 fakeDiscard(bool all) {
    gCalls.push_back(std::string("discard ") + (all ? "all" : "one"));
    return 0;
}
inline int16 fakeApply(bool after, bool separate) {
    gCalls.push_back(std::string("apply ") + (after ? "after " : "") +
                     (separate ? "separate" : "merged"));
    return 0;
}
inline int16 fakeBrushMode(bool paintIn, bool fillFirst) {
    gCalls.push_back(std::string("brush ") + (paintIn ? "in" : "out") + (fillFirst ? " fill" : ""));
    return 0;
}
inline BrushingRun fakeCurrentBrushing() {
    return {"* Orvane *", "Sky layer", 1, 2};
}
inline int16 fakeResume(const BrushingRun& run) {
    gCalls.push_back("resume " + run.workBaseName + " " + std::to_string(run.product) + " " +
                     std::to_string(run.filter));
    return 0;
}
inline const PaletteHostOperations kOperations = {fakePrepare,         fakeRun,   fakeStart,
                                                  fakeDiscard,         fakeApply, fakeBrushMode,
                                                  fakeCurrentBrushing, fakeResume};

inline PaletteProduct product(const std::string& caption, std::vector<std::int32_t> pageFilters,
                              std::vector<std::string> captions) {
    PaletteProduct p;
    p.caption = caption;
    p.tabFilterCounts = pageFilters;
    p.tabCaptions = captions;
    std::int32_t n = 0;
    for (std::int32_t count : pageFilters) {
        n += count;
    }
    for (std::int32_t f = 0; f < n; ++f) {
        p.filters.push_back({});
        p.filters.back().name = caption + " " + std::to_string(f + 1);
    }
    return p;
}

// Five filters on one page, then seventeen on two captioned pages.
inline ProductTable twoProducts() {
    ProductTable table;
    table.products = {product("Alpha", {5}, {""}), product("Beta", {16, 1}, {"One", "Two"})};
    table.filterCounts = {5, 17};
    return table;
}

// A modal box that the window opened, as it was answered.
struct ModalBox {
    wxString title;
    std::vector<wxString> texts;  ///< its static texts in window order
};

inline void CollectTexts(wxWindow* window, std::vector<wxString>& texts) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child)) {
            texts.push_back(text->GetLabel());
        }
        CollectTexts(child, texts);
    }
}

// Runs `act` on the next modal dialog once it shows, recording it in `seen`; the screen is
// looked at every 20 ms, `tries` times at most.
class ModalWatch : public wxTimer {
public:
    ModalWatch(std::function<void(wxDialog*)> act, ModalBox* seen, int tries)
        : _act(std::move(act)), _seen(seen), _tries(tries) {
        Live().insert(this);
        Start(20);
    }
    ~ModalWatch() override { Live().erase(this); }

    // The watches still looking; a test's end stops them.
    static std::set<ModalWatch*>& Live() {
        static std::set<ModalWatch*> live;
        return live;
    }
    static void StopAll() {
        while (!Live().empty()) {
            delete *Live().begin();
        }
    }

    void Notify() override {
        for (wxWindow* top : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(top);
            if (dialog && dialog->IsModal()) {
                if (_seen) {
                    _seen->title = dialog->GetTitle();
                    CollectTexts(dialog, _seen->texts);
                }
                finish();
                _act(dialog);
                return;
            }
        }
        if (--_tries <= 0) {
            finish();
        }
    }

private:
    void finish() {
        Stop();
        Live().erase(this);
        wxTheApp->CallAfter([this] { delete this; });
    }

    std::function<void(wxDialog*)> _act;
    ModalBox* _seen;
    int _tries;
};

inline void OnNextModal(std::function<void(wxDialog*)> act, ModalBox* seen = nullptr,
                        int tries = 500) {
    new ModalWatch(std::move(act), seen, tries);
}

// Ends the next modal dialogs one after the other with `answers`.
inline void AnswerModals(std::vector<int> answers, std::vector<ModalBox>* seen = nullptr,
                         int tries = 500) {
    if (answers.empty()) {
        return;
    }
    if (seen) {
        seen->emplace_back();
    }
    OnNextModal(
        [=](wxDialog* dialog) {
            dialog->EndModal(answers.front());
            AnswerModals(std::vector<int>(answers.begin() + 1, answers.end()), seen, tries);
        },
        seen ? &seen->back() : nullptr, tries);
}

// Clicks the button `id` of the next modal dialog, as its own button would report it.
inline void PressInNextModal(int id) {
    OnNextModal([id](wxDialog* dialog) {
        wxCommandEvent press(wxEVT_BUTTON, id);
        press.SetEventObject(dialog);
        dialog->GetEventHandler()->ProcessEvent(press);
    });
}

class StenwayWindow : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        gTexts.clear();
        gStarts = 1;
        gRunResult = 0;
        setenv("XDG_CONFIG_HOME", prefs.path().c_str(), 1);
        Palette().settings.clear();
        Palette().settings["Apply"] = "0";
    }
    void TearDown() override {
        ModalWatch::StopAll();
        if (window) {
            window->Destroy();
            lumo::guitest::Flush();
        }
    }
    void make(const ProductTable& table) {
        window = new Stenway(nullptr, kOperations, table);
        window->Show();
        lumo::guitest::WaitFor([&] { return window->IsShownOnScreen(); });
        // The toolkit shows child windows when it is idle: without it the sections' pages
        // are laid out but never drawn.
        wxTheApp->ProcessIdle();
        lumo::guitest::Flush();
    }
    void click(wxWindow* control) {
        wxCommandEvent event(wxEVT_BUTTON, control->GetId());
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
        lumo::guitest::Flush();
    }
    std::vector<bool> enabledButtons() const {
        std::vector<bool> enabled;
        for (BaseButton* button : window->GetFilterButtons()) {
            enabled.push_back(button->IsEnabled());
        }
        return enabled;
    }
    bool toolsEnabled(bool expected) const {
        for (int i = 0; i < 6; ++i) {
            if (window->GetTool(i)->IsEnabled() != expected) {
                return false;
            }
        }
        return true;
    }

    orvane_testing::TestFolder prefs{"palette-prefs"};
    Stenway* window = nullptr;
};

}  // namespace palette_testing
