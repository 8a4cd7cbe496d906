#include "plugin/common/gui/MessageDialog.h"

#include <algorithm>

#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "gui/GenericViewport.h"
#include "gui/Window.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Icon.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/LineEdit.h"
#include "gui/widgets/LineEditPane.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/gui/WindowViewport.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::plugin_common {

namespace {

using String = MessageDialog::String;

String L(const char* text) {
    return String(text);
}

String buttonCaption(const char* text) {
    return text::upcase(i18n::translate(L(text)));
}

bool hasSecondButton(int kind) {
    return kind != MessageDialog::OneButton && kind != MessageDialog::OneButtonNotAgain;
}

bool hasNotAgainBox(int kind) {
    return kind == MessageDialog::OneButtonNotAgain || kind == MessageDialog::OkCancelNotAgain ||
           kind == MessageDialog::YesNoNotAgain;
}

// The field of the input dialog: it keeps the editing keys and the edit shortcuts from the
// host, acting on them itself.
class MyLineEdit : public gui::LineEdit {
public:
    MyLineEdit() : LineEdit(L("LineEdit"), L(""), L("Default"), L("DialogText"), L(""), false) {}

protected:
    bool handleKey(const gui::KeyEvent& event) override {
        gui::LineEditPane& p = *pane();
        if (event.keyCode == gui::KcBackspace || event.keyCode == gui::KcDelete) {
            if (p.canDelete()) {
                p.deleteSelection();
            }
            return true;
        }
        if (event.modifiers == gui::ModCommand) {
            switch (event.keyCode) {
                case 'A':
                    p.selectAll();
                    return true;
                case 'C':
                    p.copy();
                    return true;
                case 'V':
                    p.paste();
                    return true;
                default:
                    break;
            }
        }
        return LineEdit::handleKey(event);
    }
};

}  // namespace

MessageDialog* MessageDialog::create(const WindowFactory& factory, const String& title,
                                     const String& message, int kind) {
    if (kind < OneButton || kind > Input) {
        return nullptr;
    }
    const bool yesNo = kind == YesNo || kind == YesNoNotAgain;
    auto* dialog =
        new MessageDialog(factory, title, message, kind, buttonCaption(yesNo ? "Yes" : "OK"),
                          buttonCaption(yesNo ? "No" : "CANCEL"));
    dialog->build();
    return dialog;
}

MessageDialog* MessageDialog::createTwoButton(const WindowFactory& factory, const String& title,
                                              const String& message, const String& firstCaption,
                                              const String& secondCaption) {
    auto* dialog =
        new MessageDialog(factory, title, message, OkCancel, firstCaption, secondCaption);
    dialog->build();
    return dialog;
}

int MessageDialog::runInputDialog(const WindowFactory& factory, const String& title,
                                  const String& message, String& text) {
    std::unique_ptr<MessageDialog> dialog(create(factory, title, message, Input));
    dialog->_lineEdit->setText(text, true);
    const int result = dialog->runModal();
    text = dialog->_lineEdit->text();
    return result;
}

MessageDialog::MessageDialog(const WindowFactory& factory, const String& title,
                             const String& message, int kind, const String& firstCaption,
                             const String& secondCaption)
    : FrameLayout(true, true), _kind(kind), _content(false, true), _buttonBar(false, true) {
    const auto store = PluginConstantsStore::Instance().lock();
    const bool photoshop = !store.isNull() && store->isPhotoshop();
    // Title bar 16, close box 8 and 128; 256 keeps the window working inside the host's
    // modal loop.
    const int flags = photoshop ? 408 : 152;
    if (factory) {
        _window.reset(factory(flags));
    }
    if (_window) {
        _window->setTitle(title);
    } else {
        LUMO_FAIL("window");
    }
    _ok.reset(new gui::Button(L(""), L("PushButton"), true));
    _icon.reset(new gui::Icon(L("Attention-Normal")));
    _label.reset(new gui::Label(L("Default"), gui::Label::TextColor(0, 0, 0, 1), 0, false, false));
    _firstCaption = firstCaption;
    _label->setCaption(message);
    if (hasSecondButton(kind)) {
        _second.reset(new gui::Button(L(""), L("PushButton"), true));
        _second->setCaption(secondCaption);
        _second->OnClick.connect([this](int) { closeDialog(kResultSecond); });
    }
    if (hasNotAgainBox(kind)) {
        _notAgain.reset(new gui::Checkbox(L(""), L("CaCheckbox"), L("Checkbox"), true));
    }
    if (kind == Input) {
        _lineEdit.reset(new MyLineEdit);
        _lineEdit->OnTextChanged.connect(
            [this](const String& text) { _ok->setEnabled(text.length() != 0); });
        _lineEdit->OnReturn.connect([this] { closeDialog(kResultFirst); });
        _lineEdit->OnEscape.connect([this] { closeDialog(kResultSecond); });
    }
}

MessageDialog::~MessageDialog() {
    if (_closeRequest.connected()) {
        _closeRequest.disconnect();
    }
    if (_unhandledKeys.connected()) {
        _unhandledKeys.disconnect();
    }
    // The parts go before the window whose viewport holds them.
    if (parent()) {
        parent()->removeChild(this);
    }
    removeAllChildren();
    _content.removeAllChildren();
    _buttonBar.removeAllChildren();
    _lineEdit.reset();
    _notAgain.reset();
    _second.reset();
    _label.reset();
    _icon.reset();
    _ok.reset();
}

math::GenVec<int, 2> MessageDialog::dialogMinimumSize() const {
    return math::GenVec<int, 2>(hasNotAgainBox(_kind) ? 350 : 280, 150);
}

void MessageDialog::build() {
    setStylePart(L("MessageDialogPanel"));
    setMargins(0, 0, 0, 0);
    setAutoResize(true);
    styleWidgets();
    arrangeWidgets();
    setClientWidget(&_content, 0, 0, 0, 0, 0);
    _content.setAutoResize(true);
    addWidget(&_buttonBar, Bottom, 0, 0, 0, 0, 0);
    gui::GenericViewport* viewport = windowViewport(_window.get());
    if (viewport && viewport->rootWidget()) {
        viewport->rootWidget()->addChild(this);
    }
    const math::GenVec<int, 2> m = dialogMinimumSize();
    const Vec p = preferredSizeFor(Vec(m.x, m.y));
    const Vec s(std::max(p.x, double(m.x)), std::max(p.y, double(m.y)));
    if (_window) {
        _window->setClientSize(math::GenVec<int, 2>(int(s.x), int(s.y + 5)), false);
        _closeRequest = _window->closeRequested.connect([this] { closeDialog(kResultSecond); });
    }
    if (viewport) {
        // Return and Escape that no widget took, the focus being elsewhere.
        _unhandledKeys =
            viewport->OnKeyDown.connect([this](const gui::KeyEvent& e) { onKeyDown(e); });
    }
    if (viewport && viewport->rootWidget()) {
        resize(viewport->rootWidget()->size());
    }
}

void MessageDialog::styleWidgets() {
    _ok->resize(88, 26);
    _ok->setStylePart(L("BottomBarButtonFocus"));
    _ok->setAutoResize(false);
    _ok->setCaption(_firstCaption);
    _ok->OnClick.connect([this](int) { closeDialog(kResultFirst); });
    _buttonBar.resize(280, 33);
    _buttonBar.setAutoResize(false);
    _buttonBar.setStylePart(L("BottomBarBGNoSizeBtn"));
    _label->setAutoResize(true);
    _label->setTextFlags(13);
    _label->setFontName(L("Default"));
    _label->setColor(gui::Label::TextColor(0, 0, 0, 1));
    _label->setWrapMode(2);
    _icon->resize(40, 40);
    if (_second) {
        _second->resize(88, 26);
        _second->setStylePart(L("BottomBarButton"));
        _second->setAutoResize(false);
    }
    if (_notAgain) {
        _notAgain->resize(150, 20);
        _notAgain->setCaption(i18n::translate(L("Do not show again")));
        _notAgain->setChecked(false, true);
    }
    if (_lineEdit) {
        _lineEdit->setColorName(L("DialogTextColor"));
        _lineEdit->resize(100, 21);
        _label->setTextFlags(15);
        _ok->setEnabled(false);
    }
}

void MessageDialog::arrangeWidgets() {
    if (_lineEdit) {
        _content.setClientWidget(_label.get(), 20, 20, 20, 5, 0);
        _content.addWidget(_lineEdit.get(), Bottom, 20, 20, 10, 20, 0);
    } else {
        _content.addWidget(_icon.get(), Left, 17, 15, 40, 0, 0);
        _content.setClientWidget(_label.get(), 0, 5, 20, 5, 2);
    }
    if (_notAgain) {
        _buttonBar.addWidget(_notAgain.get(), Left, 10, 0, 0, 0, 0);
    }
    _buttonBar.addWidget(_ok.get(), Right, 5, 2, 2, 0, 12);
    if (_second) {
        _buttonBar.addWidget(_second.get(), Right, 0, 0, 2, 2, 12);
    }
}

int MessageDialog::runModal() {
    if (!_window) {
        return kResultSecond;
    }
    // The window shows with the dialog already visible: take the focus now, so Return and
    // Escape reach the dialog.
    onVisibilityChanged(true);
    return _window->runModal();
}

bool MessageDialog::isDoNotShowAgainChecked() const {
    return _notAgain && _notAgain->isChecked();
}

void MessageDialog::storeDoNotShowAgain(const String& key) {
    if (!isDoNotShowAgainChecked()) {
        return;
    }
    const auto configuration = GlobalConfiguration::Instance().lock();
    if (configuration.isNull()) {
        return;
    }
    int group = configuration->getGroupIndex(L("Sticky UI States"));
    if (group == -1) {
        group = configuration->addGroup(L("Sticky UI States"));
    }
    configuration->setProperty(unsigned(group), key, false);
}

void MessageDialog::closeDialog(int result) {
    if (result == kResultFirst && !_ok->isEnabledInHierarchy()) {
        return;
    }
    if (_window) {
        _window->endModal(result);
    }
}

bool MessageDialog::onKeyDown(const gui::KeyEvent& event) {
    if (event.keyCode == gui::KcReturn) {
        closeDialog(kResultFirst);
        return true;
    }
    if (event.keyCode == gui::KcEscape) {
        closeDialog(kResultSecond);
        return true;
    }
    return false;
}

void MessageDialog::onVisibilityChanged(bool shown) {
    gui::GenericViewport* viewport = this->viewport();
    if (!viewport) {
        return;
    }
    if (_lineEdit && shown) {
        _lineEdit->setFocus();
    } else {
        viewport->setFocusWidget(this);
    }
}

}  // namespace lumo::plugin_common
