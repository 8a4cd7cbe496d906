/*
 * Builds an announcement screen with two buttons and records that it was seen. The content is made
 * of member labels and frames, together with a filler and buttons that are made anew on each
 * build. Either button closes the screen and switches off its startup setting in the suite
 * configuration; "Learn more" opens the home page first. The frames are emptied before each build
 * and in the destructor, so that none keeps a widget that is about to go.
 */
#include "plugin/common/gui/splashscreen/Mlw2PromoScreen.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/OpenUrl.h"
#include "gui/Window.h"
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

// Takes the room between the headline and the lower texts and asks for none of its own.
class FillerWidget : public gui::Widget {
public:
    FillerWidget() : gui::Widget(false, true) {}
    Vec preferredSizeFor(const Vec&) override { return Vec(0, 0); }
};

// The caption is translated here, so callers pass the untranslated text. `part` and `font` are
// names of style fields to look up, not their values.
void styleText(gui::Label& label, const StyleWidget& style, const char* part, const char* font,
               const char* caption) {
    label.setStylePart(style.getString(text(part)));
    label.setFontName(style.getString(text(font)));
    label.setWrapMode(kWordWrap);
    label.setCaption(tr(caption));
}

// Cuts towards zero: a metric of 12.9 gives 12.
int whole(double metric) {
    return static_cast<int>(metric);
}

}  // namespace

Mlw2PromoScreen* Mlw2PromoScreen::create(const WindowFactory& windowFactory,
                                         const String& styleEntry) {
    auto* screen = new Mlw2PromoScreen(windowFactory, styleEntry);
    screen->prepare();
    return screen;
}

// Sets up the frames alone; the filler and the two buttons do not exist until createContent() has
// run.
Mlw2PromoScreen::Mlw2PromoScreen(const WindowFactory& windowFactory, const String& styleEntry)
    : ModalScreen(windowFactory, String(), styleEntry),
      _contentFrame(false, true),
      _innerFrame(false, true),
      _bottomRow(false, true),
      _leftButtonArea(false, true),
      _rightButtonArea(false, true) {
    setAutoResize(true);
}

Mlw2PromoScreen::~Mlw2PromoScreen() {
    // The content is this screen's members: they leave the window before they go.
    removeAllChildren();
    clearFrames();
}

// Empties the inner frames before the outer ones. The content frame itself stays in its holder,
// and createContent() takes it out.
void Mlw2PromoScreen::clearFrames() {
    gui::FrameLayout* const frames[] = {&_leftButtonArea, &_rightButtonArea, &_bottomRow,
                                        &_innerFrame, &_contentFrame};
    for (gui::FrameLayout* frame : frames) {
        frame->removeAllChildren();
    }
}

// Each field read further down is declared here under the same spelling, so a new field needs an
// entry here as well as the code that reads it.
void Mlw2PromoScreen::declareStyleFields(StyleWidget& style) {
    style.addMetric(text("TotalWidth"), 100);
    style.addMetric(text("TotalHeight"), 100);
    for (const char* name : {"LineGapFeatureText", "LineGapAnnouncementText", "ButtonAreaWidth"}) {
        style.addMetric(text(name));
    }
    for (const char* name : {"BackgroundPart", "DismissButtonWidget", "DismissButtonPart",
                             "LearnMoreTextPart", "LearnMoreWidget", "IntroductionTextFont",
                             "FeatureTextFont", "IntroductionLabelPart", "FeatureLabelPart"}) {
        style.addString(text(name));
    }
    style.addMargins(text("OuterMargins"));
    style.addMargins(text("ShadowMargins"));
}

void Mlw2PromoScreen::readStyleValues(StyleWidget& style) {
    // Kept with their fractions; setupWindow() cuts them to whole numbers when it sizes the
    // window.
    _totalWidth = style.getMetric(text("TotalWidth"));
    _totalHeight = style.getMetric(text("TotalHeight"));
}

void Mlw2PromoScreen::setupWindow(gui::Window& window) {
    window.setClientSize(math::GenVec<int, 2>(whole(_totalWidth), whole(_totalHeight)), true);
}

gui::Widget* Mlw2PromoScreen::createContent(StyleWidget& style) {
    const auto part = [&style](const char* name) { return style.getString(text(name)); };
    clearFrames();
    // The frames have just been emptied, so the old filler is no longer a child when reset()
    // destroys it. The same holds for the two buttons below.
    _filler.reset(new FillerWidget);

    _contentFrame.setAutoResize(true);
    _contentFrame.setStylePart(part("BackgroundPart"));
    _contentFrame.setMargins(style.getMargins(text("ShadowMargins")));
    _contentFrame.setClientWidget(&_innerFrame, 0, 0, 0, 0, 0);

    const int featureGap = whole(style.getMetric(text("LineGapFeatureText")));
    const int announcementGap = whole(style.getMetric(text("LineGapAnnouncementText")));

    _innerFrame.setAutoResize(true);
    _innerFrame.setMargins(style.getMargins(text("OuterMargins")));
    _innerFrame.addWidget(&_introductionLabel, Side::Top, 0, 0, 0, 0, 0);
    _innerFrame.addWidget(&_bottomRow, Side::Bottom, 0, 0, 0, 0, 0);
    _innerFrame.addWidget(&_featureLabel, Side::Bottom, 0, 0, 0, featureGap, 0);
    // As the client widget the filler takes the spare height, which keeps the introduction at the
    // top and the feature text and button row at the bottom.
    _innerFrame.setClientWidget(_filler.get(), 0, 0, 0, 0, 0);

    styleText(_introductionLabel, style, "IntroductionLabelPart", "IntroductionTextFont",
              "Introducing");
    styleText(_featureLabel, style, "FeatureLabelPart", "FeatureTextFont",
              "New Cameras, Filters and Presets - Control Points - New Camera Selector - Instant "
              "Help");

    _dismissButton.reset(new gui::Pusher(tr("Okay, got it"), part("DismissButtonPart"),
                                         part("DismissButtonWidget"), false));
    _dismissButton->setAutoResize(true);
    // The button is new on each build, so its click is connected here and not in the constructor.
    _dismissButton->OnClick.connect([this](int) { dismiss(); });
    _learnMoreButton.reset(new gui::Pusher(tr("Learn more"), part("LearnMoreTextPart"),
                                           part("LearnMoreWidget"), false));
    _learnMoreButton->setAutoResize(true);
    _learnMoreButton->OnClick.connect([this](int) { learnMore(); });

    _bottomRow.setAutoResize(true);
    _bottomRow.addWidget(&_leftButtonArea, Side::Left, 0, 0, 0, 0, 9);
    _bottomRow.addWidget(&_rightButtonArea, Side::Right, 0, 0, 0, 0, 10);
    _bottomRow.setClientWidget(&_availabilityLabel, 0, 0, 0, announcementGap, 11);

    // Equal minimum and maximum widths hold both areas at one width whatever their captions need,
    // so the text between them has the same room taken on either side. With 150 the limits are 150
    // by 0 and 150 by the maximum height the area already had.
    const double areaWidth = style.getMetric(text("ButtonAreaWidth"));
    for (gui::FrameLayout* area : {&_leftButtonArea, &_rightButtonArea}) {
        area->setAutoResize(true);
        area->setMinimumSize(gui::Widget::Vec(areaWidth, 0));
        area->setMaximumSize(gui::Widget::Vec(areaWidth, area->maximumSize().y));
    }
    _leftButtonArea.addWidget(_learnMoreButton.get(), Side::Left, 0, 0, 0, 0, 9);
    _rightButtonArea.addWidget(_dismissButton.get(), Side::Right, 0, 0, 0, 0, 10);

    styleText(_availabilityLabel, style, "FeatureLabelPart", "FeatureTextFont",
              "Now available in your Orvane.");

    // The screen owns the content frame as a member; the base keeps a widget of its own to
    // hold and gives this one its place.
    if (_contentFrame.parent()) {
        // On a rebuild the frame still sits in the holder of the previous build and has to leave
        // it before it gets a new one.
        _contentFrame.parent()->removeChild(&_contentFrame);
    }
    auto* holder = new gui::FrameLayout(false, true);
    holder->setAutoResize(true);
    holder->setClientWidget(&_contentFrame, 0, 0, 0, 0, 0);
    return holder;
}

void Mlw2PromoScreen::openUrl(const String& url) {
    LUMO_LOGF(DEBUG, "Opening URL: %*") % url;
    gui::openUrl(url, false);
}

util::SharedPtr<Configuration> Mlw2PromoScreen::openSuiteConfiguration() {
    return util::SharedPtr<Configuration>(new SharedConfigFile(SharedConfigFile::ReadWrite));
}

void Mlw2PromoScreen::dismiss() {
    close();
    clearSetting();
}

void Mlw2PromoScreen::learnMore() {
    openUrl(homePageUrl());
    close();
    clearSetting();
}

// Both buttons use this. The setting is written at once, so a failed write is noticed and logged
// here. Without a configuration nothing is stored, and the log entry is the one trace of it.
void Mlw2PromoScreen::clearSetting() {
    util::SharedPtr<Configuration> suite = openSuiteConfiguration();
    if (!suite) {
        LUMO_LOGF(ERROR, "Could not open the suite configuration for the announcement");
        return;
    }
    suite->setProperty(text("Startup"), text("ShowMLW2PromoScreen"), false, true);
    if (!suite->writeToFile(String(), true)) {
        LUMO_LOGF(ERROR, "Could not store that the announcement was seen in '%*'") %
            suite->getPath();
    }
}

}  // namespace lumo::plugin_common
