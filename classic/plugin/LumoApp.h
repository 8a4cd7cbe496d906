#pragma once

// The embedded application objects of the classic filter plug-ins. They exist
// only inside an About or Start call; they need wxWidgets' GUI build, so only
// files compiled with it include this header.

#include <wx/app.h>

#include "classic/statsreport/MetricCollection.h"
#include "common/libs/stdlib-classic/eos/src/Core/SystemInformation.h"
#include "common/libs/stdlib-classic/plugin_common/base/PluginConstantsStore.h"
#include "common/libs/stdlib-classic/plugin_common/io/Configuration.h"
#include "common/libs/stdlib-classic/text/FastString.h"
#include "common/libs/stdlib-classic/thread/Thread.h"
#include "common/libs/stdlib-classic/util/SharedPtr.h"

// Holds the constants store, the product configuration, the system information
// and the metric collection for one call, and runs the usage statistics.
class lumoApp : public wxApp {
public:
    // Releasing the last reference joins the statistics thread.
    class Sender {
    public:
        explicit Sender(lumoApp* app) : _app(app) {}
        ~Sender();

    private:
        lumoApp* _app;
    };

    lumoApp() = default;
    ~lumoApp() override;

    bool OnInit() override;
    int OnExit() override;
    void DeletePendingObjects() { wxAppBase::DeletePendingObjects(); }

    bool IsInstrumentationEnabled() const;
    void SaveStatistics(const lumo::text::FastString<char>& path) const;
    void StartInstrumentationThread();
    lumo::util::SharedPtr<Sender> SendInstrumentationData();
    void FinishInstrumentationThread();

    static lumo::text::FastString<char> GetStatisticsPath();

private:
    lumo::util::SharedPtr<lumo::plugin_common::PluginConstantsStore> _constantsStore;
    lumo::util::SharedPtr<lumo::plugin_common::Configuration> _globalConfiguration;
    lumo::util::SharedPtr<lumo::eos::SystemInformation> _systemInformation;
    lumo::util::SharedPtr<lumo::stats_report::LiveMetricCollection> _metricCollection;
    lumo::util::SharedPtr<lumo::thread::Thread> _instrumentationThread;

    wxDECLARE_DYNAMIC_CLASS(lumoApp);
};

// Told when the modifier keys change while a preview is shown.
class ModifierKeyHandler {
public:
    virtual ~ModifierKeyHandler() = default;
    virtual void HandleModifierKey(long modifiers) = 0;
};

// Adds the application-wide key filter that keeps the modifier word: 1 Option
// (Alt), 2 Shift, 4 Command, 8 the space bar held.
class lumoAppPreview : public lumoApp {
public:
    enum { kAlt = 1, kShift = 2, kCommand = 4, kSpace = 8 };

    bool OnInit() override;
    void SetPreview(ModifierKeyHandler* preview) { _preview = preview; }
    long GetModifierKeys() const { return _modifierKeys; }
    int FilterEvent(wxEvent& event) override;

private:
    bool _spaceDown = false;
    long _modifierKeys = 0;
    ModifierKeyHandler* _preview = nullptr;

    wxDECLARE_DYNAMIC_CLASS(lumoAppPreview);
};
