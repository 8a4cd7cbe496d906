#include "classic/preview/filtering/PreviewBufferFiltered.h"

#include "classic/plugin/FilterObject.h"

wxIMPLEMENT_DYNAMIC_CLASS(PreviewBufferFiltered, PreviewBuffer);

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
    return filterObject != nullptr && filterObject->ApplyFilter(this, filterData) == 0;
}

bool PreviewBufferFiltered::DoLoad() {
    if (data == nullptr) {
        allocateBuffer();
    }
    if (data == nullptr) {
        return false;
    }
    return filterObject == nullptr || filter();
}

void PreviewBufferFiltered::DoParams() {
    if (filterObject != nullptr) {
        filterObject->CalculateFilterData(filterData);
    }
}

void PreviewBufferFiltered::EstimateUpdateTime() {
    updateTime = filterObject != nullptr ? filterObject->EstimateUpdateTime(filterData) : 0;
}
