/*
 * Fills a preview buffer by putting a request into the shared filter record, calling the host's
 * advance-state call-back and copying the delivered samples out. DoLoad takes a process-wide lock
 * and picks the mask, unscaled or scaled route; the loaders run under that lock and must not take
 * it again. Each sets its rectangles, rates and planes before Advance and reads the data pointer
 * and steps only after it, because the host fills them in during the call. The copy kernels then
 * translate the host's steps into the buffer's own.
 */
#include "classic/host/PreviewBufferPS.h"

#include <wx/thread.h>

#include <algorithm>
#include <cstring>

#include "classic/host/PSDim.h"
#include "classic/host/ResetCursor.h"
#include "classic/preview/HostCopy.h"

wxIMPLEMENT_DYNAMIC_CLASS(PreviewBufferPS, PreviewBuffer);

namespace {

// Serialises host reads of every buffer. Pool workers may end while the
// program exits, so it is never destroyed.
wxMutex& PhotoshopAccess() {
    static wxMutex* mutex = new wxMutex(wxMUTEX_DEFAULT);
    return *mutex;
}

// Requests nothing of the kind of data it is set for.
const wxRect kEmpty(0, 0, 0, 0);
constexpr int kPiece = 256;

// In these modes the transparency plane is read as two-byte samples.
bool Wide(int imageMode) {
    return imageMode >= 10 && imageMode <= 13;
}

// Names the arrangement of the source, and of the target where it differs.
enum class Kernel { Planar, Interleaved, InterleavedToPlanar };

template <typename T>
void Run(Kernel kernel, int channels, int width, int height, long col, long row, long plane,
         const void* src, long dstCol, long dstRow, long dstPlane, void* dst) {
    switch (kernel) {
        case Kernel::Planar:
            copyPlanar<T>(channels, width, height, col, row, plane, src, dstCol, dstRow, dstPlane,
                          dst);
            break;
        case Kernel::Interleaved:
            copyInterleaved<T>(channels, width, height, col, row, plane, src, dstCol, dstRow,
                               dstPlane, dst);
            break;
        case Kernel::InterleavedToPlanar:
            copyInterleavedToPlanar<T>(channels, width, height, col, row, plane, src, dstCol,
                                       dstRow, dstPlane, dst);
            break;
    }
}

}  // namespace

PreviewBufferPS::PreviewBufferPS(const wxRect& rect, int scale, int layout, int imageMode,
                                 FilterRecord* record, bool unscaled)
    : PreviewBuffer(rect, scale, layout, imageMode), record(record), unscaled(unscaled) {}

// The base class gets image mode 1 whatever the document's mode is. A layer's transparency
// replaces the selection only if the filter case is editable transparency without selection, the
// host offers the transparency plane and there is no mask. A null record is accepted here and
// makes DoLoad fail later.
PreviewBufferPS::PreviewBufferPS(const wxRect& rect, int scale, FilterRecord* record, bool unscaled)
    : PreviewBuffer(rect, scale, LayoutInterleaved, 1),
      record(record),
      mask(true),
      unscaled(unscaled) {
    if (record != nullptr && record->filterCase == filterCaseEditableTransparencyNoSelection &&
        record->inTransparencyMask == 1 && !record->haveMask) {
        transparency = true;
        transparencyDepth = Wide(record->imageMode) ? 2 : 1;
    }
}

// The memory is allocated at the first load and kept for later ones, also when a load fails.
bool PreviewBufferPS::DoLoad() {
    if (data == nullptr) {
        allocateBuffer();
    }
    if (data == nullptr || record == nullptr) {
        return false;
    }
    // From here on the one Unlock below must be reached. A return added in between would make the
    // following loads fail, since they only try the lock.
    if (PhotoshopAccess().TryLock() != wxMUTEX_NO_ERROR) {
        return false;
    }
    bool loaded = false;
    if (mask) {
        loaded = loadMask();
    } else if (unscaled && scaleDenominator != 1) {
        loaded = loadUnscaled();
    } else {
        // At scale 1 there is nothing to reduce, so an unscaled image buffer also takes this route
        // with a single request.
        prepareLoad();
        switch (layout) {
            case LayoutPlanar:
                loaded = loadPlanar();
                break;
            case LayoutInterleavedLines:
                loaded = loadInterleavedLines();
                break;
            case LayoutInterleaved:
            // A layout of 1 is read like LayoutInterleaved. Layouts not listed leave the load
            // failed.
            case 1:
                loaded = loadInterleaved();
                break;
            default:
                break;
        }
    }
    PhotoshopAccess().Unlock();
    return loaded;
}

// The rectangle is given in reduced coordinates, matching the rate.
void PreviewBufferPS::prepareLoad() {
    PSDimSetInRect(record, scaledRect);
    // The rate is a 16.16 fixed-point number: scale 4 gives 262144, four document pixels for each
    // delivered one.
    record->inputRate = scaleDenominator * 65536;
    record->inputPadding = 0;
    record->inLoPlane = 0;
    // The last plane is inclusive, so three channels ask for planes 0 to 2.
    record->inHiPlane = static_cast<int16>(channels - 1);
}

// The member pointer names the field this request should fill, inData or maskData. A host that
// reports success but leaves that field null counts as having failed.
bool PreviewBufferPS::Advance(void* FilterRecord::*delivered) {
    if (record->advanceState == nullptr) {
        return false;
    }
    const bool served = record->advanceState() == noErr;
    // Done before the answer is looked at, so the cursor is restored after a refused call too.
    wxResetCursor();
    return served && record->*delivered != nullptr;
}

// A host without alternate layouts is not asked for one, so the loaders must be ready for
// interleaved data whatever the buffer's layout.
bool PreviewBufferPS::AdvanceInLayout() {
    if (record->supportsAlternateLayouts) {
        record->wantLayout = static_cast<int16>(layout);
    }
    return Advance(&FilterRecord::inData);
}

// With 100 pixels and a row of 300 bytes a step of 3 just fits and is used, while a step of 4
// would need 400 bytes and gives way to the fallback. This keeps the copy from running past the
// row.
long PreviewBufferPS::ColumnStep(long fallback, int width) const {
    const long column = record->inColumnBytes;
    return column == 0 || static_cast<long>(width) * column > record->inRowBytes ? fallback
                                                                                 : column;
}

namespace {

// Runs the kernel at the buffer's sample size; other sizes copy nothing.
void Copy(int depth, Kernel kernel, int channels, const wxSize& size, long col, long row,
          long plane, const void* src, long dstCol, long dstRow, long dstPlane, void* dst) {
    if (depth == 2) {
        Run<uint16_t>(kernel, channels, size.x, size.y, col, row, plane, src, dstCol, dstRow,
                      dstPlane, dst);
    } else if (depth == 1) {
        Run<unsigned char>(kernel, channels, size.x, size.y, col, row, plane, src, dstCol, dstRow,
                           dstPlane, dst);
    }
}

}  // namespace

bool PreviewBufferPS::loadInterleaved() {
    if (!AdvanceInLayout()) {
        return false;
    }
    const wxSize size = scaledRect.GetSize();
    // One channel has no other planes to step to, so the planar kernel does. A column step too
    // large for the row is replaced by the sample size.
    if (channels == 1) {
        const long column = static_cast<long>(size.x) * record->inColumnBytes > record->inRowBytes
                                ? depth
                                : record->inColumnBytes;
        Copy(depth, Kernel::Planar, 1, size, column, record->inRowBytes, record->inPlaneBytes,
             record->inData, colBytes, rowBytes, planeBytes, data);
        return true;
    }
    // With no plane step given, the samples of a pixel are taken to lie side by side: at depth 2
    // the channels start at bytes 0, 2 and 4.
    const long plane = record->inPlaneBytes != 0 ? record->inPlaneBytes : depth;
    Copy(depth, Kernel::Interleaved, channels, size, ColumnStep(channels * depth, size.x),
         record->inRowBytes, plane, record->inData, colBytes, rowBytes, planeBytes, data);
    return true;
}

bool PreviewBufferPS::loadPlanar() {
    if (!AdvanceInLayout()) {
        return false;
    }
    const wxSize size = scaledRect.GetSize();
    // Such a host delivers pixels interleaved, so the channels have to be separated here. With one
    // channel both arrangements are the same and the plain copy below serves.
    if (!record->supportsAlternateLayouts && channels > 1) {
        const long plane = record->inPlaneBytes != 0 ? record->inPlaneBytes : depth;
        Copy(depth, Kernel::InterleavedToPlanar, channels, size,
             ColumnStep(channels * depth, size.x), record->inRowBytes, plane, record->inData,
             colBytes, rowBytes, planeBytes, data);
        return true;
    }
    Copy(depth, Kernel::Planar, channels, size, record->inColumnBytes, record->inRowBytes,
         record->inPlaneBytes, record->inData, colBytes, rowBytes, planeBytes, data);
    return true;
}

bool PreviewBufferPS::loadInterleavedLines() {
    if (!AdvanceInLayout()) {
        return false;
    }
    const wxSize size = scaledRect.GetSize();
    // The host was asked for this layout, so its own steps are used unchanged. Otherwise
    // interleaved pixels are spread over the buffer's lines by the buffer's steps.
    if (record->supportsAlternateLayouts) {
        Copy(depth, Kernel::Planar, channels, size, record->inColumnBytes, record->inRowBytes,
             record->inPlaneBytes, record->inData, colBytes, rowBytes, planeBytes, data);
        return true;
    }
    // The plane step matters only from two channels on, so for one it may stay 0.
    const long plane =
        record->inPlaneBytes != 0 ? record->inPlaneBytes : (channels >= 2 ? depth : 0);
    Copy(depth, Kernel::InterleavedToPlanar, channels, size, ColumnStep(depth * channels, size.x),
         record->inRowBytes, plane, record->inData, colBytes, rowBytes, planeBytes, data);
    return true;
}

// Tries three sources in turn: a constant 255 when there is neither transparency nor selection,
// pieces reduced here, or one request which the host reduces. The result is one byte per pixel in
// each case.
bool PreviewBufferPS::loadMask() {
    const wxSize size = scaledRect.GetSize();
    const int s = scaleDenominator;
    if (!transparency && !record->haveMask) {
        // Row by row, because a stored row may be longer than the visible width. The host is not
        // called at all.
        for (int y = 0; y < size.y; ++y) {
            std::memset(data + static_cast<size_t>(y) * rowBytes, 255, size.x);
        }
        return true;
    }
    // The process-wide switch affects transparency only; a selection in an unscaled buffer is
    // still reduced here.
    if (unscaled && s != 1 && !(transparency && s_scaledTransparency)) {
        return loadUnscaled();
    }
    // An empty rectangle at the request's corner, for whichever of image and mask is not wanted.
    const wxRect origin(scaledRect.GetTopLeft(), wxSize(0, 0));
    record->inputRate = s * 65536;
    record->inputPadding = 0;
    record->maskRate = s * 65536;
    record->maskPadding = 0;
    if (transparency) {
        PSDimSetInRect(record, scaledRect);
        // Planes count from 0, so the number of layer planes is the index of the plane after them:
        // with 3 layer planes, plane 3 holds the transparency.
        record->inLoPlane = record->inHiPlane = record->inLayerPlanes;
        PSDimSetMaskRect(record, origin);
        if (!Advance(&FilterRecord::inData)) {
            return false;
        }
        // The buffer holds 8-bit values, so two-byte transparency is narrowed while copying.
        if (transparencyDepth == 2) {
            copyGray16to8(size.x, size.y, 2, record->inRowBytes, record->inData, 1,
                          static_cast<long>(rowBytes), data);
        } else {
            copyPlanar<unsigned char>(1, size.x, size.y, 1, record->inRowBytes, 0, record->inData,
                                      1, static_cast<long>(rowBytes), 0, data);
        }
        return true;
    }
    PSDimSetInRect(record, origin);
    // The image rectangle is empty, but the plane range is still set, so none is left over from an
    // earlier request.
    record->inLoPlane = record->inHiPlane = 0;
    PSDimSetMaskRect(record, scaledRect);
    if (!Advance(&FilterRecord::maskData)) {
        return false;
    }
    copyPlanar<unsigned char>(1, size.x, size.y, 1, record->maskRowBytes, 0, record->maskData, 1,
                              static_cast<long>(rowBytes), 0, data);
    return true;
}

// Reads the area at full resolution piece by piece and averages blocks of s by s pixels into the
// buffer. Serves images, transparency and selections. A refusal midway returns false with the
// earlier pieces already written.
bool PreviewBufferPS::loadUnscaled() {
    const int s = scaleDenominator;
    // The host's record does not tell its tile size; pieces of 256 pixels,
    // rounded up to whole stored pixels, keep the requests moderate.
    const int stw = (kPiece + s - 1) / s;
    const int sth = stw;
    const bool selection = mask && !transparency;
    // A mask is a single plane, and only transparency can have two-byte samples there.
    const int planes = mask ? 1 : channels;
    const int size = mask ? (transparency ? transparencyDepth : 1) : depth;
    // A rate of 65536 is 1:1; the reduction is left to the copy functions.
    record->inputRate = record->maskRate = 65536;
    record->inputPadding = record->maskPadding = 0;
    record->outLoPlane = record->outHiPlane = 0;
    if (!mask) {
        record->inLoPlane = 0;
        record->inHiPlane = static_cast<int16>(channels - 1);
        PSDimSetMaskRect(record, kEmpty);
    } else if (transparency) {
        record->inLoPlane = record->inHiPlane = record->inLayerPlanes;
        PSDimSetMaskRect(record, kEmpty);
    } else {
        record->inLoPlane = record->inHiPlane = 0;
        PSDimSetInRect(record, kEmpty);
    }
    // Reading needs no output area, so none is requested.
    PSDimSetOutRect(record, kEmpty);
    if (record->supportsAlternateLayouts) {
        record->wantLayout = static_cast<int16>(layout);
    }
    // A multiple of the scale, so no stored pixel is split between two pieces: at scale 3 a piece
    // stores (256 + 2) / 3 = 86 pixels and covers 258.
    const long pieceWidth = static_cast<long>(s) * stw;
    const long pieceHeight = static_cast<long>(s) * sth;
    for (long top = 0; top < rect.height; top += pieceHeight) {
        for (long left = 0; left < rect.width; left += pieceWidth) {
            // Source is in document pixels and target in stored ones. At scale 3 the second piece
            // starts 258 pixels into the source and 86 into the target. Both are clipped, so
            // pieces at the right and bottom edges may be smaller.
            const wxRect source =
                wxRect(rect.x + left, rect.y + top, pieceWidth, pieceHeight).Intersect(rect);
            const wxRect target = wxRect(scaledRect.x + left / s, scaledRect.y + top / s, stw, sth)
                                      .Intersect(scaledRect);
            if (selection) {
                PSDimSetMaskRect(record, source);
            } else {
                PSDimSetInRect(record, source);
            }
            void* FilterRecord::*delivered =
                selection ? &FilterRecord::maskData : &FilterRecord::inData;
            if (!Advance(delivered)) {
                return false;
            }
            // Read again for each piece, since the host sets the steps with each delivery and a
            // narrower edge piece can have shorter rows.
            long plane = record->inPlaneBytes;
            long column = record->inColumnBytes;
            if (!record->supportsAlternateLayouts) {
                if (plane == 0) {
                    plane = planes >= 2 ? size : 0;
                }
                column = ColumnStep(planes * size, source.width);
            }
            // The target is in preview coordinates, so the buffer's own corner is subtracted
            // before the steps are applied.
            unsigned char* start = data + (target.x - scaledRect.x) * colBytes +
                                   static_cast<size_t>(target.y - scaledRect.y) * rowBytes;
            const long dc = static_cast<long>(colBytes);
            const long dr = static_cast<long>(rowBytes);
            const long dp = static_cast<long>(planeBytes);
            // The selection arrives through the mask fields, one byte per pixel, with a row step
            // of its own.
            if (selection) {
                copyData<unsigned char>(1, s, source.width, source.height, 1, record->maskRowBytes,
                                        0, record->maskData, target.width, target.height, dc, dr,
                                        dp, start);
            } else if (mask && transparencyDepth == 2) {
                copyData16to8(1, s, source.width, source.height, column, record->inRowBytes, 0,
                              record->inData, target.width, target.height, dc, dr, 0, start);
            } else if (size == 1) {
                // Also takes 8-bit transparency, as one plane. What remains for the last branch is
                // image data with two-byte samples.
                copyData<unsigned char>(planes, s, source.width, source.height, column,
                                        record->inRowBytes, plane, record->inData, target.width,
                                        target.height, dc, dr, dp, start);
            } else {
                copyData<uint16_t>(planes, s, source.width, source.height, column,
                                   record->inRowBytes, plane, record->inData, target.width,
                                   target.height, dc, dr, dp, start);
            }
        }
    }
    return true;
}
