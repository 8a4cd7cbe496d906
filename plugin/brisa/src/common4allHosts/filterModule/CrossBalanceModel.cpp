/*
 * Offers the light conversions as a list built by hand from the filter's own parameter data, then
 * adds the strength slider with the usual helper.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/CrossBalanceModel.h"

#include "filtermodule/Parameter.h"
#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/CrossBalance.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtermodule::ParameterDescription;
using String = lumo::filtermodule::String;

CrossBalanceModel::CrossBalanceModel()
    : FilterModel(lumo::brisa::CrossBalanceFilter::create(true), true) {
    ParameterDescription description;
    {
        // The info pointer is used only under this read lock, and the values are copied out. The
        // block ends the lock before anything below can ask for the write lock.
        const auto filter = getFilter()->readLock();
        const int32_t index = filter->parameterIndex(String("selectValue"));
        const auto* info = filter->parameterInfo(index);
        description.name = info->name;
        description.components = info->components;
        for (int c = 0; c < 4; ++c) {
            description.values[c] = info->values[c];
            description.minimum[c] = info->minValue[c];
            description.maximum[c] = info->maxValue[c];
            description.defaultValue[c] = info->defaultValue[c];
        }
        description.integer = info->discrete;
    }
    for (const char* label :
         {"Daylight To Tungsten (1)", "Daylight To Tungsten (2)", "Daylight To Tungsten (3)",
          "Tungsten To Daylight (1)", "Tungsten To Daylight (2)", "Tungsten To Daylight (3)"}) {
        // Positions count from zero, so 4 is Tungsten To Daylight (2).
        description.entries.push_back(
            ParameterDescription::Entry(String(label), String(), String(), 0.0f));
    }
    // The callback captures this handle by value, because it outlives the constructor's local
    // variable.
    const lumo::filtering::SharedFilter filter = getFilter();
    addIntParameter(String("SelectValue"), lumo::util::Function1<void, int>([filter](int v) {
                        filter->writeLock()->setParameter(String("selectValue"), float(v));
                    }),
                    0, description);
    // This has to follow the registration of SelectValue, and it replaces the initial 0.
    setValue<int>(String("SelectValue"), 4);
    addMirrored(*this, {{"CrossBalanceStrength", "Strength"}});
}

CrossBalanceModel::~CrossBalanceModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
