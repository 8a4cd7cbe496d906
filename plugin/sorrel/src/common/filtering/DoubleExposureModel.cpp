/*
 * Blends a library picture into the photo, or falls back to the zoom and rotate stage when no
 * picture loads. Both the building of a result and setTexture ask textureImage for the current
 * picture and pass its success flag to setExposureType, so the filter's mode follows whether the
 * texture loaded. setTexture also picks a small level for the preview. The filter is reached
 * through short read or write locks, and no write is attempted while this code holds a read lock.
 */
#include "plugin/sorrel/src/common/filtering/DoubleExposureModel.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "filtering/ComputeImage.h"
#include "filters/DoubleExposure.h"
#include "filters/TextureSamplerWrapper.h"
#include "imaging/ImagingException.h"
#include "plugin/sorrel/src/common/filtering/SliderParameter.h"

namespace lumo {
namespace sorrel {

using lumo::filtering::Filter;
using lumo::filtermodule::String;

namespace {

const SliderRow kSliders[] = {
    {"protectCenter", "Protect Center", "Protect Center", "", nullptr, 0, 100, 15},
    {"zoomStrength", "Zoom Strength", "Zoom Strength", "", nullptr, 0, 100, 100},
    {"rotateStrength", "Rotate Strength", "Rotate Strength", "", kDegreeUnit, -360, 360, 0},
    {"scaleFactor", "Exposure Scale", "Exposure Scale", "", nullptr, 100, 400, 100},
    {"angle", "Exposure Rotation", "Exposure Rotation", "", kDegreeUnit, 0, 360, 0},
};

const SliderRow kBlend[] = {
    {"exposure", "Exposure", "Exposure", "", nullptr, 0, 100, 50},
    {"exposure_balance", "Exposure Balance", "Exposure Balance", "", nullptr, 0, 100, 50},
};

// The smallest level of at least 50 by 50 pixels, or level 0.
constexpr int kPreviewSide = 50;

}  // namespace

DoubleExposureModel::DoubleExposureModel()
    : TextureEffectModel(
          Filter::makeSharedFilter(new lumo::filtering::TextureSamplerWrapperPyramid(
              1, Filter::makeSharedFilter(new lumo::filtering::DoubleExposureCombined(true)))),
          false, 1, Naming::ByFileName) {
    // The positions are the overlay's: plain numbers under their keys.
    const auto position = [this](const char* key, float initial, int decimals) {
        lumo::filtermodule::SliderControlInfo* info =
            makeSliderInfo(String(key), String(), 0.0f, 100.0f, initial);
        // One decimal for the centre and three for posX and posY; the unit text is emptied.
        info->decimals = decimals;
        info->unit = String();
        lumo::sorrel::addSliderParameter(*this, String(key), info);
    };
    position("centerX", 60.0f, 1);
    position("centerY", 60.0f, 1);
    addSliders(*this, kSliders, sizeof(kSliders) / sizeof(kSliders[0]));
    // The slider tables are split in two so that posX and posY come between "angle" and
    // "exposure".
    position("posX", 50.0f, 3);
    position("posY", 50.0f, 3);
    addSliders(*this, kBlend, sizeof(kBlend) / sizeof(kBlend[0]));
}

DoubleExposureModel::ImagePyramidPtr DoubleExposureModel::textureImage(bool useThumbnail,
                                                                       bool& ok) {
    // Set first, so the early return below reports failure together with the empty pointer.
    ok = false;
    const bool convert = getValue<int>(String("TextureConvertToWorkingColorSpace"))->get() == 1;
    const int type = getValue<int>(String("TextureType"))->get();
    const String name = getValue<String>(String("TextureFileName"))->get();
    const lumo::util::SharedPtr<lumo::filtermodule::DynamicTextureMap> map = textureMap();
    if (!map || name.length() == 0) {
        return ImagePyramidPtr();
    }
    return map->getTexture(name, type, useThumbnail, convert, ok);
}

void DoubleExposureModel::setExposureType(bool withTexture) {
    getFilter()->writeLock()->setParameter(String("double_exposure_type"),
                                           withTexture ? 1.0f : 0.0f);
}

DoubleExposureModel::ImagePyramidPtr DoubleExposureModel::createResultImagePyramid(
    const std::vector<ImagePyramidPtr>& sources) {
    // A null single source is refused too, as sources[0] is used below.
    if (sources.size() != 1 || !sources[0]) {
        throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::Unknown,
                                              "The double exposure takes one input image",
                                              "DoubleExposureModel");
    }
    bool ok = false;
    const bool useThumbnail = getValue<float>(String("TextureUseThumbnail"))->get() != 0.0f;
    ImagePyramidPtr texture = textureImage(useThumbnail, ok);
    // The mode has to be written before the result is built from the filter, and its write lock is
    // released before the read lock is taken.
    setExposureType(ok);
    if (!ok) {
        // The zoom and rotate stage reads no texture; the input stands in for it.
        texture = sources[0];
    }
    return getFilter()->readLock()->createResultImagePyramid({sources[0], texture});
}

void DoubleExposureModel::setTexture(const String& name) {
    // textureImage reads the "TextureFileName" parameter and not `name`, so the base class has to
    // handle the new name first.
    TextureEffectModel::setTexture(name);
    bool ok = false;
    const ImagePyramidPtr thumbnails = textureImage(true, ok);
    _texturePreview = ImagePtr();
    if (ok && thumbnails) {
        int chosen = 0;
        // Runs from the last level to level 0: with 400x300, 200x150, 100x75 and 50x37, level 3
        // fails on its height and level 2 is chosen. If none is large enough, chosen stays 0.
        for (int level = thumbnails->levelCount() - 1; level >= 0; --level) {
            const lumo::math::Vec2i size = thumbnails->level(level)->size();
            if (size.x >= kPreviewSide && size.y >= kPreviewSide) {
                chosen = level;
                break;
            }
        }
        _texturePreview = lumo::filtering::computeImage(thumbnails->level(chosen));
    }
    // The base has handed the new texture to the results already built; without a texture
    // that loads they show the zoom and rotate stage. Without results the next one decides.
    {
        // The inner block releases the read lock before setExposureType needs the write lock. The
        // static cast relies on the filter type chosen in the constructor.
        const auto locked = getFilter()->readLock();
        if (static_cast<const lumo::filtering::UpdateableTextureFilter&>(*locked).resultCount() ==
            0) {
            return;
        }
    }
    const bool useThumbnail = getValue<float>(String("TextureUseThumbnail"))->get() != 0.0f;
    // Only the flag matters here: ok still describes the thumbnail, so the size in use is tried
    // again.
    textureImage(useThumbnail, ok);
    setExposureType(ok);
}

void DoubleExposureModel::setInputOrResult(bool input) {
    getFilter()->writeLock()->setParameter(String("input_or_result"), input ? 1.0f : 0.0f);
}

}  // namespace sorrel
}  // namespace lumo
