#include "installer/wizard/PageInstallation.h"

#include <wx/app.h>
#include <wx/gauge.h>
#include <wx/panel.h>

#include "installer/state/Values.h"
#include "installer/wizard/Widgets.h"

namespace orvane::installer {

namespace {

// Runs `change` on the toolkit's thread while the page lives.
template <class Change>
void onToolkitThread(const std::shared_ptr<bool>& alive, Change change) {
    wxTheApp->CallAfter([alive, change] {
        if (*alive) {
            change();
        }
    });
}

}  // namespace

PageInstallation::~PageInstallation() {
    waitForRun();
    *alive = false;
}

void PageInstallation::waitForRun() {
    if (worker.joinable()) {
        worker.join();
    }
}

bool PageInstallation::generate() {
    beginPage("PageInstallation");
    const Styler& s = styler();
    const wxRect bar = frameIn(page, s.getProgressBarRect());
    progressBar = new wxGauge(page, wxID_ANY, 1000, bar.GetPosition(), bar.GetSize());
    progressHostLabel = label("", s.getProgressHostLabelRect(), {false, 12});
    label(fillTemplate(localized("TitleInstallationPage"),
                       {v.getCollection().getPluginNameForTitle()}),
          s.getTitleTextPosRect(), s.getTitleTextFont());
    progressLabel = label("", s.getProgressLabelTextRect(), {true, 15});
    progressStatusLabel = label("", s.getProgressStatusRect(), {false, 12}, wxALIGN_RIGHT);
    return finishPage("PageInstallation");
}

bool PageInstallation::loadValues() {
    w.notices.post("disableCloseButton");
    engine = std::make_unique<Installation>(v, this);
    engine->loadValues();
    worker = std::thread([this] {
        const InstallationOutcome outcome = engine->startInstallation();
        onToolkitThread(alive, [this, outcome] { finished(outcome); });
    });
    return true;
}

void PageInstallation::finished(const InstallationOutcome& outcome) {
    waitForRun();
    v.setInstState(outcome.success);
    const std::string log = v.getLog().getFileName();
    if (!outcome.success) {
        v.setInstallationNotice("The step \"" + outcome.step + "\" failed: " + outcome.reason +
                                (outcome.changed
                                     ? "\nThe log: "
                                     : "\nNothing on this computer was changed. The log: ") +
                                log);
    } else if (!outcome.notice.empty()) {
        v.setInstallationNotice(
            "The software was installed; the usage statistics could not be "
            "sent (\"" +
            outcome.notice + "\"). The log: " + log);
    }
    w.notices.post("enableCloseButton");
    w.notices.post("installFinished");
}

void PageInstallation::setPhase(const std::string& value) {
    onToolkitThread(alive, [this, value] {
        setLabelText(progressLabel, value);
        progressLabel->Update();
    });
}

void PageInstallation::setHost(const std::string& value) {
    onToolkitThread(alive, [this, value] {
        setLabelText(progressHostLabel, value);
        progressHostLabel->Update();
    });
}

void PageInstallation::setProgress(double value, const std::string& percentage) {
    onToolkitThread(alive, [this, value, percentage] {
        progressBar->SetValue(static_cast<int>(value));
        setLabelText(progressStatusLabel, percentage);
        progressStatusLabel->Update();
    });
}

}  // namespace orvane::installer
