#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "icc/ColorProfile.h"
#include "imaging/PixelFormat.h"
#include "imgio/ImageMetaData.h"

namespace lumo::kelda {

// One problem found in a loaded exposure series: the text shown on the image, the text of the
// series' summary, and its rank (higher ranks are listed first). Immutable.
class InputImageError {
public:
    using Ptr = util::SharedPtr<InputImageError>;
    using Text = text::FastString<char>;

    enum Kind : int32_t {
        ImageNotLoaded = 0,
        MissingExposure = 1,
        DuplicateExposure = 2,
        ExposureOrder = 3,
        DifferentColorProfile = 4,
        MissingColorProfile = 5,
        DifferentSize = 6,
        Rotated = 7,
        DifferentBitDepth = 8,
        DifferentFileExtension = 9,
        FlashUsed = 10,
        ExtremeDarkBrightImages = 11,
        LargeExposureSpacing = 12,
        DifferentMetadata = 13,
    };

    // Empty texts take the kind's defaults.
    static Ptr create(Kind kind, const Text& tooltip, const Text& description);
    InputImageError(Kind kind, const Text& tooltip, const Text& description);

    Text tooltip() const { return _tooltip; }
    Text description() const { return _description; }
    int32_t rank() const { return _rank; }
    Kind kind() const { return _kind; }
    bool operator==(const InputImageError& other) const;

private:
    Text _tooltip;
    Text _description;
    int32_t _rank;
    Kind _kind;
};

// What the checks read of one loaded exposure.
struct InputImageInfo {
    text::FastString<char> path;
    int32_t width = 0;
    int32_t height = 0;
    imaging::RawPixelFormat pixelFormat = imaging::RawPixelFormat(0);
    util::SharedPtr<imgio::ImageMetaData> metadata;
    icc::ColorProfile::Ptr profile;  // null when the image has none
    float exposureValue = 0;         // relative to the series, NaN when unknown
    double averageBrightness = 0;
};

using InputImageErrors = std::vector<InputImageError::Ptr>;

// One list of problems per image, in the order of the input.
std::vector<InputImageErrors> checkInputImages(const std::vector<InputImageInfo>& images);

}  // namespace lumo::kelda
