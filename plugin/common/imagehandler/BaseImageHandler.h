#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/math/GenColor.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "filtermodule/FilterModel.h"
#include "filtermodule/IFilterModule.h"
#include "imaging/Image.h"
#include "imaging/ImagePyramid.h"
#include "plugin/common/filtering/CustomIODynamicTextureMap.h"
#include "plugin/common/gui/ScreenScaledImage.h"
#include "plugin/common/imagehandler/ImageLevels.h"
#include "plugin/common/imagehandler/InputImageData.h"
#include "plugin/common/io/FileIOUtilities.h"

namespace lumo::plugin_common {

// Everything the editing window shows and renders of one opened image. From the loaded image
// it builds three input pyramids in the working colour space (full size, scaled to the
// preferred window size, the preset thumbnail's picture) with their alpha split off, runs the
// product's filter stack and the comparison stack over them, and feeds the merged result
// levels to the two screen-scaled images the preview widgets paint. It also prepares what is
// saved. The controller makes a new handler for every image. GUI thread only.
class BaseImageHandler {
public:
    using Ptr = lumo::util::SharedPtr<BaseImageHandler>;
    using ModuleList = std::vector<filtermodule::IFilterModule::Ptr>;
    using FilterModelPtr = lumo::util::SharedPtr<filtermodule::FilterModel>;
    using String = text::FastString<char>;

    // Nothing loaded; only the texture map.
    BaseImageHandler();
    // `preferredSize` is the preferred window size in device pixels, `scaleX` and `scaleY` the
    // window's backing scales. The long steps run in progress dialogs of the GUI blocking
    // performer when there is one; what they throw leaves the constructor. A missing load
    // result or one without an image is reported and leaves the handler empty.
    BaseImageHandler(const ImageLoadResult::Ptr& loadResult, const math::Vec2i& preferredSize,
                     double scaleX, double scaleY);
    ~BaseImageHandler();
    BaseImageHandler(const BaseImageHandler&) = delete;
    BaseImageHandler& operator=(const BaseImageHandler&) = delete;

    // The save target.
    void setFileName(const String& name);
    String fileName() const;
    lumo::util::SharedPtr<imgio::ImageMetaData> metaData() const;
    // (0, 0) while nothing is loaded.
    math::Vec2i originalSize() const;

    // The window's backing scale the preset image was made for (device pixels per point).
    double displayScale() const;
    imaging::Image::Ptr presetImage() const;
    imaging::ImagePyramid::Ptr presetAlphaPyramid() const;
    // Original, screen-scaled, preset: those that are there.
    std::vector<imaging::ImagePyramid::Ptr> getInputPyramids() const;
    ImageLevelList allInputLevels() const;
    InputImageData getInputImageData() const;
    void setInputImageData(const InputImageData& data);
    void addInputImageData(const InputImageData& data);

    void setFilterModules(const ModuleList& modules);
    void setComparisonFilterModules(const ModuleList& modules);
    // Applied to every result level for display only; may be empty.
    void setOutputFilter(const FilterModelPtr& model);

    // Created on first request and filled at once.
    ScreenScaledImage::Ptr screenScaledImage();
    ScreenScaledImage::Ptr comparisonScreenScaledImage();
    void updateScreenScaledImages();

    // `mode` 1 picks the largest level within `size`, any other the smallest covering it.
    imaging::Image::Ptr selectInputLevel(const math::Vec2i& size, int mode) const;
    // The same over the result levels, without the input level appended to them.
    imaging::Image::Ptr selectResultLevel(const math::Vec2i& size, int mode) const;
    // The colour at the relative position (fx, fy) of the largest input level or of the
    // largest result, alpha 1; opaque black while there is no such image.
    math::GenColorRGBA<float> colorAt(bool fromInput, double fx, double fy) const;

    // The full-size result to save, with every control point's inking turned off first;
    // nothing without results.
    ImageLoadResult::Ptr createSaveResult();

    lumo::util::SharedPtr<CustomIODynamicTextureMap> textureMap() const;

private:
    struct Private;

    void load(const ImageLoadResult::Ptr& loadResult, const math::Vec2i& preferredSize,
              double scaleX, double scaleY);
    ImageLevelList computeResultLevels(const ModuleList& modules) const;
    void recomputeResults();
    void recomputeComparisonResults();
    void notifyScreenImages();
    void push(const ScreenScaledImage::Ptr& image, const ImageLevelList& levels) const;
    void clear();

    std::unique_ptr<Private> d;
};

}  // namespace lumo::plugin_common
