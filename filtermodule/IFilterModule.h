#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "filtermodule/FilterModel.h"

namespace lumo::filtermodule {

// A module's identifier (the name the logs show) and its display name.
struct ModuleName {
    String identifier;
    String displayName;
};

// The unit that a product lists, stacks and serialises: one filter model and how it is named.
class IFilterModule {
public:
    typedef lumo::util::SharedPtr<IFilterModule> Ptr;

    IFilterModule() = default;
    virtual ~IFilterModule() = default;
    IFilterModule(const IFilterModule&) = delete;
    IFilterModule& operator=(const IFilterModule&) = delete;

    virtual const ModuleName& name() const = 0;
    virtual lumo::util::SharedPtr<FilterModel> model() = 0;
    virtual lumo::util::SharedPtr<const FilterModel> model() const = 0;
};

}  // namespace lumo::filtermodule
