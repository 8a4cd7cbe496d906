/*
 * Builds and runs the about box from widgets that are members of the view. The constructor makes
 * the window and attaches the view to its viewport; when a style is available, `styleChanged`
 * reads the metrics, puts the widgets into their containers, fills in the captions, and sizes and
 * centres the window. `setup` sizes it once more and marks the view initialized, which
 * `styleChanged` does not do. A press on the view ends the modal loop with 1, while the
 * acknowledgments button opens a local HTML file.
 */
#include "plugin/common/gui/splashscreen/SplashScreenDialogView.h"

#include <filesystem>
#include <string>

#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/Application.h"
#include "gui/GenericViewport.h"
#include "gui/OpenUrl.h"
#include "gui/Style.h"
#include "gui/Window.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/gui/WindowViewport.h"
#include "plugin/common/gui/splashscreen/ModalScreen.h"

namespace lumo::plugin_common {

namespace {

using String = gui::Widget::String;

constexpr int kCentred = 12;
constexpr int kWordWrap = 2;

String text(const char* s) {
    return String(s, text::MrmStatic);
}

std::string plain(const String& s) {
    return std::string(s.data(), s.length());
}

// Pins a widget to one size: automatic resizing is off and the minimum equals the maximum, so a
// layout pass has no room to stretch or shrink it.
void fixSize(gui::Widget& w, double width, double height) {
    w.setAutoResize(false);
    w.setMinimumSize(gui::Widget::Vec(width, height));
    w.setMaximumSize(gui::Widget::Vec(width, height));
    w.resize(width, height);
}

void bottomText(gui::Label& label) {
    label.setFontName(text("SplashScreenBottomF"));
    label.setStylePart(text("SplashScreenBottom"));
}

}  // namespace

SplashScreenDialogView::SplashScreenDialogView(const WindowFactory& windowFactory,
                                               const SplashStyleNames& names)
    : FrameLayout(false, true),
      _names(names),
      _acknowledgments(i18n::translate(text("Acknowledgments")),
                       text("SplashAcknowledgmentsLabelNoUnderline"),
                       text("SplashAcknowledgmentsLabelNoUnderline"), false) {
    if (windowFactory) {
        _window.reset(windowFactory(modalScreenWindowFlags()));
    }
    // The handler captures `this`, which holds because the button is a member and goes together
    // with the view.
    _acknowledgments.OnClick.connect([this](int) { openAcknowledgments(); });
    if (_window) {
        _window->setTitle(text("Splash"));
    }
    attachTo(windowViewport(_window.get()));
}

SplashScreenDialogView::~SplashScreenDialogView() {
    // The page's widgets leave the window's viewport before they and the window go.
    removeAllChildren();
    // The containers only borrow these widgets. The labels, the button and the gap are declared
    // after the containers and so are destroyed before them; emptying the containers first keeps
    // them from holding pointers to destroyed children.
    _page.removeAllChildren();
    _middle.removeAllChildren();
    _textBody.removeAllChildren();
    if (parent()) {
        parent()->removeChild(this);
    }
}

void SplashScreenDialogView::attachTo(gui::GenericViewport* viewport) {
    if (!viewport || !viewport->rootWidget()) {
        return;
    }
    viewport->rootWidget()->setStylePart(text("FullyTransparent"));
    viewport->rootWidget()->addChild(this);
}

String SplashScreenDialogView::versionLine(const String& productVersion,
                                           const String& suiteVersion) {
    // Only the leading "Version: " is translated. With "2.0.12" and "1.4.0" the untranslated
    // result is "Version: 2.0.12 x64 (v1.4.0)".
    return String(plain(i18n::translate(text("Version: "))) + plain(productVersion) + " x64 (v" +
                  plain(suiteVersion) + ")");
}

String SplashScreenDialogView::rightsNotice() const {
    return text("%* Orvane. All rights reserved.");
}

String SplashScreenDialogView::patentNotice() const {
    return text("Protected by the patents of the Orvane collection.");
}

void SplashScreenDialogView::styleChanged() {
    const util::SharedPtr<gui::Style> style =
        viewport() ? viewport()->style() : util::SharedPtr<gui::Style>();
    if (!style) {
        return;
    }
    const String& entry = _names.entry;
    // A metric missing from the style reads as 0, so an incomplete sheet gives zero sizes and not
    // an error.
    const auto metric = [&](const char* name) { return style->metric(entry, text(name), 0.0); };
    // The cast drops the fraction, so 500.7 becomes 500.
    _totalWidth = static_cast<int>(metric("TotalSplashWidth"));
    // The sheet's key is spelt without the final "t".
    _totalHeight = static_cast<int>(metric("TotalSplashHeigh"));
    _topImageWidth = metric("TopImageWidth");
    _topImageHeight = metric("TopImageHeight");
    _topImageMarginLeft = static_cast<int>(metric("TopImageMarginLeft"));
    _textBodyPadding = static_cast<int>(metric("TextBodyHorizontalPadding"));
    _middleGap = metric("MinimalMiddleGap");

    // A style can change more than once and the same member widgets are used each time, so each
    // container is emptied before it is filled again; otherwise a widget would be added a second
    // time.
    removeAllChildren();
    _page.removeAllChildren();
    setClientWidget(&_page, 0, 0, 0, 0, kCentred);
    setStylePart(_names.background);
    setAutoResize(false);
    _page.addWidget(&_topImage, Top, _topImageMarginLeft, 0, 0, 0, 0);
    _page.addWidget(&_middle, Top, 0, 0, 0, 0, 0);
    _page.addWidget(&_textBody, Top, 0, 0, 0, 0, 0);
    _page.setAutoResize(true);

    _topImage.setStylePart(_names.topImage);
    fixSize(_topImage, _topImageWidth, _topImageHeight);

    _middle.removeAllChildren();
    _middle.addWidget(&_gap, Right, 0, 0, 0, 0, 0);
    // The gap is an empty widget whose fixed height keeps the image and the text apart; a metric
    // of 0 leaves no space.
    fixSize(_gap, 1.0, _middleGap);
    _middle.setAutoResize(true);

    _textBody.removeAllChildren();
    _textBody.addWidget(&_rights, Top, 0, 0, 0, 0, 0);
    _textBody.addWidget(&_version, Top, 0, 0, 0, 0, 0);
    _textBody.addWidget(&_acknowledgments, Top, 0, 0, 0, 0, 0);
    _textBody.setClientWidget(&_patent, 0, 0, 0, 0, 0);
    _textBody.setMargins(_textBodyPadding, _textBodyPadding, 0, 0);
    _textBody.setAutoResize(true);

    const auto constants = PluginConstantsStore::Instance().lock();
    _version.setCaption(constants.isNull()
                            ? String()
                            : versionLine(constants->VERSION(), constants->orvaneVersion()));
    bottomText(_version);
    std::string rights = plain(i18n::translate(rightsNotice()));
    if (const size_t at = rights.find("%*"); at != std::string::npos) {
        rights.replace(at, 2, "\xC2\xA9");
    }
    _rights.setCaption(String(rights));
    bottomText(_rights);
    _patent.setCaption(i18n::translate(patentNotice()));
    _patent.setWrapMode(kWordWrap);
    bottomText(_patent);
    _acknowledgments.setAutoResize(true);

    // Sizing waits until the captions, fonts and margins are set, since the preferred size is
    // taken from the finished page. Centring follows because it uses the window's new size.
    sizeWindow();
    if (_window) {
        centreOnItsScreen(*_window);
    }
}

void SplashScreenDialogView::sizeWindow() {
    if (_window) {
        _window->setSize(math::GenVec<int, 2>(_totalWidth, _totalHeight), true);
    }
    resize(preferredSize());
    // The patent text takes its size from the text body, so this must come after the view's own
    // resize.
    _patent.resize(_textBody.size());
}

// Expects the style to have been read already: before that both totals are 0 and the window would
// be sized to nothing.
void SplashScreenDialogView::setup() {
    sizeWindow();
    _initialized = true;
}

bool SplashScreenDialogView::onMouseDown(const gui::MouseButtonEvent&) {
    if (_window) {
        _window->endModal(1);
        _window->hide(false);
    }
    return true;
}

void SplashScreenDialogView::openAcknowledgments() {
    // `lexically_normal` tidies the path as text only, without looking at the disk, so a missing
    // file goes unnoticed here.
    const std::filesystem::path file =
        (std::filesystem::path(plain(gui::application()->resourcePath())) / "acknowledgments.html")
            .lexically_normal();
    gui::openUrl(String(file.string()), true);
}

}  // namespace lumo::plugin_common
