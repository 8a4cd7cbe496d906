/*
 * Holds the tables and rules shared by both implementations of the conversion: source names,
 * parameter ranges, the front's parameter order, and the reading of switches, section values and
 * row counts. The declare functions fill a filter's data from the tables, and the query functions
 * later read that data back. Row counts and source usage rest on "handleCount", which the
 * declarations here do not add, so the filter being asked has to declare it itself.
 */
#include "plugin/vatra/src/common4allHosts/filters/CentralProcessingParameters.h"

#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/LevelsAndCurvesPreprocess.h"
#include "filtering/ParameterTable.h"
#include "filters/ClampedParameter.h"

namespace lumo {
namespace vatra {

using lumo::filtering::FilterData;
using lumo::filtering::ParameterSpec;
using String = FilterData::String;

namespace {

// Must stay in the order of `CentralSource`, as the enum value is the index into this table. The
// enum also fixes the array's size, so a name left out would leave a null pointer at the end
// rather than fail to compile.
const char* const kSourceNames[kCentralSourceCount] = {
    "inputImage",           "denoisedImage",   "sinterImage1",   "sinterImage2",
    "sinterImageHi",        "sinterImageLow",  "structureImage", "fineStructureImage",
    "softContrastLscImage", "cpParameterImage"};

// Each row gives name, default, lowest and highest value; the switches also set a final flag. The
// default is what a value falls back to while its section is off, so changing one alters a
// switched-off section: "vigSize" falls back to 50, "vigShape" to 2 and "vigStrength" to 0.
const ParameterSpec kSwitchesAndMain[] = {{"mainControlsEnabled", 1.0f, 0.0f, 1.0f, true},
                                          {"colorFilterSectionEnabled", 1.0f, 0.0f, 1.0f, true},
                                          {"stylizingSectionEnabled", 1.0f, 0.0f, 1.0f, true},
                                          {"filmTypesSectionEnabled", 1.0f, 0.0f, 1.0f, true},
                                          {"originalWidth", 0.0f, 0.0f, 1000000.0f},
                                          {"originalHeight", 0.0f, 0.0f, 1000000.0f},
                                          {"globalBrightness", 0.0f, -100.0f, 100.0f},
                                          {"hiBrightness", 0.0f, -100.0f, 100.0f},
                                          {"medBrightness", 0.0f, -100.0f, 100.0f},
                                          {"loBrightness", 0.0f, -100.0f, 100.0f},
                                          {"adaptiveBrightness", 0.0f, -100.0f, 100.0f},
                                          {"globalContrast", 0.0f, -100.0f, 100.0f},
                                          {"adaptiveWP", 0.0f, 0.0f, 100.0f},
                                          {"adaptiveBP", 0.0f, 0.0f, 100.0f},
                                          {"softContrast", 0.0f, -100.0f, 100.0f},
                                          {"globalStructure", 0.0f, -100.0f, 100.0f},
                                          {"hiStructure", 0.0f, -100.0f, 100.0f},
                                          {"medStructure", 0.0f, -100.0f, 100.0f},
                                          {"loStructure", 0.0f, -100.0f, 100.0f},
                                          {"fineStructure", 0.0f, -100.0f, 100.0f},
                                          {"protectShadows", 0.0f, 0.0f, 100.0f},
                                          {"protectHighlights", 0.0f, 0.0f, 100.0f},
                                          {"controlPointListEnabled", 1.0f, 0.0f, 1.0f, true},
                                          {"colorFilterHue", 0.0f, 0.0f, 359.0f},
                                          {"colorFilterStrength", 0.0f, 0.0f, 200.0f},
                                          {"sensR", 0.0f, -100.0f, 100.0f},
                                          {"sensYe", 0.0f, -100.0f, 100.0f},
                                          {"sensG", 0.0f, -100.0f, 100.0f},
                                          {"sensCy", 0.0f, -100.0f, 100.0f},
                                          {"sensB", 0.0f, -100.0f, 100.0f},
                                          {"sensMg", 0.0f, -100.0f, 100.0f},
                                          {"vigStrength", 0.0f, -100.0f, 100.0f},
                                          {"vigShape", 2.0f, 2.0f, 4.5f},
                                          {"vigSize", 50.0f, 0.0f, 100.0f},
                                          {"vignetteCenterX", 0.5f, 0.0f, 1.0f},
                                          {"vignetteCenterY", 0.5f, 0.0f, 1.0f},
                                          {"beStrengthLeft", 0.0f, 0.0f, 100.0f},
                                          {"beStrengthRight", 0.0f, 0.0f, 100.0f},
                                          {"beStrengthTop", 0.0f, 0.0f, 100.0f},
                                          {"beStrengthBottom", 0.0f, 0.0f, 100.0f},
                                          {"beSizeLeft", 0.0f, 0.0f, 100.0f},
                                          {"beSizeRight", 0.0f, 0.0f, 100.0f},
                                          {"beSizeTop", 0.0f, 0.0f, 100.0f},
                                          {"beSizeBottom", 0.0f, 0.0f, 100.0f},
                                          {"beTransitionLeft", 0.0f, 0.0f, 100.0f},
                                          {"beTransitionRight", 0.0f, 0.0f, 100.0f},
                                          {"beTransitionTop", 0.0f, 0.0f, 100.0f},
                                          {"beTransitionBottom", 0.0f, 0.0f, 100.0f}};

// This order differs from the table above: the film switch precedes the stylizing one, and the
// curve parameters sit between the switches and the sizes. A position in one list therefore cannot
// index the other. "handleCount" is absent because the counting filter keeps it, not the caller.
const char* const kFrontNames[] = {"mainControlsEnabled",
                                   "colorFilterSectionEnabled",
                                   "filmTypesSectionEnabled",
                                   "stylizingSectionEnabled",
                                   "numPoints",
                                   "gamma",
                                   "point0",
                                   "point1",
                                   "point2",
                                   "point3",
                                   "point4",
                                   "point5",
                                   "point6",
                                   "point7",
                                   "point8",
                                   "point9",
                                   "point10",
                                   "point11",
                                   "originalWidth",
                                   "originalHeight",
                                   "globalBrightness",
                                   "hiBrightness",
                                   "medBrightness",
                                   "loBrightness",
                                   "adaptiveBrightness",
                                   "globalContrast",
                                   "adaptiveWP",
                                   "adaptiveBP",
                                   "softContrast",
                                   "globalStructure",
                                   "hiStructure",
                                   "medStructure",
                                   "loStructure",
                                   "fineStructure",
                                   "protectShadows",
                                   "protectHighlights",
                                   "controlPointListEnabled",
                                   "colorFilterHue",
                                   "colorFilterStrength",
                                   "sensR",
                                   "sensYe",
                                   "sensG",
                                   "sensCy",
                                   "sensB",
                                   "sensMg",
                                   "vigStrength",
                                   "vigShape",
                                   "vigSize",
                                   "vignetteCenterX",
                                   "vignetteCenterY",
                                   "beStrengthLeft",
                                   "beStrengthRight",
                                   "beStrengthTop",
                                   "beStrengthBottom",
                                   "beSizeLeft",
                                   "beSizeRight",
                                   "beSizeTop",
                                   "beSizeBottom",
                                   "beTransitionLeft",
                                   "beTransitionRight",
                                   "beTransitionTop",
                                   "beTransitionBottom",
                                   "beImageSize"};

// Reads the first component of the stored value without limiting it to its range. A failed lookup
// reads as 0, so a missing switch counts as off and a missing amount as unused.
float current(const FilterData& data, const char* name) {
    const float* v = data.parameterValues(String(name));
    return v ? v[0] : 0.0f;
}

bool nonZero(const FilterData& data, const char* name) {
    return current(data, name) != 0.0f;
}

// Whether some live handle has a value of handle parameter `name` other than 0.
bool somePointHas(const FilterData& data, const char* name) {
    const String key(name);
    for (auto it = data.handlesBegin(); it != data.handlesEnd(); ++it) {
        const float* v = data.handleParameterValues(*it, key);
        if (v && v[0] != 0.0f) {
            return true;
        }
    }
    return false;
}

}  // namespace

String centralSourceName(uint32_t index) {
    return index < kCentralSourceCount ? String(kSourceNames[index]) : String();
}

void declareCentralSources(FilterData& data) {
    for (const char* name : kSourceNames) {
        data.addSource(String(name));
    }
}

void declareCentralParameters(FilterData& data, bool withCurve) {
    lumo::filtering::addParameters(data, kSwitchesAndMain);
    // Declared apart from the table because it has two components, where a table row holds a
    // single number for each limit.
    const float zero[2] = {0.0f, 0.0f};
    const float far[2] = {1000000000.0f, 1000000000.0f};
    data.addParameter(String("beImageSize"), 2, zero, zero, far);
    if (withCurve) {
        lumo::filtering::LevelsAndCurvesPreprocess::addCurveParameters(data);
    }
}

void declareCentralHandleParameters(FilterData& data) {
    // The arguments after the component count are default, lowest and highest value. The
    // one-component calls pass the same two-element arrays, of which just the first element
    // counts.
    const float zero[2] = {0.0f, 0.0f};
    const float one[2] = {1.0f, 1.0f};
    const float minusOne = -1.0f;
    data.addHandleParameter(String("center"), 2, zero, zero, one);
    const float diameter = 0.2f;
    data.addHandleParameter(String("diameter"), 1, &diameter, zero, one);
    // `one` is the default here, so a new point starts activated, while its "inking" starts at 0.
    data.addHandleParameter(String("activated"), 1, one, zero, one);
    data.addHandleParameter(String("inking"), 1, zero, zero, one);
    // These six adjustments go both ways, from -1 to 1, with 0 as the neutral start; "inking" and
    // "selective_colorization" run from 0 to 1.
    for (const char* name :
         {"brightness", "contrast", "structure", "adaptive_wp", "adaptive_bp", "fine_structure"}) {
        data.addHandleParameter(String(name), 1, zero, &minusOne, one);
    }
    data.addHandleParameter(String("selective_colorization"), 1, zero, zero, one);
}

std::vector<String> centralHandleParameterNames() {
    std::vector<String> names;
    // Repeats the names declared above in the same order. Both implementations map the
    // control-point parameters by this list, so a new parameter needs an entry in both places; one
    // left out here would be declared but not passed on to the inner filter.
    for (const char* name :
         {"center", "diameter", "activated", "inking", "brightness", "contrast", "structure",
          "adaptive_wp", "adaptive_bp", "fine_structure", "selective_colorization"}) {
        names.push_back(String(name));
    }
    return names;
}

const char* const* centralFrontParameterNames(int& count) {
    // The count comes from the array itself, so it follows when a name is added. The array has
    // static storage, so the caller must not free it.
    count = int(sizeof kFrontNames / sizeof kFrontNames[0]);
    return kFrontNames;
}

bool switchOn(const FilterData& data, const char* name) {
    return current(data, name) == 1.0f;
}

float sectionValue(const FilterData& data, const char* name, bool sectionOn) {
    const String key(name);
    // With the section on, a stored "vigSize" of 80 gives 80 and one of 130 gives 100; with it
    // off, both give the default of 50. The stored value is left alone, so switching the section
    // on again brings it back.
    if (sectionOn) {
        return lumo::filtering::clampedParameter(data, key);
    }
    const FilterData::ParameterInfo* info = data.parameterInfo(key);
    return info ? info->defaultValue[0] : 0.0f;
}

int controlPointRowCount(const FilterData& data, int availableRows) {
    const float count = current(data, "handleCount");
    // The negated comparison sends NaN to 0 rows too, along with anything below 1, such as 0.7.
    if (!(count >= 1.0f)) {
        return 0;
    }
    // Comparing before converting keeps the cast in range, because casting a float too large for
    // an int is undefined. A count of 3.7 gives 3 and 250 gives 99; with 2 rows available, both
    // end as 2.
    const int rows = count >= float(kCpImageRows) ? kCpImageRows : int(count);
    return rows < availableRows ? rows : availableRows;
}

// The main switch gates just the global amounts; the points' own values count without it. With the
// main controls on, no points and "adaptiveWP" at 20 as the sole amount, sources 3, 4 and 5 are
// used besides the input, while 1, 2, 6, 7, 8 and 9 are not.
bool centralSourceUsed(const FilterData& data, uint32_t index) {
    const bool main = switchOn(data, "mainControlsEnabled");
    const bool points = nonZero(data, "handleCount");
    // Testing `points` first skips the walk over the handles when the count is 0. `b` may be null
    // where one name is enough.
    const auto pointsHave = [&](const char* a, const char* b) {
        return points && (somePointHas(data, a) || (b && somePointHas(data, b)));
    };
    const bool ab = nonZero(data, "adaptiveBrightness");
    const bool wpbp = nonZero(data, "adaptiveWP") || nonZero(data, "adaptiveBP");
    switch (index) {
        case kInputImage:
            return true;
        case kDenoisedImage: {
            // Adaptive brightness counts under the main switch, while the colour filter and the
            // film sensitivities each answer to their own section switch. A hue with strength 0
            // does not count.
            if (main && ab) {
                return true;
            }
            if (switchOn(data, "colorFilterSectionEnabled") &&
                nonZero(data, "colorFilterStrength")) {
                return true;
            }
            if (switchOn(data, "filmTypesSectionEnabled")) {
                for (const char* s : {"sensR", "sensYe", "sensG", "sensCy", "sensB", "sensMg"}) {
                    if (nonZero(data, s)) {
                        return true;
                    }
                }
            }
            // A control point needs the denoised image whatever its own values are, so the count
            // alone decides.
            return points;
        }
        case kSinterImage1:
            return main && ab;
        case kSinterImage2:
            return (main && wpbp) || pointsHave("adaptive_wp", "adaptive_bp");
        // Both sources serve adaptive brightness as well as "adaptiveWP" and "adaptiveBP", so this
        // condition joins those of the two cases above.
        case kSinterImageHi:
        case kSinterImageLow:
            return (main && (ab || wpbp)) || pointsHave("adaptive_wp", "adaptive_bp");
        case kStructureImage:
            return (main && (nonZero(data, "hiStructure") || nonZero(data, "loStructure") ||
                             nonZero(data, "medStructure") || nonZero(data, "globalStructure"))) ||
                   pointsHave("structure", nullptr);
        // Adaptive brightness and soft contrast count here too, so raising "softContrast" alone
        // requests this source as well as the soft-contrast image.
        case kFineStructureImage:
            return (main &&
                    (ab || nonZero(data, "fineStructure") || nonZero(data, "softContrast"))) ||
                   pointsHave("fine_structure", nullptr);
        case kSoftContrastLscImage:
            return main && nonZero(data, "softContrast");
        case kCpParameterImage:
            return points;
        default:
            LUMO_FAIL("false");
            return false;
    }
}

}  // namespace vatra
}  // namespace lumo
