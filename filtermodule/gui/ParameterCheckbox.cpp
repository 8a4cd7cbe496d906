/*
 * Keeps a check box and a parameter equal through one typed read, parameterState(), and one typed
 * write, store(). Outside changes run from parameter to box, clicks from box to parameter between
 * the gesture signals. Each type branch tries bool before int.
 */
#include "filtermodule/gui/ParameterCheckbox.h"

namespace lumo::filtermodule {

ParameterCheckbox::ParameterCheckbox(ParameterBase* parameter)
    : Checkbox(String(), String("CaCheckbox", lumo::text::MrmStatic),
               String("Checkbox", lumo::text::MrmStatic), true) {
    _binding.bind(parameter);
    setAutoResize(true);
    setMinimumSize(Vec(18, 18));
}

bool ParameterCheckbox::parameterState() const {
    if (const Parameter<bool>* b = _binding.as<bool>()) {
        return b->value()->get();
    }
    if (const Parameter<int>* i = _binding.as<int>()) {
        return i->value()->get() > 0;
    }
    return false;
}

// This is separate from the constructor because store() calls the pure virtual valueTextFor(),
// which cannot reach the subclass while the base is still being built.
void ParameterCheckbox::follow() {
    if (Parameter<bool>* b = _binding.as<bool>()) {
        _binding.keep(b->value()->changed().connect([this] { onParameterChanged(); }));
    } else if (Parameter<int>* i = _binding.as<int>()) {
        _binding.keep(i->value()->changed().connect([this] { onParameterChanged(); }));
    } else {
        LUMO_FAIL("false");
    }
    OnUserChecked.connect([this](bool checked) { onToggled(checked); });
    const bool checked = parameterState();
    setChecked(checked, false);
    // A stored 5 shows as checked, differs from 1 and becomes 1; a stored -2 shows as unchecked
    // and becomes 0.
    if (Parameter<int>* i = _binding.as<int>(); i && i->value()->get() != (checked ? 1 : 0)) {
        store(checked);
    }
}

void ParameterCheckbox::onParameterChanged() {
    setChecked(parameterState(), false);
}

void ParameterCheckbox::store(bool checked) {
    if (Parameter<bool>* b = _binding.as<bool>()) {
        b->value()->set(checked);
    } else if (Parameter<int>* i = _binding.as<int>()) {
        i->value()->set(checked ? 1 : 0);
    } else {
        LUMO_FAIL("false");
    }
    const String text = valueTextFor(checked);
    if (text.length() != 0) {
        _binding.setValueText(text);
    }
}

void ParameterCheckbox::onToggled(bool checked) {
    _binding.changeStarted();
    store(checked);
    _binding.changeCommitted();
}

}  // namespace lumo::filtermodule
