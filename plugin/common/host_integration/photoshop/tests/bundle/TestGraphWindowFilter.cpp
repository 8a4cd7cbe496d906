// A filter bundle of the framework's own for the window tests: the graph host whose
// interactive run shows a dialog with an OK button in a window of the desktop back end, on
// the host's thread, inside the host's process. OK renders; closing the window cancels.
#include <memory>
#include <string>

#include "eos/src/Core/RunLoop.h"
#include "eos/src/Mac/ModuleMac.h"
#include "eos/src/Mac/RunLoopGlfw.h"
#include "gpu/gl2/RendererGL.h"
#include "gui/FontManager.h"
#include "gui/Widget.h"
#include "gui/XmlStyle.h"
#include "gui/mac/ApplicationPhotoshop.h"
#include "gui/mac/FontMac.h"
#include "gui/mac/GenericViewportMac.h"
#include "gui/mac/WindowMac.h"
#include "gui/mac/testing/FontTestSupport.h"
#include "gui/widgets/Button.h"
#include "plugin/common/host_integration/photoshop/tests/bundle/GraphEntry.h"
#include "plugin/common/host_integration/photoshop/tests/bundle/GraphHost.h"
#include "plugin/common/host_integration/photoshop/tests/bundle/OkDialogLayout.h"

namespace photoshop_test_graph {

namespace {

namespace gui = lumo::gui;
namespace dialog = ok_dialog;
using Vec2i = lumo::math::GenVec<int, 2>;

constexpr const char* kIdentifier = "com.orvane.photoshop.testgraphwindow";

gui::Widget::String text(const std::string& s) {
    return gui::Widget::String(s);
}

// The host's thread serves the display's events: windows need the display's loop, installed
// once, at the first call, before the main-thread caller, which stays on the loop it was made
// on. False without a display.
bool onDisplayLoop() {
    static const bool installed = [] {
        std::unique_ptr<lumo::eos::RunLoopGlfw> loop = lumo::eos::RunLoopGlfw::create();
        if (!loop) {
            return false;
        }
        lumo::eos::RunLoop::setCurrent(std::move(loop));
        return true;
    }();
    return installed;
}

// The dialog: a white panel with the OK button, drawn with the skin in the bundle's resources.
class OkDialog {
public:
    explicit OkDialog(gui::WindowMac& window)
        : _panel(new gui::Widget(false, false)),
          _ok(new gui::Button(text("OK"), text("PushButton"), true)) {
        window.setTitle(text(dialog::kTitle));
        window.setPosition(Vec2i(dialog::kLeft, dialog::kTop));
        window.setSize(Vec2i(dialog::kWidth, dialog::kHeight), true);
        _panel->setStylePart(text("Background"));
        window.viewport().rootWidget()->addChild(_panel.get());
        _panel->setGeometry(0, 0, dialog::kWidth, dialog::kHeight);
        _panel->addChild(_ok.get());
        _ok->updateStyle();
        _ok->setGeometry(dialog::kOkLeft, dialog::kOkTop, dialog::kOkWidth, dialog::kOkHeight);
        _ok->OnClick.connect([&window](int) { window.endModal(GraphHost::kWindowApplied); });
    }
    // The button goes before its panel.
    ~OkDialog() {
        _ok.reset();
        _panel.reset();
    }

private:
    std::unique_ptr<gui::Widget> _panel;
    std::unique_ptr<gui::Button> _ok;
};

class WindowGraphHost : public GraphHost {
public:
    using GraphHost::GraphHost;
    // The application goes with the host object, as a product's does.
    ~WindowGraphHost() override {
        if (!_app) {
            return;
        }
        if (_started) {
            _app->shutdown();
        }
        gui::releaseApplication();
    }

protected:
    // The application, started over this bundle, shows the dialog modally; it stays for the
    // render.
    int runWindow() override {
        const lumo::eos::ModuleMac::Bundle bundle = lumo::eos::ModuleMac::bundleContaining(
            reinterpret_cast<void*>(&onDisplayLoop), kIdentifier);
        if (_app || bundle.path.empty() || !onDisplayLoop()) {
            return gui::WindowMac::kResultCancel;
        }
        _app = new gui::ApplicationPhotoshop(
            lumo::util::SharedPtr<lumo::eos::Module>(new lumo::eos::ModuleMac(&bundle)));
        gui::setApplication(_app);
        lumo::gpu::RendererGL::install();
        _started = _app->startup(true);
        if (!_started) {
            return gui::WindowMac::kResultCancel;
        }
        // Only the skin's font, from Debian's DejaVu files, as the widget tests see it.
        gui::testing::usePrivateFontConfig();
        gui::installFontBackEnd();
        gui::fontManager()->includeFontFile(
            gui::Widget::String(gui::testing::dejaVuFile("DejaVuSans.ttf")));
        const gui::Widget::String skin = _app->resourcePath() + "/skin.xml";
        gui::GenericViewport::setStyleLoader(
            [skin](const gui::Widget::String&, const gui::Widget::String&) {
                return gui::loadStyleSheet(skin);
            });
        std::unique_ptr<gui::WindowMac> window(static_cast<gui::WindowMac*>(_app->createWindow(
            gui::WindowMac::StyleTitled | gui::WindowMac::StyleClosable, nullptr)));
        int result = gui::WindowMac::kResultCancel;
        {
            OkDialog dialog(*window);
            window->show(false);
            result = window->runModal();
        }
        window->hide(false);
        window.reset();
        gui::GenericViewport::setStyleLoader(gui::StyleLoader());
        return result;
    }

private:
    gui::ApplicationPhotoshop* _app = nullptr;  // the process's, until the host object goes
    bool _started = false;
};

}  // namespace

}  // namespace photoshop_test_graph

extern "C" ORVANE_PLUGIN_EXPORT void filterMain(int16 selector, FilterRecord* record,
                                                intptr_t* data, int16* result) {
    photoshop_test_graph::onDisplayLoop();
    photoshop_test_graph::callGraphEntry<photoshop_test_graph::WindowGraphHost>(selector, record,
                                                                                data, result);
}
