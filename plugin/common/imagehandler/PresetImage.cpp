/*
 * Chooses and sizes the picture behind a preset thumbnail. presetSourceImage picks a level that
 * covers the larger box and then asks presetImageSize for the reduced size, so the picture is
 * scaled down from a nearby level. Both replace unusable scales in the same way.
 */
#include "plugin/common/imagehandler/PresetImage.h"

#include <cmath>

#include "filtering/ScaledImageSource.h"

namespace lumo::plugin_common {

namespace {

constexpr double kPresetBoxWidth = 103.0;
constexpr double kPresetBoxHeight = 126.0;
constexpr double kPresetCoverWidth = 210.0;
constexpr double kPresetCoverHeight = 126.0;
constexpr int kPresetTileSide = 1024;

double usableScale(double scale) {
    return std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
}

}  // namespace

math::Vec2i presetImageSize(const math::Vec2i& levelSize, double scaleX, double scaleY) {
    const double boxWidth = kPresetBoxWidth * usableScale(scaleX);
    const double boxHeight = kPresetBoxHeight * usableScale(scaleY);
    const double width = levelSize.x;
    const double height = levelSize.y;
    if (width <= 0.0 || height <= 0.0) {
        return math::Vec2i(0, 0);
    }
    // Cross products compare the ratios without dividing by a side.
    if (width * boxHeight > height * boxWidth) {
        // A level wider than the box gets the box height and a width beyond the box: 800 x 600 at
        // scale 1 gives 168 x 126, as 800 * 126 / 600 is 168.
        return math::Vec2i(int(std::round(width * boxHeight / height)), int(std::round(boxHeight)));
    }
    return math::Vec2i(int(std::round(boxWidth)), int(std::round(height * boxWidth / width)));
}

imaging::Image::Ptr presetSourceImage(const ImageLevelList& levels, double scaleX, double scaleY) {
    const math::Vec2i cover(int(std::round(kPresetCoverWidth * usableScale(scaleX))),
                            int(std::round(kPresetCoverHeight * usableScale(scaleY))));
    // When no level covers the box, the largest is taken; a 64 x 64 one would need 126 x 126 and
    // is returned unscaled.
    imaging::Image::Ptr level = selectLevel(levels, cover, LevelSelection::SmallestCovering);
    if (!level) {
        return level;
    }
    const math::Vec2i levelSize = level->size();
    const math::Vec2i size = presetImageSize(levelSize, scaleX, scaleY);
    // A uniform scale below 1 never rounds a side up, so a smaller side means a reduction.
    if (size.x < levelSize.x || size.y < levelSize.y) {
        return imaging::Image::create(filtering::ScaledImageSource::create(
            level, size, math::Vec2i(kPresetTileSide, kPresetTileSide)));
    }
    return level;
}

}  // namespace lumo::plugin_common
