/*
 * Builds, refreshes and takes down a small preview of the host's filter rectangle. The constructor
 * reads the original and alpha buffers, lets the filter prepare itself on the original, and then
 * creates the filter data and the filtered buffers that refer to both. Parameter changes mark the
 * filtered buffers outdated, while the pre-filter pass reads extra buffers from the host at
 * whatever rectangles and scale the filter requests. Teardown follows the references backwards and
 * shares ownership with the thread manager, which keeps what a running job still uses.
 */
#include "classic/preview/filtering/Thumbnail.h"

#include <vector>

#include "classic/host/PSDim.h"
#include "classic/host/PreviewBufferPS.h"
#include "classic/plugin/FilterObject.h"
#include "classic/preview/filtering/FilterThreadManager.h"

namespace {

constexpr int kPiece = 512;
// A filter that keeps asking for another pass over the pieces is served this
// many passes at most, so that the dialog cannot hang in its pre-filtering.
constexpr int kMaxPrefilterPasses = 8;

}  // namespace

Thumbnail::Thumbnail(FilterRecord* record, ColourConverter* converter, FilterObjectPreview* filter,
                     int scaleDenominator, FilterThreadManager* manager, bool indicator)
    : filterRect(PSDimGetFilterRect(record)),
      filter(filter),
      record(record),
      manager(manager),
      scaleDenominator(scaleDenominator < 1 ? 1 : scaleDenominator),
      converter(converter) {
    // The parameter hides the member of the same name, so the clamped value has to be read through
    // this; a denominator of 0 becomes 1.
    const int d = this->scaleDenominator;
    wxRect inRect = filterRect;
    int layout = 0;
    if (filter != nullptr) {
        inRect = filter->GetRequiredInputRect(filterRect, d);
        layout = filter->GetPreferredLayout();
    }
    const int mode = record->imageMode;
    origBuffer = new PreviewBufferPS(inRect, d, layout, mode, record, true);
    if (converter != nullptr) {
        origBuffer->InitRGBBuffer(converter);
    }
    alphaBuffer = new PreviewBufferPS(inRect, d, record, true);
    origBuffer->SetupParams();
    origBuffer->Load();
    origBuffer->LoadRGBBuffer();
    alphaBuffer->SetupParams();
    alphaBuffer->Load();
    // Without a filter the filtered and indicator buffers and the filter data stay null, which is
    // why the other methods test them before use.
    if (filter == nullptr) {
        return;
    }
    // The converted copy has to exist before PreFilter runs, because the filter cannot read the
    // host's mode here.
    if (!filter->IsSupportedMode(mode)) {
        origBuffer->InitCompatibleBuf(filter->GetMode(), converter);
    }
    filter->PreFilter(origBuffer, nullptr);
    filterData = filter->CreateFilterData(d);
    filteredBuffer =
        filter->CreateFilterBuffer(filterRect, d, mode, inRect, origBuffer, filterData, converter);
    if (filteredBuffer != nullptr) {
        if (converter != nullptr) {
            filteredBuffer->InitRGBBuffer(converter);
        }
        filteredBuffer->SetupParams();
        filteredBuffer->Load();
        filteredBuffer->LoadFromCompatibleBuf();
        filteredBuffer->LoadRGBBuffer();
    }
    if (indicator) {
        indicatorBuffer = filter->CreateFilterBuffer(filterRect, d, mode, inRect, origBuffer,
                                                     filterData, converter);
        if (indicatorBuffer != nullptr) {
            indicatorBuffer->MarkAsThumbnail(true);
            indicatorBuffer->SetupParams();
            indicatorBuffer->Load();
        }
    }
}

// Without a manager no job can hold the buffer, so it is deleted at once. A false result means the
// manager still uses the buffer and takes over its deletion, so the caller must not touch it
// again.
bool Thumbnail::Release(PreviewBuffer* buffer) {
    if (manager == nullptr || manager->RemoveBuffer(buffer)) {
        delete buffer;
        return true;
    }
    return false;
}

Thumbnail::~Thumbnail() {
    for (PreviewBuffer* buffer :
         {filteredBuffer, indicatorBuffer, static_cast<PreviewBuffer*>(origBuffer),
          static_cast<PreviewBuffer*>(alphaBuffer)}) {
        // Every link hears of the deletion while all four buffers still exist; the deleting starts
        // in a later loop.
        if (buffer != nullptr) {
            buffer->Notify(PreviewBufferLink::BufferDeleted);
        }
    }
    // The manager must not refresh a thumbnail that is going away.
    if (manager != nullptr && filteredBuffer != nullptr &&
        manager->GetThumbnailBuf() == filteredBuffer) {
        manager->SetThumbnail(nullptr);
    }
    bool allDeleted = true;
    // Filtered buffers first: they release the original they reference.
    for (PreviewBuffer* buffer :
         {filteredBuffer, indicatorBuffer, static_cast<PreviewBuffer*>(origBuffer)}) {
        if (buffer != nullptr) {
            // Release stands on the left of the && so that it runs for each buffer even after an
            // earlier one was kept; the other way round, the first refusal would leak the rest.
            allDeleted = Release(buffer) && allDeleted;
        }
    }
    delete alphaBuffer;
    if (filterData != nullptr) {
        // If a buffer was kept, its job may still read the filter data, so the data goes to the
        // manager as well instead of being deleted under it.
        if (allDeleted || manager == nullptr) {
            delete filterData;
        } else {
            manager->DeleteFilterData(filterData);
        }
    }
}

PreviewBuffer* Thumbnail::GetOrigBuffer() const {
    return origBuffer;
}

PreviewBuffer* Thumbnail::GetAlphaBuffer() const {
    return alphaBuffer;
}

void Thumbnail::ParamChange() {
    if (filteredBuffer != nullptr) {
        filteredBuffer->Update(false);
    }
    if (indicatorBuffer != nullptr) {
        indicatorBuffer->Update(false);
    }
}

// The caller owns the returned buffer and deletes it after the pre-filter call.
PreviewBufferPS* Thumbnail::LoadedPiece(const wxRect& rect, int scale) {
    auto* piece = new PreviewBufferPS(rect, scale, filter->GetPreferredLayout(), record->imageMode,
                                      record, true);
    piece->SetupParams();
    piece->Load();
    if (!filter->IsSupportedMode(record->imageMode)) {
        piece->InitCompatibleBuf(filter->GetMode(), converter);
    }
    return piece;
}

void Thumbnail::Prefilter() {
    for (int pass = 0; filter != nullptr && pass < kMaxPrefilterPasses; ++pass) {
        wxRect* rects = nullptr;
        int d = scaleDenominator;
        int n = 1;
        bool whole = false;
        // The filter allocates the rectangle array and this method frees it, on the early return
        // as well as at the end of a pass.
        if (filter->GetPreFilterRects(scaleDenominator, true, &rects, &d, &n, &whole)) {
            delete[] rects;
            return;
        }
        // The area has to exceed the limit: with the default, 1000 x 1000 is still read whole and
        // 1001 x 1000 goes in pieces.
        const bool big = whole && n == 1 && d == 1 && rects != nullptr &&
                         static_cast<long>(rects[0].width) * rects[0].height > piecewiseArea;
        bool again = true;
        // The request matches the scale of the original already in memory, so nothing more is read
        // from the host.
        if (d == scaleDenominator && n == 1) {
            filter->PreFilter(origBuffer, nullptr);
        } else if (big) {
            // The division rounds up so that a partial piece counts: a height of 1300 gives (1300
            // + 511) / 512 = 3 rows.
            const int rows = (rects[0].height + kPiece - 1) / kPiece;
            const int columns = (rects[0].width + kPiece - 1) / kPiece;
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column) {
                    const wxRect piece =
                        wxRect(column * kPiece, row * kPiece, kPiece, kPiece).Intersect(filterRect);
                    if (piece.IsEmpty()) {
                        continue;
                    }
                    PreviewBufferPS* buffer = LoadedPiece(piece, 1);
                    // Pieces are numbered row by row from 0: with 2 rows of 3 columns, row 1 and
                    // column 2 is piece 5 of 6.
                    filter->PreFilterTile(buffer, nullptr, rows * columns, row * columns + column,
                                          &again);
                    delete buffer;
                }
            }
        } else if (n > 0 && rects != nullptr) {
            std::vector<PreviewBuffer*> buffers;
            for (int i = 0; i < n; ++i) {
                buffers.push_back(LoadedPiece(rects[i], d < 1 ? 1 : d));
            }
            // The filter gets all the pieces in one call, so they must stay alive together until
            // it returns.
            filter->PreFilter(buffers.data(), n, nullptr, true);
            for (PreviewBuffer* buffer : buffers) {
                delete buffer;
            }
        } else {
            filter->PreFilter(nullptr, 0, nullptr, true);
        }
        delete[] rects;
        // A request that was not served in pieces is finished after one pass.
        if (!big || again) {
            return;
        }
    }
}
