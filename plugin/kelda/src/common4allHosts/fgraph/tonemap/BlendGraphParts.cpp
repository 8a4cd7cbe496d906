/*
 * Wires filter nodes together for a blend graph that the caller owns; nothing is created or
 * computed here. Point sliders are forwarded to the value tables, the masks are fed from those
 * tables and one shared common-values node, and the brightness stage takes the first two masks.
 * The cross scale then runs on the brightness result. Graph inputs are addressed by fixed numbers,
 * so the caller must declare its inputs in the order these functions expect.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BlendGraphParts.h"

#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"

namespace lumo::kelda::tonemap {

using filtering::SharedFilter;

void mapPointSliders(filtering::CombinedFilter& graph, const SharedFilter& brightness,
                     const SharedFilter& highPrecision, const SharedFilter& display) {
    // Each slider must go to the table that registered a handle parameter of that name: "ec"
    // belongs to the high-precision table, "contrast" to the brightness table, "saturation" to the
    // display table. The entries point at the caller's filters and are used only within this call.
    const std::pair<const char*, const SharedFilter*> sliders[] = {
        {"ec", &highPrecision},
        {"contrast", &brightness},
        {"saturation", &display},
        {"structure", &brightness},
        {"blacks", &display},
        {"whites", &display},
        {"temperature", &brightness},
        {"tint", &brightness},
        {"detailStrength", &highPrecision},
        {"dramaStrength", &highPrecision}};
    for (const auto& [name, target] : sliders) {
        graph.mapHandleParameter(String(name), *target);
    }
}

void connectMasks(filtering::CombinedFilter& graph, const SharedFilter& commonValues,
                  std::initializer_list<std::pair<SharedFilter, SharedFilter>> masks) {
    graph.connectInput(commonValues, kInputImage, 0);
    for (const auto& [mask, values] : masks) {
        graph.connectInput(mask, String("inputImg"), 0);
        graph.connect(mask, String("cvImg"), commonValues);
        graph.connect(mask, String("pvImg"), values);
        graph.connectInput(mask, String("miiImg"), 1);
    }
}

void connectBrightnessAndCrossScale(filtering::CombinedFilter& graph,
                                    const SharedFilter& brightness, const SharedFilter& crossScale,
                                    const SharedFilter& mask0, const SharedFilter& mask1) {
    graph.connectInput(brightness, String("hdrImg"), 0);
    graph.connectInput(brightness, String("lumImg"), 8);
    graph.connectInput(brightness, String("miiImg"), 1);
    graph.connectInput(brightness, String("bawImg"), 2);
    const char* stages[] = {"ulfImg", "gaussImg", "lscImg", "structureImg", "sinterImg"};
    // The stage names follow graph inputs 3 to 7: k = 0 connects "ulfImg" to input 3 and k = 4
    // connects "sinterImg" to input 7. Reordering the names would feed a stage the wrong picture.
    for (int k = 0; k < 5; ++k) {
        graph.connectInput(brightness, String(stages[k]), 3 + k);
    }
    graph.connect(brightness, String("cpMask0Img"), mask0);
    graph.connect(brightness, String("cpMask1Img"), mask1);
    graph.connectInput(crossScale, String("lumImg"), 8);
    graph.connectInput(crossScale, String("miiImg"), 1);
    graph.connect(crossScale, String("tlumImg"), brightness);
    graph.connect(crossScale, String("cpmask1Img"), mask1);
}

}  // namespace lumo::kelda::tonemap
