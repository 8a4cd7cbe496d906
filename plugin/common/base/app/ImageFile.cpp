/*
 * Sets up the record kept for each opened image and runs image reads and writes behind a progress
 * dialog. A record gets its command history when it is constructed and, if the application's
 * factory can be reached, a comparison list connected to that history. The read and write helpers
 * go through the blocking performer when there is one, and otherwise call the file service
 * directly on the calling thread.
 */
#include "plugin/common/base/app/ImageFile.h"

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "guiext/widgets/GuiBlockingPerformer.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/IHistoryComparisonList.h"
#include "plugin/common/base/app/BaseFactory.h"
#include "plugin/common/gui/PluginBlockingPerformer.h"
#include "plugin/statsreport/Metrics.h"

namespace lumo::plugin_common {

ImageFile::ImageFile(const String& path) : _path(path), _saveName(path) {
    setUp();
}

// Disconnects before the history and the comparison list are released, because the connected slot
// holds only a plain pointer to the list.
ImageFile::~ImageFile() {
    _connections.clear();
}

std::vector<ImageFile::Ptr> ImageFile::makeImageFiles(const std::vector<String>& paths) {
    std::vector<Ptr> files;
    for (const String& path : paths) {
        files.emplace_back(new ImageFile(path));
    }
    return files;
}

// filterModules() returns a reference to this same vector, so a caller may hand it straight back;
// that case leaves the list as it is.
void ImageFile::setFilterModules(const Modules& modules) {
    if (&modules != &_filterModules) {
        _filterModules = modules;
    }
}

void ImageFile::setUp() {
    _connections.clear();
    // Made before the factory is looked up, so a record without a factory still has an undo
    // history and lacks only the comparison states.
    _commandManager = util::SharedPtr<util::CommandManager>(new util::CommandManager);
    const util::SharedPtr<ApplicationController> app = ApplicationController::getInstance();
    BaseFactory* factory = app ? app->factory() : nullptr;
    LUMO_ASSERT(factory);
    if (!factory) {
        return;
    }
    _historyComparisonList = factory->createHistoryComparisonList();
    if (const util::SharedPtr<IHistoryComparisonList> list = _historyComparisonList) {
        IHistoryComparisonList* states = list.get();
        _connections.push_back(
            scoped(_commandManager->commandExecuted.connect([states] { states->recordState(); })));
    }
}

ImageLoadResult::Ptr readImage(FileIOUtilities& service, const ImageFile::String& fileName) {
    const guiext::GuiBlockingPerformer::Ptr performer = guiext::GuiBlockingPerformer::instance();
    LUMO_ASSERT(performer);
    if (!performer) {
        // Without a performer the load still runs, with a progress callback that does nothing.
        return service.loadImage(fileName, FileIOUtilities::Progress([](double) {}));
    }
    return loadImageBlocking(*performer, service, fileName);
}

void writeImage(FileIOUtilities& service, const ImageLoadResult::Ptr& result,
                const ImageFile::String& title, imaging::RawPixelFormat tiffPixelFormat) {
    const guiext::GuiBlockingPerformer::Ptr performer = guiext::GuiBlockingPerformer::instance();
    LUMO_ASSERT(performer);
    guiext::GuiBlockingPerformer* shown = performer.get();
    // Both paths below share this callback, so it has to cope with there being no performer to
    // report to.
    const FileIOUtilities::Progress progress([shown](double fraction) {
        if (shown) {
            shown->reportProgress(fraction);
        }
    });
    if (!shown) {
        service.saveImage(result, progress, tiffPixelFormat);
        return;
    }
    // The service is captured by reference and must outlive the save; the result and the callback
    // are captured by value.
    shown->perform(util::Function0<void>([&service, result, progress, tiffPixelFormat] {
                       service.saveImage(result, progress, tiffPixelFormat);
                   }),
                   title, ImageFile::String());
}

stats_report::CountMetric* imageCount8() {
    return stats_report::MetricCollection::GetCountMetric("ImageCount8");
}

stats_report::CountMetric* imageCount16() {
    return stats_report::MetricCollection::GetCountMetric("ImageCount16");
}

stats_report::CountMetric* imageCount32() {
    return stats_report::MetricCollection::GetCountMetric("ImageCount32");
}

stats_report::CountMetric* imageCountAlpha() {
    return stats_report::MetricCollection::GetCountMetric("ImageCountAlpha");
}

}  // namespace lumo::plugin_common
