// The preview's buffers and display tiles: the base-tile grid over the filter
// rectangle, the buffers of the visible base tiles, the display tiles cut from
// them, their deletion and the preparation of their bitmaps.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "classic/host/BitmapHelperPS.h"
#include "classic/host/PreviewBufferPS.h"
#include "classic/plugin/FilterObject.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/control/PreviewGrid.h"
#include "classic/preview/control/PreviewTile.h"
#include "classic/preview/filtering/FilterThreadManager.h"

namespace {

// The base tile size of a filter: whole image or `span` buffer pixels.
wxSize gridFor(FilterObjectPreview* filter, int den, int span, const wxSize& imageSize) {
    // A filter that needs the whole image gets a single base tile of the image's size.
    if (filter != nullptr && filter->NeedWholeImage()) {
        return imageSize;
    }
    // The size is in image pixels: a span of 256 at denominator 4 covers 1024 of them, which the
    // buffer holds as 256.
    return wxSize(span * den, span * den);
}

// Calls `create` with the rectangle of every visible base tile of `tile` that
// no buffer of `list` serves yet, rows outer and columns inner.
void forMissingTiles(const BufferList& list, const wxSize& tile, bool unaligned, int den,
                     const wxRect& visible, const wxRect& filterRect,
                     const std::function<void(const wxRect&)>& create) {
    // The visible range limits which tiles are made, while ranges.last, the end of the whole grid,
    // is needed to cut the last tile at the edge.
    PreviewGrid::Ranges ranges;
    if (!PreviewGrid::VisibleRanges(visible, filterRect, tile, &ranges)) {
        return;
    }
    const int columns = ranges.lastVisible.x - ranges.first.x + 1;
    const int rows = ranges.lastVisible.y - ranges.first.y + 1;
    // One flag per visible tile in row order, counted from the first visible tile. A negative x
    // from GetTile marks a buffer that serves none of them.
    std::vector<bool> served(size_t(columns) * rows, false);
    for (PreviewBuffer* buffer : list) {
        const wxPoint at = PreviewGrid::GetTile(buffer->GetRect(), tile, den, ranges, filterRect);
        if (at.x >= 0) {
            served[size_t(at.y - ranges.first.y) * columns + (at.x - ranges.first.x)] = true;
        }
    }
    // One axis of a tile's span: aligned to the display denominator, or
    // starting early enough for every denominator a buffer may be read at.
    const auto span = [&](int index, int size, int last, int extent, int* start, int* end) {
        // Starts and ends are inclusive offsets within the filter rectangle. In the unaligned
        // case, index 2 with size 512 and extent 1300 ends at min(1536, 1300) - 1 = 1299. The
        // product is taken in 64 bits so that it cannot overflow before the limit applies.
        if (unaligned) {
            *start = PreviewGrid::GetMinStart(index * size, std::max(den, 32));
            *end = static_cast<int>(std::min<int64_t>((int64_t{index} + 1) * size, extent)) - 1;
        } else {
            *start = PreviewGrid::GetBegin(index, size, den);
            *end = PreviewGrid::GetEnd(index, size, den, last, extent - 1);
        }
    };
    for (int row = ranges.first.y; row <= ranges.lastVisible.y; ++row) {
        for (int column = ranges.first.x; column <= ranges.lastVisible.x; ++column) {
            if (served[size_t(row - ranges.first.y) * columns + (column - ranges.first.x)]) {
                continue;
            }
            int x0, x1, y0, y1;
            span(column, tile.x, ranges.last.x, filterRect.width, &x0, &x1);
            span(row, tile.y, ranges.last.y, filterRect.height, &y0, &y1);
            // wxRect built from two points includes both corners, which fits the inclusive ends.
            // The filter rectangle's origin turns the offsets into image coordinates.
            create(wxRect(wxPoint(filterRect.x + x0, filterRect.y + y0),
                          wxPoint(filterRect.x + x1, filterRect.y + y1)));
        }
    }
}

// The first buffer of the list whose rectangle holds both corners.
PreviewBuffer* bufferHolding(const BufferList& list, const wxPoint& topLeft,
                             const wxPoint& bottomRight) {
    // Holding two opposite corners means holding the whole rectangle between them. Null tells the
    // caller that the display tile has to do without this kind of buffer.
    for (PreviewBuffer* buffer : list) {
        const wxRect rect = buffer->GetRect();
        if (rect.Contains(topLeft) && rect.Contains(bottomRight)) {
            return buffer;
        }
    }
    return nullptr;
}

// Takes 64-bit operands so that a length multiplied by the scale numerator does not overflow.
int ceilDiv(int64_t a, int64_t b) {
    return static_cast<int>((a + b - 1) / b);
}

}  // namespace

// Besides the three grids this updates m_bufferScaleDen and m_alphaScaleDen, so a caller that
// wants to compare the old values must save them first.
void Preview::CalcGrids(wxSize* bufferGrid, wxSize* alphaGrid, wxSize* displayGrid) {
    m_bufferScaleDen =
        m_filter != nullptr ? m_filter->GetRequiredScaleDenominator(m_scaleDen) : m_scaleDen;
    *bufferGrid = gridFor(m_filter, m_bufferScaleDen, m_tileSpan, m_imageSize);
    // Display tiles are no larger than the buffer tiles, which lets one buffer serve a whole
    // display tile. With span 256, display denominator 4 and buffer denominator 2, the buffer grid
    // is 512, the display span 1024, and the display grid 512.
    const int span = m_tileSpan * m_scaleDen;
    *displayGrid = wxSize(std::min(bufferGrid->x, span), std::min(bufferGrid->y, span));
    // alphaGrid is left as the caller passed it, so it may be used only when m_hasAlpha is set.
    if (!m_hasAlpha) {
        return;
    }
    m_alphaScaleDen = m_alphaFilter != nullptr
                          ? m_alphaFilter->GetRequiredScaleDenominator(m_scaleDen)
                          : m_scaleDen;
    *alphaGrid = m_alphaFilter != nullptr
                     ? gridFor(m_alphaFilter, m_alphaScaleDen, m_tileSpan, m_imageSize)
                     : wxSize(span, span);
    displayGrid->x = std::min(displayGrid->x, alphaGrid->x);
    displayGrid->y = std::min(displayGrid->y, alphaGrid->y);
}

// The order matters throughout: tiles go before the buffers they reference, buffers are made
// before the tiles that look them up, and unreferenced buffers are removed only before the new
// ones are made or after the tiles have taken theirs.
void Preview::CreateTiles(bool rebuild) {
    if (!m_imageValid) {
        return;
    }
    // Saved because CalcGrids overwrites both denominators.
    const int oldBufferDen = m_bufferScaleDen;
    const int oldAlphaDen = m_alphaScaleDen;
    wxSize bufferGrid, alphaGrid, displayGrid;
    CalcGrids(&bufferGrid, &alphaGrid, &displayGrid);
    if (rebuild) {
        DeleteTileList();
        const bool allGone = DeleteFilteredBuffers(true);
        // Alpha buffers made for the same denominator are kept, so the new tiles can use them
        // again.
        if (m_hasAlpha && m_alphaScaleDen != oldAlphaDen) {
            DeleteAlphaBuffers(true);
        }
        // Must come before CreateFilteredBuffers, which passes m_filterData to the filter's
        // buffers, and after CalcGrids, which sets the denominator it is made for.
        CreateFilterData(allGone);
    } else {
        // A margin of one display tile around the visible part keeps tiles just outside it for a
        // short scroll. Dropping the others also drops their references, which lets the next two
        // calls find unused buffers.
        wxRect keep = m_visibleRect;
        keep.Inflate(displayGrid.x, displayGrid.y);
        keep.Intersect(m_filterRect);
        DeleteTileList(keep);
        DeleteFilteredBuffers(false);
        DeleteAlphaBuffers(false);
    }
    CreateFilteredBuffers(bufferGrid, m_bufferScaleDen != m_scaleDen);
    if (m_hasAlpha) {
        CreateAlphaBuffers(alphaGrid, m_alphaScaleDen != m_scaleDen);
    }
    CreateDisplayTiles(displayGrid);
    // By now the new tiles hold their references, so what is still unreferenced, such as a kept
    // alpha buffer that no tile took, can go.
    if (rebuild) {
        if (m_bufferScaleDen == oldBufferDen) {
            DeleteFilteredBuffers(false);
        }
        if (m_hasAlpha && m_alphaScaleDen == oldAlphaDen) {
            DeleteAlphaBuffers(false);
        }
    }
    PrepareTiles();
}

void Preview::DropFilterData(bool buffersGone) {
    if (m_filterData == nullptr) {
        return;
    }
    // Filter data may be deleted here only when no buffer that might use it is left, or when there
    // is no thread manager. Otherwise the manager takes over the deletion. Either way the member
    // is cleared, so the data is not handled twice.
    if (buffersGone || m_threadManager == nullptr) {
        delete m_filterData;
    } else {
        m_threadManager->DeleteFilterData(m_filterData);
    }
    m_filterData = nullptr;
}

void Preview::CreateFilterData(bool buffersGone) {
    if (m_filter == nullptr || !m_imageValid) {
        return;
    }
    // Filter data belongs to one denominator; at an unchanged one the existing data is kept.
    if (m_filterData != nullptr && m_filterData->GetScaleDenominator() != m_bufferScaleDen) {
        DropFilterData(buffersGone);
    }
    if (m_filterData == nullptr) {
        m_filterData = m_filter->CreateFilterData(m_bufferScaleDen);
    }
}

void Preview::DeleteTiles() {
    DeleteTileList();
    // Both results are stored first so that both deletions run; joining the calls with && could
    // skip the second.
    const bool filteredGone = DeleteFilteredBuffers(true);
    const bool alphaGone = DeleteAlphaBuffers(true);
    DropFilterData(filteredGone && alphaGone);
}

void Preview::DeleteTileList() {
    // The deletions and CreateDisplayTiles hold this mutex while they change m_tiles.
    wxMutexLocker lock(m_tileMutex);
    for (PreviewTile* tile : m_tiles) {
        delete tile;
    }
    m_tiles.Clear();
}

void Preview::DeleteTileList(const wxRect& keep) {
    wxMutexLocker lock(m_tileMutex);
    for (auto* node = m_tiles.GetFirst(); node != nullptr;) {
        // The successor is fetched first, since DeleteNode destroys the current node.
        auto* next = node->GetNext();
        PreviewTile* tile = node->GetData();
        if (!tile->GetRect()->Intersects(keep)) {
            m_tiles.DeleteNode(node);
            delete tile;
        }
        node = next;
    }
}

// False means the thread manager refused and the buffer was not deleted here. The callers have
// already taken it off their list, and they pass the result on so that DropFilterData does not
// delete data still in use.
bool Preview::DeleteBuffer(PreviewBuffer* buffer) {
    if (m_threadManager != nullptr && !m_threadManager->RemoveBuffer(buffer)) {
        return false;
    }
    delete buffer;
    return true;
}

bool Preview::DeleteUnreferencedBuffersFromList(BufferList* list) {
    bool allGone = true;
    for (auto* node = list->GetFirst(); node != nullptr;) {
        auto* next = node->GetNext();
        PreviewBuffer* buffer = node->GetData();
        if (!buffer->IsReferenced()) {
            list->DeleteNode(node);
            // The deletion stands left of the && so that it runs even after an earlier refusal. A
            // buffer skipped as referenced does not change the result: true means that no deletion
            // was refused, not that the list is empty.
            allGone = DeleteBuffer(buffer) && allGone;
        }
        node = next;
    }
    return allGone;
}

bool Preview::DeleteBufferPair(BufferList* filtered, BufferList* originals, bool all) {
    if (!all) {
        // Originals that an unfinished filtered buffer reads from stay for a later pass.
        return DeleteUnreferencedBuffersFromList(filtered) &&
               DeleteUnreferencedBuffersFromList(originals);
    }
    bool allGone = true;
    for (BufferList* list : {filtered, originals}) {
        // The list is emptied before the first deletion, so it holds no pointer to a deleted
        // buffer at any point. References are not checked here, so the tiles must be gone already,
        // as both callers see to.
        const std::vector<PreviewBuffer*> buffers(list->begin(), list->end());
        list->Clear();
        for (PreviewBuffer* buffer : buffers) {
            allGone = DeleteBuffer(buffer) && allGone;
        }
    }
    return allGone;
}

bool Preview::DeleteFilteredBuffers(bool all) {
    return DeleteBufferPair(&m_filteredBuffers, &m_origBuffers, all);
}

bool Preview::DeleteAlphaBuffers(bool all) {
    return DeleteBufferPair(&m_alphaBuffers, &m_alphaOrigBuffers, all);
}

void Preview::CreateFilteredBuffers(wxSize tile, bool unaligned) {
    const int imageMode = m_filterRecord->imageMode;
    // With a filter, the filtered buffers tell which tiles are served, because the originals cover
    // the filter's input rectangles, which need not match the tiles.
    const BufferList& served = m_filter != nullptr ? m_filteredBuffers : m_origBuffers;
    forMissingTiles(
        served, tile, unaligned, m_scaleDen, m_visibleRect, m_filterRect, [&](const wxRect& rect) {
            if (m_filter == nullptr) {
                auto* original = new PreviewBufferPS(rect, m_bufferScaleDen, 0, imageMode,
                                                     m_filterRecord, false);
                m_origBuffers.Append(original);
                if (m_colourConverter != nullptr) {
                    original->InitRGBBuffer(m_colourConverter);
                }
                return;
            }
            // The filter decides how much of the image it reads for this tile, and both the
            // original and the filtered buffer are given that rectangle.
            const wxRect input = m_filter->GetRequiredInputRect(rect, m_bufferScaleDen);
            auto* original =
                new PreviewBufferPS(input, m_bufferScaleDen, m_filter->GetPreferredLayout(),
                                    imageMode, m_filterRecord, true);
            // An image mode the filter cannot take is handled by a compatible buffer in the
            // filter's own mode, set up before the filtered buffer is created from this original.
            if (!m_filter->IsSupportedMode(imageMode)) {
                original->InitCompatibleBuf(m_filter->GetMode(), m_colourConverter);
            }
            // Listed before the filter is asked for its buffer, so the original has an owner even
            // when that call returns null.
            m_origBuffers.Append(original);
            PreviewBuffer* filtered =
                m_filter->CreateFilterBuffer(rect, m_bufferScaleDen, imageMode, input, original,
                                             m_filterData, m_colourConverter);
            if (filtered != nullptr) {
                m_filteredBuffers.Append(filtered);
            }
            if (m_colourConverter != nullptr) {
                original->InitRGBBuffer(m_colourConverter);
                if (filtered != nullptr) {
                    filtered->InitRGBBuffer(m_colourConverter);
                }
            }
        });
}

// Display tiles look for masks in m_alphaBuffers only. Without an alpha filter the mask buffer
// goes straight there; with one, the raw mask goes to m_alphaOrigBuffers and the filter's result
// takes its place.
void Preview::CreateAlphaBuffers(wxSize tile, bool unaligned) {
    forMissingTiles(
        m_alphaBuffers, tile, unaligned, m_scaleDen, m_visibleRect, m_filterRect,
        [&](const wxRect& rect) {
            if (m_alphaFilter == nullptr) {
                m_alphaBuffers.Append(
                    new PreviewBufferPS(rect, m_alphaScaleDen, m_filterRecord, m_unscaledMasks));
                return;
            }
            const wxRect input = m_alphaFilter->GetRequiredInputRect(rect, m_alphaScaleDen);
            auto* mask = new PreviewBufferPS(input, m_alphaScaleDen, m_filterRecord, false);
            m_alphaOrigBuffers.Append(mask);
            // A mask is a single channel and is therefore filtered in grayscale mode, without
            // filter data.
            PreviewBuffer* alpha =
                m_alphaFilter->CreateFilterBuffer(rect, m_alphaScaleDen, plugInModeGrayScale, input,
                                                  mask, nullptr, m_colourConverter);
            if (alpha != nullptr) {
                m_alphaBuffers.Append(alpha);
            }
        });
}

void Preview::CreateDisplayTiles(wxSize base) {
    // Held to the end, including the tile constructors, which queue buffers through LoadBuffer.
    wxMutexLocker lock(m_tileMutex);
    PreviewGrid::Ranges ranges;
    if (!PreviewGrid::VisibleRanges(m_visibleRect, m_filterRect, base, &ranges)) {
        return;
    }
    const int n = m_scaleNum, d = m_scaleDen;
    const wxRect& f = m_filterRect;
    const int columns = ranges.lastVisible.x - ranges.first.x + 1;
    const int rows = ranges.lastVisible.y - ranges.first.y + 1;
    // One mark per possible display tile: n x n per visible base tile.
    std::vector<bool> made(size_t(columns) * rows * n * n, false);
    const auto markIndex = [&](int column, int row, int part, int line) {
        return ((size_t(row - ranges.first.y) * columns + (column - ranges.first.x)) * n + line) *
                   n +
               part;
    };
    // The span of a base tile along one axis and its number of parts.
    struct Axis {
        int begin, end, length, parts;
    };
    const auto axis = [&](int index, int size, int last, int extent) {
        Axis a;
        a.begin = PreviewGrid::GetBegin(index, size, d);
        a.end = PreviewGrid::GetEnd(index, size, d, last, extent - 1);
        a.length = a.end - a.begin + 1;
        // Enlarging by n would make a full base tile n times as large on screen, so it is cut into
        // n parts, and a shorter edge tile into fewer. With n = 3 and size 256, a length of 256
        // gives 3 parts and a length of 100 gives ceil(300 / 256) = 2.
        a.parts = std::min(n, ceilDiv(int64_t{n} * a.length, size));
        return a;
    };
    // Finds which part a stored span is, by the same rounding that cuts new tiles below: 256 in 3
    // parts gives 0 to 84, 85 to 169 and 170 to 255. The two formulas must stay identical, or
    // existing tiles are not recognised and get made a second time. A span from another grid gives
    // -1.
    const auto partOf = [](const Axis& a, int start, int end) {
        for (int l = 0; l < a.parts; ++l) {
            if (start == a.begin + int(int64_t{l} * a.length / a.parts) &&
                end == a.begin + int((int64_t{l} + 1) * a.length / a.parts) - 1) {
                return l;
            }
        }
        return -1;
    };
    // Tiles that survived the deletion are marked so that they are not duplicated.
    for (PreviewTile* tile : m_tiles) {
        const wxRect& rect = *tile->GetRect();
        const wxPoint at = PreviewGrid::GetBaseTile(rect, base, d, ranges, f);
        if (at.x < 0) {
            continue;
        }
        const int part =
            partOf(axis(at.x, base.x, ranges.last.x, f.width), rect.x - f.x, rect.GetRight() - f.x);
        const int line = partOf(axis(at.y, base.y, ranges.last.y, f.height), rect.y - f.y,
                                rect.GetBottom() - f.y);
        if (part >= 0 && line >= 0) {
            made[markIndex(at.x, at.y, part, line)] = true;
        }
    }
    for (int row = ranges.first.y; row <= ranges.lastVisible.y; ++row) {
        const Axis ay = axis(row, base.y, ranges.last.y, f.height);
        for (int column = ranges.first.x; column <= ranges.lastVisible.x; ++column) {
            const Axis ax = axis(column, base.x, ranges.last.x, f.width);
            const wxPoint topLeft(f.x + ax.begin, f.y + ay.begin);
            const wxPoint bottomRight(f.x + ax.end, f.y + ay.end);
            // The buffers are looked up for the whole base tile, so all its parts share them.
            PreviewBuffer* original = bufferHolding(m_origBuffers, topLeft, bottomRight);
            PreviewBuffer* filtered = bufferHolding(m_filteredBuffers, topLeft, bottomRight);
            PreviewBuffer* alpha =
                m_hasAlpha ? bufferHolding(m_alphaBuffers, topLeft, bottomRight) : nullptr;
            for (int k = 0; k < ay.parts; ++k) {
                for (int l = 0; l < ax.parts; ++l) {
                    if (made[markIndex(column, row, l, k)]) {
                        continue;
                    }
                    const wxRect rect(
                        wxPoint(topLeft.x + int(int64_t{l} * ax.length / ax.parts),
                                topLeft.y + int(int64_t{k} * ay.length / ay.parts)),
                        wxPoint(topLeft.x + int((int64_t{l} + 1) * ax.length / ax.parts) - 1,
                                topLeft.y + int((int64_t{k} + 1) * ay.length / ay.parts) - 1));
                    // A visible base tile can have parts outside the view. They are left out here,
                    // and a later call can make them, since the marks last for one call.
                    if (rect.Intersects(m_visibleRect)) {
                        m_tiles.Append(new PreviewTile(
                            this, rect, n, d, m_zoomFactor, original, filtered, alpha, m_thumbnail,
                            m_bitmapHelper.get(), m_channelMode, m_tileForm));
                    }
                }
            }
        }
    }
}

// Tiles kept in the margin around the view are passed over. In MODE_ORIGINAL existing tiles do not
// refresh their filtered picture here, although a tile's constructor prepares both.
void Preview::PrepareTiles() {
    for (PreviewTile* tile : m_tiles) {
        if (!tile->GetRect()->Intersects(m_visibleRect)) {
            continue;
        }
        tile->PrepareTileBitmap();
        if (m_mode != MODE_ORIGINAL) {
            tile->PrepareFilteredBitmap();
        }
    }
}

int Preview::LoadBuffer(PreviewBuffer* buffer) {
    if (m_threadManager == nullptr) {
        return 0;
    }
    // The buffer is queued before the thread is started, so the work is there when it runs. The
    // returned wait lets a tile decide whether to show the thumbnail meanwhile; it is 0 without a
    // thread manager.
    const int wait = m_threadManager->AppendBuffer(buffer);
    m_threadManager->StartFilterThread();
    return wait;
}

// Converts a rectangle in image pixels into window pixels and invalidates it. A part outside the
// visible rectangle needs no repaint.
void Preview::RefreshTile(const wxRect& rect) {
    wxRect clip = rect;
    clip.Intersect(m_visibleRect);
    if (clip.IsEmpty()) {
        return;
    }
    const int n = m_scaleNum, d = m_scaleDen;
    const bool continuous = m_zoomMode == ZOOM_CONTINUOUS;
    const double z = m_zoomFactor;
    // Left and top edges round down. At n = 1, d = 2, offset 10 maps to 5; in continuous zoom with
    // z = 1.5 it maps to 7.5, cut to 7.
    const auto from = [&](int at, int origin) {
        return continuous ? int(std::trunc(double(at - origin) * z / d * n))
                          : n * ((at - origin) / d);
    };
    // Right and bottom edges add n - 1 to include the last enlarged pixel whole: at n = 3, d = 1,
    // offset 19 maps to 57 + 2 = 59.
    const auto to = [&](int at, int origin) {
        return continuous ? int(std::trunc(double(at - origin) * z / d * n + 0.5)) + n - 1
                          : n * ((at - origin) / d) + n - 1;
    };
    wxRect window(wxPoint(from(clip.x, m_visibleRect.x) - m_displayOffset.x,
                          from(clip.y, m_visibleRect.y) - m_displayOffset.y),
                  wxPoint(to(clip.GetRight(), m_visibleRect.x) - m_displayOffset.x,
                          to(clip.GetBottom(), m_visibleRect.y) - m_displayOffset.y));
    // Fractional zoom can put an edge between two pixels, so one more pixel is repainted on each
    // side.
    if (continuous) {
        window.Inflate(1);
    }
    wxRect first = window;
    first.Offset(m_imageRect.GetTopLeft());
    RefreshRect(first, true);
    // The second view shows the same part of the image at another place, so the same window
    // rectangle is moved to its origin.
    if (m_doubleMode) {
        wxRect second = window;
        second.Offset(m_imageRect2.GetTopLeft());
        RefreshRect(second, true);
    }
}

// Repaints the whole image area without erasing the background first, unlike RefreshTile, and with
// the same margin in continuous zoom.
void Preview::RefreshImg() {
    wxRect area = GetCombinedImageRect();
    if (m_zoomMode == ZOOM_CONTINUOUS) {
        area.Inflate(1);
    }
    RefreshRect(area, false);
}
