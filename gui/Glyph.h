#pragma once

#include <cstdint>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/Image.h"
#include "imaging/ImageData.h"

namespace lumo::gui {

// What the platform back end tells of one glyph.
struct GlyphInfo {
    int32_t width = 0;
    int32_t height = 0;
    // Left edge of the image relative to the pen.
    int32_t bearingX = 0;
    // Top edge of the image above the baseline.
    int32_t bearingY = 0;
    math::GenVec<double, 2> advance{0.0, 0.0};
    util::SharedPtr<imaging::ImageData<uint8_t, 4>> imageData;
};

// One cached glyph: its measures, and its image, made on first need by the image maker. The
// maker answers whether the image it returns may be kept.
class Glyph {
public:
    using Maker = util::Function1<imaging::Image::Ptr, bool&>;

    Glyph(const GlyphInfo& info, const Maker& maker) : _info(info), _maker(maker) {}

    const GlyphInfo& info() const { return _info; }
    GlyphInfo& info() { return _info; }
    imaging::Image::Ptr image() {
        if (_image) {
            return _image;
        }
        bool keep = false;
        imaging::Image::Ptr made = _maker ? _maker(keep) : imaging::Image::Ptr();
        if (keep) {
            _image = made;
        }
        return made;
    }
    bool hasCachedImage() const { return bool(_image); }

private:
    GlyphInfo _info;
    imaging::Image::Ptr _image;
    Maker _maker;
};

}  // namespace lumo::gui
