/*
 * Makes repeatable noise pictures and carries them to and from TIFF files. The bytes lie row by
 * row, three to a pixel without padding, so row y starts at y * width * 3 in both directions.
 * Reading relies on that same 8-bit, three-sample layout and does not convert others.
 */
#pragma once

// Small 8-bit RGB pictures of the tests, written and read as TIFF.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

inline Picture pattern(int width, int height) {
    Picture p{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 3)};
    unsigned state = 7;
    for (auto& v : p.rgb) {
        // The fixed seed and the wrapping unsigned arithmetic give the same picture on each run.
        // The first state has 52332 in its upper half; 52332 % 120 is 12, so the first byte is 72.
        // Values stay within 60 to 179.
        state = state * 1103515245u + 12345u;
        v = static_cast<std::uint8_t>(60 + ((state >> 16) % 120));
    }
    return p;
}

inline void writeTiff(const Picture& p, const std::string& path) {
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, p.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, p.height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 16);
    for (int y = 0; y < p.height; ++y) {
        TIFFWriteScanline(tiff, const_cast<std::uint8_t*>(&p.rgb[size_t(y) * p.width * 3]),
                          static_cast<uint32_t>(y), 0);
    }
    TIFFClose(tiff);
}

inline Picture readTiff(const std::string& path) {
    Picture p;
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (!tiff) {
        // A file that cannot be opened gives a 0 by 0 picture.
        return p;
    }
    uint32_t w = 0, h = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h);
    p.width = static_cast<int>(w);
    p.height = static_cast<int>(h);
    p.rgb.resize(size_t(w) * h * 3);
    for (uint32_t y = 0; y < h; ++y) {
        TIFFReadScanline(tiff, &p.rgb[size_t(y) * w * 3], y, 0);
    }
    TIFFClose(tiff);
    return p;
}
