#pragma once

#include <memory>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "plugin/common/gui/splashscreen/ClickableLayout.h"
#include "plugin/common/gui/splashscreen/ModalScreen.h"

namespace lumo::plugin_common {

class Configuration;

// Asks once whether the suite may send anonymous usage statistics: two choices as rows with a
// radio button, a link to the explanation and "Proceed", enabled once a choice is made.
// Proceeding stores the choice in the suite configuration ("Instrumentation"/"AllowSending")
// and that the question was answered ("ShowInstrumentationScreen" false), then closes. The
// screen offers no way out without a choice.
class InstrumentationScreen : public ModalScreen {
public:
    enum Choice : int { Yes = 0, No = 1 };

    // A screen in a window of `windowFactory`, styled from `styleEntry`, ready to show.
    static InstrumentationScreen* create(const WindowFactory& windowFactory,
                                         const String& styleEntry);

    InstrumentationScreen(const WindowFactory& windowFactory, const String& styleEntry);
    ~InstrumentationScreen() override;

    // The row's click: checks its radio button, unchecks the other and enables "Proceed".
    void selectChoice(int choice);

    gui::RadioButton& yesRadioButton() { return _yesRadioButton; }
    gui::RadioButton& noRadioButton() { return _noRadioButton; }
    ClickableLayout& yesRow() { return _yesRow; }
    ClickableLayout& noRow() { return _noRow; }
    gui::Pusher* proceedButton() const { return _proceedButton.get(); }
    gui::Pusher* learnMoreButton() const { return _learnMoreButton.get(); }
    gui::Label& welcomeLabel() { return _welcomeLabel; }
    gui::Label& hintLabel() { return _hintLabel; }
    int totalWidth() const { return _totalWidth; }
    int totalHeight() const { return _totalHeight; }

protected:
    virtual void openUrl(const String& url);
    // The suite configuration, writable (the user's file where the machine's is read-only).
    virtual util::SharedPtr<Configuration> openSuiteConfiguration();
    // Stores the choice and closes the screen.
    virtual void proceed();

    gui::Widget* createContent(StyleWidget& style) override;
    void declareStyleFields(StyleWidget& style) override;
    void setupWindow(gui::Window& window) override;
    void readStyleValues(StyleWidget& style) override;

private:
    void clearFrames();

    gui::FrameLayout _contentFrame;
    gui::FrameLayout _dialogFrame;
    gui::FrameLayout _textColumn;
    gui::FrameLayout _bottomRow;
    ClickableLayout _yesRow;
    ClickableLayout _noRow;
    gui::Label _headlineLabel;
    gui::Label _welcomeLabel;
    gui::Label _mainTextLabel;
    gui::Label _hintLabel;
    gui::Label _yesTextLabel;
    gui::Label _noTextLabel;
    gui::Widget _logo;
    std::unique_ptr<gui::Pusher> _learnMoreButton;
    std::unique_ptr<gui::Pusher> _proceedButton;
    gui::RadioButton _yesRadioButton;
    gui::RadioButton _noRadioButton;
    int _totalWidth = 0;
    int _totalHeight = 0;
};

}  // namespace lumo::plugin_common
