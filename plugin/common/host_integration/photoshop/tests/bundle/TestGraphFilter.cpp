// A filter bundle of the framework's own for the end-to-end tests: its host object reads the
// host's document through the host file utilities, renders it through a one-filter graph and
// writes the result back through the host image saver, as a product's apply does. Like a
// product it records its dialog result at teardown, unless the run was cancelled or failed.
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <thread>

#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "platform/hostapi/Entry.h"
#include "plugin/common/host_integration/photoshop/FilterEntry.h"
#include "plugin/common/host_integration/photoshop/PhotoshopAdvanceException.h"
#include "plugin/common/host_integration/photoshop/PhotoshopDescriptor.h"
#include "plugin/common/host_integration/photoshop/PhotoshopFilterFileIOUtilities.h"
#include "plugin/common/host_integration/photoshop/PhotoshopImageSaver.h"
#include "plugin/common/host_integration/photoshop/tests/bundle/OneFilterGraph.h"
#include "plugin/common/io/ProductFacts.h"

namespace {

using lumo::photoshop::PhotoshopFilterInterface;
using lumo::photoshop::PhotoshopFilterRecord;

class GraphHost : public PhotoshopFilterInterface {
public:
    using PhotoshopFilterInterface::PhotoshopFilterInterface;

    ~GraphHost() override {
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

    int32_t runAbout() override { return 0; }
    // There is no window: the interactive run applies as its OK button would, keeping a
    // replayed result.
    int32_t runInteractive() override {
        const bool replay = readPreviousDialogResult();
        const int32_t result = render();
        if (result == 0 && !replay) {
            _dialogResult = lumo::photoshop::kApplied;
        }
        return result;
    }
    int32_t runScripted() override { return render(); }
    bool isImageModeSupported(int16_t mode) const override { return mode == 3 || mode == 11; }

private:
    // The save runs on a worker while this, the host's thread, serves its host calls.
    int32_t render() {
        lumo::plugin_common::setProductFacts({true, lumo::text::FastString<char>()});
        const auto io = lumo::photoshop::PhotoshopFilterFileIOUtilities::create(_record);
        const auto loaded = io->loadImage(lumo::text::FastString<char>(), {});
        photoshop_test_graph::OneFilterGraph graph;
        const lumo::plugin_common::ImageLoadResult::Ptr rendered(
            new lumo::plugin_common::ImageLoadResult(loaded->fileName, graph.render(loaded->image),
                                                     loaded->metaData, loaded->colorProfile));
        lumo::photoshop::PhotoshopImageSaver saver(rendered, _record,
                                                   lumo::imaging::RawPixelFormat(0), 0);
        lumo::eos::JobBasedMainThreadCaller* caller = lumo::eos::mainThreadCaller();
        std::atomic<bool> done{false};
        std::exception_ptr failure;
        std::thread worker([&] {
            try {
                saver.save({});
            } catch (...) {
                failure = std::current_exception();
            }
            done = true;
        });
        bool aborted = false;
        while (!done) {
            caller->processJobs();
            if (!aborted && _record->testAbort()) {
                aborted = true;
                saver.cancel();
            }
            std::this_thread::yield();
        }
        worker.join();
        if (failure) {
            _failed = true;
            try {
                std::rethrow_exception(failure);
            } catch (const lumo::plugin_common::PhotoshopAdvanceException& e) {
                return e.code();
            }
        }
        _rendered = true;
        return 0;
    }

    bool _rendered = false;
    bool _failed = false;
};

lumo::photoshop::FilterEntry& entry() {
    static auto* theEntry = new lumo::photoshop::FilterEntry(
        [](const PhotoshopFilterRecord::Ptr& record, intptr_t* data,
           int16_t* result) -> std::unique_ptr<PhotoshopFilterInterface> {
            return std::make_unique<GraphHost>(record, data, result);
        });
    return *theEntry;
}

}  // namespace

extern "C" ORVANE_PLUGIN_EXPORT void filterMain(int16 selector, FilterRecord* record,
                                                intptr_t* data, int16* result) {
    lumo::eos::mainThreadCaller();  // the host's thread is the main thread
    entry().call(selector, record, data, result);
}
