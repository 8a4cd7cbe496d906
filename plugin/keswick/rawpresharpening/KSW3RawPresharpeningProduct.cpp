/*
 * Gathers what turns the shared Keswick program into the raw pre-sharpening application. The
 * product ties the build constants, the parameter defaults and the filter factory together, and
 * one call registers it along with the main window's variant.
 */
#include "plugin/keswick/rawpresharpening/KSW3RawPresharpeningProduct.h"

#include "plugin/keswick/rawpresharpening/KSW3FilterObjectRawPresharpening.h"
#include "plugin/keswick/rawpresharpening/RawPresharpeningDialog.h"
#include "plugin/keswick/rawpresharpening/RawPresharpeningParameterTable.h"

namespace {

// The product stores this function's address, so its signature has to stay the one KSW3Product
// expects.
std::unique_ptr<KSW3FilterObjectPreview> MakeRawPresharpeningFilter(
    keswick::TileCache* cache, DynamicParametersCommon* parameters, const wxSize& imageSize,
    const wxRect& filterRect, int mode) {
    return std::make_unique<KSW3FilterObjectRawPresharpening>(cache, parameters, imageSize,
                                                              filterRect, mode);
}

}  // namespace

const KSW3BuildConstants kRawPresharpeningBuild = {"com.corvia.ksw3rps.app",
                                                   "com.corvia.ksw3rps.common",
                                                   "Keswick 3: (1) VIV Oridazerozir Common",
                                                   "Keswick 3: (1) VIV Oridazerozir Stand-Alone",
                                                   "VIV Oridazerozir",
                                                   "RawPresharpening",
                                                   "@VUZUzaz.SelectionCP.Opacity.Tooltip"};

// Filled by position, as the build constants are, so the order must follow the struct's fields.
const KSW3Product kRawPresharpeningProduct = {
    &kRawPresharpeningBuild, &rawpresharpening::initParameters, &MakeRawPresharpeningFilter, false};

void UseRawPresharpeningApplication() {
    // Static, so the variant outlives this call and a reference to it stays valid while the
    // program runs.
    static const RawPresharpeningDialog window;
    UseKSW3Product(kRawPresharpeningProduct);
    UseDialogVariant(window);
}
