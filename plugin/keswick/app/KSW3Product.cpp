/*
 * Keeps the program's current product, which is the output-sharpening one until UseKSW3Product
 * names another.
 */
#include "plugin/keswick/app/KSW3Product.h"

#include "plugin/keswick/app/ParameterTable.h"

namespace {

std::unique_ptr<KSW3FilterObjectPreview> MakeOutputSharpeningFilter(
    keswick::TileCache* cache, DynamicParametersCommon* parameters, const wxSize& imageSize,
    const wxRect& filterRect, int mode) {
    return std::make_unique<KSW3FilterObjectPreview>(cache, parameters, imageSize, filterRect,
                                                     mode);
}

// Returns the static pointer by reference, so that UseKSW3Product can replace it through the same
// function that readers use.
const KSW3Product*& Current() {
    static const KSW3Product* product = &kOutputSharpeningProduct;
    return product;
}

}  // namespace

const KSW3Product kOutputSharpeningProduct = {&kOutputSharpeningBuild, &initParameters,
                                              &MakeOutputSharpeningFilter, true};

const KSW3Product& KSW3CurrentProduct() {
    return *Current();
}

// Only the address is kept, so the product must outlive its use.
void UseKSW3Product(const KSW3Product& product) {
    Current() = &product;
    UseKSW3Build(*product.build);
}
