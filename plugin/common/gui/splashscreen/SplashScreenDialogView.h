#pragma once

#include <memory>

#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "plugin/common/gui/MessageDialog.h"

namespace lumo::plugin_common {

// The style entry of the splash screen and its two parts.
struct SplashStyleNames {
    using String = text::FastString<char>;

    String entry{"SplashScreen"};
    String background{"SplashBackground"};
    String topImage{"SplashTopImage"};
};

// The product's about box: its top image, the legal notices, the version line and a link to
// the acknowledgments in a borderless window, closed by a press anywhere on it. Its layout
// comes from the style sheet's metrics once the style is known.
class SplashScreenDialogView : public gui::FrameLayout {
public:
    SplashScreenDialogView(const WindowFactory& windowFactory, const SplashStyleNames& names);
    ~SplashScreenDialogView() override;

    // Sizes the window and marks the view ready to show.
    void setup();
    bool initialized() const { return _initialized; }
    gui::Window* window() const { return _window.get(); }
    // Puts the view into a viewport: its style builds the page.
    void attachTo(gui::GenericViewport* viewport);

    gui::Label& versionLabel() { return _version; }
    gui::Label& rightsLabel() { return _rights; }
    gui::Label& patentLabel() { return _patent; }
    gui::Pusher& acknowledgmentsButton() { return _acknowledgments; }
    gui::Widget& topImage() { return _topImage; }
    gui::Widget& gapFiller() { return _gap; }

    void styleChanged() override;
    bool onMouseDown(const gui::MouseButtonEvent& event) override;

    // "Version: ", the product's version, " x64 (v", the suite's version and ")".
    static String versionLine(const String& productVersion, const String& suiteVersion);

protected:
    // The product's notices; "%*" in the rights notice stands for the copyright sign.
    virtual String rightsNotice() const;
    virtual String patentNotice() const;

private:
    void sizeWindow();
    void openAcknowledgments();

    SplashStyleNames _names;
    int _totalWidth = 0;
    int _totalHeight = 0;
    double _topImageWidth = 0;
    double _topImageHeight = 0;
    int _topImageMarginLeft = 0;
    int _textBodyPadding = 0;
    double _middleGap = 0;
    gui::Widget _topImage{false, true};
    gui::FrameLayout _page{false, true};
    gui::FrameLayout _textBody{false, true};
    gui::FrameLayout _middle{false, true};
    std::unique_ptr<gui::Window> _window;
    gui::Widget _gap{false, true};
    gui::Label _rights;
    gui::Label _version;
    gui::Label _patent;
    gui::Pusher _acknowledgments;
    bool _initialized = false;
};

}  // namespace lumo::plugin_common
