#include "plugin/common/gui/overlay/oic_util.h"

namespace lumo::plugin_common {

std::unique_ptr<OnImageControlFactory> applicationControlFactory() {
    const util::SharedPtr<ApplicationController> controller = ApplicationController::getInstance();
    std::unique_ptr<OnImageControlFactory> factory(
        controller ? controller->createOnImageControlFactory() : nullptr);
    if (!factory) {
        LUMO_FAIL("factory");
    }
    return factory;
}

util::WeakSharedPtr<util::CommandManager> applicationCommandManager() {
    const util::SharedPtr<ApplicationController> controller = ApplicationController::getInstance();
    if (!controller) {
        return util::WeakSharedPtr<util::CommandManager>();
    }
    return util::WeakSharedPtr<util::CommandManager>(controller->commandManager.get());
}

void connectUndoGroup(const ConnectBracket& started, const ConnectBracket& finished,
                      const util::WeakSharedPtr<util::CommandManager>& manager,
                      const OverlayString& description) {
    started([manager] {
        if (const util::SharedPtr<util::CommandManager> m = manager.lock()) {
            m->beginCommandGroup();
        }
    });
    finished([manager, description] {
        if (const util::SharedPtr<util::CommandManager> m = manager.lock()) {
            m->endCommandGroup(description, false);
        }
    });
}

void connectOverlayToParameters(const std::vector<filtermodule::FloatParameter*>& parameters,
                                const OverlayParameterSignals<1>& s,
                                const util::WeakSharedPtr<util::CommandManager>& manager,
                                const OverlayString& description, bool invert) {
    for (filtermodule::FloatParameter* p : parameters) {
        if (!p) {
            LUMO_FAIL("param");
            continue;
        }
        s.connectValueChanged([p, invert](float v) { setParameterFromControl(p, invert, v); });
    }
    connectUndoGroup(s.connectChangeStarted, s.connectChangeFinished, manager, description);
}

void connectOverlayToParameterPair(filtermodule::FloatParameter* p1,
                                   filtermodule::FloatParameter* p2,
                                   const OverlayParameterSignals<2>& s,
                                   const util::WeakSharedPtr<util::CommandManager>& manager,
                                   const OverlayString& description, bool invert) {
    if (p1) {
        s.connectValueChanged0([p1, invert](float v) { setParameterFromControl(p1, invert, v); });
    } else {
        LUMO_FAIL("filter_param1");
    }
    if (p2) {
        s.connectValueChanged1([p2, invert](float v) { setParameterFromControl(p2, invert, v); });
    } else {
        LUMO_FAIL("filter_param2");
    }
    connectUndoGroup(s.connectChangeStarted, s.connectChangeFinished, manager, description);
}

void pushParameterPairToOverlay(filtermodule::FloatParameter* p1, filtermodule::FloatParameter* p2,
                                const ValueSetter2& setter, bool invert) {
    setter(Percentage2(percentageOf(*p1, p1->value()->get(), invert),
                       percentageOf(*p2, p2->value()->get(), invert)));
}

void pushDefaultPairToOverlay(filtermodule::FloatParameter* p1, filtermodule::FloatParameter* p2,
                              const ValueSetter2& defaultSetter, float default1, float default2,
                              bool invert) {
    defaultSetter(
        Percentage2(percentageOf(*p1, default1, invert), percentageOf(*p2, default2, invert)));
}

std::pair<ScopedConnection, ScopedConnection> connectParameterPairToOverlay(
    filtermodule::FloatParameter* p1, filtermodule::FloatParameter* p2, const ValueSetter2& setter,
    bool invert) {
    const util::Function0<void> push = [p1, p2, setter, invert] {
        pushParameterPairToOverlay(p1, p2, setter, invert);
    };
    return {scoped(p1->valueChanged.connect(push)), scoped(p2->valueChanged.connect(push))};
}

bool bindingTargetsPresent(OICInterface* control, filtermodule::FilterModel* model) {
    if (!control) {
        LUMO_FAIL("overlay");
    }
    if (!model) {
        LUMO_FAIL("filter_model");
        return false;
    }
    return control != nullptr;
}

void bindParametersToOverlay(const std::vector<OverlayString>& names, OICInterface* control,
                             const ValueSetter1& setter, const ValueSetter1& defaultSetter,
                             const OverlayParameterSignals<1>& signals,
                             filtermodule::FilterModel* model, const OverlayString& description,
                             bool invert) {
    if (!bindingTargetsPresent(control, model)) {
        return;
    }
    std::vector<filtermodule::FloatParameter*> parameters;
    for (const OverlayString& name : names) {
        filtermodule::FloatParameter* p = findFloatParameter(model, name);
        parameters.push_back(p);
        if (!p) {
            continue;
        }
        control->addConnection(connectParameterToOverlay(p, setter, invert));
        defaultSetter(percentageOf(*p, defaultParameterValue(*p), invert));
        pushParameterToOverlay(p, setter, invert);
        refreshParameterValueText(p);
    }
    connectOverlayToParameters(parameters, signals, applicationCommandManager(), description,
                               invert);
}

void bindParameterPairToOverlay(const OverlayString& name1, const OverlayString& name2,
                                OICInterface* control, const ValueSetter2& setter,
                                const ValueSetter2& defaultSetter,
                                const OverlayParameterSignals<2>& signals,
                                filtermodule::FilterModel* model, const OverlayString& description,
                                bool invert) {
    if (!bindingTargetsPresent(control, model)) {
        return;
    }
    filtermodule::FloatParameter* p1 = findFloatParameter(model, name1);
    filtermodule::FloatParameter* p2 = findFloatParameter(model, name2);
    if (!p1 || !p2) {
        // Half a pair would move one axis of the control on its own: bind none of it.
        if (!p1) {
            LUMO_FAIL("filter_param1");
        }
        if (!p2) {
            LUMO_FAIL("filter_param2");
        }
        return;
    }
    connectOverlayToParameterPair(p1, p2, signals, applicationCommandManager(), description,
                                  invert);
    const std::pair<ScopedConnection, ScopedConnection> connections =
        connectParameterPairToOverlay(p1, p2, setter, invert);
    control->addConnection(connections.first);
    control->addConnection(connections.second);
    pushDefaultPairToOverlay(p1, p2, defaultSetter, defaultParameterValue(*p1),
                             defaultParameterValue(*p2), invert);
    pushParameterPairToOverlay(p1, p2, setter, invert);
    refreshParameterValueText(p1);
    refreshParameterValueText(p2);
}

}  // namespace lumo::plugin_common
