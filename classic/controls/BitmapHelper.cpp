/*
 * Decodes XPM pictures, works out an alpha and a premultiplied colour for each pixel, and stores
 * them in 32-bit bitmaps. The InitAlphaBmp functions replace the caller's bitmap before they check
 * the picture, so a failed decode still leaves one of at least 1 x 1. Pixels go out through
 * StorePixel, which divides the alpha back out, so a Pixel must hold premultiplied colour. The
 * rounding flag and the image maker are shared by the whole process.
 */
#include "classic/controls/BitmapHelper.h"

#include <algorithm>

namespace {

uint8_t Saturate(double value) {
    if (value <= 0.0) {
        return 0;
    }
    return value >= 255.0 ? 255 : static_cast<uint8_t>(value);
}

// The XPM picture as an image, or an empty image when it does not decode.
wxImage Decode(const char* const* xpm) {
    if (xpm == nullptr) {
        return wxImage();
    }
    return wxBitmap(xpm).ConvertToImage();
}

wxBitmap NewAlphaBitmap(int width, int height) {
    wxBitmap bitmap(std::max(width, 1), std::max(height, 1), 32);
    bitmap.UseAlpha();
    return bitmap;
}

}  // namespace

BitmapHelper::Pixel BitmapHelper::BlueKey(int red, int blue, double factor) {
    // Pure blue (red 0, blue 255) gives 0 and grey (red equal to blue) gives 255; the cap is for
    // red above blue.
    const int alpha = std::min(255, 255 + red - blue);
    if (factor == 1.0) {
        const auto g = static_cast<uint8_t>(red);
        return Pixel{static_cast<uint8_t>(alpha), g, g, g};
    }
    // Grey and alpha shrink together, so the icon fades without darkening: at 0.5, an opaque grey
    // of 100 becomes 50 with alpha 127, stored as straight 100.
    const uint8_t g = Saturate(red * factor);
    return Pixel{Saturate(alpha * factor), g, g, g};
}

BitmapHelper::Pixel BitmapHelper::Premultiply(int alpha, int red, int green, int blue) {
    const double f = alpha / 255.0;
    return Pixel{static_cast<uint8_t>(alpha), Saturate(red * f), Saturate(green * f),
                 Saturate(blue * f)};
}

uint8_t BitmapHelper::Straight(int premultiplied, int alpha) {
    if (alpha == 0) {
        return 0;
    }
    if (alpha == 255) {
        return static_cast<uint8_t>(premultiplied);
    }
    // Half of alpha is added to round to nearest. The cap catches a colour larger than its alpha,
    // such as 200 over 100, which would give 510.
    return static_cast<uint8_t>(std::min(255, (premultiplied * 255 + alpha / 2) / alpha));
}

void BitmapHelper::InitAlphaBmpGrey(wxBitmap* bitmap, const char* const* xpm, double factor) {
    const wxImage source = Decode(xpm);
    *bitmap = NewAlphaBitmap(source.GetWidth(), source.GetHeight());
    if (!source.IsOk()) {
        return;
    }
    ForEachPixel(*bitmap, [&](int x, int y, wxAlphaPixelData::Iterator& it) {
        StorePixel(it, BlueKey(source.GetRed(x, y), source.GetBlue(x, y), factor));
    });
}

void BitmapHelper::InitAlphaBmpGrey(wxBitmap* bitmap, int width, const char* const* left,
                                    const char* const* middle, const char* const* right) {
    const wxImage l = Decode(left);
    const wxImage m = Decode(middle);
    const wxImage r = Decode(right);
    const int height = m.IsOk() ? m.GetHeight() : 0;
    width = std::max(width, 0);
    *bitmap = NewAlphaBitmap(width, height);
    InitBmpTransparent(bitmap);
    wxAlphaPixelData data(*bitmap);
    if (!data || height == 0 || width == 0) {
        return;
    }
    // The left cap takes its width first. With width 10 and caps of 6 and 7, rw is 4 and rightSkip
    // 3, so the right cap loses its left columns and keeps its outer edge.
    const int lw = l.IsOk() ? std::min(l.GetWidth(), width) : 0;
    const int rw = r.IsOk() ? std::min(r.GetWidth(), width - lw) : 0;
    const int rightSkip = r.IsOk() ? r.GetWidth() - rw : 0;
    wxAlphaPixelData::Iterator row(data);
    for (int y = 0; y < height; ++y) {
        wxAlphaPixelData::Iterator it = row;
        for (int x = 0; x < width; ++x, ++it) {
            const wxImage* image = &m;
            int sx = 0;
            if (x < lw) {
                image = &l;
                sx = x;
            } else if (x >= width - rw) {
                image = &r;
                sx = x - (width - rw) + rightSkip;
            }
            if (y < image->GetHeight()) {
                StorePixel(it, BlueKey(image->GetRed(sx, y), image->GetBlue(sx, y)));
            }
        }
        row.OffsetY(data, 1);
    }
}

void BitmapHelper::InitAlphaBmpCol(wxBitmap* bitmap, const char* const* colour,
                                   const char* const* alpha) {
    const wxImage c = Decode(colour);
    const wxImage a = Decode(alpha);
    *bitmap = NewAlphaBitmap(c.GetWidth(), c.GetHeight());
    // Clearing comes before the check, so a missing picture also yields a fully transparent
    // bitmap.
    InitBmpTransparent(bitmap);
    if (!c.IsOk() || !a.IsOk()) {
        return;
    }
    ForEachPixel(*bitmap, [&](int x, int y, wxAlphaPixelData::Iterator& it) {
        if (x < a.GetWidth() && y < a.GetHeight()) {
            StorePixel(
                it, Premultiply(a.GetRed(x, y), c.GetRed(x, y), c.GetGreen(x, y), c.GetBlue(x, y)));
        }
    });
}

void BitmapHelper::InitAlphaBmpInverseRed(wxBitmap* bitmap, const char* const* xpm) {
    const wxImage source = Decode(xpm);
    *bitmap = NewAlphaBitmap(source.GetWidth(), source.GetHeight());
    if (!source.IsOk()) {
        return;
    }
    ForEachPixel(*bitmap, [&](int x, int y, wxAlphaPixelData::Iterator& it) {
        // Black stays 0 when premultiplied, so no colour arithmetic is needed.
        StorePixel(it, Pixel{static_cast<uint8_t>(255 - source.GetRed(x, y)), 0, 0, 0});
    });
}

void BitmapHelper::InitBmpTransparent(wxBitmap* bitmap) {
    ForEachPixel(*bitmap, [](int, int, wxAlphaPixelData::Iterator& it) {
        it.Alpha() = it.Red() = it.Green() = it.Blue() = 0;
    });
}

void BitmapHelper::InitBmpAlpha(wxBitmap* bitmap, const unsigned char* alpha, const wxRect& rect,
                                unsigned long rowStep) {
    wxAlphaPixelData data(*bitmap);
    if (!data) {
        return;
    }
    const wxRect area = rect.Intersect(wxRect(0, 0, data.GetWidth(), data.GetHeight()));
    if (area.IsEmpty()) {
        return;
    }
    wxAlphaPixelData::Iterator row(data);
    row.MoveTo(data, area.x, area.y);
    // GetBottom() and GetRight() are inclusive, hence the + 1.
    for (int y = area.y; y < area.GetBottom() + 1; ++y) {
        wxAlphaPixelData::Iterator it = row;
        for (int x = area.x; x < area.GetRight() + 1; ++x, ++it) {
            if (alpha == nullptr) {
                const Pixel p = LoadPixel(it);
                // Opaque with the colour unchanged: the premultiplied colour is the colour.
                StorePixel(it, Pixel{255, p.red, p.green, p.blue});
                continue;
            }
            const Pixel p = LoadPixel(it);
            // Indexed by bitmap coordinates, not from the corner of rect: pixel (10, 2) with
            // rowStep 32 reads byte 74.
            const uint8_t a = alpha[rowStep * y + x];
            // Colour 150 at alpha 100 gives 59 rounded and 58 truncated. In both cases the mask
            // value replaces the old alpha, which lives on only in the loaded colour.
            Pixel out = _roundedMasks
                            ? Pixel{a, MultiplyRounded(p.red, a), MultiplyRounded(p.green, a),
                                    MultiplyRounded(p.blue, a)}
                            : Premultiply(a, p.red, p.green, p.blue);
            StorePixel(it, out);
        }
        row.OffsetY(data, 1);
    }
}

void BitmapHelper::ImgToBmp(wxBitmap* bitmap, wxImage* image, const wxRect& /*rect*/) {
    // Falls back on a plain conversion when no maker is installed or the maker reports failure.
    if (_imageMaker == nullptr || !_imageMaker(*bitmap, *image, -1)) {
        *bitmap = wxBitmap(*image);
    }
}
