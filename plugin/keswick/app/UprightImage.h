#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/imagefile/ImageFile.h"

// What the stand-alone applications make of an image file: its pixels upright (the EXIF
// orientation applied), grey or RGB with an optional transparency plane, at 8 or 16 bits.
struct ImageFacts {
    int orientation = 1;  // 1 to 8; 1 when absent or out of range
    int storedWidth = 0;  // as the file stores it
    int storedHeight = 0;
    int width = 0;  // upright
    int height = 0;
    int planes = 3;          // colour planes: 1 for grey, 3 otherwise
    bool alpha = false;      // a transparency plane follows the colour rows
    int bytesPerSample = 1;  // 2 for more than 8 bits per component
    double xResolution = 0;  // dots per inch; 0 when the file gives none
    double yResolution = 0;
    bool ownProfile = false;  // grey or RGB shown in the file's own profile
};

// The facts of a decoded file.
ImageFacts FactsOf(const orvane::imagefile::ImageFile& image);

// Bytes the layout of `facts` takes by the rule of the application's aligned blocks: colour
// rows and transparency rows each rounded up to 16 bytes, plus 15 bytes of alignment slack.
uint64_t LayoutBytes(const ImageFacts& facts);

// The stored position of upright pixel (x, y) for an orientation: row and column in an
// image stored `storedWidth` by `storedHeight`.
void StoredPosition(int orientation, int x, int y, int storedWidth, int storedHeight, int* row,
                    int* column);

// Writes the upright pixels of `image` (whose facts are `facts`) into an interleaved colour
// layout (`colourRowBytes` apart) and, with alpha, a transparency plane (`alphaRowBytes`
// apart), for the upright rectangle starting at (left, top) of `width` by `height` pixels.
// CMYK and Lab become sRGB through the file's profile (or a standard one).
void DrawUpright(const orvane::imagefile::ImageFile& image, const ImageFacts& facts, int left,
                 int top, int width, int height, unsigned char* colour, size_t colourRowBytes,
                 unsigned char* alphaPlane, size_t alphaRowBytes);

// The EXIF values the intake shows: ISO speed and camera model (false when absent).
bool ExifIso(const orvane::imagefile::ImageFile& image, double* iso);
bool ExifModel(const orvane::imagefile::ImageFile& image, std::string* model);
