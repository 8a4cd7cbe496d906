#pragma once

#include <memory>

#include <wx/gdicmn.h>

#include "classic/params/DynamicParametersCommon.h"
#include "platform/hostapi/FilterRecord.h"
#include "plugin/keswick/builds/KSW3BuildConstants.h"
#include "plugin/keswick/engine/TileCache.h"
#include "plugin/keswick/filter/KSW3FilterObjectPreview.h"

// One of the sharpening applications as the shared shell and window see it: its build
// constants, its parameter table and its filter object, and whether its filter reads the
// whole-image analysis (which the final processing and the window then compute per image).
struct KSW3Product {
    using ParameterTable = void (*)(const FilterRecord* record, DynamicParametersCommon* store);
    using FilterMaker = std::unique_ptr<KSW3FilterObjectPreview> (*)(
        keswick::TileCache* cache, DynamicParametersCommon* parameters, const wxSize& imageSize,
        const wxRect& filterRect, int mode);

    const KSW3BuildConstants* build;
    ParameterTable initParameters;
    FilterMaker makeFilter;
    bool analysesImages;
};

extern const KSW3Product kOutputSharpeningProduct;

// The program's application: the output-sharpening one unless another was named. Naming
// one also names its build constants.
const KSW3Product& KSW3CurrentProduct();
void UseKSW3Product(const KSW3Product& product);
