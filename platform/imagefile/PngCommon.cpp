/*
 * Supplies libpng's error and warning callbacks and copies metadata out of its info struct. An
 * error stores its text in the PngFailure registered with the png struct, then jumps to the
 * caller's setjmp.
 */
#include "platform/imagefile/PngCommon.h"

#include <cstdio>
#include <cstring>

namespace orvane::imagefile {

void onPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    // Copied, and cut to 255 characters if longer, because the text may lie in a stack frame that
    // the jump discards.
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

void readPngMetadata(png_structp png, png_infop info, Metadata& metadata) {
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 length = 0;
    if (png_get_iCCP(png, info, &name, &compression, &profile, &length) && profile) {
        metadata.icc.assign(profile, profile + length);
    }
    png_bytep exif = nullptr;
    if (png_get_eXIf_1(png, info, &length, &exif) && exif) {
        metadata.exif.assign(exif, exif + length);
    }
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(png, info, &texts, &count);
    for (int i = 0; i < count; ++i) {
        // Should several chunks carry the keyword, the last one wins. libpng gives an iTXt text's
        // size in itxt_length and leaves that zero for the other text kinds.
        if (std::strcmp(texts[i].key, kPngXmpKeyword) == 0 && texts[i].text) {
            metadata.xmp.assign(texts[i].text,
                                texts[i].itxt_length ? texts[i].itxt_length : texts[i].text_length);
        }
    }
    png_uint_32 x = 0, y = 0;
    int unit = 0;
    if (png_get_pHYs(png, info, &x, &y, &unit) && unit == PNG_RESOLUTION_METER && x && y) {
        // Pixels per metre to pixels per inch: 11811 becomes 299.9994.
        metadata.xResolution = x * 0.0254;
        metadata.yResolution = y * 0.0254;
    }
}

}  // namespace orvane::imagefile
