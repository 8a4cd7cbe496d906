#include "plugin/common/scripting/FilterModuleFunctions.h"

#include "common/libs/stdlib/debug/Log.h"
#include "filtermodule/FilterModel.h"
#include "filtermodule/IFilterModule.h"
#include "filtermodule/Parameter.h"
#include "plugin/common/base/ApplicationController.h"

namespace lumo::plugin_common::scripting {

namespace {

using String = text::FastString<char>;

// The model of the top filter, or empty (logged with `withoutFilter`) when there is none.
util::SharedPtr<filtermodule::FilterModel> topFilterModel(const char* withoutFilter) {
    const util::SharedPtr<ApplicationController> controller = ApplicationController::getInstance();
    if (!controller) {
        return util::SharedPtr<filtermodule::FilterModel>();
    }
    const ApplicationController::ModuleList modules = controller->filterModuleList.get();
    util::SharedPtr<filtermodule::FilterModel> model;
    if (!modules.empty() && modules.back()) {
        model = modules.back()->model();
    }
    if (!model) {
        LUMO_LOGF(ERROR, withoutFilter);
    }
    return model;
}

template <class T>
bool setParameter(filtermodule::FilterModel& model, const String& name, const T& value) {
    auto* parameter = dynamic_cast<filtermodule::Parameter<T>*>(model.findParameter(name));
    if (!parameter) {
        return false;
    }
    parameter->value()->set(value);
    return true;
}

// The new point with its centre and diameter; empty (logged) when the set takes none.
guiext::ControlPointSet::Ptr addPoint(float x, float y, float diameter) {
    const util::SharedPtr<filtermodule::FilterModel> model =
        topFilterModel("AddControlPoint without filter");
    if (!model) {
        return guiext::ControlPointSet::Ptr();
    }
    const guiext::ControlPointSet::Ptr point = model->addControlPoint();
    if (!point) {
        LUMO_LOGF(ERROR, "Adding control point failed");
        return point;
    }
    point->setCenter(x, y);
    point->setParameterValue(String("diameter"), diameter);
    return point;
}

}  // namespace

void SetComboboxValue(const String& name, int index) {
    const auto model = topFilterModel("SetComboboxValue without filter");
    if (model && !setParameter<int>(*model, name, index)) {
        LUMO_LOGF(ERROR, "SetComboboxValue without Combobox");
    }
}

void SetSliderValue(const String& name, float value) {
    const auto model = topFilterModel("SetSliderValue without filter");
    if (model && !setParameter<float>(*model, name, value)) {
        LUMO_LOGF(ERROR, "SetSliderValue without slider");
    }
}

void AddControlPoint(float x, float y, float diameter) {
    addPoint(x, y, diameter);
}

void AddControlPoint(float x, float y, float diameter, float strength) {
    if (const guiext::ControlPointSet::Ptr point = addPoint(x, y, diameter)) {
        point->setParameterValue(String("strength"), strength);
    }
}

void SetCPSliderValue(const String& name, float value) {
    const auto model = topFilterModel("SetCPSliderValue without filter");
    if (!model) {
        return;
    }
    if (model->numControlPoints() == 0) {
        LUMO_LOGF(ERROR, "SetCPSliderValue without control point");
        return;
    }
    model->controlPoint(model->numControlPoints() - 1)->setParameterValue(name, value);
}

}  // namespace lumo::plugin_common::scripting
