/*
 * Builds the question about usage statistics and stores the answer. The overrides declare and read
 * the style values, size the window and build the content, which docks member widgets and freshly
 * made buttons into nested frames. The frames are emptied before each build and before
 * destruction, so that none keeps a widget that is about to go. A click on a row runs
 * selectChoice(), which enables the proceed button; that button's click runs proceed(), which
 * writes to the suite configuration and closes the screen.
 */
#include "plugin/common/gui/splashscreen/InstrumentationScreen.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "gui/OpenUrl.h"
#include "gui/Window.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/gui/HelpLinks.h"
#include "plugin/common/io/SharedConfigFile.h"

namespace lumo::plugin_common {

namespace {

using String = gui::Widget::String;
using Side = gui::FrameLayout::Side;

constexpr int kWordWrap = 2;

String text(const char* s) {
    return String(s, text::MrmStatic);
}
String tr(const char* s) {
    return i18n::translate(text(s));
}

// `part` and `font` are names of style fields, looked up here, and are among those
// declareStyleFields() declares. The caption has to come in already translated.
void styleText(gui::Label& label, const String& caption, const StyleWidget& style, const char* part,
               const char* font) {
    label.setCaption(caption);
    label.setWrapMode(kWordWrap);
    label.setStylePart(style.getString(text(part)));
    label.setFontName(style.getString(text(font)));
}

// Also clears the check mark, so after a rebuild neither choice is made, in step with the new
// proceed button, which starts disabled.
void setUpRadioButton(gui::RadioButton& button) {
    button.setAutoResize(false);
    button.resize(18.0, 17.0);
    button.setMinimumSize(gui::Widget::Vec(18.0, 17.0));
    button.setChecked(false, true);
}

}  // namespace

InstrumentationScreen* InstrumentationScreen::create(const WindowFactory& windowFactory,
                                                     const String& styleEntry) {
    // The constructor wires the row clicks but makes no buttons; prepare() follows on the finished
    // object, where virtual calls reach this class's overrides.
    auto* screen = new InstrumentationScreen(windowFactory, styleEntry);
    screen->prepare();
    return screen;
}

InstrumentationScreen::InstrumentationScreen(const WindowFactory& windowFactory,
                                             const String& styleEntry)
    : ModalScreen(windowFactory, String(), styleEntry),
      _contentFrame(false, true),
      _dialogFrame(false, true),
      _textColumn(false, true),
      _bottomRow(false, true),
      _logo(false, true),
      _yesRadioButton(String(), text("InstrumentationScreenRadioButton")),
      _noRadioButton(String(), text("InstrumentationScreenRadioButton")) {
    // The rows are members and live as long as the screen, so they are connected once here. The
    // buttons made in createContent() are connected again on each build.
    _yesRow.button().OnClick.connect([this](int) { selectChoice(Yes); });
    _noRow.button().OnClick.connect([this](int) { selectChoice(No); });
}

InstrumentationScreen::~InstrumentationScreen() {
    // The content is this screen's members: they leave the window before they go.
    removeAllChildren();
    clearFrames();
}

// Empties the inner frames before the outer ones. The two rows put their transparent button back
// at once, so they still take clicks after a rebuild.
void InstrumentationScreen::clearFrames() {
    gui::FrameLayout* const frames[] = {&_yesRow,     &_noRow,       &_bottomRow,
                                        &_textColumn, &_dialogFrame, &_contentFrame};
    for (gui::FrameLayout* frame : frames) {
        frame->removeAllChildren();
    }
}

void InstrumentationScreen::declareStyleFields(StyleWidget& style) {
    // These names have to match those read in readStyleValues() and createContent() letter for
    // letter; as plain strings they compile even when misspelled.
    for (const char* name :
         {"ProceedButtonDrawPart", "ProceedButtonStylePart", "LearnMoreStylePart", "BackgroundPart",
          "LogoPart", "HeadlineTextPart", "MainTextPart", "LearnMoreDrawPart",
          "RadioButtonTextPart", "HeadlineFont", "MainTextFont", "RadioButtonFont"}) {
        style.addString(text(name));
    }
    style.addMargins(text("BackgroundShadowMargins"));
    style.addMargins(text("DialogMargins"));
    // The sheet spells the height "TotalHeigth".
    for (const char* name : {"TotalWidth", "TotalHeigth", "LogoWidth", "LogoHeight"}) {
        style.addMetric(text(name));
    }
}

void InstrumentationScreen::readStyleValues(StyleWidget& style) {
    // The metrics are cut, not rounded: 639.9 gives 639.
    _totalWidth = static_cast<int>(style.getMetric(text("TotalWidth")));
    _totalHeight = static_cast<int>(style.getMetric(text("TotalHeigth")));
}

void InstrumentationScreen::setupWindow(gui::Window& window) {
    window.setClientSize(math::GenVec<int, 2>(_totalWidth, _totalHeight), true);
}

gui::Widget* InstrumentationScreen::createContent(StyleWidget& style) {
    const auto part = [&style](const char* name) { return style.getString(text(name)); };
    // Built again on every style change.
    clearFrames();

    // The frames have just been emptied, so the old button is no longer a child of the bottom row
    // when reset() destroys it. The same holds for the proceed button below.
    _learnMoreButton.reset(new gui::Pusher(tr("Learn more about usage statistics ..."),
                                           part("LearnMoreDrawPart"), part("LearnMoreStylePart"),
                                           false));
    _learnMoreButton->setAutoResize(true);
    _learnMoreButton->OnClick.connect([this](int) { openUrl(usageStatisticsInfoUrl()); });

    _contentFrame.setMargins(style.getMargins(text("BackgroundShadowMargins")));
    _contentFrame.setAutoResize(true);
    _contentFrame.setStylePart(part("BackgroundPart"));
    _contentFrame.setClientWidget(&_dialogFrame, 0, 0, 0, 0, 0);

    _dialogFrame.setMargins(style.getMargins(text("DialogMargins")));
    _dialogFrame.setAutoResize(true);
    _dialogFrame.addWidget(&_logo, Side::Top, 0, 0, 0, 24, 7);
    _dialogFrame.addWidget(&_headlineLabel, Side::Top, 0, 0, 0, 0, 0);
    _dialogFrame.addWidget(&_textColumn, Side::Top, 0, 0, 0, 0, 0);
    _dialogFrame.addWidget(&_bottomRow, Side::Bottom, 0, 0, 0, 0, 0);

    const gui::Widget::Vec logoSize(style.getMetric(text("LogoWidth")),
                                    style.getMetric(text("LogoHeight")));
    _logo.setAutoResize(false);
    _logo.setStylePart(part("LogoPart"));
    // Minimum, maximum and actual size are the same, so the logo keeps its size whatever room the
    // layout has.
    _logo.setMinimumSize(logoSize);
    _logo.setMaximumSize(logoSize);
    _logo.resize(logoSize);

    _textColumn.setAutoResize(true);
    _textColumn.setMargins(44, 0, 35, 40);
    _textColumn.addWidget(&_welcomeLabel, Side::Top, 0, 0, 0, 12, 1);
    _textColumn.addWidget(&_mainTextLabel, Side::Top, 0, 0, 0, 12, 1);
    _textColumn.addWidget(&_hintLabel, Side::Top, 0, 0, 0, 0, 0);
    _textColumn.addWidget(&_yesRow, Side::Top, 0, 0, 28, 5, 1);
    _textColumn.addWidget(&_noRow, Side::Top, 0, 0, 0, 0, 1);

    setUpRadioButton(_yesRadioButton);
    setUpRadioButton(_noRadioButton);

    struct Row {
        ClickableLayout& row;
        gui::RadioButton& radio;
        gui::Label& label;
        const char* caption;
    };
    for (const Row& r : {Row{_yesRow, _yesRadioButton, _yesTextLabel,
                             "Yes, I want to help to improve this product by sending anonymous "
                             "usage statistics to Corvia."},
                         Row{_noRow, _noRadioButton, _noTextLabel,
                             "No, I don't want to send my usage statistics."}}) {
        r.row.setAutoResize(true);
        // The radio button gets no click handler of its own: the row's button lies over it, and
        // selectChoice() sets the check mark.
        r.row.addWidget(&r.radio, Side::Left, 0, 24, 0, 0, 5);
        r.row.setClientWidget(&r.label, 0, 0, 0, 0, 5);
        styleText(r.label, tr(r.caption), style, "RadioButtonTextPart", "RadioButtonFont");
    }

    styleText(_headlineLabel, tr("Improve Orvane"), style, "HeadlineTextPart", "HeadlineFont");
    // styleText() has just set word wrap, so this has to come after it to take effect.
    _headlineLabel.setWrapMode(0);
    // The store is held weakly and may be gone; the version is then an empty string and the label
    // is still built. A version of 1.2 gives "Welcome to version 1.2."
    const auto constants = PluginConstantsStore::Instance().lock();
    const String suiteVersion = constants ? constants->orvaneVersion() : String();
    styleText(_welcomeLabel,
              text::FormatStream(tr("Welcome to version %*.").c_str()).add(suiteVersion).string(),
              style, "MainTextPart", "MainTextFont");
    styleText(_mainTextLabel,
              tr("With this new version you can help us to improve the Orvane by sending "
                 "anonymous usage statistics to our team."),
              style, "MainTextPart", "MainTextFont");
    // The placeholders are filled in the order of the add() calls: untranslated, the text ends in
    // "under Settings > Improve the Orvane."
    styleText(_hintLabel,
              text::FormatStream(
                  tr("Not sure? You can always change your decision under %* > %*.").c_str())
                  .add(tr("Settings"))
                  .add(tr("Improve the Orvane"))
                  .string(),
              style, "MainTextPart", "MainTextFont");

    _proceedButton.reset(new gui::Pusher(tr("Proceed"), part("ProceedButtonDrawPart"),
                                         part("ProceedButtonStylePart"), false));
    _proceedButton->setAutoResize(true);
    // Disabled until selectChoice() runs. The handler tests the state again, so a click signal
    // that comes while the button is disabled stores nothing.
    _proceedButton->setEnabled(false);
    _proceedButton->OnClick.connect([this](int) {
        if (_proceedButton->isEnabled()) {
            proceed();
        }
    });

    _bottomRow.setAutoResize(true);
    _bottomRow.addWidget(_learnMoreButton.get(), Side::Left, 0, 0, 0, 0, 9);
    _bottomRow.addWidget(_proceedButton.get(), Side::Right, 10, 0, 0, 0, 0);

    // The screen owns the content frame as a member; the base keeps a widget of its own to
    // hold and gives this one its place.
    if (_contentFrame.parent()) {
        // clearFrames() empties the content frame but leaves it in the holder of the previous
        // build, so it is taken out here. On the first build it has no parent yet.
        _contentFrame.parent()->removeChild(&_contentFrame);
    }
    auto* holder = new gui::FrameLayout(false, true);
    holder->setAutoResize(true);
    holder->setClientWidget(&_contentFrame, 0, 0, 0, 0, 0);
    return holder;
}

// Both radio buttons are set from the one argument, so they are never checked together: No (1)
// switches yes off and no on. The proceed button is null until createContent() has run.
void InstrumentationScreen::selectChoice(int choice) {
    _yesRadioButton.setChecked(choice == Yes, true);
    _noRadioButton.setChecked(choice == No, true);
    if (_proceedButton) {
        _proceedButton->setEnabled(true);
    }
}

void InstrumentationScreen::openUrl(const String& url) {
    gui::openUrl(url, false);
}

util::SharedPtr<Configuration> InstrumentationScreen::openSuiteConfiguration() {
    return util::SharedPtr<Configuration>(new SharedConfigFile(SharedConfigFile::ReadWrite));
}

void InstrumentationScreen::proceed() {
    // The yes button alone is read: a choice is needed to enable the proceed button, so yes
    // unchecked means no was chosen. Choosing no stores AllowSending as false, and
    // ShowInstrumentationScreen becomes false with either answer. The screen also closes when the
    // configuration cannot be opened or written; the failure is then logged.
    const bool allowSending = _yesRadioButton.isChecked();
    util::SharedPtr<Configuration> suite = openSuiteConfiguration();
    const String group = text("Instrumentation");
    if (suite) {
        suite->setProperty(group, text("AllowSending"), allowSending, true);
        suite->setProperty(group, text("ShowInstrumentationScreen"), false, true);
        // Written now, so that a failure is known rather than lost in the release.
        if (!suite->writeToFile(String(), true)) {
            LUMO_LOGF(ERROR, "Could not store the usage statistics choice in '%*'") %
                suite->getPath();
        }
    } else {
        LUMO_LOGF(ERROR, "Could not open the suite configuration for the usage statistics choice");
    }
    // Lets go of the configuration before the screen closes, not at the end of the method.
    suite = util::SharedPtr<Configuration>();
    close();
}

}  // namespace lumo::plugin_common
