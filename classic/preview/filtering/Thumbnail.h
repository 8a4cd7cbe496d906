#pragma once

#include <wx/gdicmn.h>

#include "platform/hostapi/FilterRecord.h"

class ColourConverter;
class FilterData;
class FilterObjectPreview;
class FilterThreadManager;
class PreviewBuffer;
class PreviewBufferPS;

// A small whole-image preview: the host's filter rectangle read at a coarse
// scale and filtered at once, then refreshed by the filter thread manager
// before any other buffer after each parameter change. Owns its original,
// alpha, filtered and optional indicator buffers and the filter data of its
// scale; what the manager still filters when it goes is left to the manager.
class Thumbnail {
public:
    Thumbnail(FilterRecord* record, ColourConverter* converter, FilterObjectPreview* filter,
              int scaleDenominator, FilterThreadManager* manager, bool indicator);
    ~Thumbnail();
    Thumbnail(const Thumbnail&) = delete;
    Thumbnail& operator=(const Thumbnail&) = delete;

    void SetFilterThreadManager(FilterThreadManager* manager) { this->manager = manager; }
    PreviewBuffer* GetOrigBuffer() const;
    PreviewBuffer* GetFilteredBuffer() const { return filteredBuffer; }
    PreviewBuffer* GetIndicatorBuffer() const { return indicatorBuffer; }
    PreviewBuffer* GetAlphaBuffer() const;
    // The filter parameters changed: the filtered buffers become outdated.
    void ParamChange();
    // Lets the filter take what it needs from the original image before the
    // thumbnail is filtered.
    void Prefilter();

protected:
    // Above this area a full-resolution pre-filter request is served in 512 x 512
    // pieces, when the filter allows pieces; a product's form may lower it.
    long piecewiseArea = 1000000;

private:
    // A host buffer of `rect` at `scale` in the filter's layout, loaded, with a
    // copy in the filter's mode when it cannot work in the host's.
    PreviewBufferPS* LoadedPiece(const wxRect& rect, int scale);
    // Deletes the buffer unless the manager is filtering it; false then.
    bool Release(PreviewBuffer* buffer);

    wxRect filterRect;
    FilterObjectPreview* filter;
    FilterRecord* record;
    PreviewBuffer* filteredBuffer = nullptr;
    PreviewBuffer* indicatorBuffer = nullptr;
    PreviewBufferPS* origBuffer = nullptr;
    PreviewBufferPS* alphaBuffer = nullptr;
    FilterData* filterData = nullptr;
    FilterThreadManager* manager;
    int scaleDenominator;
    ColourConverter* converter;
};
