#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/rawbmp.h>

#include <cstdint>

// Turns the control set's built-in XPM pictures into 32-bit bitmaps with alpha.
//
// Two encodings carry transparency in the pictures: a grey icon drawn over pure
// blue (the blue key: grey is the red byte, alpha 255 - (blue - red)), and a
// colour picture paired with a grey picture whose red byte is the alpha.
//
// All arithmetic works on colour premultiplied by alpha. wxWidgets on GTK keeps
// 32-bit bitmaps straight (not premultiplied), so every pixel is stored as the
// straight colour that draws the same: `StorePixel` and `LoadPixel` convert.
class BitmapHelper {
public:
    // A pixel with colour premultiplied by alpha.
    struct Pixel {
        uint8_t alpha, red, green, blue;
        bool operator==(const Pixel& o) const {
            return alpha == o.alpha && red == o.red && green == o.green && blue == o.blue;
        }
    };

    BitmapHelper() = default;
    virtual ~BitmapHelper() = default;

    // Grey icon over blue into `bitmap`; grey and alpha are each multiplied by
    // `factor` and truncated (saturating at 255 for factors above 1).
    static void InitAlphaBmpGrey(wxBitmap* bitmap, const char* const* xpm, double factor);
    // A bar `width` wide from a left cap, the middle picture's first column
    // repeated, and a right cap, each by the blue key. A width below the two caps
    // keeps the left cap and as much of the right cap as fits; rows that a cap
    // lacks stay transparent.
    static void InitAlphaBmpGrey(wxBitmap* bitmap, int width, const char* const* left,
                                 const char* const* middle, const char* const* right);
    // Colour picture with a separate alpha picture (its red byte); pixels the
    // alpha picture does not cover stay transparent.
    static void InitAlphaBmpCol(wxBitmap* bitmap, const char* const* colour,
                                const char* const* alpha);
    // A mark picture on white into black with alpha 255 - red: white becomes
    // transparent, dark strokes opaque.
    static void InitAlphaBmpInverseRed(wxBitmap* bitmap, const char* const* xpm);
    // Every byte of a 32-bit bitmap to 0.
    static void InitBmpTransparent(wxBitmap* bitmap);
    // Applies an alpha plane over `rect` (clipped to the bitmap), rows `rowStep`
    // bytes apart and addressed like the bitmap; a null plane makes `rect` opaque.
    static void InitBmpAlpha(wxBitmap* bitmap, const unsigned char* alpha, const wxRect& rect,
                             unsigned long rowStep);
    // Selects, for the process, rounding where InitBmpAlpha multiplies colour by the
    // plane's alpha (off: truncation).
    static void SetRoundedAlphaMasks(bool rounded) { _roundedMasks = rounded; }
    // Colour c times alpha a over 255, rounded: (t + (t >> 8) + 128) >> 8 with t = c a.
    static uint8_t MultiplyRounded(int c, int a) {
        const int t = c * a;
        return static_cast<uint8_t>((t + (t >> 8) + 128) >> 8);
    }

    // The whole image into the bitmap; the host-specific helper draws `rect` only.
    virtual void ImgToBmp(wxBitmap* bitmap, wxImage* image, const wxRect& rect);
    // Makes a bitmap of a whole image at a depth (negative: the display's);
    // false when it made nothing.
    using ImageBitmapMaker = bool (*)(wxBitmap& bitmap, const wxImage& image, int depth);
    // Installs, for the process, the maker through which `ImgToBmp` of this
    // class makes its bitmaps at the display's depth (null: plain bitmaps).
    static void SetImageBitmapMaker(ImageBitmapMaker maker) { _imageMaker = maker; }

    // The blue-key rule for one source pixel, with a factor.
    static Pixel BlueKey(int red, int blue, double factor = 1.0);
    // Colour (r, g, b) premultiplied by `alpha`, truncated.
    static Pixel Premultiply(int alpha, int red, int green, int blue);

    // Pixel access on a 32-bit bitmap in premultiplied terms.
    template <typename Iterator>
    static void StorePixel(Iterator& it, const Pixel& p) {
        it.Alpha() = p.alpha;
        it.Red() = Straight(p.red, p.alpha);
        it.Green() = Straight(p.green, p.alpha);
        it.Blue() = Straight(p.blue, p.alpha);
    }
    template <typename Iterator>
    static Pixel LoadPixel(Iterator& it) {
        const int a = it.Alpha();
        return Pixel{static_cast<uint8_t>(a), static_cast<uint8_t>(it.Red() * a / 255),
                     static_cast<uint8_t>(it.Green() * a / 255),
                     static_cast<uint8_t>(it.Blue() * a / 255)};
    }

    // Calls f(x, y, iterator) for every pixel of a 32-bit bitmap, row by row;
    // false when the pixels cannot be reached.
    template <typename F>
    static bool ForEachPixel(wxBitmap& bitmap, F&& f) {
        wxAlphaPixelData data(bitmap);
        if (!data) {
            return false;
        }
        wxAlphaPixelData::Iterator row(data);
        for (int y = 0; y < data.GetHeight(); ++y) {
            wxAlphaPixelData::Iterator it = row;
            for (int x = 0; x < data.GetWidth(); ++x, ++it) {
                f(x, y, it);
            }
            row.OffsetY(data, 1);
        }
        return true;
    }

private:
    static uint8_t Straight(int premultiplied, int alpha);

    static inline ImageBitmapMaker _imageMaker = nullptr;
    static inline bool _roundedMasks = false;
};
