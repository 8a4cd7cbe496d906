#include "installer/wizard/PageMultiHost.h"

#include <wx/image.h>
#include <wx/panel.h>

#include <algorithm>
#include <filesystem>

#include "installer/state/Values.h"
#include "installer/wizard/Widgets.h"

namespace orvane::installer {

namespace {

wxBitmap hostIcon(const std::string& file) {
    wxImage image;
    std::error_code ignored;
    if (!file.empty() && std::filesystem::is_regular_file(file, ignored) &&
        image.LoadFile(text(file))) {
        return wxBitmap(image.Scale(48, 48, wxIMAGE_QUALITY_HIGH));
    }
    return picture("host", 48);
}

}  // namespace

bool PageMultiHost::generate() {
    beginPage("PageMultiHost");
    const Styler& s = styler();
    Plugin_ORV& suite = v.getCollection();
    supportedHosts = suite.getSupport();
    title = label(fillTemplate(localized("MultiHostLabel"), {}), s.getSubtitleTextPosRect(),
                  {false, 12});
    errorMessage = label(localized("MultiHostError"), s.getMessageRect(), {false, 12});
    errorMessage->Hide();
    label(fillTemplate(localized("TitleMultiHostPageInstaller"), {suite.getPluginName()}),
          s.getTitleTextPosRect(), s.getTitleTextFont());
    record("PageMultiHost", "generate", "buttons");
    continueButton =
        supportedHosts == "p"
            ? button(localized("ButtonInstall"), s.getButtonPos1Rect(), "installClicked:")
            : button(localized("ButtonContinue"), s.getButtonPos1Rect(), "continueClicked:");
    backButton = button(localized("ButtonBack"), s.getButtonPos2Rect(), "backClicked:");
    addButton = ownButton("+", s.getButtonPos5Rect(), [this] { addClicked(); });
    removeButton = ownButton("-", s.getButtonPos6Rect(), [this] { removeClicked(); });
    // Sized to fit their captions.
    for (wxButton* small : {addButton, removeButton}) {
        small->SetSize(
            wxSize(std::max(small->GetSize().x, fittedWidth(page, "+")), small->GetSize().y));
    }
    removeButton->Move(addButton->GetPosition().x + addButton->GetSize().x + 8,
                       removeButton->GetPosition().y);
    removeButton->Disable();
    okButton = ownButton(localized("ButtonOK"), s.getButtonPos1Rect(), [this] { okClicked(); });
    okButton->Hide();
    if (!contains(supportedHosts, "p")) {
        addButton->Hide();
        removeButton->Hide();
    }
    record("PageMultiHost", "generate", "textview");
    idTableView = new TableView(page, frameIn(page, s.getTextViewRect()), v.getIconColumnSize());
    idTableView->setRemoveButton(removeButton);
    idTableView->setToolTips(&pathArray);
    finishPage("PageMultiHost");
    checkForHosts();
    return true;
}

void PageMultiHost::checkForHosts() {
    record("PageMultiHost", "checkForHosts");
    Plugin_ORV& suite = v.getCollection();
    if (contains(supportedHosts, "p")) {
        v.getPhotoshop().setPhotoshopSupport(true);
        v.getPhotoshop().setPhotoshopMin(suite.getPhotoshopMinVersion());
        v.getPhotoshop().setElementsSupport(suite.elementsSupport());
        v.getPhotoshop().setElementspMin(suite.getElementsMinVersion());
        v.getBridge().setBridgeSupport(suite.bridgeSupport());
        v.getBridge().setPhotoshopMin(suite.getPhotoshopMinVersion());
    }
    if (contains(supportedHosts, "a")) {
        v.getDezoraza().setDezorazaSupport(true);
        v.getDezoraza().setDezorazapMin(suite.getDezorazaMinVersion());
    }
    if (contains(supportedHosts, "l")) {
        v.getLightroom().setLightroomSupport(true);
        v.getLightroom().setLightroomMin(suite.getLightroomMinVersion());
    }
    pluginsArray.clear();
    pluginsArrayDisplay.clear();
    for (Host* host : std::initializer_list<Host*>{&v.getPhotoshop(), &v.getBridge(),
                                                   &v.getDezoraza(), &v.getLightroom()}) {
        host->findHosts();
        for (const HostRecord& entry : host->getHostList()) {
            pluginsArray.push_back(entry);
            if (entry.size() > 3 && entry[3] == "1") {
                pluginsArrayDisplay.push_back(entry);
            }
        }
    }
    numberOfHosts = static_cast<int>(pluginsArray.size());
    numberOfHostsDisplay = static_cast<int>(pluginsArrayDisplay.size());
    record("PageMultiHost", "checkForHosts", "numberOfHosts", "int", std::to_string(numberOfHosts));
    record("PageMultiHost", "checkForHosts", "numberOfHostsDisplay", "int",
           std::to_string(numberOfHostsDisplay));
    nsMutaryDataObj.clear();
    pathArray.clear();
    for (std::size_t i = 0; i < pluginsArrayDisplay.size(); ++i) {
        const HostRecord& entry = pluginsArrayDisplay[i];
        const std::string n = std::to_string(i);
        record("PageMultiHost", "checkForHosts", "host_name_" + n, "string", entry[0]);
        record("PageMultiHost", "checkForHosts", "host_path_" + n, "string", entry[1]);
        record("PageMultiHost", "checkForHosts", "icon_path_" + n, "string", entry[2]);
        pathArray.push_back(entry[1]);
        nsMutaryDataObj.push_back({hostIcon(entry[2]), entry[0]});
    }
    idTableView->initArray(&nsMutaryDataObj);
}

void PageMultiHost::addClicked() {
    record("PageMultiHost", "addClicked");
    const std::optional<std::string> chosen =
        w.platform.chooseFolder
            ? w.platform.chooseFolder(page, v.getPlaces().system("/Applications"))
            : std::nullopt;
    if (!chosen) {
        record("PageMultiHost", "addClicked", "dialog", "button", "cancel");
        return;
    }
    record("PageMultiHost", "addClicked", "dialog", "button", "ok");
    record("PageMultiHost", "addClicked", "path", "string", *chosen);
    std::string path = *chosen;
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && path.substr(slash + 1) == Values::getCompany()) {
        path = path.substr(0, slash);
    }
    const std::optional<HostRecord> entry = v.getPhotoshop().addCustomHost(path);
    if (!entry) {
        setWidgetHiddenStateTo(true);
        return;
    }
    pathArray.push_back(path);
    addRow({hostIcon((*entry)[2]), (*entry)[0]});
}

void PageMultiHost::removeClicked() {
    record("PageMultiHost", "removeClicked");
    const int row = idTableView->GetSelection();
    record("PageMultiHost", "removeClicked", "selectedRow", "", std::to_string(row));
    if (row == wxNOT_FOUND) {
        return;
    }
    v.getPhotoshop().removeCustomHost(nsMutaryDataObj[row].nsStrHostname);
    pathArray.erase(pathArray.begin() + row);
    removeRow(row);
}

void PageMultiHost::addRow(DataObject row) {
    nsMutaryDataObj.push_back(std::move(row));
    idTableView->initArray(&nsMutaryDataObj);
    const int last = static_cast<int>(nsMutaryDataObj.size()) - 1;
    idTableView->ScrollToRow(last);
    idTableView->setRemoveButtonStatus(last);
}

void PageMultiHost::removeRow(int row) {
    nsMutaryDataObj.erase(nsMutaryDataObj.begin() + row);
    idTableView->initArray(&nsMutaryDataObj);
    if (nsMutaryDataObj.empty()) {
        removeButton->Disable();
        return;
    }
    const int last = static_cast<int>(nsMutaryDataObj.size()) - 1;
    idTableView->ScrollToRow(last);
    idTableView->setRemoveButtonStatus(last);
}

void PageMultiHost::okClicked() {
    record("PageMultiHost", "okClicked");
    setWidgetHiddenStateTo(false);
}

void PageMultiHost::setWidgetHiddenStateTo(bool error) {
    for (wxWindow* control :
         std::initializer_list<wxWindow*>{title, continueButton, backButton, idTableView}) {
        control->Show(!error);
    }
    if (contains(supportedHosts, "p")) {
        addButton->Show(!error);
        removeButton->Show(!error);
    }
    errorMessage->Show(error);
    okButton->Show(error);
}

}  // namespace orvane::installer
