#include "installer/wizard/PagePreCheck.h"

#include <wx/image.h>
#include <wx/panel.h>

#include <filesystem>

#include "installer/plist/SuitePreferenceList.h"
#include "installer/previous/PreviousLumo.h"
#include "installer/state/Values.h"
#include "installer/wizard/Widgets.h"

namespace orvane::installer {

namespace {

wxBitmap iconOf(const std::string& file, int size) {
    wxImage image;
    if (file.empty() || !std::filesystem::exists(file) || !image.LoadFile(text(file))) {
        return picture("host", size);
    }
    return wxBitmap(image.Scale(size, size, wxIMAGE_QUALITY_HIGH));
}

}  // namespace

void PagePreCheck::show(const std::string& value) {
    message = value;
    label(value, styler().getMessageRect(), {false, 12});
}

void PagePreCheck::addButton(const std::string& caption, const Rect& rect,
                             const std::string& action) {
    buttons.push_back(button(caption, rect, action));
    actions.push_back(action);
}

bool PagePreCheck::generate() {
    record("PagePreCheck", "generate");
    page = new wxPanel(w.window, wxID_ANY, frameIn(w.window, styler().getPageRect()).GetPosition(),
                       frameIn(w.window, styler().getPageRect()).GetSize());
    page->Hide();
    makeBackground(page, styler().getBackgroundWidgetForRect(styler().getMainContentRect()));
    const Styler& s = styler();
    Plugin_ORV& suite = v.getCollection();
    bool problem = false;
    if (suite.getInstallerType() == "delta") {
        show("This installer type cannot be executed manually!");
        addButton("OK", s.getButtonPos1Rect(), "okClicked:");
        problem = true;
    }
    if (checkOS() && !problem) {
        show(fillTemplate(localized("OSVersion"), {suite.getMacVersion()}));
        addButton(localized("ButtonOK"), s.getButtonPos1Rect(), "okClicked:");
        problem = true;
    }
    if (checkHostRunning() && !problem) {
        show(localized("HostIsRunning"));
        const Rect r = s.getButtonPos1Rect();
        const int fitted = fittedWidth(page, localized("ButtonRetry"));
        const int d = fitted >= r.width ? static_cast<int>(fitted - r.width) : 0;
        addButton(localized("ButtonRetry"), {r.x - d, r.y, r.width + d, r.height}, "retryClicked:");
        const Rect c = s.getButtonPos2Rect();
        addButton(localized("ButtonCancel"), {c.x - d, c.y, c.width, c.height}, "closeClicked:");
        for (const RunningApplication& host : hosts) {
            nsMutaryDataObj.push_back(
                {iconOf(iconFileOf(host.path), 48), displayNameOf(host.path)});
        }
        idTableView =
            new TableView(page, frameIn(page, s.getTextViewRect()), v.getIconColumnSize());
        idTableView->initArray(&nsMutaryDataObj);
        problem = true;
    }
    if (checkPreviousVersion() && !problem) {
        show(localized("PreviousVersion"));
        addButton(localized("ButtonYes"), s.getButtonPos1Rect(), "yesClicked:");
        addButton(localized("ButtonNo"), s.getButtonPos2Rect(), "noClicked:");
        problem = true;
    }
    finishPage("PagePreCheck");
    return !problem;
}

bool PagePreCheck::checkOS() {
    record("PagePreCheck", "checkOS");
    const std::string full = readSystemVersion(w.platform.osRelease);
    const std::string required = v.getCollection().getMacVersion();
    v.getInstrumentation().addMetricWithKey("INST_OS_Mac_" + full, "1");
    record("PagePreCheck", "checkOS", "macVersionFull", "string", full);
    record("PagePreCheck", "checkOS", "requirement", "string", required);
    // A version that cannot be read does not stop the installer.
    return !full.empty() && isOlderThan(full, required);
}

bool PagePreCheck::checkPreviousVersion() {
    record("PagePreCheck", "checkPreviousVersion");
    std::string installed;
    const SuitePreferenceList list = SuitePreferenceList::load(v.suitePlistPath());
    std::error_code ignored;
    if (list.exists() && !list.value("InstDir").empty() &&
        std::filesystem::exists(list.value("InstDir"), ignored)) {
        installed = list.value("Version");
    }
    const std::string own = v.getCollection().getVersionNumber();
    record("PagePreCheck", "checkPreviousVersion", "installedProductNumber", "string", installed);
    record("PagePreCheck", "checkPreviousVersion", "installerProductNumber", "string", own);
    return compareVersions(installed, own) > 0;
}

bool PagePreCheck::checkHostRunning() {
    record("PagePreCheck", "checkHostRunning");
    hosts.clear();
    for (const RunningApplication& application : w.platform.runningApplications()) {
        record("PagePreCheck", "checkHostRunning", "processName", "string", application.name);
        bool listed = false;
        for (const RunningApplication& host : hosts) {
            listed = listed || host.path == application.path;
        }
        if (!listed && conflicts(application, v, w.platform.identifier)) {
            record("PagePreCheck", "checkHostRunning", "appName", "string",
                   displayNameOf(application.path));
            record("PagePreCheck", "checkHostRunning", "path", "string", application.path);
            hosts.push_back(application);
        }
    }
    return !hosts.empty();
}

}  // namespace orvane::installer
