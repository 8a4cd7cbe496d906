/*
 * Renders a preset's filter stack over an input by turning its configuration into filter modules
 * and joining them into one graph. The single-image call wraps its images as one-level pyramids
 * and goes through the pyramid call, so both share the same steps. Those run in a fixed order:
 * modules, graph, colour conversion, alpha, and finally a cut to the first level. The application
 * controller supplies the serializer and the image handler.
 */
#include "plugin/common/stylebrowser/BasePresetImageProvider.h"

#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "filtermodule/FilterGraphGenerator.h"
#include "filtermodule/FilterModel.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/filtering/ImageProcessingUtils.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/filtering/filterModule/BaseFilterModuleSerializer.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"

namespace lumo::plugin_common {

namespace {

using imaging::Image;
using imaging::ImagePyramid;
using Module = util::SharedPtr<filtermodule::IFilterModule>;

const IPresetImageProvider::String kUseThumbnail("TextureUseThumbnail", text::MrmStatic);

}  // namespace

ImagePyramid::Ptr BasePresetImageProvider::createPresetImagePyramid(
    const util::WeakSharedPtr<Preset>& preset, const ImagePyramid::Ptr& pyramid,
    const PyramidMap& imageDataMap) {
    // The strong reference is held to the end of the call, so the preset cannot go while its
    // configuration is being read.
    const Preset::Ptr alive = preset.lock();
    if (!alive) {
        return ImagePyramid::Ptr();
    }
    const util::SharedPtr<ApplicationController> apctrl = ApplicationController::getInstance();
    if (!apctrl || !apctrl->filterModuleSerializer) {
        LUMO_FAIL("apctrl");
        return ImagePyramid::Ptr();
    }
    const std::vector<Module> modules =
        apctrl->filterModuleSerializer->deserializeModuleList(alive->configuration(), true);
    // One module that cannot be made empties the whole result, so a preset is not shown with part
    // of its stack missing.
    for (const Module& module : modules) {
        if (!module) {
            LUMO_FAIL("modVec[i]");
            LUMO_LOGF(WARNING, "Filter module can not be created");
            return ImagePyramid::Ptr();
        }
    }
    LUMO_ASSERT(!imageDataMap.empty());
    const util::SharedPtr<BaseImageHandler> handler = apctrl->imageHandler.get();
    // Without an image handler the full size is passed as 0 x 0 and the alpha step below is
    // skipped.
    const math::Vec2i fullSize = handler ? handler->originalSize() : math::Vec2i(0, 0);

    const filtermodule::FilterGraphGenerator generator(modules);
    // Set before the graph is built. Models without this parameter, and modules without a model,
    // are left as they are.
    for (const Module& module : modules) {
        const util::SharedPtr<filtermodule::FilterModel> model = module->model();
        if (model && model->hasParam(kUseThumbnail)) {
            model->setValue<float>(kUseThumbnail, 1.0f);
        }
    }
    ImagePyramid::Ptr result =
        generator.createResultImagePyramid(pyramid, fullSize, imageDataMap, Module());
    const WorkingColorSpaceManager::Ptr colors =
        WorkingColorSpaceManager::Instance(WorkingColorSpaceManager::WeakPtr()).lock();
    if (colors) {
        result = colors->convertFromWorkingColorSpaceToOutput(result);
    }
    if (handler && handler->presetAlphaPyramid()) {
        result = ImageProcessingUtils::mergeAlphaChannel(result, handler->presetAlphaPyramid());
    }
    // Only level 0 is handed on, as a pyramid of its own, even if the input had more levels.
    return result ? ImagePyramid::createSingle(result->level(0)) : ImagePyramid::Ptr();
}

Image::Ptr BasePresetImageProvider::createPresetImage(const util::WeakSharedPtr<Preset>& preset,
                                                      const Image::Ptr& image,
                                                      const ImageMap& imageDataMap) {
    // Spares the wrapping below for a preset that has gone. This lock is not kept, so the pyramid
    // call locks and checks again.
    if (!preset.lock()) {
        return Image::Ptr();
    }
    PyramidMap pyramids;
    for (const auto& entry : imageDataMap) {
        pyramids[entry.first] = ImagePyramid::createSingle(entry.second);
    }
    const ImagePyramid::Ptr result =
        createPresetImagePyramid(preset, ImagePyramid::createSingle(image), pyramids);
    return result ? result->level(0) : Image::Ptr();
}

}  // namespace lumo::plugin_common
