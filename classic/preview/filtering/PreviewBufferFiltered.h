#pragma once

#include "classic/preview/PreviewBuffer.h"

class FilterData;
class FilterObjectPreview;

// The filter's result for one original buffer: its loads run the filter object
// over the original with the filter data of the current parameters. The
// original is referenced (not owned) for the filtered buffer's life, so the
// preview keeps it; filter object and data are not owned either.
class PreviewBufferFiltered : public PreviewBuffer {
public:
    PreviewBufferFiltered() = default;
    PreviewBufferFiltered(const wxRect& rect, int scale, int layout, int imageMode,
                          const wxRect& origRect, PreviewBuffer* origBuffer,
                          FilterObjectPreview* filter, FilterData* data, const wxSize& imageSize);
    ~PreviewBufferFiltered() override;

    // The filter's one-time preparation over the original.
    void Prepare() override;
    // Runs the filter into this buffer at once; false when it failed.
    bool filter();

    wxRect GetOrigRect() const { return origRect; }
    PreviewBuffer* GetOrigBuffer() const override { return origBuffer; }
    FilterObjectPreview* GetFilterObject() const { return filterObject; }
    FilterData* GetFilterData() const { return filterData; }
    const wxSize& GetImageSize() const { return imageSize; }

protected:
    // Allocates the samples and runs the filter; a filter that reports a
    // failure leaves the buffer invalid.
    bool DoLoad() override;
    void DoParams() override;
    void EstimateUpdateTime() override;

    wxRect origRect;
    PreviewBuffer* origBuffer = nullptr;
    FilterObjectPreview* filterObject = nullptr;
    FilterData* filterData = nullptr;
    wxSize imageSize;

private:
    wxDECLARE_DYNAMIC_CLASS(PreviewBufferFiltered);
};
