/*
 * Builds two lookup tables from a list of modules, one keyed by parameter address and one by
 * control-point set address, both giving the owning module's position in the list. Writing turns a
 * pointer into that index, and reading turns the index back into a module, so an index holds only
 * against a list in the same order.
 */
#include "filtermodule/FilterModuleSerializationContext.h"

#include "common/libs/stdlib/text/convert.h"

namespace lumo::filtermodule {

FilterModuleSerializationContext::FilterModuleSerializationContext(
    const std::vector<IFilterModule::Ptr>& modules)
    : _modules(modules) {
    for (size_t i = 0; i < _modules.size(); ++i) {
        const int32_t id = static_cast<int32_t>(i);
        const lumo::util::SharedPtr<FilterModel> model = _modules[i]->model();
        for (const ParameterBase* p : model->parameterList()) {
            _idFromParam[p] = id;
        }
        // The model itself serves as the control-point set, so one pointer gives both its
        // parameters and this key.
        _idFromCps[lumo::util::SharedPtr<lumo::guiext::ControlPointSet>(model)] = id;
    }
}

int32_t FilterModuleSerializationContext::idFromParam(const ParameterBase* parameter) const {
    const auto it = _idFromParam.find(parameter);
    if (it == _idFromParam.end()) {
        LUMO_FAIL("it != _idFromParam.end()");
        return -1;
    }
    return it->second;
}

int32_t FilterModuleSerializationContext::idFromCps(
    const lumo::guiext::ControlPointSet* set) const {
    const auto it = _idFromCps.find(set);
    if (it == _idFromCps.end()) {
        LUMO_FAIL("it != _idFromCps.end()");
        return -1;
    }
    return it->second;
}

IFilterModule::Ptr FilterModuleSerializationContext::moduleFromId(int32_t id) const {
    // The sign is tested first because a negative id cast to size_t would turn into a huge number;
    // with three modules, 0 to 2 pass and 3 throws.
    if (id < 0 || static_cast<size_t>(id) >= _modules.size()) {
        throw lumo::xml::XmlException("No filter module has the id " + lumo::text::itostr(id, 10));
    }
    return _modules[static_cast<size_t>(id)];
}

}  // namespace lumo::filtermodule
