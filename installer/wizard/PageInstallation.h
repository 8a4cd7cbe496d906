#pragma once

#include <memory>
#include <thread>

#include "installer/engine/Installation.h"
#include "installer/wizard/Page.h"

class wxGauge;

namespace orvane::installer {

// The installation page: the phase, the host being served, the bar and the percentage, while
// the installation runs on a thread of its own. Every change the run makes to the page, and
// its end notices, are handed to the toolkit's thread in the order the run makes them.
class PageInstallation : public Page, public InstallationView {
public:
    using Page::Page;
    ~PageInstallation() override;
    bool generate() override;
    // Gathers the choices, announces the start and starts the run; true once it runs.
    bool loadValues();
    // Waits for a started run to end.
    void waitForRun();

    wxGauge* getProgressBar() const { return progressBar; }
    wxStaticText* getProgressLabel() const { return progressLabel; }
    wxStaticText* getProgressStatusLabel() const { return progressStatusLabel; }
    const Installation* getEngine() const { return engine.get(); }

private:
    void setPhase(const std::string& text) override;
    void setHost(const std::string& text) override;
    void setProgress(double value, const std::string& percentage) override;
    void finished(const InstallationOutcome& outcome);

    wxStaticText* progressLabel = nullptr;
    wxStaticText* progressHostLabel = nullptr;
    wxStaticText* progressStatusLabel = nullptr;
    wxGauge* progressBar = nullptr;
    std::unique_ptr<Installation> engine;
    std::thread worker;
    // Cleared when the page goes, so that updates still on their way do nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace orvane::installer
