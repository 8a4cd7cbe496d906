/*
 * Produces a buffer's samples by running a filter object over another buffer. DoParams refreshes
 * the filter data and DoLoad has the filter write into this buffer's memory, so the parameters
 * must be set up before a load. At program start the file also registers itself as the maker of
 * buffers for filters.
 */
#include "classic/preview/filtering/PreviewBufferFiltered.h"

#include "classic/plugin/FilterObject.h"

wxIMPLEMENT_DYNAMIC_CLASS(PreviewBufferFiltered, PreviewBuffer);

namespace {

// Filters without a buffer class of their own get this one, in their
// preferred layout.
PreviewBuffer* makeFilteredBuffer(FilterObjectPreview* filter, const wxRect& rect, int scale,
                                  int mode, const wxRect& inRect, PreviewBuffer* source,
                                  FilterData* data) {
    return new PreviewBufferFiltered(rect, scale, filter->GetPreferredLayout(), mode, inRect,
                                     source, filter, data, filter->GetImageSize());
}

// The comma expression exists for its side effect: initialising this constant makes the
// registration call before any code asks for a buffer through it, and its value is not read.
[[maybe_unused]] const bool registered = (SetFilterBufferMaker(makeFilteredBuffer), true);

}  // namespace

PreviewBufferFiltered::PreviewBufferFiltered(const wxRect& rect, int scale, int layout,
                                             int imageMode, const wxRect& origRect,
                                             PreviewBuffer* origBuffer, FilterObjectPreview* filter,
                                             FilterData* data, const wxSize& imageSize)
    : PreviewBuffer(rect, scale, layout, imageMode),
      origRect(origRect),
      origBuffer(origBuffer),
      filterObject(filter),
      filterData(data),
      imageSize(imageSize) {
    // Pairs with the Release in the destructor, so the original has to outlive this buffer.
    if (origBuffer != nullptr) {
        origBuffer->Reference(nullptr);
    }
}

PreviewBufferFiltered::~PreviewBufferFiltered() {
    if (origBuffer != nullptr) {
        origBuffer->Release(nullptr);
    }
}

void PreviewBufferFiltered::Prepare() {
    if (filterObject != nullptr) {
        filterObject->PreFilter(origBuffer, nullptr);
    }
}

bool PreviewBufferFiltered::filter() {
    // ApplyFilter reports success as 0, which is turned into true here.
    return filterObject != nullptr && filterObject->ApplyFilter(this, filterData) == 0;
}

bool PreviewBufferFiltered::DoLoad() {
    // Samples from an earlier load are reused; only a missing block is allocated, and a failed
    // allocation fails the load.
    if (data == nullptr) {
        allocateBuffer();
    }
    if (data == nullptr) {
        return false;
    }
    // Without a filter object the load succeeds with the samples as they stand.
    return filterObject == nullptr || filter();
}

void PreviewBufferFiltered::DoParams() {
    if (filterObject != nullptr) {
        filterObject->CalculateFilterData(filterData);
    }
}

void PreviewBufferFiltered::EstimateUpdateTime() {
    // The estimate depends on the filter data as last calculated; without a filter the buffer adds
    // no time to a queue.
    updateTime = filterObject != nullptr ? filterObject->EstimateUpdateTime(filterData) : 0;
}
