/*
 * Decides how the dialog ends inside Photoshop and writes the full render into the host's
 * document. OK and BRUSH first store a window result in the application's host part, then either
 * go on to the base controller's OK or close the window with nothing rendered. Saving uses the
 * blocking performer with its progress or, in a silent run, a worker thread that this thread waits
 * for while serving the run loop. A refusal by the host or a failed save leaves its error code in
 * the same host part.
 */
#include "plugin/sorrel/src/host_integration/photoshop/OrlenApplicationControllerPhotoshop.h"

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

#include "common/libs/stdlib/debug/Log.h"
#include "eos/src/Core/RunLoop.h"
#include "guiext/widgets/GuiBlockingPerformer.h"
#include "plugin/common/base/AfterOKAction.h"
#include "plugin/common/host_integration/photoshop/PhotoshopAdvanceException.h"
#include "plugin/common/host_integration/photoshop/PhotoshopImageSaver.h"
#include "plugin/common/host_integration/photoshop/filter/PhotoshopFilterInterface.h"
#include "plugin/common/io/Configuration.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/io/IStickyness.h"
#include "plugin/sorrel/src/host_integration/photoshop/OrlenApplicationPhotoshop.h"

namespace lumo::sorrel {

namespace {

using photoshop::PSPluginApplication;
using String = text::FastString<char>;

// The separate-layer action serves twice, as the default for the stored name and as the fallback
// for a name that is not known. Without a configuration the name stays that of the default, and
// the comparison is made by action number.
bool afterOkIsSeparateLayer() {
    const plugin_common::AfterOKAction& fallback = plugin_common::AfterOKAction::toSeparateLayer();
    String name(fallback.name);
    if (const auto configuration = plugin_common::GlobalConfiguration::Instance().lock()) {
        name = configuration->getPropertyAsString(String("AfterOKClick Settings"),
                                                  String("action_after_ok"), name);
    }
    return plugin_common::AfterOKAction::fromName(name.c_str(), &fallback)->number ==
           fallback.number;
}

// Runs `work` on a thread of its own while this, the host's thread, serves the host calls the
// work forwards to it; the host's abort cancels through `cancel`. No window is shown.
void waitServingHost(const std::function<void()>& work, const std::function<bool()>& aborted,
                     const std::function<void()>& cancel) {
    // Fetched on the host's thread before the worker starts, so that the worker wakes this loop
    // and not one of its own.
    eos::RunLoop& loop = eos::RunLoop::current();
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // An exception that left the thread function would end the process, so it is kept and
            // rethrown on the host's thread after the join.
            failure = std::current_exception();
        }
        // Set after the failure is stored and before the wake-up, so the loop below finds the flag
        // true when it is woken.
        done = true;
        loop.wakeUp();
    });
    bool cancelled = false;
    while (!done) {
        loop.runOnce(0.05);
        // The cancel is sent once only. The loop then goes on until the worker ends by itself,
        // since the worker may still need host calls served while it stops.
        if (!cancelled && aborted()) {
            cancelled = true;
            cancel();
        }
    }
    // The worker holds this function's locals by reference, so it must have ended before the
    // failure is read and the locals go away.
    worker.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace

OrlenApplicationControllerPhotoshop::OrlenApplicationControllerPhotoshop(
    OrlenApplicationPhotoshop& application, photoshop::PhotoshopFilterInterface* host)
    : OrlenApplicationController(application), _application(application), _host(host) {}

OrlenApplicationControllerPhotoshop::~OrlenApplicationControllerPhotoshop() = default;

// Two questions are kept apart, which result the host gets and whether to render now. A smart
// object gets kApply and renders even if a separate layer is configured. An ordinary layer with a
// separate layer configured gets kApplyToSeparateLayer: the first dialog closes without rendering,
// and a replay renders under that same result.
void OrlenApplicationControllerPhotoshop::onOk() {
    const bool separate = _host->hostSupportsSeparateLayer() && afterOkIsSeparateLayer();
    const bool replay = _host->readPreviousDialogResult();
    const bool smart = _host->isSmartObject();
    const bool currentLayer = smart || !separate;
    // Stored before the base class's OK runs, because exitApplication(kApply) leaves a result that
    // is already set as it is.
    _application.hostPart().windowResult =
        currentLayer ? PSPluginApplication::kApply : PSPluginApplication::kApplyToSeparateLayer;
    if (separate && !_host->canApplyToSeparateLayer()) {
        _application.showCreateLayerWarning(_application.mainWindow());
    }
    if (currentLayer || replay) {
        OrlenApplicationController::onOk();
        return;
    }
    closeWithoutRendering(PSPluginApplication::kApplyToSeparateLayer);
}

void OrlenApplicationControllerPhotoshop::applySelectively() {
    // Stored whatever the host supports; a host without separate layers only brings up the
    // warning, and the flow goes on.
    _application.hostPart().windowResult = PSPluginApplication::kApplyForBrushing;
    if (!_host->hostSupportsSeparateLayer()) {
        _application.showCreateLayerWarning(_application.mainWindow());
    }
    if (_host->readPreviousDialogResult()) {
        OrlenApplicationController::onOk();
        return;
    }
    closeWithoutRendering(PSPluginApplication::kApplyForBrushing);
}

void OrlenApplicationControllerPhotoshop::closeWithoutRendering(int windowResult) {
    // Both sticky steps come before the image is marked unavailable and the application exits, so
    // the state is taken while the session is still whole.
    storeStickyFilterState();
    plugin_common::IStickyness::saveStickyStateForAllObjects();
    imageAvailable.set(false);
    _application.exitApplication(windowResult);
}

void OrlenApplicationControllerPhotoshop::onImageLoaded(
    const util::SharedPtr<plugin_common::BaseImageHandler>& handler) {
    OrlenApplicationController::onImageLoaded(handler);
    _application.showSmartObjectWarning(_application.mainWindow());
}

void OrlenApplicationControllerPhotoshop::writeSaveResult(
    const plugin_common::ImageLoadResult::Ptr& saveResult, const String& title,
    imaging::RawPixelFormat) {
    // Lives on this frame and is captured by reference below, so the save must have ended before
    // this method returns. The caller's pixel format is not used.
    photoshop::PhotoshopImageSaver saver(saveResult, _host->record(), imaging::RawPixelFormat(0),
                                         0);
    const auto performer = guiext::GuiBlockingPerformer::instance();
    try {
        // A silent run shows no progress window: nobody is there to see it.
        if (!performer || _host->isDialogSuppressed()) {
            // An exception from the worker comes back through this call and so reaches the same
            // catch as one from the performer's path. The host's abort is polled here and becomes
            // a cancel of the saver.
            waitServingHost([&saver] { saver.save({}); },
                            [this] { return _host->record()->testAbort(); },
                            [&saver] { saver.cancel(); });
            return;
        }
        guiext::GuiBlockingPerformer* progress = performer.get();
        performer->perform(
            [&saver, progress] {
                saver.save([progress](double fraction) { progress->reportProgress(fraction); });
            },
            title, String());
    } catch (const plugin_common::PhotoshopAdvanceException& e) {
        // Only a refusal by the host is turned into a code; any other exception passes on to the
        // caller.
        _application.hostPart().errorCode = e.code();
    }
}

// A render that failed before the host refused anything is still a failure for the host; a
// silent run only logs it.
void OrlenApplicationControllerPhotoshop::onImageSaveFailed(const String& fileName,
                                                            const String& message) {
    // The first code wins: one that the host's refusal already left says more than the general
    // kRenderFailed and is kept.
    if (_application.hostPart().errorCode == 0) {
        _application.hostPart().errorCode = PSPluginApplication::kRenderFailed;
    }
    if (_host->isDialogSuppressed()) {
        LUMO_LOGF(ERROR, "Photoshop: writing '%*' failed: %*") % fileName % message;
        return;
    }
    OrlenApplicationController::onImageSaveFailed(fileName, message);
}

}  // namespace lumo::sorrel
