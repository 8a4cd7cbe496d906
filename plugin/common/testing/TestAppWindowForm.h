#pragma once

#include "plugin/common/gui/base/BaseWindowForm.h"

namespace lumo::testapp {

// The test product's window content: the framework's form with the left panel of presets and
// history.
class TestAppWindowForm : public plugin_common::BaseWindowForm {
protected:
    WidgetPtr createLeftPanel() override;
};

}  // namespace lumo::testapp
