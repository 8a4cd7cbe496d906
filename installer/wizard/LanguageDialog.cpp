/*
 * Builds the language dialog's controls and keeps the state's language in step with its list.
 * Building takes the language from the state, fills the list with it and then applies the list's
 * selection, just as a later choice by the user does. OK and Cancel go to the controller as action
 * names, so nothing here closes the window. By the time OK is handled, the selection is already in
 * the state.
 */
#include "installer/wizard/LanguageDialog.h"

#include <wx/choice.h>
#include <wx/panel.h>

#include "installer/state/Values.h"
#include "installer/wizard/PageLicenseURL.h"
#include "installer/wizard/Widgets.h"

namespace orvane::installer {

namespace {

// The prompt's length in UTF-16 units.
std::size_t utf16Length(const std::string& utf8) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // Continuation bytes, 10xxxxxx in binary, are skipped, so a character counts at its lead
        // byte. One from 0xF0 on starts a four-byte character, which takes two UTF-16 units: C3 A9
        // counts 1, F0 9F 98 80 counts 2.
        if ((c & 0xC0) != 0x80) {
            length += c >= 0xF0 ? 2 : 1;
        }
    }
    return length;
}

}  // namespace

bool LanguageDialog::generate() {
    Values& v = w.v;
    Log& log = v.getLog();
    const Styler& s = v.getStyler();
    log.writeToLog("LanguageDialog", "generate", "", "", "");
    log.writeToLog("LanguageDialog", "generate", "view", "", "");
    page = new wxPanel(dialog, wxID_ANY, wxPoint(0, 0), dialog->GetClientSize());
    log.writeToLog("LanguageDialog", "generate", "configure", "", "");
    const std::string prompt = v.getLocalizedStringFrom("LanguageDialog");
    // A prompt of 58 units still gets the small rectangle, one of 59 the big one.
    const Rect rect =
        utf16Length(prompt) < 59 ? s.getDialogTitleSmallRect() : s.getDialogTitleBigRect();
    log.writeToLog("LanguageDialog", "generate", "labels", "", "");
    makeLabel(page, s.createLabelWithName(prompt, rect, {false, 12}));
    log.writeToLog("LanguageDialog", "generate", "buttons", "", "");
    Responder& responder = w.responder;
    makeButton(page,
               s.createButtonWithName(v.getLocalizedStringFrom("ButtonOK"),
                                      s.getDialogButtonOkRect(), "dialogOKClicked:"),
               [&responder] { responder.perform("dialogOKClicked:"); });
    makeButton(page,
               s.createButtonWithName(v.getLocalizedStringFrom("ButtonCancel"),
                                      s.getDialogButtonCancelRect(), "closeClicked:"),
               [&responder] { responder.perform("closeClicked:"); });
    const wxRect popup = frameIn(page, s.getDialogButtonPopUpRect());
    region = new wxChoice(page, wxID_ANY, popup.GetPosition(), popup.GetSize());
    region->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { regionClicked(); });
    log.writeToLog("LanguageDialog", "generate", "add", "string", "page");
    log.writeToLog("LanguageDialog", "generate", "add", "string", "window");
    // Has to precede initRegionButton, which passes this language on to the filling of the list.
    language = v.getLanguage();
    initRegionButton();
    return true;
}

void LanguageDialog::initRegionButton() {
    Log& log = w.v.getLog();
    log.writeToLog("LanguageDialog", "initRegionButton", "", "", "");
    log.writeToLog("LanguageDialog", "initRegionButton", "region", "string",
                   w.v.getCollection().getRegionType());
    fillRegionButton(region, w.v, language);
    // Filling a wxChoice from code sends no choice event, so the handler is called directly to
    // bring the state in line with the list.
    regionClicked();
}

void LanguageDialog::regionClicked() {
    Log& log = w.v.getLog();
    log.writeToLog("LanguageDialog", "regionClicked", "", "", "");
    // An empty key keeps the language held so far.
    const std::string key = selectedLanguage(region);
    if (!key.empty()) {
        language = key;
    }
    log.writeToLog("LanguageDialog", "regionClicked", "language", "string", language);
    // An empty list leaves the state's languages as they are.
    if (!key.empty()) {
        w.v.setLanguageOnStart(language);
    }
}

}  // namespace orvane::installer
