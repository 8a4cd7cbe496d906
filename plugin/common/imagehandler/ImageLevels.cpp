/*
 * Works on lists of one picture's levels ordered largest first: makes them from pyramids, merges
 * two into one, picks an entry by size and reads a single pixel. The merge has to keep the order,
 * because selectLevel stops at the first entry that fits. The functions keep no state between
 * calls.
 */
#include "plugin/common/imagehandler/ImageLevels.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/ImageTile.h"

namespace lumo::plugin_common {

using imaging::Image;
using imaging::ImagePyramid;

ImageLevelList levelsOf(const ImagePyramid& pyramid) {
    ImageLevelList levels;
    levels.reserve(size_t(pyramid.levelCount()));
    for (int i = 0; i < pyramid.levelCount(); ++i) {
        levels.push_back(pyramid.level(i));
    }
    return levels;
}

ImageLevelList mergeLevels(const ImagePyramid& first, const ImageLevelList& second) {
    for (size_t i = 1; i < second.size(); ++i) {
        LUMO_ASSERT(second[i - 1]->size().x > second[i]->size().x ||
                    second[i - 1]->size().y > second[i]->size().y);
    }
    ImageLevelList result;
    int i = 0;
    size_t j = 0;
    // Square levels 8, 4, 2, 1 merged with 5, 2, 1 give 8, 5, 4, 2, 1: at 4 against 5 the 5 goes
    // first, and at 2 against 2 the entry of second is taken and both advance. The loop may end
    // with first, because its final 1 x 1 leaves nothing smaller in second.
    while (i < first.levelCount()) {
        const Image::Ptr level = first.level(i);
        const math::Vec2i a = level->size();
        if (j == second.size()) {
            result.push_back(level);
            ++i;
            continue;
        }
        const math::Vec2i b = second[j]->size();
        if (b.x < a.x || b.y < a.y) {
            LUMO_ASSERT(a.x >= b.x && a.y >= b.y);
            result.push_back(level);
            ++i;
        } else {
            LUMO_ASSERT(b.x >= a.x && b.y >= a.y);
            result.push_back(second[j]);
            ++j;
            if (a == b) {
                ++i;
            }
        }
    }
    LUMO_ASSERT(result.size() <= size_t(first.levelCount()) + second.size());
    LUMO_ASSERT(!result.empty() && result[result.size() - 1]->size() == math::Vec2i(1, 1));
    return result;
}

ImageLevelList mergeLevels(const ImagePyramid::Ptr& first, const ImagePyramid::Ptr& second) {
    if (!first || !second) {
        LUMO_ASSERT(first || second);
        return first ? levelsOf(*first) : second ? levelsOf(*second) : ImageLevelList();
    }
    return mergeLevels(*first, levelsOf(*second));
}

LevelSelection levelSelectionFromMode(int mode) {
    return mode == 1 ? LevelSelection::LargestWithin : LevelSelection::SmallestCovering;
}

Image::Ptr selectLevel(const ImageLevelList& levels, const math::Vec2i& size,
                       LevelSelection selection) {
    if (levels.empty()) {
        return Image::Ptr();
    }
    if (selection == LevelSelection::LargestWithin) {
        for (const Image::Ptr& level : levels) {
            if (level->size().x <= size.x && level->size().y <= size.y) {
                return level;
            }
        }
        return levels.back();
    }
    // Walking from the small end makes the first match the smallest covering one. From 8, 5, 4 a
    // request of 6 gives 8 here, while the forward walk above gives 5.
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        if ((*level)->size().x >= size.x && (*level)->size().y >= size.y) {
            return *level;
        }
    }
    return levels.front();
}

math::Vec2i clampedPixelPosition(const math::Vec2i& referenceSize, const math::Vec2i& size,
                                 double fx, double fy) {
    // Limited while still a double, so that no position overflows the integer.
    const auto clamp = [](double reference, double f, int extent) {
        const double p = std::trunc(reference * f);
        // NaN would pass through clamp, and its conversion to int is undefined. The inner max
        // keeps the upper bound from falling below 0 for an empty extent. A reference of 100 with
        // f = 1.0 gives 100, limited to 99 when the extent is 100.
        return std::isnan(p) ? 0 : int(std::clamp(p, 0.0, double(std::max(extent - 1, 0))));
    };
    return math::Vec2i(clamp(referenceSize.x, fx, size.x), clamp(referenceSize.y, fy, size.y));
}

math::GenColorRGBA<float> colorAt(const Image& image, const math::Vec2i& referenceSize, double fx,
                                  double fy) {
    const math::Vec2i p = clampedPixelPosition(referenceSize, image.size(), fx, fy);
    const auto tile =
        image.createTileFromRegion(math::Recti(p.x, p.y, 1, 1), false, imaging::HandleCallback());
    // The tile covers only the 1 x 1 region at p, so its own pixel (0, 0) is that pixel.
    const float* pixel = tile->getDataRGBA32F()->pixel(0, 0);
    return math::GenColorRGBA<float>(pixel[0], pixel[1], pixel[2], 1.0f);
}

}  // namespace lumo::plugin_common
