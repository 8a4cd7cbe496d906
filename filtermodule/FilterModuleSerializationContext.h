#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "common/libs/stdlib/util/undo/ICommand.h"
#include "filtermodule/IFilterModule.h"

namespace lumo::filtermodule {

// What the undo commands of filter modules write in place of pointers: the index of the module
// that owns a parameter or a control-point set, in the product's module list. Built once for
// one write or read of a history; keeps the modules and their models alive meanwhile.
class FilterModuleSerializationContext : public lumo::util::SerializationContext {
public:
    // By the set's address; lookups take a plain pointer.
    struct SetLess {
        typedef void is_transparent;
        typedef lumo::util::SharedPtr<lumo::guiext::ControlPointSet> Ptr;
        static const lumo::guiext::ControlPointSet* address(const Ptr& p) { return p.get(); }
        static const lumo::guiext::ControlPointSet* address(
            const lumo::guiext::ControlPointSet* p) {
            return p;
        }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return address(a) < address(b);
        }
    };

    FilterModuleSerializationContext() = default;
    explicit FilterModuleSerializationContext(const std::vector<IFilterModule::Ptr>& modules);

    // -1, with a report, for an object that no module of the list holds.
    int32_t idFromParam(const ParameterBase* parameter) const;
    int32_t idFromCps(const lumo::guiext::ControlPointSet* set) const;
    // Throws XmlException for an id outside the list: ids come from history files.
    IFilterModule::Ptr moduleFromId(int32_t id) const;

private:
    std::vector<IFilterModule::Ptr> _modules;
    std::map<const ParameterBase*, int32_t> _idFromParam;
    std::map<lumo::util::SharedPtr<lumo::guiext::ControlPointSet>, int32_t, SetLess> _idFromCps;
};

}  // namespace lumo::filtermodule
