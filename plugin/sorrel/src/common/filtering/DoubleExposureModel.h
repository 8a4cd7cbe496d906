#pragma once

#include "plugin/sorrel/src/common/filtering/TextureEffectModel.h"

namespace lumo {
namespace sorrel {

// A second picture from the texture library scaled, turned, placed and blended into the photo,
// or, without a picture that loads, the photo's own zoom and rotate blur placed over it. The
// texture is named by "TextureFileName"; a new name reaches the results already handed out.
class DoubleExposureModel : public TextureEffectModel {
public:
    DoubleExposureModel();

    // `sources` holds the one input pyramid; any other count throws an ImagingException.
    ImagePyramidPtr createResultImagePyramid(const std::vector<ImagePyramidPtr>& sources) override;
    using TextureEffectModel::createResultImagePyramid;
    void setTexture(const String& name) override;

    // Shows the input (true) or the result (false) while the overlay is dragged.
    void setInputOrResult(bool input);
    // A small, computed level of the current texture; empty when none loaded.
    ImagePtr texturePreview() const { return _texturePreview; }

private:
    ImagePyramidPtr textureImage(bool useThumbnail, bool& ok);
    void setExposureType(bool withTexture);

    ImagePtr _texturePreview;
};

}  // namespace sorrel
}  // namespace lumo
