/*
 * Chooses and builds the control widget for a parameter from its value type and the control type
 * in its description. PropertyControl asks the shared factory, which tries its creators until one
 * returns a widget. Each default creator answers to its own control types, and type 0 leaves the
 * choice to the value type and the entries. A creator passes by returning null.
 */
#include "filtermodule/gui/PropertyControl.h"

#include "filtermodule/gui/PropertyControls.h"
#include "filtermodule/gui/PropertySlider.h"
#include "gui/widgets/Slider.h"

namespace lumo::filtermodule {

namespace {

lumo::gui::Widget::String literal(const char* text) {
    return lumo::gui::Widget::String(text, lumo::text::MrmStatic);
}

}  // namespace

lumo::util::SharedPtr<PropertyControlFactory> PropertyControlFactory::instance() {
    static const lumo::util::SharedPtr<PropertyControlFactory> factory(new PropertyControlFactory);
    return factory;
}

// The order matters because create walks the list backwards. An int parameter of type 0 with both
// entries and label entries gets radio buttons, as that creator is asked before the combo box one.
PropertyControlFactory::PropertyControlFactory() {
    add(Creator(&createPropertySlider));
    add(Creator(&createPropertyComboBox));
    add(Creator(&createPropertyRadioButtonGroup));
    add(Creator(&createPropertyCheckBox));
}

lumo::gui::Widget* PropertyControlFactory::create(ParameterBase* parameter) const {
    for (auto it = _creators.rbegin(); it != _creators.rend(); ++it) {
        if (lumo::gui::Widget* w = (*it)(parameter)) {
            return w;
        }
    }
    LUMO_FAIL("false");
    return nullptr;
}

lumo::gui::Widget* createPropertySlider(ParameterBase* parameter) {
    // A null parameter fails both casts, so it is turned away before uiinfo is read.
    const bool isFloat = dynamic_cast<Parameter<float>*>(parameter) != nullptr;
    if (!isFloat && !dynamic_cast<Parameter<int>*>(parameter)) {
        return nullptr;
    }
    const int type = parameter->uiinfo().controlType;
    const bool sliderInfo = dynamic_cast<const SliderControlInfo*>(parameter->controlInfo());
    // Tested before the slider info, so type 2 gives a discrete slider even when both apply.
    if (type == 2) {
        return new PropertySlider(parameter,
                                  new lumo::gui::DiscreteSlider(
                                      literal("CaSlider"), literal("RoundSliderThumb"), String()),
                                  literal("CaSlider"), literal("RoundSliderThumb"));
    }
    // Type 0 suffices for a float only; an int needs type 1 or slider info.
    if (sliderInfo || type == 1 || (type == 0 && isFloat)) {
        return new PropertySlider(parameter, nullptr, literal("CaSlider"),
                                  literal("CaSliderThumb"));
    }
    return nullptr;
}

lumo::gui::Widget* createPropertyComboBox(ParameterBase* parameter) {
    auto* p = dynamic_cast<Parameter<int>*>(parameter);
    if (!p) {
        return nullptr;
    }
    const ParameterDescription& d = p->uiinfo();
    if (d.controlType == 3 || (d.controlType == 0 && !d.entries.empty())) {
        return new PropertyComboBox(p);
    }
    return nullptr;
}

lumo::gui::Widget* createPropertyRadioButtonGroup(ParameterBase* parameter) {
    auto* p = dynamic_cast<Parameter<int>*>(parameter);
    if (!p) {
        return nullptr;
    }
    const ParameterDescription& d = p->uiinfo();
    if (d.controlType == 4 || (d.controlType == 0 && !d.labelEntries.empty())) {
        return new PropertyRadioButtonGroup(p);
    }
    return nullptr;
}

lumo::gui::Widget* createPropertyCheckBox(ParameterBase* parameter) {
    // This creator reads the description before any cast, so it needs its own null test.
    if (!parameter) {
        return nullptr;
    }
    const int type = parameter->uiinfo().controlType;
    if (type == 5 || (type == 0 && dynamic_cast<Parameter<bool>*>(parameter))) {
        return new PropertyCheckBox(parameter);
    }
    return nullptr;
}

PropertyControl::PropertyControl(ParameterBase* parameter) : FrameLayout(false, true) {
    // If no creator answers, the frame stays without a client widget and setFocus does nothing.
    if (lumo::gui::Widget* child = PropertyControlFactory::instance()->create(parameter)) {
        setOwnedClientWidget(child, 0, 0, 0, 0, 0);
    }
}

void PropertyControl::setFocus() {
    if (lumo::gui::Widget* child = clientWidget()) {
        child->setFocus();
    }
}

}  // namespace lumo::filtermodule
