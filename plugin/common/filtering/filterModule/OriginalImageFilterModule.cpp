#include "plugin/common/filtering/filterModule/OriginalImageFilterModule.h"

#include "plugin/common/filtering/filters/DummyCpuFilter.h"

namespace lumo::plugin_common {

const char* const OriginalImageFilterModule::kIdentifier = "OriginalImageFilter";

OriginalImageFilter::OriginalImageFilter() : CombinedFilter(0, false) {
    const String input("inputImage", text::MrmStatic);
    addSource(input);
    setReferenceSourceIndex(0);
    _inner = makeSharedFilter(new DummyCpuFilter(true));
    connectInput(_inner, input, 0);
    setResultFilter(_inner);
}

OriginalImageFilter::~OriginalImageFilter() = default;

OriginalImageModel::OriginalImageModel()
    : FilterModel(filtering::Filter::makeSharedFilter(new OriginalImageFilter), true) {}

OriginalImageModel::~OriginalImageModel() = default;

OriginalImageFilterModule::OriginalImageFilterModule() {
    _model = util::SharedPtr<filtermodule::FilterModel>(new OriginalImageModel);
    using String = filtermodule::String;
    _name = filtermodule::ModuleName{String(kIdentifier, text::MrmStatic),
                                     String(kIdentifier, text::MrmStatic)};
}

OriginalImageFilterModule::~OriginalImageFilterModule() = default;

}  // namespace lumo::plugin_common
