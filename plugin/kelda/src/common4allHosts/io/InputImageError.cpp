/*
 * Examines a loaded exposure series and lists, for each image, the problems that a user should
 * see. checkInputImages runs its checks one after another over the same input, and each adds
 * errors to the list at the image's own index. The errors take their texts and ranks from a table
 * indexed by kind. Some checks look at one image alone, others compare it with the first image,
 * with its predecessor or with the size that occurs most often.
 */
#include "plugin/kelda/src/common4allHosts/io/InputImageError.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "common/libs/stdlib/filesystem/Path.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "common/libs/stdlib/text/convert.h"
#include "common/libs/stdlib/util/Exception.h"
#include "plugin/kelda/src/common4allHosts/io/ExposureFromMetadata.h"
#include "plugin/kelda/src/common4allHosts/io/MetadataMerge.h"

namespace lumo::kelda {
namespace {

using Text = InputImageError::Text;

// The defaults of one kind. The table below is indexed directly with the enum value, so a new kind
// needs a row at the same position, and the range test in the constructor must cover it.
struct KindTexts {
    int32_t rank;
    const char* tooltip;
    const char* description;
};

// By kind.
const KindTexts kKinds[] = {
    {130, "One or more images could not be loaded. Please review the image series and try again.",
     "One or more images from the selected series of images could not be loaded."},
    {40,
     "The exposure information for this image could not be found. Please select the appropriate "
     "exposure bias for this image in the pull-down menu below.",
     "This image is missing exposure data. Please select the appropriate exposure value in the "
     "pull-down menu below."},
    {50,
     "This image has the same exposure information as another image in the series. If the image "
     "is a duplicate exposure, please cancel out of Tessel 2 and select the appropriate images "
     "for this series again. If the image is not a duplicate, please select the appropriate "
     "exposure bias using the pull-down menu below for this image.",
     "One or more images in the series have the same exposure information. Please check to "
     "ensure the correct images were loaded and then use the Exposure Value Spacing selector to "
     "automatically fill in the exposure values or the Exposure Value selector beneath the "
     "affected images."},
    {90, "", ""},
    {20,
     "This image has a different color profile from other images in the series, which may "
     "result in reduced image quality.",
     "One or more images have different color profiles, which may result in reduced image "
     "quality."},
    {10,
     "This image did not have a color profile assigned to it, which may result in reduced image "
     "quality.",
     "One or more images do not have a color profile, which may result in reduced image "
     "quality."},
    {120,
     "This image is a different size from the other images in the series. Tessel 2 will use crop "
     "the image to the same size and aspect ratio of the remaining images in the series.",
     "One or more images in the series have different sizes. Tessel 2 will automatically crop "
     "the images to have the same common size and aspect ratio."},
    {110, "This image appeared to be rotated compared to the other images in the series.",
     "One or more images appear to have a different orientation from the other images in the "
     "series."},
    {0,
     "This image has a different bit depth from the other images in the series which may result "
     "in reduced image quality.",
     "One or more images have a different bit-depth than the other images in the series, which "
     "may result in reduced image quality."},
    {30, "This image has a different file extension from the other images in the series.",
     "One or more images have a different file extension that the other images in the series. "
     "Please check and confirm that all images in the series belong."},
    {60,
     "According to the embedded metadata, a flash fired when this image was captured. The use of "
     "flash in an HDR image series can create unexpected results and is not recommended.",
     "According to this image's metadata, a flash may have been used at the time of exposure. "
     "This may negatively impact the quality of the merged image."},
    {70, "MessageDialogImageErrorTooltip_ExtremeDarkBrightImages",
     "MessageDialogImageErrorDescription_ExtremeDarkBrightImages"},
    {80,
     "The difference in exposure between this image and the adjacent images is very large. To "
     "get the best possible quality, a difference of three stops or less is recommended.",
     "One or more images have three stops or more difference from the adjacent image. A spacing "
     "of three or more stops can result in reduced image quality and is not recommended."},
    {100,
     "Some of the metadata in this image is different from the other images in the series. "
     "Please ensure that the image belongs to the current series.",
     "The metadata of one or more images is different from the other images in the series, "
     "which may reduce image quality. These differences could be due to a difference in white "
     "balance, dezoraza, zoom rate, or focus point."},
};

Text defaultText(InputImageError::Kind kind, const char* text) {
    // The two keys of the extreme-brightness kind are taken as they are.
    return kind == InputImageError::ExtremeDarkBrightImages ? Text(text)
                                                            : i18n::translate(Text(text));
}

// The lengths are compared first, so std::equal never reads past the end of b.
bool sameBytes(const Text& a, const Text& b) {
    return a.length() == b.length() && std::equal(a.data(), a.data() + a.length(), b.data());
}

// The two empty texts make the constructor fill in the defaults of the kind.
void mark(std::vector<InputImageErrors>& found, size_t image, InputImageError::Kind kind) {
    found[image].push_back(InputImageError::create(kind, Text(), Text()));
}

// ".TIFF" as ".TIF", ".JPEG" as ".JPG", upper case.
std::string normalisedExtension(const Text& path) {
    std::string extension = text::upcase(filesystem::extension(path)).c_str();
    if (extension == ".TIFF") {
        return ".TIF";
    }
    if (extension == ".JPEG") {
        return ".JPG";
    }
    return extension;
}

// The width is read from bits 4 to 11 of the format: 0x080 in those bits gives 8, 0x100 gives 16.
int bitsPerChannel(imaging::RawPixelFormat format) {
    return int((uint32_t(format) >> 4) & 0xFF);
}

}  // namespace

InputImageError::Ptr InputImageError::create(Kind kind, const Text& tooltip,
                                             const Text& description) {
    return Ptr(new InputImageError(kind, tooltip, description));
}

InputImageError::InputImageError(Kind kind, const Text& tooltip, const Text& description)
    : _tooltip(tooltip), _description(description), _rank(0), _kind(kind) {
    // A value cast from outside the enum would index past the table. Such an error keeps the texts
    // it was given and rank 0.
    const bool known = kind >= ImageNotLoaded && kind <= DifferentMetadata;
    if (known) {
        _rank = kKinds[kind].rank;
        // Each text is replaced on its own, so a caller can supply a tooltip and still get the
        // default description.
        if (_tooltip.length() == 0) {
            _tooltip = defaultText(kind, kKinds[kind].tooltip);
        }
        if (_description.length() == 0) {
            _description = defaultText(kind, kKinds[kind].description);
        }
    }
}

bool InputImageError::operator==(const InputImageError& other) const {
    return _kind == other._kind && _rank == other._rank && sameBytes(_tooltip, other._tooltip) &&
           sameBytes(_description, other._description);
}

// Within one image's list the errors stand in the order of the checks, not by rank; ordering by
// rank is left to the caller. An empty series gives an empty result, since every loop and the
// profile check then do nothing.
std::vector<InputImageErrors> checkInputImages(const std::vector<InputImageInfo>& images) {
    std::vector<InputImageErrors> found(images.size());
    const size_t n = images.size();

    for (size_t i = 0; i < n; ++i) {
        try {
            // Only whether it throws matters here; the value is dropped. The metadata decides, not
            // the exposureValue field, so an image can be marked although that field holds a
            // number.
            getExposureValue(images[i].metadata);
        } catch (const Exception&) {
            mark(found, i, InputImageError::MissingExposure);
        }
    }

    // Counts exact float values. NaN must stay out, because it compares neither less nor greater
    // than anything and would break the ordering of the map's keys.
    std::map<float, int> occurrences;
    for (const InputImageInfo& image : images) {
        if (!std::isnan(image.exposureValue)) {
            ++occurrences[image.exposureValue];
        }
    }
    for (size_t i = 0; i < n; ++i) {
        // The NaN test comes first so that the lookup never uses NaN as a key. Every image that
        // shares a value is marked, including the first: -2, 0, 0 marks the second and third
        // images.
        if (!std::isnan(images[i].exposureValue) && occurrences[images[i].exposureValue] > 1) {
            mark(found, i, InputImageError::DuplicateExposure);
        }
    }

    // The first image's profile bytes are the reference, so the first image itself is never
    // marked. Images without a profile are passed over, and without one on the first image nothing
    // is compared.
    if (n >= 2 && images[0].profile) {
        const std::vector<uint8_t>& reference = images[0].profile->data();
        for (size_t i = 1; i < n; ++i) {
            if (images[i].profile && images[i].profile->data() != reference) {
                mark(found, i, InputImageError::DifferentColorProfile);
            }
        }
    }

    std::map<std::pair<int32_t, int32_t>, int> sizes;
    for (const InputImageInfo& image : images) {
        ++sizes[{image.width, image.height}];
    }
    std::pair<int32_t, int32_t> common{0, 0};
    int most = 0;
    for (const auto& [size, count] : sizes) {
        // The strict comparison keeps the earlier size on a tie, and the map runs by width, then
        // height. Two images of 4000 x 3000 and two of 3000 x 4000 therefore make 3000 x 4000 the
        // common size, and the two wide ones are marked as rotated.
        if (count > most) {
            common = size;
            most = count;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        const std::pair<int32_t, int32_t> size{images[i].width, images[i].height};
        if (size != common) {
            // Rotated means exactly the common size with its sides swapped; other deviations count
            // as a different size. An image gets one of the two marks, never both.
            const bool rotated = size.first == common.second && size.second == common.first;
            mark(found, i, rotated ? InputImageError::Rotated : InputImageError::DifferentSize);
        }
    }

    bool seen16 = false;
    for (size_t i = 0; i < n; ++i) {
        const int bits = bitsPerChannel(images[i].pixelFormat);
        // An 8-bit image is marked when a 16-bit one stands before it in the series: 16, 8, 8
        // marks the last two. Other widths neither set the flag nor get a mark.
        if (bits == 8 && seen16) {
            mark(found, i, InputImageError::DifferentBitDepth);
        }
        seen16 = seen16 || bits == 16;
    }

    std::vector<std::string> extensions;
    for (size_t i = 0; i < n; ++i) {
        const std::string extension = normalisedExtension(images[i].path);
        if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end()) {
            extensions.push_back(extension);
        }
        // The front entry is the first image's extension, which makes it the reference. For a.jpg,
        // b.tif and c.jpeg only the second is marked, since .JPEG is normalised to .JPG.
        if (extensions.size() > 1 && extension != extensions.front()) {
            mark(found, i, InputImageError::DifferentFileExtension);
        }
    }

    for (size_t i = 0; i < n; ++i) {
        Text energy;
        if (images[i].metadata) {
            images[i].metadata->getProperty(Text("exif:FlashEnergy"), energy);
        }
        // The C locale keeps the point as decimal separator whatever language the user has set.
        const double value = text::strtod(energy, text::LsCLocale);
        const double truncated = std::trunc(value);
        // The finite and range tests must precede the cast, because converting a NaN or too large
        // double to an integer is undefined. An odd whole part marks the image: 1.9 is cut to 1
        // and counts, 24 does not. Comparing with != 0 also covers negative odd numbers, whose
        // remainder is -1.
        if (std::isfinite(truncated) && std::fabs(truncated) < 2147483648.0 &&
            int64_t(truncated) % 2 != 0) {
            mark(found, i, InputImageError::FlashUsed);
        }
    }

    for (size_t i = 1; i < n; ++i) {
        const float a = images[i - 1].exposureValue;
        const float b = images[i].exposureValue;
        // The later image of the pair gets the mark, and exactly three stops are enough: 0, 3, 5
        // marks only the second. A pair with an unknown value is skipped, so the images on either
        // side of it are not compared with each other.
        if (!std::isnan(a) && !std::isnan(b) && std::fabs(b - a) >= 3.0f) {
            mark(found, i, InputImageError::LargeExposureSpacing);
        }
    }

    for (size_t i = 1; i < n; ++i) {
        // Each pair needs a new comparison, because add replaces the state that it compares with.
        // Since neighbours are compared, metadata of the pattern A, B, B marks the second image
        // only, while A, B, A marks the second and third.
        MetadataComparison::Ptr comparison = MetadataComparison::create(images[i - 1].metadata);
        comparison->add(images[i].metadata);
        if (!comparison->isConsistent()) {
            mark(found, i, InputImageError::DifferentMetadata);
        }
    }
    return found;
}

}  // namespace lumo::kelda
