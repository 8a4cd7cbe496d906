#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::plugin_common {

// Which image-data representations a product accepts when it opens an image file, by the
// photometric interpretation of the image (TIFF tag 262 with the values of TIFF 6.0, its
// extensions and DNG).
class SupportedFileType {
public:
    virtual ~SupportedFileType() = default;

    virtual bool supportsWhiteIsZero() const = 0;  // 0
    virtual bool supportsBlackIsZero() const = 0;  // 1
    virtual bool supportsRGB() const = 0;          // 2
    virtual bool supportsPalette() const = 0;      // 3
    virtual bool supportsYCbCr() const = 0;        // 6
    virtual bool supportsSeparated() const = 0;    // 5
    virtual bool supportsCIELab() const = 0;       // 8
    virtual bool supportsICCLab() const = 0;       // 9
    virtual bool supportsITULab() const = 0;       // 10
    virtual bool supportsCFA() const = 0;          // 32803
    virtual bool supportsLinearRaw() const = 0;    // 34892
    virtual bool supportsLogL() const = 0;         // 32844
    virtual bool supportsLogLuv() const = 0;       // 32845

    // Whether an image whose photometric interpretation is this decimal text is accepted: the
    // first of the values above, in the order 0, 1, 2, 3, 5, 6, 8, 9, 10, 32803, 34892,
    // 32844, 32845, that equals it and whose query answers yes.
    bool supportsPhotometricValue(const text::FastString<char>& value) const;
};

// Accepts RGB and YCbCr images only.
class BaseSupportedFileType : public SupportedFileType {
public:
    bool supportsWhiteIsZero() const override { return false; }
    bool supportsBlackIsZero() const override { return false; }
    bool supportsRGB() const override { return true; }
    bool supportsPalette() const override { return false; }
    bool supportsYCbCr() const override { return true; }
    bool supportsSeparated() const override { return false; }
    bool supportsCIELab() const override { return false; }
    bool supportsICCLab() const override { return false; }
    bool supportsITULab() const override { return false; }
    bool supportsCFA() const override { return false; }
    bool supportsLinearRaw() const override { return false; }
    bool supportsLogL() const override { return false; }
    bool supportsLogLuv() const override { return false; }
};

}  // namespace lumo::plugin_common
