/*
 * Wraps the optimised blur filter in a model and adds no parameters, only passing on one switch
 * from the configuration.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/SSBOptimizedModel.h"

#include "filters/SSBFilterOptimizedGPU.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo {
namespace pluginfilter {

using String = lumo::filtermodule::String;

SSBOptimizedModel::SSBOptimizedModel()
    : FilterModel(
          lumo::filtering::Filter::makeSharedFilter(new lumo::filtering::SSBOptimizedFilter(true)),
          true) {
    // The handle may come back empty. Then, or when the property is not set, the filter keeps its
    // own value for "forceNoSimd".
    const auto configuration = lumo::plugin_common::GlobalConfiguration::Instance().lock();
    if (configuration &&
        configuration->getPropertyAsBool(String("INTERN"), String("SSBForceNoSimd"), false)) {
        getFilter()->writeLock()->setParameter(String("forceNoSimd"), 1.0f);
    }
}

SSBOptimizedModel::~SSBOptimizedModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
