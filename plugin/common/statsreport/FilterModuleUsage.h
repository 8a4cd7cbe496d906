#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "eos/src/Core/SystemInformation.h"
#include "filtermodule/IFilterModule.h"
#include "plugin/statsreport/Metrics.h"

// What a user did, as usage counters: one count metric by name, increased by 1. Without a
// metric collection nothing is recorded.
namespace lumo::plugin_common {

using FilterModuleList = std::vector<util::SharedPtr<filtermodule::IFilterModule>>;
using ParameterNames = std::vector<text::FastString<char>>;

// "LIST" and "_" with each module's identifier, for the stack of a saved image; an empty
// stack counts nothing.
void reportFilterModuleList(const FilterModuleList& modules);
// "PARAMCHANGE_module_parameter_default_value" for each parameter of the module's model
// named in `names` ("_" in the identifier and the name become "-", "true" and "false" 1 and 0).
void MetricReport(const util::SharedPtr<filtermodule::IFilterModule>& module,
                  const ParameterNames& names);
// One of "Image0MP" to "Image80MP" by the pixel count.
void reportImageSize(int32_t width, int32_t height);
// "OS_" with the system's version and "VC_" with each video controller's name, every
// character other than letters, digits, "-" and "_" made "_".
void reportSystem();
// The same from a given system-information object (a fixture).
void reportSystem(const text::FastString<char>& osVersion, eos::SystemInformation& information);

// The counter of each image-size bucket, largest first: 80, 60, 48, 36, 24, 20, 18, 16, 12,
// 10, 8, 6, 4, 2 and 0 megapixels.
stats_report::CountMetric* imageSizeMetric(int megapixels);

}  // namespace lumo::plugin_common
