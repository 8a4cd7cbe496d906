#pragma once

#include "classic/preview/filtering/PreviewBufferFiltered.h"

// The sharpening filter's preview buffer: a filtered buffer under the filter's own class
// name, made by the filter object for each preview rectangle. It behaves exactly like the
// common filtered buffer.
class KSW3PreviewBuffer : public PreviewBufferFiltered {
public:
    KSW3PreviewBuffer() = default;
    using PreviewBufferFiltered::PreviewBufferFiltered;

private:
    wxDECLARE_DYNAMIC_CLASS(KSW3PreviewBuffer);
};
