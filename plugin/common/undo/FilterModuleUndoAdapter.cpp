/*
 * Listens to the models of the filters in the list and translates their signals into command
 * groups. The image's arrival connects the list signal and wires the models; a list change wires
 * them anew, and the image's departure drops everything. For a single value change, beforeChange
 * saves the old value and opens a group, changed adds the command, and afterChange closes the
 * group. The model's own started, committed and cancelled signals put an outer group around such
 * changes. The handlers share the map of old values and the cancelling flag.
 */
#include "plugin/common/undo/FilterModuleUndoAdapter.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "filtermodule/FilterModel.h"
#include "filtermodule/IFilterModule.h"
#include "filtermodule/Parameter.h"
#include "filtermodule/ParameterCommand.h"
#include "filtermodule/ParameterControlInfo.h"
#include "plugin/common/base/ApplicationController.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;
using Manager = util::SharedPtr<util::CommandManager>;

std::string upper(const String& s) {
    std::string text(s.data(), s.length());
    // ASCII letters only: the bytes of other UTF-8 characters pass unchanged.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        // As an unsigned char the byte is 0 to 255, so the comparison works and toupper() never
        // gets a negative argument, which would be undefined.
        return static_cast<char>(c < 128 ? std::toupper(c) : c);
    });
    return text;
}

}  // namespace

FilterModuleUndoAdapter::FilterModuleUndoAdapter(ApplicationController& application)
    : _application(application) {
    // Wiring starts with a change to true, so an adapter made while an image is already shown
    // would miss it.
    LUMO_ASSERT(!_application.imageAvailable.get());
    _availabilityConnection = scoped(_application.imageAvailable.valueChanged().connect(
        [this](bool available) { imageAvailabilityChanged(available); }));
}

FilterModuleUndoAdapter::~FilterModuleUndoAdapter() {
    // The handlers use this object and its map, so they are cut off before the members go.
    unwire();
    _listConnection = ScopedConnection();
    _availabilityConnection = ScopedConnection();
}

String FilterModuleUndoAdapter::describe(const filtermodule::ParameterBase& parameter,
                                         const String& moduleName) {
    const filtermodule::ParameterControlInfo* info = parameter.controlInfo();
    // Only this first part is upper-cased: the module "Film grain" without a control title, with
    // the label "Amount" and no tool tip, gives "FILM GRAIN", a tab and "Amount".
    std::string text = upper(info && !info->text.empty() ? info->text : moduleName);
    const String label = parameter.label();
    if (!label.empty()) {
        text += "\t" + std::string(label.data(), label.length());
    }
    const String tip = parameter.tooltip();
    if (!tip.empty()) {
        text += "\t" + std::string(tip.data(), tip.length());
    }
    return String(text);
}

void FilterModuleUndoAdapter::imageAvailabilityChanged(bool available) {
    if (available) {
        _listConnection =
            scoped(_application.filterModuleList.changed().connect([this] { rewire(); }));
        // The signal reports later changes only; filters already in the list are wired here.
        rewire();
    } else {
        _listConnection = ScopedConnection();
        unwire();
    }
}

void FilterModuleUndoAdapter::unwire() {
    _modelConnections.clear();
}

void FilterModuleUndoAdapter::rewire() {
    unwire();
    // The handlers keep this manager, so one set later is used only after the next rewire.
    const Manager manager = _application.commandManager.get();
    for (const filtermodule::IFilterModule::Ptr& module : _application.filterModuleList.get()) {
        const util::SharedPtr<filtermodule::FilterModel> model =
            module ? module->model() : util::SharedPtr<filtermodule::FilterModel>();
        if (!model) {
            continue;
        }
        // A model that goes first takes its signals along.
        const util::WeakSharedPtr<filtermodule::FilterModel> owner(model);
        const auto keep = [&](const util::Connection& c) {
            _modelConnections.push_back(util::makeSharedConnection(c, owner));
        };
        const String moduleName = module->name().displayName;
        // Undoing a cancelled interaction's changes sets the values back through their signals:
        // nothing may be recorded into the group being undone.
        const auto recording = [this](const Manager& m) {
            return m && !m->isUndoingOrRedoing() && !_cancelling;
        };
        keep(model->changeStarted.connect([manager, recording] {
            if (recording(manager)) {
                manager->beginCommandGroup();
            }
        }));
        keep(model->changeCancelled.connect([this, manager, recording] {
            if (recording(manager)) {
                // Raised after the check, since recording() would otherwise refuse the cancel
                // itself, and lowered once the values are back.
                _cancelling = true;
                manager->cancelCommandGroup();
                _cancelling = false;
            }
        }));
        keep(model->changeCommitted.connect(
            [manager, moduleName, recording](filtermodule::ParameterBase* p) {
                if (recording(manager) && p) {
                    manager->endCommandGroup(describe(*p, moduleName));
                }
                // Outside the check, so it also happens while undoing or redoing.
                if (manager) {
                    manager->preventMerge();
                }
            }));
        for (filtermodule::ParameterBase* parameter : model->parameterList()) {
            util::ValueBase* value = parameter->value();
            const String description = describe(*parameter, moduleName);
            // The handlers capture the member through this reference, so it stays valid after
            // rewire() returns.
            auto& oldValues = _oldValues;
            keep(value->beforeChange().connect([manager, value, parameter, &oldValues, recording] {
                // By the time changed() runs the new value is in place, so the old one is saved
                // here, as text.
                oldValues[parameter] = value->toString();
                if (recording(manager)) {
                    manager->beginCommandGroup();
                }
            }));
            const filtermodule::ParameterControlInfo* info = parameter->controlInfo();
            // A parameter with the flag set gets no command of its own, yet its change still opens
            // and closes a group for what observers change in turn.
            if (!(info && info->flag)) {
                keep(value->changed().connect(
                    [manager, parameter, description, &oldValues, recording] {
                        if (recording(manager)) {
                            manager->execute_it(new util::ParameterCommand(
                                parameter, oldValues[parameter], description));
                        }
                    }));
            }
            keep(value->afterChange().connect([manager, description, recording] {
                if (recording(manager)) {
                    manager->endCommandGroup(description);
                }
                if (manager) {
                    manager->preventMerge();
                }
            }));
        }
    }
}

}  // namespace lumo::plugin_common
