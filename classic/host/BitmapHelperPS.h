#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

#include "classic/controls/BitmapHelper.h"
#include "platform/hostapi/FilterRecord.h"

// What the host draws into when it converts a region of an image for display:
// the memory device context's native graphics context, then the region.
struct PSDrawTarget {
    void* graphicsContext;
    int32 top, left, bottom, right;
};

// Brings image regions into bitmaps through the host's display conversion when
// the host is version 12 or later, else through the toolkit's conversion. The
// host's major version is asked once per helper (again while the host offers
// no property procedures).
class BitmapHelperPS : public BitmapHelper {
public:
    explicit BitmapHelperPS(FilterRecord* record) : record(record) {}

    // Converts `rect` of the image (clipped to it) into the bitmap, which is
    // made 32-bit and of the image's size when it is not.
    void ImgToBmp(wxBitmap* bitmap, wxImage* image, const wxRect& rect) override;

private:
    // 0 without a record, -1 while the host cannot be asked.
    int HostVersionMajor();

    FilterRecord* record;
    int hostVersionMajor = -1;
};

// Has the host draw the bitmap with its top left corner at `point`, through its
// displayPixels with the record's platform data; the device context is not used.
void PSDrawBitmap(FilterRecord* record, const wxBitmap& bitmap, wxDC& dc, const wxPoint& point);
