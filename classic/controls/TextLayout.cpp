#include "classic/controls/TextLayout.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/rawbmp.h>

#include <algorithm>
#include <vector>

#include "classic/controls/ArialFont.h"
#include "classic/controls/BitmapHelper.h"
#include "classic/controls/art/LayoutFail.xpm"

TextLayout::TextLayout(const wxString& label, const wxColour& colour, const wxFont& font, bool bold,
                       double size, int tracking, int scaleX, int scaleY, bool addDescent)
    : _tracking(tracking),
      _scaleX(std::max(scaleX, 1)),
      _scaleY(std::max(scaleY, 1)),
      _colour(colour),
      _label(label),
      _bold(bold),
      _size(size),
      _addDescent(addDescent),
      _font(font) {
    CreateBmp();
}

void TextLayout::Fail(const char* const* picture) {
    _bitmap = wxBitmap(picture);
}

void TextLayout::CreateBmp() {
    wxFont font = ArialFont(_font);
    font.SetWeight(_bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    font.SetPixelSize(wxSize(0, static_cast<int>(_size * 7 + 0.5)));

    wxBitmap probe(1, 1, 32);
    wxMemoryDC measure(probe);
    measure.SetFont(font);
    wxCoord w = 1;
    wxCoord h = 1;
    wxCoord d = 0;
    if (!_label.empty()) {
        measure.GetTextExtent(_label, &w, &h, &d);
        if (_addDescent) {
            h += d;
        }
        w += (static_cast<int>(_label.length()) - 1) * _tracking;
    }
    measure.SelectObject(wxNullBitmap);
    w = std::max(w, 1);
    h = std::max(h, 1);

    // The large rendering, white on black; only its red channel is read.
    wxBitmap large(w, h, 24);
    {
        wxMemoryDC dc(large);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetFont(font);
        dc.SetTextForeground(*wxWHITE);
        dc.SetTextBackground(*wxBLACK);
        if (!_label.empty()) {
            DrawLayoutText(dc, _label, wxPoint(0, 0), _tracking);
        }
    }
    const wxImage ink = large.ConvertToImage();
    if (!ink.IsOk()) {
        Fail(Fail1_xpm);
        return;
    }
    int minX = w;
    int maxX = 0;
    int minY = h;
    int maxY = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (ink.GetRed(x, y) != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    const int padX = ((maxX + 1 - minX) % _scaleX) / 2;
    const int padY = ((maxY + 1 - minY) % _scaleY) / 2;
    const int startX = std::max(minX - padX, 0);
    const int startY = std::max(minY - padY, 0);
    const int outW = std::max((maxX - startX + _scaleX) / _scaleX, 1);
    const int outH = std::max((maxY - startY + _scaleY) / _scaleY, 1);

    wxBitmap result(outW, outH, 32);
    result.UseAlpha();
    wxAlphaPixelData data(result);
    if (!data) {
        Fail(Fail2_xpm);
        return;
    }
    std::vector<long> sum(outW);
    wxAlphaPixelData::Iterator row(data);
    for (int r = 0; r < outH; ++r) {
        std::fill(sum.begin(), sum.end(), 0);
        for (int i = 0; i < _scaleY; ++i) {
            const int y = startY + r * _scaleY + i;
            if (y > maxY) {
                break;
            }
            for (int x = startX; x <= maxX; ++x) {
                sum[(x - startX) / _scaleX] += ink.GetRed(x, y);
            }
        }
        wxAlphaPixelData::Iterator it = row;
        for (int c = 0; c < outW; ++c, ++it) {
            const double v = static_cast<double>(sum[c]) / _scaleX / _scaleY;
            BitmapHelper::StorePixel(
                it, BitmapHelper::Pixel{static_cast<uint8_t>(v),
                                        static_cast<uint8_t>(_colour.Red() * v / 255),
                                        static_cast<uint8_t>(_colour.Green() * v / 255),
                                        static_cast<uint8_t>(_colour.Blue() * v / 255)});
        }
        row.OffsetY(data, 1);
    }
    _bitmap = result;
}

void TextLayout::SetColour(const wxColour& colour) {
    _colour = colour;
    BitmapHelper::ForEachPixel(_bitmap, [&](int, int, wxAlphaPixelData::Iterator& it) {
        BitmapHelper::StorePixel(
            it, BitmapHelper::Premultiply(it.Alpha(), colour.Red(), colour.Green(), colour.Blue()));
    });
}

void TextLayout::SetLabel(const wxString& label) {
    _label = label;
    CreateBmp();
}

void TextLayout::SetTracking(int tracking) {
    _tracking = tracking;
    CreateBmp();
}

void TextLayout::SetScale(int x, int y) {
    _scaleX = std::max(x, 1);
    _scaleY = std::max(y, 1);
    CreateBmp();
}

void TextLayout::DrawLayoutText(wxDC& dc, const wxString& text, const wxPoint& pt, int tracking) {
    for (size_t i = 0; i < text.length(); ++i) {
        wxCoord wc = 0;
        wxCoord wp = 0;
        dc.GetTextExtent(wxString(text[i]), &wc, nullptr);
        dc.GetTextExtent(text.Left(i + 1), &wp, nullptr);
        dc.DrawText(wxString(text[i]), pt.x + wp - wc + static_cast<int>(i) * tracking, pt.y);
    }
}

void TextLayout::Rotate90Left(wxBitmap& bmp) {
    bmp = wxBitmap(bmp.ConvertToImage().Rotate90(false));
}
