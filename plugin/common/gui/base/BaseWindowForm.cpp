/*
 * Puts the window's content together from five parts, each made by a virtual factory and held by a
 * shared pointer. `initialize` creates and docks them, and the destructor releases them in exactly
 * the reverse order. A separate function asks the user before control points are deleted and
 * remembers the wish not to be asked again.
 */
#include "plugin/common/gui/base/BaseWindowForm.h"

#include <memory>

#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/Application.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/MessageDialog.h"
#include "plugin/common/gui/base/BaseBottomBar.h"
#include "plugin/common/gui/base/BaseImageWidget.h"
#include "plugin/common/gui/base/BaseSidePanel.h"
#include "plugin/common/gui/base/BaseTopBar.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;

String L(const char* text) {
    return String(text);
}

}  // namespace

BaseWindowForm::BaseWindowForm() : gui::FrameLayout(false, true) {}

BaseWindowForm::~BaseWindowForm() {
    // The frame does not own its parts: take them out before the references let go. The bars
    // and panels go before the image area, whose edit pane their zoom controls lean on.
    removeAllChildren();
    _topBar = WidgetPtr();
    _leftPanel = WidgetPtr();
    _sidePanel = WidgetPtr();
    _bottomBar = WidgetPtr();
    _imageWidget = WidgetPtr();
}

// Not part of the constructor, because the factories are virtual and a subclass's versions would
// not be called from there. The image area comes first since the zoom controls in the bars depend
// on it. Docking order sets the geometry: the bottom bar takes the full width, the side panels the
// height above it, and the top bar what remains between them.
void BaseWindowForm::initialize() {
    _imageWidget = createImageWidget();
    if (_imageWidget) {
        setClientWidget(_imageWidget.get(), 0, 0, 0, 0, 0);
    }
    _bottomBar = createBottomBar();
    dockAt(_bottomBar, Bottom);
    _sidePanel = createSidePanel();
    dockAt(_sidePanel, Right);
    _leftPanel = createLeftPanel();
    dockAt(_leftPanel, Left);
    _topBar = createTopBar();
    dockAt(_topBar, Top);
}

void BaseWindowForm::dockAt(const WidgetPtr& widget, Side side) {
    if (widget) {
        addWidget(widget.get(), side, 0, 0, 0, 0, 0);
    }
}

BaseWindowForm::WidgetPtr BaseWindowForm::createImageWidget() {
    return WidgetPtr(new BaseImageWidget);
}

BaseWindowForm::WidgetPtr BaseWindowForm::createTopBar() {
    return WidgetPtr(new BaseTopBar);
}

BaseWindowForm::WidgetPtr BaseWindowForm::createBottomBar() {
    return BaseBottomBar::create(true, false);
}

BaseWindowForm::WidgetPtr BaseWindowForm::createSidePanel() {
    util::SharedPtr<BaseSidePanel> panel(new BaseSidePanel);
    // Runs on the finished object, so the panel's virtual methods resolve fully.
    panel->finishSetup();
    return panel;
}

BaseWindowForm::WidgetPtr BaseWindowForm::createLeftPanel() {
    return WidgetPtr(new gui::Widget(false, true));
}

bool confirmDeleteControlPoints() {
    const String group = L("Sticky UI States");
    const String key = L("ShowAgainDeleteControlPoints");
    const util::SharedPtr<Configuration> configuration = GlobalConfiguration::Instance().lock();
    // A stored false means "do not ask" and counts as consent. A missing entry reads as true, so
    // the question appears.
    if (configuration && !configuration->getPropertyAsBool(group, key, true)) {
        return true;
    }
    const util::SharedPtr<ApplicationController> controller = ApplicationController::getInstance();
    gui::Window* parent = controller ? controller->mainWindow() : nullptr;
    // The parent may be null when there is no controller. Without an application the factory
    // yields no window.
    const WindowFactory factory = [parent](int style) {
        return gui::hasApplication() ? gui::application()->createWindow(style, parent) : nullptr;
    };
    const std::unique_ptr<MessageDialog> dialog(MessageDialog::create(
        factory, i18n::translate(L("Warning")),
        i18n::translate(L("Do you really want to delete all selected control points?")),
        MessageDialog::YesNoNotAgain));
    // Any result but Yes returns before the box is stored, so ticking it and answering No does not
    // silence the question.
    if (dialog->runModal() != MessageDialog::kResultFirst) {
        return false;
    }
    dialog->storeDoNotShowAgain(key);
    return true;
}

}  // namespace lumo::plugin_common
