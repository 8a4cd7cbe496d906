// A filter bundle of the framework's own for the end-to-end tests: its host object reads the
// host's document through the host file utilities, leaves the pixels as they are and writes
// them back through the host image saver, as a product's apply does.
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <thread>

#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "platform/hostapi/Entry.h"
#include "plugin/common/host_integration/photoshop/FilterEntry.h"
#include "plugin/common/host_integration/photoshop/PhotoshopAdvanceException.h"
#include "plugin/common/host_integration/photoshop/PhotoshopFilterFileIOUtilities.h"
#include "plugin/common/host_integration/photoshop/PhotoshopImageSaver.h"
#include "plugin/common/io/ProductFacts.h"

namespace {

using lumo::photoshop::PhotoshopFilterInterface;
using lumo::photoshop::PhotoshopFilterRecord;

class CopyHost : public PhotoshopFilterInterface {
public:
    using PhotoshopFilterInterface::PhotoshopFilterInterface;

    int32_t runAbout() override { return 0; }
    int32_t runInteractive() override { return render(); }
    int32_t runScripted() override { return render(); }
    bool isImageModeSupported(int16_t mode) const override { return mode == 3 || mode == 11; }

private:
    // The save runs on a worker while this, the host's thread, serves its host calls.
    int32_t render() {
        lumo::plugin_common::setProductFacts({true, lumo::text::FastString<char>()});
        const auto io = lumo::photoshop::PhotoshopFilterFileIOUtilities::create(_record);
        const auto loaded = io->loadImage(lumo::text::FastString<char>(), {});
        lumo::photoshop::PhotoshopImageSaver saver(loaded, _record,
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
        while (!done) {
            caller->processJobs();
            std::this_thread::yield();
        }
        worker.join();
        if (failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const lumo::plugin_common::PhotoshopAdvanceException& e) {
                return e.code();
            }
        }
        _dialogResult = lumo::photoshop::kApplied;
        return 0;
    }
};

lumo::photoshop::FilterEntry& entry() {
    static auto* theEntry = new lumo::photoshop::FilterEntry(
        [](const PhotoshopFilterRecord::Ptr& record, intptr_t* data,
           int16_t* result) -> std::unique_ptr<PhotoshopFilterInterface> {
            return std::make_unique<CopyHost>(record, data, result);
        });
    return *theEntry;
}

}  // namespace

extern "C" ORVANE_PLUGIN_EXPORT void filterMain(int16 selector, FilterRecord* record,
                                                intptr_t* data, int16* result) {
    lumo::eos::mainThreadCaller();  // the host's thread is the main thread
    entry().call(selector, record, data, result);
}
