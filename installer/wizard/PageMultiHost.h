#pragma once

#include <string>
#include <vector>

#include "installer/hosts/Host.h"
#include "installer/wizard/Page.h"
#include "installer/wizard/TableView.h"

namespace orvane::installer {

// The host applications the suite goes into, found by discovery, and the user's own
// Photoshop plug-in folders, which "+" adds and "-" removes.
class PageMultiHost : public Page {
public:
    using Page::Page;
    bool generate() override;

    void checkForHosts();
    void addClicked();
    void removeClicked();
    void okClicked();
    void setWidgetHiddenStateTo(bool error);
    void addRow(DataObject row);
    void removeRow(int row);

    const std::vector<DataObject>& getRows() const { return nsMutaryDataObj; }
    const std::vector<std::string>& getPaths() const { return pathArray; }
    int getNumberOfHosts() const { return numberOfHosts; }
    TableView* getTable() const { return idTableView; }
    wxButton* getAddButton() const { return addButton; }
    wxButton* getRemoveButton() const { return removeButton; }
    wxButton* getOkButton() const { return okButton; }
    wxButton* getContinueButton() const { return continueButton; }
    wxStaticText* getErrorMessage() const { return errorMessage; }

private:
    std::string supportedHosts;
    std::vector<HostRecord> pluginsArray, pluginsArrayDisplay;
    int numberOfHosts = 0, numberOfHostsDisplay = 0;
    std::vector<DataObject> nsMutaryDataObj;
    std::vector<std::string> pathArray;
    TableView* idTableView = nullptr;
    wxStaticText* title = nullptr;
    wxStaticText* errorMessage = nullptr;
    wxButton* continueButton = nullptr;
    wxButton* backButton = nullptr;
    wxButton* addButton = nullptr;
    wxButton* removeButton = nullptr;
    wxButton* okButton = nullptr;
};

}  // namespace orvane::installer
