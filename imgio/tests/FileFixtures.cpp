/*
 * Builds small image files in memory: TIFF directories and segment bodies byte by byte, whole
 * JPEGs through libjpeg. The builders nest: a directory goes into an EXIF body, that body into a
 * segment, and the encoder writes the segments ahead of the pixel rows. Results are returned by
 * value, so a caller owns its bytes and may cut or alter them.
 */
#include "imgio/tests/FileFixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace lumo::imgio::test {
namespace {

void put16(Bytes& out, uint32_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(Bytes& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

Bytes tiffDirectory(const std::vector<TiffEntry>& entries) {
    Bytes out = {'I', 'I', 42, 0};
    put32(out, 8);
    put16(out, static_cast<uint32_t>(entries.size()));
    // Texts that do not fit their entry go behind the directory: 8 header bytes, a 2-byte count,
    // 12 bytes per entry and the 4-byte link. With two entries the first text lies at 8 + 2 + 24 +
    // 4 = 38.
    uint32_t valueOffset = static_cast<uint32_t>(8 + 2 + entries.size() * 12 + 4);
    Bytes values;
    for (const TiffEntry& entry : entries) {
        put16(out, entry.tag);
        if (!entry.text) {
            put16(out, 3);
            put32(out, 1);
            put16(out, entry.number);
            // Pads the 2-byte number to the 4-byte value field; without it the next entry would
            // start two bytes early.
            put16(out, 0);
            continue;
        }
        // The closing zero counts towards the length: "abc" still fits the 4-byte field, "abcd"
        // takes 5 and goes behind the directory.
        const std::string text = std::string(entry.text) + '\0';
        put16(out, 2);
        put32(out, static_cast<uint32_t>(text.size()));
        Bytes inline4(4, 0);
        if (text.size() <= 4) {
            std::copy(text.begin(), text.end(), inline4.begin());
            out.insert(out.end(), inline4.begin(), inline4.end());
            continue;
        }
        put32(out, valueOffset + static_cast<uint32_t>(values.size()));
        values.insert(values.end(), text.begin(), text.end());
    }
    // A zero link ends the chain of directories.
    put32(out, 0);
    out.insert(out.end(), values.begin(), values.end());
    return out;
}

Bytes exifSegment(const Bytes& tiff) {
    Bytes out = {'E', 'x', 'i', 'f', 0, 0};
    out.insert(out.end(), tiff.begin(), tiff.end());
    return out;
}

Bytes iccSegment(const Bytes& profile) {
    Bytes out = bytesOf("ICC_PROFILE");
    out.push_back(0);
    // Chunk number 1, then a count of 1: the profile is not split over segments.
    out.push_back(1);
    out.push_back(1);
    out.insert(out.end(), profile.begin(), profile.end());
    return out;
}

uint8_t blockColour(int x, int y, int c) {
    // The largest sample of a 24 x 16 RGB image is 20 + 2 * 50 + 70 + 2 * 30 = 250; a larger image
    // would wrap around the byte.
    return static_cast<uint8_t>(20 + (x / 8) * 50 + (y / 8) * 70 + c * 30);
}

Bytes encodeJpeg(const JpegPlan& plan) {
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&jpeg, &out, &size);
    jpeg.image_width = plan.width;
    jpeg.image_height = plan.height;
    jpeg.input_components = plan.components;
    jpeg.in_color_space = static_cast<J_COLOR_SPACE>(plan.space);
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, plan.quality, TRUE);
    // Has to follow jpeg_set_defaults, which fills in the sampling factors, and precede
    // jpeg_start_compress, which uses them.
    for (int c = 0; plan.fullChroma && c < plan.components; ++c) {
        jpeg.comp_info[c].h_samp_factor = 1;
        jpeg.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&jpeg, TRUE);
    // libjpeg takes markers only between jpeg_start_compress and the first scanline.
    for (const JpegSegment& segment : plan.segments) {
        jpeg_write_marker(&jpeg, JPEG_APP0 + (segment.marker - 0xE0), segment.contents.data(),
                          static_cast<unsigned int>(segment.contents.size()));
    }
    Bytes row(static_cast<size_t>(plan.width) * plan.components);
    for (int y = 0; y < plan.height; ++y) {
        for (int x = 0; x < plan.width; ++x) {
            for (int c = 0; c < plan.components; ++c) {
                row[x * plan.components + c] = plan.sample(x, y, c);
            }
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&jpeg, &p, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    Bytes bytes(out, out + size);
    // libjpeg allocated this buffer because it was given a null pointer, and destroying the
    // compressor does not release it; hence the copy first and the free here.
    std::free(out);
    return bytes;
}

Bytes jpegWith(int width, int height, const std::vector<JpegSegment>& segments) {
    return encodeJpeg({width, height, 3, JCS_RGB, 100, true, blockColour, segments});
}

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

}  // namespace lumo::imgio::test
