/*
 * Turns a decoded image file into upright pixel rows and reads a few EXIF values from it. FactsOf
 * settles orientation, size, planes and sample depth once; its result then steers LayoutBytes,
 * which gives the buffer size, and DrawUpright, which fills the rows. For each output pixel
 * DrawUpright asks StoredPosition where the file keeps it, then copies the samples or, for CMYK
 * and Lab, passes them through ToSRGB. The EXIF block is reached through ExifTag, for the
 * orientation as well as for ISO speed and camera model.
 */
#include "plugin/keswick/app/UprightImage.h"

#include <lcms2.h>

#include <cstring>
#include <memory>
#include <vector>

#include "classic/host/Exif.h"

namespace {

using orvane::imagefile::ColorMode;
using orvane::imagefile::ImageFile;

// Zero stays 0, 15 and 16 give 16, and 17 gives 32.
size_t Round16(size_t bytes) {
    return (bytes + 15) / 16 * 16;
}

wxString ExifTag(const ImageFile& image, unsigned short tag) {
    // An EXIF block opens with an 8-byte TIFF header, so a shorter one can hold no tag. Callers
    // treat the empty string as an absent tag.
    if (image.metadata.exif.size() < 8) {
        return wxString();
    }
    std::vector<unsigned char> block(image.metadata.exif.begin(), image.metadata.exif.end());
    return SearchEXIF(block.data(), block.size(), tag);
}

// One upright row of colour samples from a CMYK or Lab file, as sRGB.
class ToSRGB {
public:
    ToSRGB(const ImageFile& image) {
        const bool wide = image.bitsPerSample > 8;
        cmsHPROFILE in = nullptr;
        if (!image.metadata.icc.empty()) {
            in = cmsOpenProfileFromMem(image.metadata.icc.data(),
                                       cmsUInt32Number(image.metadata.icc.size()));
        }
        // Lab has a defined meaning without an embedded profile, so a standard one can stand in.
        // CMYK has none: `in` stays null, no transform is made, and pixel() falls back to
        // arithmetic.
        if (!in && image.mode == ColorMode::Lab) {
            in = cmsCreateLab4Profile(nullptr);
        }
        cmsHPROFILE out = cmsCreate_sRGBProfile();
        const cmsUInt32Number inFormat = image.mode == ColorMode::Lab
                                             ? (wide ? TYPE_Lab_16 : TYPE_Lab_8)
                                             : (wide ? TYPE_CMYK_16 : TYPE_CMYK_8);
        if (in && out) {
            // Input and output share one depth because pixel() takes a single byte count for both.
            // Without lcms's one-pixel cache the transform carries nothing over from one call to
            // the next.
            _transform = cmsCreateTransform(in, inFormat, out, wide ? TYPE_RGB_16 : TYPE_RGB_8,
                                            INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE);
        }
        // A finished transform no longer needs its profiles, so both are closed here whether or
        // not it could be created.
        if (in) {
            cmsCloseProfile(in);
        }
        if (out) {
            cmsCloseProfile(out);
        }
    }
    ~ToSRGB() {
        if (_transform) {
            cmsDeleteTransform(_transform);
        }
    }
    // One pixel of `channels` samples to three; without a profile, ink amounts are taken
    // as they are.
    void pixel(const unsigned char* in, unsigned char* out, int bytes) const {
        if (_transform) {
            cmsDoTransform(_transform, in, out, 1);
            return;
        }
        const double full = bytes == 2 ? 65535.0 : 255.0;
        auto sample = [&](int k) {
            if (bytes == 2) {
                uint16_t v;
                // memcpy reads the two bytes without asking that the sample be aligned for
                // uint16_t.
                std::memcpy(&v, in + 2 * k, 2);
                return v / full;
            }
            return in[k] / full;
        };
        // Samples are ink amounts from 0 to `full`, and black dims what the other inks leave. At 8
        // bits, no cyan with K = 51 gives black = 0.8, then 0.8 * 255 + 0.5 = 204.5, stored as
        // 204. The 0.5 turns truncation into rounding, and white still ends at 255.
        const double black = 1.0 - sample(3);
        for (int k = 0; k < 3; ++k) {
            const double value = (1.0 - sample(k)) * black * full + 0.5;
            if (bytes == 2) {
                const uint16_t v = static_cast<uint16_t>(value);
                std::memcpy(out + 2 * k, &v, 2);
            } else {
                out[k] = static_cast<unsigned char>(value);
            }
        }
    }

private:
    cmsHTRANSFORM _transform = nullptr;
};

}  // namespace

ImageFacts FactsOf(const ImageFile& image) {
    ImageFacts facts;
    long orientation = 1;
    // Tag 274 is the EXIF orientation. An absent tag gives an empty string, which ToLong rejects,
    // so it ends as 1 like a value outside 1 to 8.
    if (!ExifTag(image, 274).ToLong(&orientation) || orientation < 1 || orientation > 8) {
        orientation = 1;
    }
    facts.orientation = static_cast<int>(orientation);
    facts.storedWidth = image.width;
    facts.storedHeight = image.height;
    // Orientations 5 to 8 exchange the axes: a 4000 by 3000 file with orientation 6 is 3000 wide
    // and 4000 high when upright.
    const bool swapped = facts.orientation >= 5;
    facts.width = swapped ? image.height : image.width;
    facts.height = swapped ? image.width : image.height;
    facts.planes = image.mode == ColorMode::Grey ? 1 : 3;
    facts.alpha = image.alpha && facts.planes == 3;
    facts.bytesPerSample = image.bitsPerSample > 8 ? 2 : 1;
    facts.xResolution = image.metadata.xResolution;
    facts.yResolution = image.metadata.yResolution;
    facts.ownProfile = image.mode == ColorMode::Grey || image.mode == ColorMode::RGB;
    return facts;
}

uint64_t LayoutBytes(const ImageFacts& facts) {
    // Widening to size_t first keeps the product out of int range limits. Five RGB pixels at 8
    // bits take 15 bytes, rounded to 16; transparency adds 5, rounded to 16, so each row costs 32.
    const uint64_t colour = Round16(size_t(facts.width) * facts.planes * facts.bytesPerSample);
    const uint64_t alpha = facts.alpha ? Round16(size_t(facts.width) * facts.bytesPerSample) : 0;
    return (colour + alpha) * uint64_t(facts.height) + 15;
}

void StoredPosition(int orientation, int x, int y, int w, int h, int* row, int* column) {
    // `w` and `h` are the stored size, so from case 5 on x runs along the stored height. With w =
    // 4, h = 3 and orientation 6, upright (0, 0) is row 2, column 0, and upright (2, 0) is row 0,
    // column 0.
    switch (orientation) {
        case 2:
            *row = y, *column = w - 1 - x;
            break;
        case 3:
            *row = h - 1 - y, *column = w - 1 - x;
            break;
        case 4:
            *row = h - 1 - y, *column = x;
            break;
        case 5:
            *row = x, *column = y;
            break;
        case 6:
            *row = h - 1 - x, *column = y;
            break;
        case 7:
            *row = h - 1 - x, *column = w - 1 - y;
            break;
        case 8:
            *row = x, *column = w - 1 - y;
            break;
        default:
            *row = y, *column = x;
            break;
    }
}

void DrawUpright(const ImageFile& image, const ImageFacts& facts, int left, int top, int width,
                 int height, unsigned char* colour, size_t colourRowBytes,
                 unsigned char* alphaPlane, size_t alphaRowBytes) {
    const int bytes = facts.bytesPerSample;
    const int fileChannels = image.channels();
    const size_t fileRowBytes = image.rowBytes();
    const size_t pixelBytes = size_t(fileChannels) * bytes;
    const bool converted = !facts.ownProfile;
    std::unique_ptr<ToSRGB> toSRGB(converted ? new ToSRGB(image) : nullptr);
    const size_t colourBytes = size_t(facts.planes) * bytes;
    for (int y = 0; y < height; ++y) {
        unsigned char* out = colour + colourRowBytes * y;
        unsigned char* outAlpha = alphaPlane ? alphaPlane + alphaRowBytes * y : nullptr;
        for (int x = 0; x < width; ++x) {
            int row = 0, column = 0;
            // The rectangle must lie within the upright size, since positions are used as
            // computed, without clipping.
            StoredPosition(facts.orientation, left + x, top + y, facts.storedWidth,
                           facts.storedHeight, &row, &column);
            const unsigned char* in =
                image.samples.data() + fileRowBytes * size_t(row) + pixelBytes * size_t(column);
            if (converted) {
                toSRGB->pixel(in, out + colourBytes * x, bytes);
            } else {
                std::memcpy(out + colourBytes * x, in, colourBytes);
            }
            // Transparency follows the colour samples within the file's pixel, so a plane should
            // be passed only when the facts report alpha.
            if (outAlpha) {
                std::memcpy(outAlpha + size_t(bytes) * x, in + size_t(image.colorChannels) * bytes,
                            bytes);
            }
        }
    }
}

bool ExifIso(const ImageFile& image, double* iso) {
    long value = 0;
    // Where the tag lists several values the first counts: "200, 100" becomes "200". On failure
    // `*iso` is left as it was.
    const wxString text = ExifTag(image, kExifTagIsoSpeed).BeforeFirst(',').Trim().Trim(false);
    if (text.empty() || !text.ToLong(&value)) {
        return false;
    }
    *iso = static_cast<double>(static_cast<int32_t>(value));
    return true;
}

bool ExifModel(const ImageFile& image, std::string* model) {
    const wxString text = ExifTag(image, kExifTagModel);
    if (text.empty()) {
        return false;
    }
    *model = text.utf8_string();
    return true;
}
