/*
 * Keeps the list of opened image files and takes its entries through loading, filter setup and
 * saving. A load reads the file into a handler, publishes the entry's history and command manager,
 * gives the entry its filter stack and records it as _shownImage; when a step fails, the entry
 * leaves the list and another index is selected. Saving reuses the handler on screen for the
 * current image and reads other images again from their paths. The steps share _imageFiles,
 * currentImageIndex, filterModuleList and the counted flag of an entry, and imageCount must be set
 * again whenever the list changes.
 */
#include <algorithm>
#include <new>
#include <numeric>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/StringBufferTextFormat.h"
#include "common/libs/stdlib/time/Timestamp.h"
#include "gui/Window.h"
#include "imaging/PixelFormat.h"
#include "imgio/ImageMetaData.h"
#include "plugin/common/base/IHistoryComparisonList.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/base/app/BaseApplicationController.h"
#include "plugin/common/base/app/FilterModuleListControllerBase.h"
#include "plugin/common/filtering/filterModule/BaseFilterModuleSerializer.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"
#include "plugin/common/io/ExceptionWithUIString.h"
#include "plugin/common/statsreport/FilterModuleUsage.h"
#include "plugin/statsreport/Metrics.h"

namespace lumo::plugin_common {

namespace {

using String = ApplicationController::String;
constexpr int64_t kDayMillis = 86400000;
// The size of the window an image is prepared for when there is no main window yet.
const math::Vec2i kFallbackWindowSize(1280, 800);

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const BaseApplication::FileFilters& openImageFilters() {
    static const BaseApplication::FileFilters filters = {
        {String("Image Files (*.JPEG, *.JPG)"), String("JPG;JPEG;TIFF;TIF;tif;tiff;jpeg;jpg;")}};
    return filters;
}

const BaseApplication::FileFilters& saveImageFilters() {
    static const BaseApplication::FileFilters filters = {
        {String("JPEG (*.JPEG, *.JPG)"), String("JPG;JPEG")},
        {String("TIF (*.TIFF, *.TIF, *.tiff, *.tif)"), String("TIFF")}};
    return filters;
}

const BaseApplication::FileFilters& filterStateFilters() {
    static const BaseApplication::FileFilters filters = {
        {String("Lumo Preset (*.LP)"), String("LP")}, {String("XML (*.xml)"), String("XML")}};
    return filters;
}

// Translates first and fills in the arguments afterwards, so the catalogue is searched for the
// text with its placeholders. The arguments are added in the order given.
String formatted(const char* translatable, const std::vector<String>& arguments) {
    // The format keeps a pointer to its text.
    const String format = i18n::translate(String(translatable));
    StringBufferTextFormat text(format.c_str());
    for (const String& argument : arguments) {
        text.add(argument);
    }
    return text.string();
}

// Whole days since the picture was taken; -1 when undated, unreadable or more than a day ahead.
int imageAgeInDays(const ImageLoadResult& loaded) {
    String taken;
    if (!loaded.metaData || !loaded.metaData->getProperty(String("exif:DateTimeOriginal"), taken)) {
        return -1;
    }
    const time::Timestamp when = time::Timestamp::fromMetaString(taken);
    const int64_t age = time::Timestamp::now() - when;
    // A date less than a day ahead is accepted, which leaves room for cameras set to another time
    // zone: an age of -86399999 passes, -86400000 does not. A default timestamp stands for text
    // that could not be read.
    if (age < -(kDayMillis - 1) || when == time::Timestamp()) {
        return -1;
    }
    // The division drops the fraction towards zero: 36 hours are 129600000 ms and give 1, and a
    // date a few hours ahead gives 0, not -1.
    return static_cast<int>(age / kDayMillis);
}

// Bits 4 to 11 of a pixel-format code are the bits per channel, bit 18 the alpha channel.
uint32_t bitsPerChannel(imaging::RawPixelFormat format) {
    // For example 0x100 >> 4 is 0x10, so the format has 16 bits per channel; 0x80 gives 8 and
    // 0x200 gives 32.
    return (static_cast<uint32_t>(format) >> 4) & 0xFFu;
}
bool hasAlphaChannel(imaging::RawPixelFormat format) {
    return (static_cast<uint32_t>(format) >> 18) & 1u;
}

// The image is dereferenced without a check, so the caller must have made sure that it is there,
// as loadImageFile does.
void countLoadedImage(const ImageLoadResult& loaded) {
    const imaging::Image& image = *loaded.image;
    reportImageSize(image.size()[0], image.size()[1]);
    // A name without a metric gives null and is passed over, so counting cannot make a load fail.
    const auto count = [](const std::string& name) {
        if (stats_report::CountMetric* metric =
                stats_report::MetricCollection::GetCountMetric(name)) {
            metric->Increment();
        }
    };
    if (hasAlphaChannel(image.pixelFormat())) {
        count("ImageCountAlpha");
    }
    switch (bitsPerChannel(image.pixelFormat())) {
        case 8:
            count("ImageCount8");
            break;
        case 16:
            count("ImageCount16");
            break;
        case 32:
            count("ImageCount32");
            break;
        // Other depths get no depth counter, but their size and age are still reported.
        default:
            break;
    }
    // The age is part of the name, so each number of days has its own counter; undated pictures go
    // to IMAGE_AGE_-1.
    count("IMAGE_AGE_" + std::to_string(imageAgeInDays(loaded)));
}

// Calls `end` when the scope ends, also through an exception.
template <class End>
class ScopeEnd {
public:
    explicit ScopeEnd(End end) : _end(end) {}
    // A copy would call the function a second time when it is destroyed, so copying is ruled out.
    ScopeEnd(const ScopeEnd&) = delete;
    ScopeEnd& operator=(const ScopeEnd&) = delete;
    // Destructors are noexcept unless declared otherwise, so an exception leaving _end would
    // terminate the program.
    ~ScopeEnd() { _end(); }

private:
    End _end;
};

}  // namespace

void BaseApplicationController::openImages() {
    const std::vector<String> paths = _application.askForImageFiles(openImageFilters());
    // An empty answer means that nothing was chosen, and the images already open stay as they are.
    if (!paths.empty()) {
        openImageFiles(paths);
    }
}

// Exchanges the list without loading anything. _shownImage keeps pointing at its old entry, which
// leaveImage then no longer finds in the new list.
void BaseApplicationController::replaceImageFiles(const std::vector<String>& paths) {
    _imageFiles = ImageFile::makeImageFiles(paths);
    setImageCount();
}

// The new list has to be in place before the selection, because indices refer to it.
void BaseApplicationController::openImageFiles(const std::vector<String>& paths) {
    replaceImageFiles(paths);
    selectFirstImage();
}

// Appends at the end, so existing indices and the current selection stay valid. Paths are compared
// as exact text, and an entry just added counts as known for the rest of the loop: adding b, b, a
// to a list holding a gives a, b.
void BaseApplicationController::addImageFiles(const std::vector<String>& paths) {
    for (const String& path : paths) {
        const bool known =
            std::any_of(_imageFiles.begin(), _imageFiles.end(),
                        [&path](const ImageFile::Ptr& e) { return e->path() == path; });
        if (!known) {
            _imageFiles.push_back(ImageFile::Ptr(new ImageFile(path)));
        }
    }
    setImageCount();
}

std::vector<ApplicationController::String> BaseApplicationController::imageFilePaths() const {
    std::vector<String> paths;
    for (const ImageFile::Ptr& entry : _imageFiles) {
        paths.push_back(entry->path());
    }
    return paths;
}

void BaseApplicationController::setImageCount() {
    imageCount.set(_imageFiles.size());
}

// The stack on screen belongs to the image shown, which need not be the one at the old index
// any more once a failed load has removed an entry.
void BaseApplicationController::leaveImage() {
    const uint64_t old = currentImageIndex.get();
    // Before any image has been set up successfully there is no _shownImage, and the entry at the
    // current index is taken instead. An index outside the list gives none.
    const ImageFile::Ptr shown = _shownImage                ? _shownImage
                                 : old < _imageFiles.size() ? _imageFiles[old]
                                                            : ImageFile::Ptr();
    const auto found = std::find(_imageFiles.begin(), _imageFiles.end(), shown);
    // The entry may have been dropped by replaceImageFiles or onLoadFailed; its filters are then
    // not worth storing, and nothing is written.
    if (!shown || found == _imageFiles.end()) {
        return;
    }
    // Puts the modules on screen back into the entry, where setUpFilters finds them when the image
    // is shown again.
    shown->setFilterModules(filterModuleList.get());
}

void BaseApplicationController::loadImageAt(uint64_t index) {
    LUMO_LOGF(TRACE, "Starting to load image at index '%*'.") % static_cast<int64_t>(index);
    // An index outside the list is ignored before any state changes, so the image on screen stays
    // available.
    if (index >= _imageFiles.size()) {
        return;
    }
    // Cleared before the slow part, so that observers do not use the old image during the load.
    // Only a successful setUpImage sets it again.
    imageAvailable.set(false);
    // A shared pointer of its own keeps the entry alive even if the list changes during the load.
    const ImageFile::Ptr entry = _imageFiles[index];
    const util::SharedPtr<BaseImageHandler> handler = loadImageFile(entry);
    if (!handler || !setUpImage(index, entry, handler)) {
        onLoadFailed(index);
    }
}

// Returns false when the filter setup throws an exception with a text for the user; the caller
// then removes the entry. Other exceptions pass through to the caller.
bool BaseApplicationController::setUpImage(uint64_t index, const ImageFile::Ptr& entry,
                                           const util::SharedPtr<BaseImageHandler>& handler) {
    // The history and the command manager of the entry come first, because setUpFilters writes the
    // first history entry through historyComparisonList, which would otherwise still be that of
    // the previous image.
    historyComparisonList.set(entry->historyComparisonList());
    commandManager.set(entry->commandManager());
    LUMO_LOGF(TRACE, "Finished to load image at index '%*'.") % static_cast<int64_t>(index);
    // The selection starts the load, so the index is expected to be set already.
    LUMO_ASSERT_MSG(currentImageIndex.get() == index, "currentImageIndex == newImageIndex");
    currentImageIndex.set(index);
    imageHandler.set(handler);
    try {
        beginImageFilterSetup();
        // Bound to the scope of the try block, so endImageFilterSetup runs after onImageSetUp and,
        // on an exception, before the error is shown.
        const ScopeEnd end([this] { endImageFilterSetup(); });
        setUpFilters(*entry);
        onImageSetUp();
    } catch (const ExceptionWithUIString& e) {
        showError(String(e.what()));
        return false;
    }
    // Set only after everything has worked. Until then it names the image shown before, which
    // onLoadFailed needs to find its way back.
    _shownImage = entry;
    imageAvailable.set(true);
    historyStateName.set(i18n::translate(String("INITIAL STATE")));
    return true;
}

// The stack of the image is installed whole: settling it into the modules on screen would
// make two images share module objects.
void BaseApplicationController::setUpFilters(ImageFile& entry) {
    const lumo::util::SharedPtr<FilterModuleListControllerBase> list = filterModuleListController;
    LUMO_ASSERT(list);
    // The flag is set once an image has been set up for the first time. From then on the entry has
    // a stack of its own, and neither the defaults nor the filters on screen may replace it.
    if (entry.counted) {
        if (list) {
            list->replaceFilterModules(entry.filterModules());
        }
        return;
    }
    // The first image starts from the defaults. They go through the controller into
    // filterModuleList, so they must be applied before the list is cloned below.
    if (currentImageIndex.get() == 0) {
        applyDefaultFilters();
    }
    // A new image after the first starts with its own copy of the filters shown before it.
    entry.setFilterModules(cloneFilterModules(filterModuleList.get()));
    // Also keeps loadImageFile from counting the same picture again on later loads.
    entry.counted = true;
    // For index 0 the modules on screen stay in place and the entry holds a clone; leaveImage
    // later overwrites that clone with the current state.
    if (currentImageIndex.get() != 0 && list) {
        list->replaceFilterModules(entry.filterModules());
    }
    if (!filterModuleList.get().empty()) {
        if (const lumo::util::SharedPtr<IHistoryComparisonList> history =
                historyComparisonList.get()) {
            history->initFirstEntry();
        }
    }
}

// The failed entry goes; the image shown before comes back, or a neighbour, through the index
// so that it is loaded exactly once.
void BaseApplicationController::onLoadFailed(uint64_t index) {
    const ImageFile::Ptr failed = _imageFiles[index];
    _imageFiles.erase(_imageFiles.begin() + static_cast<std::ptrdiff_t>(index));
    // The entry on screen may itself be the one that failed, for instance when it is loaded again;
    // there is then no image to return to.
    if (_shownImage == failed) {
        _shownImage = ImageFile::Ptr();
    }
    if (_imageFiles.empty()) {
        setImageCount();
        // With no image left, a standalone program stays open and empty, while a plug-in ends by
        // cancelling. Missing constants are treated like a plug-in.
        const util::SharedPtr<PluginConstantsStore> constants = PluginConstantsStore::getInstance();
        if (!constants || !constants->isStandalone()) {
            cancel();
        }
        return;
    }
    setImageCount();
    // The image shown before, wherever the removal has moved it, else the failed one's place.
    const auto shown = std::find(_imageFiles.begin(), _imageFiles.end(), _shownImage);
    // With A, B, C and C shown, a failure of A leaves B, C and next becomes 1. With nothing shown
    // and C failing at index 2, min(2, 1) selects B.
    const uint64_t next = shown != _imageFiles.end()
                              ? static_cast<uint64_t>(shown - _imageFiles.begin())
                              : std::min<uint64_t>(index, _imageFiles.size() - 1);
    // The new index can equal the one already set, as when entry 0 fails and its successor moves
    // to 0. Going through kNoImage makes the second set a real change. Each failure shortens the
    // list, so a series of unreadable files comes to an end.
    currentImageIndex.set(kNoImage);
    currentImageIndex.set(next);
}

// Returns null on failure, after the user has been told, so callers need no message of their own.
// Serves both the display and the saving of images that are not on screen.
util::SharedPtr<BaseImageHandler> BaseApplicationController::loadImageFile(
    const ImageFile::Ptr& imageFile) {
    LUMO_LOGF(DEBUG, "Opening FileName: %*") % imageFile->path();
    ImageLoadResult::Ptr loaded;
    try {
        loaded = readImageFile(imageFile->path());
    } catch (const ExceptionWithUIString& e) {
        showError(String(e.what()));
        return util::SharedPtr<BaseImageHandler>();
    } catch (const Exception& e) {
        // These two handlers only log; loaded stays null, and the check below shows the general
        // message. Each failure thus gives one message.
        LUMO_LOGF(CRITICAL, "lumo::Exception: '%*'.") % e.what();
    } catch (const std::exception& e) {
        LUMO_LOGF(CRITICAL, "std::exception: '%*'.") % e.what();
    }
    if (!loaded || !loaded->image) {
        LUMO_LOGF(ERROR, "Could not load image: '%*'.") % imageFile->path();
        showError(i18n::translate(String("Could not load Image")));
        return util::SharedPtr<BaseImageHandler>();
    }
    if (!imageFile->counted) {
        countLoadedImage(*loaded);
    }
    gui::Window* window = mainWindow();
    // A window that has not been laid out yet may report a width of 0, and is treated like a
    // missing one.
    const math::Vec2i windowSize =
        window && window->size()[0] > 0 ? window->size() : kFallbackWindowSize;
    const util::SharedPtr<BaseImageHandler> handler(
        new BaseImageHandler(loaded, windowSize, 1.0, 1.0));
    // Runs before the entry's filters reach the handler, and also for images loaded just to be
    // saved.
    onImageLoaded(handler);
    return handler;
}

// The exception for a missing service is caught in loadImageFile and ends in its general error
// message.
ImageLoadResult::Ptr BaseApplicationController::readImageFile(const String& path) {
    const FileIOUtilities::Ptr service = FileIOUtilities::getInstance();
    if (!service) {
        throw Exception("No image file service");
    }
    return readImage(*service, path);
}

// An exception from here is turned into a message for the user by saveImage.
void BaseApplicationController::writeSaveResult(const ImageLoadResult::Ptr& saveResult,
                                                const String& title,
                                                imaging::RawPixelFormat tiffPixelFormat) {
    const FileIOUtilities::Ptr service = FileIOUtilities::getInstance();
    if (!service) {
        throw Exception("No image file service");
    }
    writeImage(*service, saveResult, title, tiffPixelFormat);
}

// Saves one image under its entry's save name. progressNumber counts from 0, and a negative one
// leaves the progress out of the title. Returns false without calling onImageSaveFailed when the
// index is outside the list or there is no handler.
bool BaseApplicationController::saveImage(uint64_t index, int progressNumber) {
    if (index >= _imageFiles.size()) {
        return false;
    }
    const ImageFile::Ptr entry = _imageFiles[index];
    String message;
    util::SharedPtr<BaseImageHandler> handler;
    try {
        ModuleList used;
        // The image on screen is saved with the live modules, because its entry receives them only
        // in leaveImage.
        if (index == currentImageIndex.get()) {
            handler = imageHandler.get();
            used = filterModuleList.get();
        } else {
            // An image that has never been shown gets a copy of the filters on screen, so a batch
            // can be saved without visiting every image. A clone is needed because entries must
            // not share module objects.
            if (!entry->counted) {
                entry->setFilterModules(cloneFilterModules(filterModuleList.get()));
            }
            handler = loadImageFile(entry);
            if (!handler) {
                return false;
            }
            handler->setFilterModules(entry->filterModules());
            used = entry->filterModules();
        }
        if (!handler) {
            return false;
        }
        handler->setFileName(entry->saveName());
        // Usage is reported before writing, so a save that fails afterwards is included.
        reportFilterModuleList(used);
        const std::vector<String> reported = reportedParameterNames();
        for (const filtermodule::IFilterModule::Ptr& module : used) {
            MetricReport(module, reported);
        }
        // With 5 images and progressNumber 1 the title reads "Saving image ( 2 / 5 )".
        const String title =
            imageCount.get() < 2 || progressNumber < 0
                ? i18n::translate(String("Saving image"))
                : formatted("Saving image ( %1 / %2 )", {String(std::to_string(progressNumber + 1)),
                                                         String(std::to_string(imageCount.get()))});
        writeSaveResult(handler->createSaveResult(), title, imaging::RawPixelFormat(0));
    } catch (const ExceptionWithUIString& e) {
        message = String(e.what());
    } catch (const Exception& e) {
        LUMO_LOGF(DEBUG, "Caught a lumo::Exception. Error was: %1") % e.what();
        message = formatted(
            "File cannot be written. Please check to ensure you have write access. The location "
            "that the file was tried to access was '%*'.",
            {entry->saveName()});
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its handler has to stand before the general
        // one for this message to appear.
        message = i18n::translate(
            String("Not enough memory available to create a full resolution image for saving"));
    } catch (const std::exception& e) {
        LUMO_LOGF(DEBUG, "Caught a std::exception. Error was: %1") % e.what();
        message = i18n::translate(String("An unexpected error occurred while saving your image."));
    } catch (...) {
        message = i18n::translate(String("An unexpected error occurred while saving your image."));
    }
    // The handler is still null when the exception came before it was obtained; the entry then
    // supplies the name.
    const String fileName = handler ? handler->fileName() : entry->saveName();
    if (!message.empty()) {
        onImageSaveFailed(fileName, message);
        return false;
    }
    onImageSaved(fileName);
    return true;
}

// Tries every image even after a failure and returns true only if all were saved. An empty list
// gives false, so onOk does not finish with nothing saved.
bool BaseApplicationController::saveAllImages() {
    const size_t n = _imageFiles.size();
    if (n == 0) {
        return false;
    }
    std::vector<uint64_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Clamped because the current index may lie outside the list, as with no selection.
    const uint64_t current = std::min<uint64_t>(currentImageIndex.get(), n - 1);
    // Moves the current image to the front: with 4 images and index 2 the order becomes 2, 1, 0,
    // 3.
    std::swap(order[0], order[current]);
    bool all = true;
    for (size_t k = 0; k < n; ++k) {
        // The call stands on the left of &&, since on the right it would be skipped after the
        // first failure. The progress number is the place in the order, not the image index.
        all = saveImage(order[k], static_cast<int>(k)) && all;
    }
    return all;
}

// The filter state is stored before saving and so is kept even when a save fails. The remaining
// sticky state is written, and the work finished, only after all images are saved; otherwise the
// user can try again.
void BaseApplicationController::onOk() {
    storeStickyFilterState();
    if (!saveAllImages()) {
        return;
    }
    IStickyness::saveStickyStateForAllObjects();
    finish();
}

void BaseApplicationController::saveImageAs() {
    const String name = _application.askForImageFile(saveImageFilters(), String());
    if (name.empty()) {
        return;
    }
    // The chosen name stays with the entry, so later saves of this image use it too.
    setTargetFileName(currentImageIndex.get(), name);
    saveImage(currentImageIndex.get(), -1);
}

void BaseApplicationController::setTargetFileName(uint64_t index, const String& name) {
    if (index < _imageFiles.size()) {
        _imageFiles[index]->setSaveName(name);
    }
}

ApplicationController::String BaseApplicationController::targetFileName(uint64_t index) {
    return index < _imageFiles.size() ? _imageFiles[index]->saveName() : String();
}

// Without filters or a serializer there is nothing to write, and the user is not asked for a name.
void BaseApplicationController::saveFilterStateAsPreset() {
    const ModuleList modules = filterModuleList.get();
    if (modules.empty() || !filterModuleSerializer) {
        return;
    }
    const String name = _application.askForImageFile(filterStateFilters(), String());
    if (name.empty()) {
        return;
    }
    const util::SharedPtr<Configuration> settings =
        filterModuleSerializer->serializeModuleList(modules, false);
    if (settings && !settings->writeToFile(name, true)) {
        showError(formatted("The file '%1' could not be written.", {name}));
    }
}

// The defaults here are an empty stack.
void BaseApplicationController::applyDefaultFilters() {
    if (filterModuleListController) {
        filterModuleListController->setFilterModules(ModuleList());
    }
}

void BaseApplicationController::onImageSaveFailed(const String&, const String& message) {
    showError(message);
}

std::vector<ApplicationController::String> BaseApplicationController::reportedParameterNames() {
    return {};
}

}  // namespace lumo::plugin_common
