/*
 * Moves pixels between wxWidgets images and the host's display routine. Both drawing functions
 * describe the image's own RGB buffer to the host in a pixel map, without copying it, so the image
 * must stay alive until the host's call returns. Converting into a bitmap takes three steps: the
 * bitmap is given the right format, the host draws the colours, and the alpha is written last.
 */
#include "classic/host/BitmapHelperPS.h"

#include <wx/dcmemory.h>

namespace {

// The row step is that of the whole image, even when the bounds cover only part of it. The base
// must therefore point at the first pixel of the bounds.
PSPixelMap PixelMap(const VRect& bounds, int width, unsigned char* base) {
    PSPixelMap map{};
    map.version = 1;
    map.bounds = bounds;
    map.imageMode = plugInModeRGBColor;
    map.rowBytes = 3 * width;
    map.colBytes = 3;
    map.planeBytes = 1;
    map.baseAddr = base;
    map.masks = nullptr;
    return map;
}

}  // namespace

int BitmapHelperPS::HostVersionMajor() {
    // A failed query is remembered as 0, but without property procedures the -1 stays and the next
    // call tries again.
    if (hostVersionMajor != -1) {
        return hostVersionMajor;
    }
    if (record == nullptr) {
        hostVersionMajor = 0;
    } else if (record->propertyProcs != nullptr &&
               record->propertyProcs->getPropertyProc != nullptr) {
        intptr_t version = 0;
        if (record->propertyProcs->getPropertyProc(kPhotoshopSignature, propVersion, 0, &version,
                                                   nullptr) != noErr) {
            version = 0;
        }
        // The major version is in the upper 16 bits: 0x000C0000 gives 12.
        hostVersionMajor = static_cast<int16>(static_cast<uint32>(version) >> 16);
    }
    return hostVersionMajor;
}

void BitmapHelperPS::ImgToBmp(wxBitmap* bitmap, wxImage* image, const wxRect& rect) {
    if (bitmap == nullptr || image == nullptr || !image->IsOk()) {
        return;
    }
    // Without a record the version is 0, so the code below this branch can use the record without
    // a check.
    if (HostVersionMajor() < 12) {
        *bitmap = wxBitmap(*image, -1);
        return;
    }
    const int width = image->GetWidth();
    const wxRect region = rect.Intersect(wxRect(0, 0, width, image->GetHeight()));
    if (region.IsEmpty()) {
        return;
    }
    // A bitmap that already fits is kept, so what earlier calls drew outside the region survives.
    if (!bitmap->IsOk() || bitmap->GetWidth() != width ||
        bitmap->GetHeight() != image->GetHeight() || bitmap->GetDepth() != 32) {
        *bitmap = wxBitmap(width, image->GetHeight(), 32);
        InitBmpTransparent(bitmap);
    }
    {
        wxMemoryDC dc;
        dc.SelectObject(*bitmap);
        const VRect bounds{region.y, region.x, region.y + region.height, region.x + region.width};
        // The base is moved to the region's first pixel: with width 100 and a region at x 10, y 2,
        // that is 3 * 210 = 630 bytes in.
        PSPixelMap map =
            PixelMap(bounds, width,
                     image->GetData() + 3 * (static_cast<size_t>(region.y) * width + region.x));
        PSDrawTarget target{dc.GetHandle(), bounds.top, bounds.left, bounds.bottom, bounds.right};
        if (record->displayPixels != nullptr) {
            record->displayPixels(&map, &bounds, region.y, region.x, &target);
        }
        // The bitmap has to leave the device context before its pixels are accessed directly for
        // the alpha.
        dc.SelectObject(wxNullBitmap);
    }
    InitBmpAlpha(bitmap, image->HasAlpha() ? image->GetAlpha() : nullptr, region,
                 static_cast<unsigned long>(width));
}

void PSDrawBitmap(FilterRecord* record, const wxBitmap& bitmap, wxDC&, const wxPoint& point) {
    if (record == nullptr || record->displayPixels == nullptr || !bitmap.IsOk()) {
        return;
    }
    wxImage image = bitmap.ConvertToImage();
    if (!image.IsOk()) {
        return;
    }
    const VRect bounds{0, 0, image.GetHeight(), image.GetWidth()};
    PSPixelMap map = PixelMap(bounds, image.GetWidth(), image.GetData());
    // The host takes the row before the column, so y is passed first.
    record->displayPixels(&map, &bounds, point.y, point.x, record->platformData);
}
