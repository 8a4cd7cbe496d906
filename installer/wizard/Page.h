#pragma once

#include <functional>
#include <string>

#include "installer/style/Styler.h"
#include "installer/wizard/Wizard.h"

class wxButton;
class wxPanel;
class wxStaticText;

namespace orvane::installer {

// The base of every wizard page: made with the state and the catalogue key of its step-list
// entry, built once when the wizard first reaches it, then only shown and hidden.
class Page {
public:
    Page(Wizard& wizard, const std::string& directoryID);
    virtual ~Page() = default;
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // Builds the page; true unless the page has to stay on screen with a problem.
    virtual bool generate() { return true; }
    void display(bool shown);
    bool isInit() const { return init; }
    const std::string& getDirectoryEntry() const { return directoryEntry; }
    wxPanel* getView() const { return page; }

protected:
    // The page's view with its background, and the records of its start.
    void beginPage(const char* className);
    // Adds the view to the window and marks the page built.
    bool finishPage(const char* className);
    void record(const char* className, const std::string& function,
                const std::string& variable = {}, const std::string& type = {},
                const std::string& value = {});
    wxStaticText* label(const std::string& text, const Rect& rect, const Font& font,
                        long style = 0);
    // A button whose action goes to the wizard controller.
    wxButton* button(const std::string& caption, const Rect& rect, const std::string& action);
    // A button whose action the page handles itself.
    wxButton* ownButton(const std::string& caption, const Rect& rect, std::function<void()> action);
    std::string localized(const std::string& key) const;
    const Styler& styler() const;

    Wizard& w;
    Values& v;
    bool init = false;
    std::string directoryEntry;
    wxPanel* page = nullptr;
};

}  // namespace orvane::installer
