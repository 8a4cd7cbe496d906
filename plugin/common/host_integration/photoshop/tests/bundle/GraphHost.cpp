/*
 * Loads the host's document, renders it through the graph and saves it back. An interactive run
 * asks the window first, a scripted one goes straight to the render, and both share that one
 * method. The rendered and failed flags set on the way tell the destructor what to record.
 */
#include "plugin/common/host_integration/photoshop/tests/bundle/GraphHost.h"

#include <atomic>
#include <exception>
#include <thread>

#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "plugin/common/host_integration/photoshop/PhotoshopAdvanceException.h"
#include "plugin/common/host_integration/photoshop/PhotoshopDescriptor.h"
#include "plugin/common/host_integration/photoshop/PhotoshopFilterFileIOUtilities.h"
#include "plugin/common/host_integration/photoshop/PhotoshopImageSaver.h"
#include "plugin/common/host_integration/photoshop/tests/bundle/OneFilterGraph.h"
#include "plugin/common/io/ProductFacts.h"

namespace photoshop_test_graph {

GraphHost::~GraphHost() {
    // A run that neither rendered nor failed, such as the about call, still opens and closes a
    // writer, but without a dialog result.
    if (!_record || _failed) {
        return;
    }
    if (auto writer = _record->createDescriptorWriter()) {
        if (_rendered) {
            recordDialogResult(writer.get());
        }
        writer->close();
    }
}

int32_t GraphHost::runInteractive() {
    const bool replay = readPreviousDialogResult();
    if (runWindow() != kWindowApplied) {
        // Cancelled in the window: nothing is rendered or recorded.
        _failed = true;
        const int32_t result = abandonRun();
        _dialogResult = lumo::photoshop::kCancelled;
        return result;
    }
    const int32_t result = render();
    // A replayed run keeps the dialog result as the read above left it; only a fresh one is marked
    // applied here.
    if (result == 0 && !replay) {
        _dialogResult = lumo::photoshop::kApplied;
    }
    return result;
}

// The save runs on a worker while this, the host's thread, serves its host calls.
int32_t GraphHost::render() {
    lumo::plugin_common::setProductFacts({true, lumo::text::FastString<char>()});
    const auto io = lumo::photoshop::PhotoshopFilterFileIOUtilities::create(_record);
    const auto loaded = io->loadImage(lumo::text::FastString<char>(), {});
    // The rendered image is lazy over this graph, so the graph must outlive the save; the join
    // below ensures it.
    OneFilterGraph graph;
    const lumo::plugin_common::ImageLoadResult::Ptr rendered(
        new lumo::plugin_common::ImageLoadResult(loaded->fileName, graph.render(loaded->image),
                                                 loaded->metaData, loaded->colorProfile));
    lumo::photoshop::PhotoshopImageSaver saver(rendered, _record, lumo::imaging::RawPixelFormat(0),
                                               0);
    lumo::eos::JobBasedMainThreadCaller* caller = lumo::eos::mainThreadCaller();
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            saver.save({});
        } catch (...) {
            failure = std::current_exception();
        }
        // Set last and on both paths, or the loop below would never end.
        done = true;
    });
    bool aborted = false;
    while (!done) {
        caller->processJobs();
        // After the first abort the host is not asked again, so the saver is cancelled once.
        if (!aborted && _record->testAbort()) {
            aborted = true;
            saver.cancel();
        }
        std::this_thread::yield();
    }
    worker.join();
    if (failure) {
        _failed = true;
        // Only this exception becomes a result code; any other leaves the method with the failed
        // flag already set, so nothing is recorded.
        try {
            std::rethrow_exception(failure);
        } catch (const lumo::plugin_common::PhotoshopAdvanceException& e) {
            return e.code();
        }
    }
    _rendered = true;
    return 0;
}

}  // namespace photoshop_test_graph
