#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/util/Function.h"
#include "gui/widgets/SnapPanel.h"
#include "plugin/common/gui/MessageDialog.h"
#include "plugin/common/gui/Options_dialog/OptionsDialogPage.h"
#include "plugin/common/gui/Options_dialog/OptionsDialogPageFactory.h"
#include "plugin/common/gui/Options_dialog/OptionsFrame.h"
#include "plugin/common/gui/panels/PluginTwirlerButton.h"

namespace lumo::gui {
class Window;
}

namespace lumo::plugin_common {

// The modal "Settings" window: the factory's pages as an accordion (one open at a time, each
// under a header with a reset button) above OK and CANCEL. OK has every page store its
// settings; CANCEL and the close box store nothing. Made for one showing, GUI thread only.
class OptionsDialog {
public:
    static constexpr int kResultOk = 1;
    static constexpr int kResultCancel = 2;

    // One page under its header.
    struct Section {
        Section(OptionsDialogPage* page, bool collapsed);
        ~Section();
        void setOpen(bool open);

        util::Function0<void> collapseAll;
        PluginTwirlerButton header;
        gui::SnapPanel panel;
        std::unique_ptr<OptionsDialogPage> page;
    };

    // `windowFactory` makes the window, a child of the product window, from the style flags.
    OptionsDialog(OptionsDialogPageFactoryInterface& factory, const WindowFactory& windowFactory);
    ~OptionsDialog();
    OptionsDialog(const OptionsDialog&) = delete;
    OptionsDialog& operator=(const OptionsDialog&) = delete;

    // Builds the pages and runs the window until OK, CANCEL or the close box ends it.
    void run();
    void finish(int code);

    const std::vector<std::shared_ptr<Section>>& sections() const { return _sections; }
    gui::Window* window() const { return _window.get(); }
    OptionsFrame& frame() { return *_frame; }

private:
    void addSection(OptionsDialogPage* page, double pageHeight);
    void collapseAll();

    std::vector<std::shared_ptr<Section>> _sections;
    std::unique_ptr<gui::Window> _window;
    std::unique_ptr<OptionsFrame> _frame;
    OptionsDialogPageFactoryInterface& _factory;
    util::Connection _closeRequest;
};

}  // namespace lumo::plugin_common
