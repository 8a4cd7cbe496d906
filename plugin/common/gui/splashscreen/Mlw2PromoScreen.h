#pragma once

#include <memory>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "plugin/common/gui/splashscreen/ModalScreen.h"

namespace lumo::plugin_common {

class Configuration;

// Announces the second version of the film product: a headline, a line of features, a
// closing line, "Learn more" (the suite's home page) and "Okay, got it". Either button closes
// the screen and clears the suite configuration's "Startup"/"ShowMLW2PromoScreen", so the
// announcement is not shown again; whether to show it is the caller's decision.
class Mlw2PromoScreen : public ModalScreen {
public:
    // A screen in a window of `windowFactory`, styled from `styleEntry`, ready to show.
    static Mlw2PromoScreen* create(const WindowFactory& windowFactory, const String& styleEntry);

    Mlw2PromoScreen(const WindowFactory& windowFactory, const String& styleEntry);
    ~Mlw2PromoScreen() override;

    gui::Pusher* dismissButton() const { return _dismissButton.get(); }
    gui::Pusher* learnMoreButton() const { return _learnMoreButton.get(); }
    gui::Label& introductionLabel() { return _introductionLabel; }
    gui::Label& featureLabel() { return _featureLabel; }
    gui::Label& availabilityLabel() { return _availabilityLabel; }
    gui::FrameLayout& leftButtonArea() { return _leftButtonArea; }
    gui::FrameLayout& rightButtonArea() { return _rightButtonArea; }

protected:
    virtual void openUrl(const String& url);
    // The suite configuration, writable.
    virtual util::SharedPtr<Configuration> openSuiteConfiguration();

    gui::Widget* createContent(StyleWidget& style) override;
    void declareStyleFields(StyleWidget& style) override;
    void setupWindow(gui::Window& window) override;
    void readStyleValues(StyleWidget& style) override;

private:
    void dismiss();
    void learnMore();
    void clearSetting();
    void clearFrames();

    gui::FrameLayout _contentFrame;
    gui::FrameLayout _innerFrame;
    gui::FrameLayout _bottomRow;
    gui::FrameLayout _leftButtonArea;
    gui::FrameLayout _rightButtonArea;
    std::unique_ptr<gui::Pusher> _dismissButton;
    std::unique_ptr<gui::Pusher> _learnMoreButton;
    gui::Label _introductionLabel;
    gui::Label _featureLabel;
    gui::Label _availabilityLabel;
    std::unique_ptr<gui::Widget> _filler;
    double _totalWidth = 0;
    double _totalHeight = 0;
};

}  // namespace lumo::plugin_common
