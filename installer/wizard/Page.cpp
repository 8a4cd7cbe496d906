/*
 * Gives the wizard's pages their common life cycle and their shortcuts to labels, buttons, texts
 * and the log. A page's generate calls beginPage first, which makes the view the controls are
 * placed on, and finishPage last, which marks the page built. After that, display switches the
 * view on and off.
 */
#include "installer/wizard/Page.h"

#include <wx/panel.h>

#include "installer/state/Values.h"
#include "installer/wizard/Widgets.h"

namespace orvane::installer {

// The step-list entry is localized here, so the language has to be set before the page is made.
Page::Page(Wizard& wizard, const std::string& directoryID)
    : w(wizard), v(wizard.v), directoryEntry(v.getLocalizedStringFrom(directoryID)) {}

// Does nothing while there is no view, so a page not yet built can be hidden. Update repaints at
// once instead of waiting for the event loop.
void Page::display(bool shown) {
    if (page) {
        page->Show(shown);
        page->Refresh();
        page->Update();
    }
}

void Page::record(const char* className, const std::string& function, const std::string& variable,
                  const std::string& type, const std::string& value) {
    v.getLog().writeToLog(className, function, variable, type, value);
}

void Page::beginPage(const char* className) {
    record(className, "generate");
    record(className, "generate", "view");
    page = new wxPanel(w.window, wxID_ANY, frameIn(w.window, styler().getPageRect()).GetPosition(),
                       frameIn(w.window, styler().getPageRect()).GetSize());
    // Stays hidden while it is being filled, until display shows it.
    page->Hide();
    makeBackground(page, styler().getBackgroundWidgetForRect(styler().getMainContentRect()));
    record(className, "generate", "labels");
}

bool Page::finishPage(const char* className) {
    record(className, "generate", "add", "", "page");
    record(className, "generate", "add", "", "window");
    init = true;
    return true;
}

wxStaticText* Page::label(const std::string& text, const Rect& rect, const Font& font, long style) {
    return makeLabel(page, styler().createLabelWithName(text, rect, font), style);
}

// The closure copies the action, as the caller's string may be gone by the time of a click, but
// refers to the responder, which has to outlive the button.
wxButton* Page::button(const std::string& caption, const Rect& rect, const std::string& action) {
    Responder& responder = w.responder;
    return makeButton(page, styler().createButtonWithName(caption, rect, action),
                      [&responder, action] { responder.perform(action); });
}

wxButton* Page::ownButton(const std::string& caption, const Rect& rect,
                          std::function<void()> action) {
    return makeButton(page, styler().createButtonWithName(caption, rect, ""), std::move(action));
}

std::string Page::localized(const std::string& key) const {
    return v.getLocalizedStringFrom(key);
}

const Styler& Page::styler() const {
    return v.getStyler();
}

}  // namespace orvane::installer
