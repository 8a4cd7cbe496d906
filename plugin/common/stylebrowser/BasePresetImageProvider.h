#pragma once

#include <map>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "imaging/Image.h"
#include "imaging/ImagePyramid.h"
#include "plugin/common/stylebrowser/Preset.h"

namespace lumo::plugin_common {

// Renders a preset's filter stack over an input image. Both operations answer empty on
// failure, also when the preset has gone.
class IPresetImageProvider {
public:
    using String = text::FastString<char>;
    using ImageMap = std::map<String, imaging::Image::Ptr>;
    using PyramidMap = std::map<String, imaging::ImagePyramid::Ptr>;

    virtual ~IPresetImageProvider() = default;

    virtual imaging::Image::Ptr createPresetImage(const util::WeakSharedPtr<Preset>& preset,
                                                  const imaging::Image::Ptr& image,
                                                  const ImageMap& imageDataMap) = 0;
    virtual imaging::ImagePyramid::Ptr createPresetImagePyramid(
        const util::WeakSharedPtr<Preset>& preset, const imaging::ImagePyramid::Ptr& pyramid,
        const PyramidMap& imageDataMap) = 0;
};

// The provider of the thumbnails: the preset's modules, made anew by the controller's
// serializer, as one graph over the input (texture filters on their small textures), converted
// to the output colour space, with the image's alpha put back. Builds the graph only: nothing is
// computed until its tiles are asked for. GUI thread, since it makes filter modules.
class BasePresetImageProvider : public IPresetImageProvider {
public:
    imaging::Image::Ptr createPresetImage(const util::WeakSharedPtr<Preset>& preset,
                                          const imaging::Image::Ptr& image,
                                          const ImageMap& imageDataMap) override;
    imaging::ImagePyramid::Ptr createPresetImagePyramid(const util::WeakSharedPtr<Preset>& preset,
                                                        const imaging::ImagePyramid::Ptr& pyramid,
                                                        const PyramidMap& imageDataMap) override;
};

}  // namespace lumo::plugin_common
