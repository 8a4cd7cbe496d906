#pragma once

#include <memory>

#include "plugin/common/gui/OptionsDialogItem.h"
#include "plugin/common/gui/Options_dialog/OptionsDialogPage.h"

namespace lumo::plugin_common {

// What the product does with its result when the user clicks OK in Photoshop: filter the
// current layer or a separate one ("AfterOKClick Settings"/"action_after_ok").
class OptionsDialogAfterOKClickSettingsPage : public OptionsDialogPage {
public:
    OptionsDialogAfterOKClickSettingsPage();
    ~OptionsDialogAfterOKClickSettingsPage() override;

    void applySettings() override;
    void loadSettings() override;
    void restoreDefaults() override;
    String title() override;

    OptionsDialogItem& item() { return *_item; }
    const NamedOptions& options() const { return _options; }

private:
    gui::FrameLayout _inner;
    std::unique_ptr<OptionsDialogItem> _item;
    NamedOptions _options;
};

}  // namespace lumo::plugin_common
