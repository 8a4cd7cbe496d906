#pragma once

#include <cstdint>
#include <vector>

#include "filtering/FilterData.h"

namespace lumo {
namespace vatra {

// The ten sources of the central conversion, in index order.
enum CentralSource : uint32_t {
    kInputImage,
    kDenoisedImage,
    kSinterImage1,
    kSinterImage2,
    kSinterImageHi,
    kSinterImageLow,
    kStructureImage,
    kFineStructureImage,
    kSoftContrastLscImage,
    kCpParameterImage,
    kCentralSourceCount
};

// The control-point parameter image: one row of eight RGBA float pixels per live point.
constexpr int kCpImageWidth = 8;
constexpr int kCpImageRows = 99;
constexpr int kMaxControlPoints = 99;

// The name of source `index` (0 to 9).
lumo::filtering::FilterData::String centralSourceName(uint32_t index);

// The declarations shared by both implementations of the conversion.
void declareCentralSources(lumo::filtering::FilterData& data);
// Every parameter of the conversion except "handleCount", in the CPU kernel's order; the tone
// curve's parameters ("numPoints", "gamma", "point0" to "point11") only `withCurve`.
void declareCentralParameters(lumo::filtering::FilterData& data, bool withCurve = true);
void declareCentralHandleParameters(lumo::filtering::FilterData& data);
// The names of the front's parameters in the front's order (the GPU graph's mapping order).
const char* const* centralFrontParameterNames(int& count);

// The names of the control-point parameters, "center" first.
std::vector<lumo::filtering::FilterData::String> centralHandleParameterNames();

// A section switch counts as on only when its value is exactly 1.
bool switchOn(const lumo::filtering::FilterData& data, const char* name);

// Parameter `name` as the conversion uses it: its current value, limited to its range, while its
// section is on; its declared default while the section is off. Every parameter of a section is
// read through this.
float sectionValue(const lumo::filtering::FilterData& data, const char* name, bool sectionOn);

// The number of control-point rows a computation reads: "handleCount" truncated, within 0 to
// the rows the parameter image holds (`availableRows`).
int controlPointRowCount(const lumo::filtering::FilterData& data, int availableRows);

// Whether source `index` contributes for the current values (the sections' stored values, not
// their fallbacks); an index beyond the sources is reported and answers false.
bool centralSourceUsed(const lumo::filtering::FilterData& data, uint32_t index);

}  // namespace vatra
}  // namespace lumo
