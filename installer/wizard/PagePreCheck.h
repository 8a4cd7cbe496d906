#pragma once

#include <string>
#include <vector>

#include "installer/wizard/Page.h"
#include "installer/wizard/TableView.h"

namespace orvane::installer {

// The checks before the welcome page: an update-type installer started by hand, a system
// older than required, running applications that must be closed (with Retry), and a newer
// version already installed (with a question). Passed checks show nothing.
class PagePreCheck : public Page {
public:
    using Page::Page;
    bool generate() override;

    bool checkOS();
    bool checkPreviousVersion();
    bool checkHostRunning();

    // What the page shows: the message and the actions of its buttons.
    const std::string& getMessage() const { return message; }
    const std::vector<std::string>& getActions() const { return actions; }
    const std::vector<DataObject>& getRows() const { return nsMutaryDataObj; }
    wxButton* getButton(std::size_t i) const { return i < buttons.size() ? buttons[i] : nullptr; }

private:
    void show(const std::string& text);
    void addButton(const std::string& caption, const Rect& rect, const std::string& action);

    std::vector<RunningApplication> hosts;
    std::vector<DataObject> nsMutaryDataObj;
    TableView* idTableView = nullptr;
    std::string message;
    std::vector<std::string> actions;
    std::vector<wxButton*> buttons;
};

}  // namespace orvane::installer
