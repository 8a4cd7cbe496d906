// orvane-testapp IMAGE...: the framework's product window as a stand-alone test product, over
// the given image files. Its exit status is the window's result: 1 after OK (the files saved),
// 2 after cancel, 7 when another instance runs, 255 without a display.
#include <cstdio>
#include <memory>
#include <vector>

#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "eos/src/Mac/RunLoopGlfw.h"
#include "gpu/Renderer.h"
#include "gpu/gl2/RendererGL.h"
#include "gui/FontManager.h"
#include "gui/GenericViewport.h"
#include "gui/XmlStyle.h"
#include "gui/mac/ApplicationMac.h"
#include "gui/mac/FontMac.h"
#include "plugin/common/base/InitCleanupBase.h"
#include "plugin/common/gui/leftpanel/FilterNamePanel.h"
#include "plugin/common/gui/loupepanel/LoupeHistogramWidget.h"
#include "plugin/common/io/SystemInformationReport.h"
#include "plugin/common/scripting/Scripting.h"
#include "plugin/common/testing/TestAppApplication.h"
#include "plugin/common/testing/TestAppConstants.h"

namespace {

using String = lumo::text::FastString<char>;

// The toolkit over the desktop's display, with the product's resources and skin; false without
// a display.
bool startToolkit() {
    std::unique_ptr<lumo::eos::RunLoopGlfw> loop = lumo::eos::RunLoopGlfw::create();
    if (!loop) {
        return false;
    }
    lumo::eos::RunLoop::setCurrent(std::move(loop));
    lumo::gui::setApplication(new lumo::gui::ApplicationMac);
    // The main-thread caller belongs to the thread that asks first: this one.
    lumo::eos::mainThreadCaller();
    lumo::gui::application()->setResourcePath(String(ORVANE_TESTAPP_RESOURCES));
    lumo::gpu::RendererGL::install();
    lumo::gui::installFontBackEnd();
    const String skin(ORVANE_PLUGIN_SKIN);
    lumo::gui::GenericViewport::setStyleLoader(
        [skin](const String&, const String&) { return lumo::gui::loadStyleSheet(skin); });
    return true;
}

void stopToolkit() {
    lumo::gui::GenericViewport::setStyleLoader(lumo::gui::StyleLoader());
    lumo::gui::releaseFontManager();
    lumo::gpu::releaseRenderer();
    lumo::eos::releaseMainThreadCaller();
    lumo::gui::releaseApplication();
    lumo::eos::RunLoop::setCurrent(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<String> files;
    for (int i = 1; i < argc; ++i) {
        files.emplace_back(argv[i]);
    }
    const auto store = lumo::testapp::TestAppConstants::create();
    lumo::plugin_common::InitCleanupBase services;
    services.initialize();
    const bool withDisplay = startToolkit();
    lumo::plugin_common::registerLoupeHistogramWidget();
    lumo::plugin_common::registerFilterNamePanel();
    lumo::plugin_common::scripting::registerScripting();

    int result = 0;
    {
        lumo::testapp::TestAppApplication application(
            store, lumo::plugin_common::SystemInformationSingleton::Init());
        application.init();
        application.forwardFilesToController(files);
        result = application.run();
    }
    if (withDisplay) {
        stopToolkit();
    }
    std::printf("orvane-testapp: window result %d\n", result);
    return result;
}
