/*
 * Turns one load result into input pyramids, runs two filter stacks over them and hands the
 * resulting level lists to the screen images. Loading sets up the colour spaces, converts the
 * picture, builds and registers the pyramids and then computes both stacks; a later change of
 * modules or output filter repeats only the stack concerned. The level lists in the private struct
 * are derived data, rebuilt from the pyramids, the named inputs and the modules. The pyramids must
 * be in place before any computing, so both recompute methods return early without them.
 */
#include "plugin/common/imagehandler/BaseImageHandler.h"

#include <map>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/filesystem/Path.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/FilterGraphGenerator.h"
#include "guiext/widgets/GuiBlockingPerformer.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/filtering/ImageProcessingUtils.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/imagehandler/InputPyramids.h"
#include "plugin/common/io/SettingsLocations.h"
#include "plugin/common/util/PathUtils.h"

namespace lumo::plugin_common {

namespace {

using imaging::Image;
using imaging::ImagePyramid;
using math::Vec2i;
using String = BaseImageHandler::String;

// The result can be null, and the callers differ in what they do then: load reports and stops,
// computeResultLevels leaves out the output conversion, and push and createSaveResult pass on an
// empty profile.
WorkingColorSpaceManager::Ptr workingColorSpaceManager() {
    return WorkingColorSpaceManager::Instance(WorkingColorSpaceManager::WeakPtr()).lock();
}

// The user's files of the product in its preferences folder.
String productPreferencesFolder() {
    const auto store = PluginConstantsStore::Instance().lock();
    const String preferences = userPreferencesFolder();
    return store ? String(filesystem::pathJoin(preferences, store->PLUGINUSERFILESPATH()))
                 : preferences;
}

// Each long step of a load in a progress dialog on the GUI thread, else on the calling thread.
void runBlockingStep(const char* title, const std::function<void()>& step) {
    const guiext::GuiBlockingPerformer::Ptr performer = guiext::GuiBlockingPerformer::instance();
    if (!performer || !isGuiThread()) {
        step();
        return;
    }
    // The lambda captures step by reference, so it may run only while this call is on the stack.
    performer->perform(lumo::util::Function0<void>([&step] { step(); }), String(),
                       i18n::translate(String(title)));
}

// This size is also the key under which a pyramid's named inputs are registered. The pyramid must
// not be null.
Vec2i sizeOf(const ImagePyramid::Ptr& pyramid) {
    return pyramid->level(0)->size();
}

}  // namespace

struct BaseImageHandler::Private {
    InputImageData inputImageData;
    lumo::util::SharedPtr<CustomIODynamicTextureMap> textureMap;
    ImageLoadResult::Ptr loadResult;
    ModuleList filterModules;
    ModuleList comparisonFilterModules;
    FilterModelPtr outputFilter;
    InputPyramids inputs;
    // Filtered levels without the output filter, largest first, then one extra entry: the largest
    // input level. Code that selects by size must leave out that last entry.
    ImageLevelList results;
    // The same filtered levels after the output filter, if one is set, and without the extra input
    // entry.
    ImageLevelList displayResults;
    ImageLevelList comparisonResults;
    ScreenScaledImage::Ptr mainScreenImage;
    ScreenScaledImage::Ptr comparisonScreenImage;
    double displayScale = 1.0;
};

BaseImageHandler::BaseImageHandler() : d(new Private) {
    d->textureMap =
        createCustomIODynamicTextureMap(productPreferencesFolder(), util::resourcePath());
}

// The delegated constructor has finished before load runs, so the object already counts as
// constructed: an early return leaves it usable but empty, and an exception from load still runs
// the destructor.
BaseImageHandler::BaseImageHandler(const ImageLoadResult::Ptr& loadResult,
                                   const Vec2i& preferredSize, double scaleX, double scaleY)
    : BaseImageHandler() {
    if (!loadResult) {
        LUMO_FAIL("imageFileAbstraction");
        return;
    }
    load(loadResult, preferredSize, scaleX, scaleY);
}

BaseImageHandler::~BaseImageHandler() {
    LUMO_LOGF(DEBUG, "Delete BaseImageHandler");
    clear();
}

// Both checks come before clear, so a refused load leaves the present state as it was. The load
// result itself must not be null; the constructor checks that.
void BaseImageHandler::load(const ImageLoadResult::Ptr& loadResult, const Vec2i& preferredSize,
                            double scaleX, double scaleY) {
    if (!loadResult->image) {
        LUMO_FAIL("false");
        return;
    }
    const WorkingColorSpaceManager::Ptr manager = workingColorSpaceManager();
    if (!manager) {
        LUMO_FAIL("WorkingColorSpaceManager::Instance()");
        return;
    }
    clear();
    d->loadResult = loadResult;
    d->displayScale = scaleX;
    const Image::Ptr& image = loadResult->image;
    const icc::ColorProfile::Ptr profile = loadResult->colorProfile
                                               ? loadResult->colorProfile
                                               : icc::ColorProfile::standard(icc::kSRGB);
    const imaging::RawPixelFormat format = workingSetupFormat(image->pixelFormat());
    // The working space has to be set up before the conversion below, which converts into it. A
    // profile missing from the load result has been replaced by sRGB by now.
    if (manager->useInputAsWorkingColorSpace()) {
        manager->setupWorkingColorSpace(profile, format, profile, profile, format);
    }
    if (manager->useInputAsOutput()) {
        manager->setupOutput(profile, format);
    }
    const bool keepAlpha = format != image->pixelFormat();
    const Image::Ptr working =
        manager->convertFromInputToWorkingColorSpace(image, profile, keepAlpha);
    const float storedFactor = manager->storedFactor();

    LUMO_LOGF(TRACE, "Starting creation of scaled image pyramid.");
    d->inputs =
        createInputPyramids(working, preferredSize, scaleX, scaleY, storedFactor, runBlockingStep);
    LUMO_LOGF(TRACE, "Finished creation of scaled image pyramid.");

    std::vector<Vec2i> sizes;
    for (const ImagePyramid::Ptr& pyramid : getInputPyramids()) {
        sizes.push_back(sizeOf(pyramid));
    }
    d->textureMap->setTargetSize(sizes);
    // Must come before the two computations, since each looks up its named inputs by pyramid size
    // in this map.
    registerInputs(d->inputImageData, d->inputs);

    recomputeComparisonResults();
    recomputeResults();
}

void BaseImageHandler::setFileName(const String& name) {
    if (d->loadResult) {
        d->loadResult->fileName = name;
    }
}

String BaseImageHandler::fileName() const {
    return d->loadResult ? d->loadResult->fileName : String();
}

lumo::util::SharedPtr<imgio::ImageMetaData> BaseImageHandler::metaData() const {
    return d->loadResult ? d->loadResult->metaData : lumo::util::SharedPtr<imgio::ImageMetaData>();
}

Vec2i BaseImageHandler::originalSize() const {
    return d->loadResult && d->loadResult->image ? d->loadResult->image->size() : Vec2i(0, 0);
}

double BaseImageHandler::displayScale() const {
    return d->displayScale;
}

Image::Ptr BaseImageHandler::presetImage() const {
    return d->inputs.preset ? d->inputs.preset->level(0) : Image::Ptr();
}

ImagePyramid::Ptr BaseImageHandler::presetAlphaPyramid() const {
    return d->inputs.presetAlpha;
}

std::vector<ImagePyramid::Ptr> BaseImageHandler::getInputPyramids() const {
    return inputPyramidList(d->inputs);
}

ImageLevelList BaseImageHandler::allInputLevels() const {
    return d->inputs.allLevels();
}

InputImageData BaseImageHandler::getInputImageData() const {
    return d->inputImageData;
}

// Only the stored map changes here. The results follow at the next computation, for example
// through setFilterModules.
void BaseImageHandler::setInputImageData(const InputImageData& data) {
    plugin_common::setInputImageData(d->inputImageData, data, d->inputs);
}

void BaseImageHandler::addInputImageData(const InputImageData& data) {
    plugin_common::addInputImageData(d->inputImageData, data);
}

void BaseImageHandler::setFilterModules(const ModuleList& modules) {
    d->filterModules = modules;
    recomputeResults();
}

void BaseImageHandler::setComparisonFilterModules(const ModuleList& modules) {
    d->comparisonFilterModules = modules;
    recomputeComparisonResults();
}

// Both main lists are filled in one pass, so this runs the filter stack again. The comparison
// levels do not go through this filter.
void BaseImageHandler::setOutputFilter(const FilterModelPtr& model) {
    d->outputFilter = model;
    recomputeResults();
}

ScreenScaledImage::Ptr BaseImageHandler::screenScaledImage() {
    if (!d->mainScreenImage) {
        d->mainScreenImage = ScreenScaledImage::create();
        // An image requested before there are results stays without levels, because push ignores
        // an empty list; the next recomputeResults fills it.
        push(d->mainScreenImage, d->displayResults);
    }
    return d->mainScreenImage;
}

ScreenScaledImage::Ptr BaseImageHandler::comparisonScreenScaledImage() {
    if (!d->comparisonScreenImage) {
        d->comparisonScreenImage = ScreenScaledImage::create();
        push(d->comparisonScreenImage, d->comparisonResults);
    }
    return d->comparisonScreenImage;
}

void BaseImageHandler::updateScreenScaledImages() {
    push(d->mainScreenImage, d->displayResults);
    push(d->comparisonScreenImage, d->comparisonResults);
}

Image::Ptr BaseImageHandler::selectInputLevel(const Vec2i& size, int mode) const {
    return selectLevel(allInputLevels(), size, levelSelectionFromMode(mode));
}

Image::Ptr BaseImageHandler::selectResultLevel(const Vec2i& size, int mode) const {
    if (d->results.empty()) {
        LUMO_FAIL("false");
        return Image::Ptr();
    }
    // Drops the unfiltered input level appended last. Left in, it would break the largest-first
    // order: for a 100 x 100 request on a 4000 x 3000 picture, the backward search for the
    // smallest covering level would meet it first and return the unfiltered picture.
    const ImageLevelList levels(d->results.begin(), d->results.end() - 1);
    return selectLevel(levels, size, levelSelectionFromMode(mode));
}

math::GenColorRGBA<float> BaseImageHandler::colorAt(bool fromInput, double fx, double fy) const {
    const ImageLevelList inputs = fromInput ? allInputLevels() : ImageLevelList();
    const ImageLevelList& levels = fromInput ? inputs : d->results;
    if (levels.empty()) {
        return math::GenColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f);
    }
    return plugin_common::colorAt(*levels.front(), originalSize(), fx, fy);
}

ImageLoadResult::Ptr BaseImageHandler::createSaveResult() {
    // Results exist only after load has stored its load result, and nothing here resets that
    // pointer afterwards, so the code below dereferences it without a check.
    if (d->results.empty()) {
        return ImageLoadResult::Ptr();
    }
    for (const filtermodule::IFilterModule::Ptr& module : d->filterModules) {
        const lumo::util::SharedPtr<filtermodule::FilterModel> model =
            module ? module->model() : lumo::util::SharedPtr<filtermodule::FilterModel>();
        if (!model) {
            continue;
        }
        for (int i = 0; i < model->numControlPoints(); ++i) {
            model->controlPoint(i)->setParameterValue(String("inking"), 0.0f);
        }
    }
    const WorkingColorSpaceManager::Ptr manager = workingColorSpaceManager();
    // Takes the front of results, not of displayResults, so the display-only output filter does
    // not get into the saved picture.
    return ImageLoadResult::Ptr(
        new ImageLoadResult(d->loadResult->fileName, d->results.front(), d->loadResult->metaData,
                            manager ? manager->outputColorProfile() : icc::ColorProfile::Ptr()));
}

lumo::util::SharedPtr<CustomIODynamicTextureMap> BaseImageHandler::textureMap() const {
    return d->textureMap;
}

// Filters the three pyramids separately with one generator and merges their levels into one list.
// The front input level and all three pyramids are used without a check, so callers must test for
// loaded inputs first.
ImageLevelList BaseImageHandler::computeResultLevels(const ModuleList& modules) const {
    const filtermodule::FilterGraphGenerator generator(modules);
    const WorkingColorSpaceManager::Ptr manager = workingColorSpaceManager();
    const Vec2i originalSize = allInputLevels().front()->size();
    const auto resultFor = [&](const ImagePyramid::Ptr& input, const ImagePyramid::Ptr& alpha) {
        std::map<String, ImagePyramid::Ptr> named;
        const auto found = d->inputImageData.find(sizeOf(input));
        if (found != d->inputImageData.end()) {
            for (const auto& entry : found->second) {
                named[String(entry.first.c_str())] = entry.second;
            }
        }
        ImagePyramid::Ptr result = generator.createResultImagePyramid(
            input, originalSize, named, filtermodule::IFilterModule::Ptr());
        if (manager) {
            result = manager->convertFromWorkingColorSpaceToOutput(result);
        }
        // Alpha went round the filters and the output conversion in a pyramid of its own and is
        // put back as the last step.
        return ImageProcessingUtils::mergeAlphaChannel(result, alpha);
    };
    const ImagePyramid::Ptr original = resultFor(d->inputs.original, d->inputs.originalAlpha);
    const ImagePyramid::Ptr screen = resultFor(d->inputs.screenScaled, d->inputs.screenScaledAlpha);
    const ImagePyramid::Ptr preset = resultFor(d->inputs.preset, d->inputs.presetAlpha);
    // On equal sizes the second argument of a merge wins. So where sizes coincide, the preset
    // level is preferred to the screen-scaled one, and either to the level of the original.
    return mergeLevels(*original, mergeLevels(screen, preset));
}

void BaseImageHandler::recomputeResults() {
    if (allInputLevels().empty()) {
        return;
    }
    notifyScreenImages();
    d->results.clear();
    d->displayResults.clear();
    for (const Image::Ptr& level : computeResultLevels(d->filterModules)) {
        d->results.push_back(level);
        d->displayResults.push_back(d->outputFilter ? d->outputFilter->createResultImage(level)
                                                    : level);
    }
    // Added after the loop, so it lands in results alone; selectResultLevel relies on it being
    // last.
    d->results.push_back(allInputLevels().front());
    push(d->mainScreenImage, d->displayResults);
}

void BaseImageHandler::recomputeComparisonResults() {
    if (allInputLevels().empty()) {
        return;
    }
    d->comparisonResults.clear();
    notifyScreenImages();
    d->comparisonResults = computeResultLevels(d->comparisonFilterModules);
    push(d->comparisonScreenImage, d->comparisonResults);
}

// The tiles still being computed for the old results are of no use any more.
void BaseImageHandler::notifyScreenImages() {
    for (const ScreenScaledImage::Ptr& image : {d->mainScreenImage, d->comparisonScreenImage}) {
        if (image) {
            image->cancelRequests();
        }
    }
}

void BaseImageHandler::push(const ScreenScaledImage::Ptr& image,
                            const ImageLevelList& levels) const {
    // An image not yet requested or an empty list is no error; an existing image then keeps its
    // levels.
    if (!image || levels.empty()) {
        return;
    }
    const WorkingColorSpaceManager::Ptr manager = workingColorSpaceManager();
    image->setSourceProfile(manager ? manager->outputColorProfile() : icc::ColorProfile::Ptr());
    image->setImages(levels);
}

// Empties the pyramids, the level lists and the screen images that exist. The screen image objects
// are kept, since callers may share them, and the filter modules and output filter stay set.
void BaseImageHandler::clear() {
    notifyScreenImages();
    for (const ScreenScaledImage::Ptr& image : {d->mainScreenImage, d->comparisonScreenImage}) {
        if (image) {
            image->clear(true);
        }
    }
    d->results.clear();
    d->displayResults.clear();
    d->comparisonResults.clear();
    d->inputs = InputPyramids();
}

}  // namespace lumo::plugin_common
