/*
 * Builds the bottom strip, ties its buttons to the application controller and keeps the counter
 * and the OK caption in step with the controller's images. Click handlers fetch the controller at
 * the moment of the click. PREVIOUS and NEXT write just the controller's image index; its change
 * signal then comes back here and updates the label and the enabled state of the two buttons. The
 * connections, the registered names and the child widgets are tied to members of the bar, so the
 * destructor undoes all three before the members go.
 */
#include "plugin/common/gui/base/BaseBottomBar.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/gui/SeparatorLine.h"

namespace lumo::plugin_common {

namespace {

using String = gui::Widget::String;
using Side = gui::FrameLayout::Side;

constexpr int kStretched = 0;
// This is 15, which includes the bits of kCentredAtOwnWidth below.
constexpr int kCentred = 3 | 12;
constexpr int kCentredAtOwnWidth = 3;

// Callers in these helpers and in the class pass string literals, directly or through tr, caption
// and makeButton, so the characters outlive the String made from them.
String text(const char* s) {
    return String(s, text::MrmStatic);
}
String tr(const char* s) {
    return i18n::translate(text(s));
}
// Captions read in capitals whatever case the catalogue gives.
String caption(const char* s) {
    return text::upcase(tr(s));
}

// The label ends up in capitals through caption(), while the tool tip is translated and keeps its
// case. Size, position and click handler are left to the caller.
void makeButton(gui::Button& button, const char* stylePart, const char* label,
                const char* toolTip) {
    button.setStylePart(text(stylePart));
    button.setCaption(caption(label));
    button.setToolTip(tr(toolTip));
}

// The controller, reported when there is none.
util::SharedPtr<ApplicationController> requireController() {
    // The result can still be null after the report, so the click handlers test it before they use
    // it.
    auto appCtrl = ApplicationController::getInstance();
    LUMO_ASSERT(appCtrl);
    return appCtrl;
}

}  // namespace

// The constructor leaves the navigation hidden with an opening text in its counter; refresh() then
// reads the real index and count. A bar made directly with the constructor stays in that first
// state until a controller signal arrives or refresh() is called.
util::SharedPtr<BaseBottomBar> BaseBottomBar::create(bool showImageNavigation,
                                                     bool helpButtonShowsMenu) {
    util::SharedPtr<BaseBottomBar> bar(new BaseBottomBar(showImageNavigation, helpButtonShowsMenu));
    if (showImageNavigation) {
        bar->refresh();
    }
    return bar;
}

BaseBottomBar::BaseBottomBar(bool showImageNavigation, bool helpButtonShowsMenu)
    : gui::FrameLayout(false, true),
      _settingsButton(String(), text("PushButton"), false),
      _helpButton(text("HelpButton")),
      _cancelButton(String(), text("PushButton"), false),
      _okButton(String(), text("PushButton"), false),
      _brushButton(String(), text("PushButton"), false),
      _previousButton(String(), text("PushButton"), false),
      _nextButton(String(), text("PushButton"), false),
      _imageCounterLabel(text("Default"), gui::Label::TextColor(0.62f, 0.62f, 0.62f, 1.0f), 0,
                         false, true),
      _navigationFrame(false, true),
      _showImageNavigation(showImageNavigation) {
    resize(33.0, 39.0);
    setStylePart(text("BottomBarBG"));
    const auto controller = requireController();

    // Without a controller the help button is still placed and registered, but it gets no help
    // tour manager.
    if (controller) {
        _helpButton.initialize(controller->helpTourManager.get());
    }
    _helpButton.setMenuEnabled(helpButtonShowsMenu);
    // The registry is given a raw pointer to a member, which is why the destructor takes the names
    // back before anything else.
    _registeredNames.registerWidget(&_helpButton, text("CommonHelpButton"));
    addWidget(&_helpButton, Side::Left, 10, 2, 6, 7, kStretched);

    makeButton(_settingsButton, "BottomBarButton", "SETTINGS", "Access the Settings Window");
    addWidget(&_settingsButton, Side::Left, 0, 5, 6, 7, kStretched);
    // The handler captures nothing and looks the controller up again, so it does not depend on the
    // one seen during construction.
    _connections.push_back(scoped(_settingsButton.OnClick.connect([](int) {
        if (const auto c = requireController()) {
            c->showSettingsDialog();
        }
    })));
    _registeredNames.registerWidget(&_settingsButton, text("CommonSettingsButton"));

    if (_showImageNavigation) {
        addNavigation();
    }

    // The constants are held weakly here and may be gone. The bar then takes the SAVE wording and
    // an empty product name.
    const auto constants = PluginConstantsStore::Instance().lock();
    const bool hostFilter = constants && constants->isPhotoshop();
    _okButton.setStylePart(text("BottomBarButtonFocus"));
    if (hostFilter) {
        _okButton.setCaption(caption("OK"));
        _okButton.setToolTip(tr("Click to apply the filter"));
    } else {
        // A count of 1 gives the single-image wording; with the navigation on, refresh() or a
        // change of the image count replaces it.
        setSaveCaption(1);
    }
    _okButton.setMinimumSize(Vec(85.0, 0.0));
    // Widgets on the right side line up from the edge inwards, so OK, added first, stands
    // rightmost and CANCEL comes to its left.
    addWidget(&_okButton, Side::Right, 0, 23, 5, 6, kStretched);
    _connections.push_back(scoped(_okButton.OnClick.connect([](int) {
        if (const auto c = requireController()) {
            c->onOk();
        }
    })));
    _registeredNames.registerWidget(&_okButton, text("CommonOkButton"));

    const String productName = constants ? constants->PLUGINNAME() : String();
    _cancelButton.setStylePart(text("BottomBarButton"));
    _cancelButton.setCaption(caption("CANCEL"));
    // The product name takes the place of %* after the sentence has been translated, so the
    // catalogue needs one entry for all products.
    _cancelButton.setToolTip(
        text::FormatStream(tr(hostFilter ? "Click to exit %* without applying a filter to the image"
                                         : "Click to exit %* without saving your image")
                               .c_str())
            .add(productName)
            .string());
    _cancelButton.setMinimumSize(Vec(85.0, 0.0));
    addWidget(&_cancelButton, Side::Right, 3, 0, 6, 7, kStretched);
    _connections.push_back(scoped(_cancelButton.OnClick.connect([](int) {
        if (const auto c = requireController()) {
            c->cancel();
        }
    })));
    _registeredNames.registerWidget(&_cancelButton, text("CommonCancelButton"));
}

// The child widgets are members, and members are destroyed before the base class. They are
// therefore detached while they still exist, first from the bar and then from the navigation
// frame, and the separator is released once no layout refers to it.
BaseBottomBar::~BaseBottomBar() {
    _registeredNames.unregisterAll();
    _connections.clear();
    removeAllChildren();
    _navigationFrame.removeAllChildren();
    _brushSeparator = util::SharedPtr<SeparatorLine>();
}

// Puts PREVIOUS, the counter and NEXT into a frame of their own, which becomes the bar's centre
// widget. The frame starts hidden, and setImageCounter() shows it from two images on.
void BaseBottomBar::addNavigation() {
    makeButton(_previousButton, "BottomBarButton", "PREVIOUS",
               "Click here to edit the previous image");
    _previousButton.setMinimumSize(Vec(0.0, 26.0));
    _navigationFrame.addWidget(&_previousButton, Side::Left, 3, 5, 6, 7, kStretched);
    // This handler holds a plain pointer to the bar, so its connection has to end with the bar;
    // the destructor clears the list.
    _connections.push_back(scoped(_previousButton.OnClick.connect([this](int) { stepImage(-1); })));

    _imageCounterLabel.setCaption(
        text::FormatStream(tr("%1 of %2 images").c_str()).add(text("1")).add(text("1")).string());
    _imageCounterLabel.setAutoResize(true);
    _navigationFrame.addWidget(&_imageCounterLabel, Side::Left, 0, 0, 0, 0, kCentred);

    makeButton(_nextButton, "BottomBarButton", "NEXT", "Click here to edit the next image");
    _navigationFrame.addWidget(&_nextButton, Side::Right, 3, 5, 6, 7, kStretched);
    _connections.push_back(scoped(_nextButton.OnClick.connect([this](int) { stepImage(1); })));

    _navigationFrame.setAutoResize(true);
    setClientWidget(&_navigationFrame, 0, 0, 0, 0, kCentredAtOwnWidth);
    _navigationFrame.hide();

    const auto controller = ApplicationController::getInstance();
    if (!controller) {
        return;
    }
    // The two handlers below are stored in the controller's own signals. A shared pointer captured
    // there would make the controller keep itself alive, so they take a plain one.
    ApplicationController* c = controller.get();
    // The index counts from 0 and the counter from 1: index 0 of two images reads "1 of 2 images".
    _connections.push_back(scoped(c->currentImageIndex.changed().connect(
        [this, c] { setImageCounter(c->currentImageIndex.get() + 1, c->imageCount.get()); })));
    _connections.push_back(scoped(c->imageCount.changed().connect([this, c] {
        setImageCounter(c->currentImageIndex.get() + 1, c->imageCount.get());
        setSaveCaption(c->imageCount.get());
    })));
}

// Moves the controller's index by one and stops at both ends. The label is not touched here; the
// index's change signal updates it.
void BaseBottomBar::stepImage(int direction) {
    const auto controller = ApplicationController::getInstance();
    if (!controller) {
        return;
    }
    const uint64_t index = controller->currentImageIndex.get();
    const uint64_t count = controller->imageCount.get();
    if (direction < 0) {
        // The index is unsigned, so 0 - 1 would wrap to a huge number. Index 0 stays 0, 1 becomes
        // 0 and 5 becomes 4.
        controller->currentImageIndex.set(index > 1 ? index - 1 : 0);
    } else if (count > 0) {
        // With three images index 2 gives min(3, 2) and stays at 2. The test for count > 0 keeps
        // count - 1 from wrapping when there are no images.
        controller->currentImageIndex.set(std::min(index + 1, count - 1));
    }
}

void BaseBottomBar::refresh() {
    if (!_showImageNavigation) {
        return;
    }
    const auto controller = ApplicationController::getInstance();
    if (!controller) {
        return;
    }
    setImageCounter(controller->currentImageIndex.get() + 1, controller->imageCount.get());
    setSaveCaption(controller->imageCount.get());
}

void BaseBottomBar::setSaveCaption(uint64_t count) {
    if (count < 2) {
        _okButton.setCaption(caption("SAVE"));
        _okButton.setToolTip(tr("Click to save your image"));
    } else {
        _okButton.setCaption(caption("SAVE ALL"));
        _okButton.setToolTip(tr("Click to save your images"));
    }
}

// Position 1 of 3 disables PREVIOUS, and 3 of 3 disables NEXT. With no images the callers here
// pass position 1 and count 0, and the whole frame is hidden.
void BaseBottomBar::setImageCounter(uint64_t position, uint64_t count) {
    if (!_showImageNavigation) {
        return;
    }
    _imageCounterLabel.setCaption(
        (text::FormatStream(tr("%1 of %2 images").c_str()) % position % count).string());
    _navigationFrame.setVisible(count >= 2);
    _previousButton.setEnabled(position != 1);
    _nextButton.setEnabled(position != count);
}

// The separator doubles as the mark that the button has been added: a second call finds it set and
// returns, so neither the click connection nor the name is made twice.
void BaseBottomBar::addBrushButton() {
    if (_brushSeparator) {
        return;
    }
    _brushSeparator = util::SharedPtr<SeparatorLine>(new SeparatorLine(text("TopBarSeparator")));
    _brushSeparator->resize(2.0, 1.0);
    // Added before the button, the separator stands between CANCEL and BRUSH.
    addWidget(_brushSeparator.get(), Side::Right, 3, 5, 7, 8, kStretched);
    _brushButton.setMinimumSize(Vec(85.0, 0.0));
    makeButton(_brushButton, "BottomBarButton", "BRUSH",
               "Click to apply the filter selectively to the image");
    addWidget(&_brushButton, Side::Right, 3, 5, 6, 7, kStretched);
    // Reports a missing controller now rather than at the first click.
    requireController();
    _connections.push_back(scoped(_brushButton.OnClick.connect([](int) {
        if (const auto c = requireController()) {
            c->applySelectively();
        }
    })));
    _registeredNames.registerWidget(&_brushButton, text("CommonBrushButton"));
}

}  // namespace lumo::plugin_common
