/*
 * Shows the two host warnings of a product window, each with its own sticky setting. Both public
 * methods translate a fixed message, put the product name into it and pass it to showWarning,
 * which consults the global configuration, runs the modal dialog and lets it store the user's
 * choice. The smart object warning also asks the host object whether it applies and remembers that
 * it was considered.
 */
#include "plugin/common/host_integration/photoshop/PSPluginApplication.h"

#include <memory>
#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/Application.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/gui/MessageDialog.h"
#include "plugin/common/host_integration/photoshop/filter/PhotoshopFilterInterface.h"
#include "plugin/common/io/Configuration.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::photoshop {

namespace {

using String = text::FastString<char>;
using plugin_common::MessageDialog;

String text(const char* s) {
    return String(s, text::MrmStatic);
}

const char* const kStickyGroup = "Sticky UI States";

const char* const kCreateLayerMessage =
    "%1 was not able to apply the filter's effect to a separate layer. The effect will be "
    "applied to the active layer. If you would like to apply %1 to a separate layer or "
    "selectively, please check to make sure your application supports the Lumo Stenway and that "
    "you are not working in a limited functionality mode, such as the Quick Fix mode of Adobe "
    "Photoshop Elements, or that you are not working with a 16-bit image.";
const char* const kSmartObjectMessage =
    "%* has identified that the active layer is a Smart Object and will now operate as a Smart "
    "Filter. The Brush button will be deactivated, and the effect will be applied to the current "
    "layer.";

String productName() {
    // Without a constants store the name is empty, and the messages then appear with nothing in
    // place of the marker.
    const auto store = plugin_common::PluginConstantsStore::getInstance();
    return store ? store->PLUGINNAME() : String();
}

// Every occurrence of `marker` in `message` replaced by `value`.
String replaced(const String& message, const std::string& marker, const String& value) {
    std::string out(message.c_str());
    const std::string with(value.c_str());
    // The search goes on behind the inserted value, not at its start, so a value that itself
    // contains the marker cannot make the loop endless. With "%1 x %1" and "Ab" the first hit is
    // at 0, the next search starts at 2 and finds the second marker at 5.
    for (size_t at = out.find(marker); at != std::string::npos;
         at = out.find(marker, at + with.size())) {
        out.replace(at, marker.size(), with);
    }
    return String(out);
}

// The warning under `key` of "Sticky UI States", unless that key reads false; a ticked
// "do not show again" box stores false there.
void showWarning(gui::Window* parent, const char* key, const String& message) {
    const String stickyKey = text(key);
    const auto configuration = plugin_common::GlobalConfiguration::Instance().lock();
    // The default of true means that a key never stored shows the warning, and so does a missing
    // configuration.
    if (configuration && !configuration->getPropertyAsBool(text(kStickyGroup), stickyKey, true)) {
        return;
    }
    // The dialog asks this factory for its window; without a running application it gets null.
    const plugin_common::WindowFactory windows = [parent](int style) -> gui::Window* {
        return gui::hasApplication() ? gui::application()->createWindow(style, parent) : nullptr;
    };
    const std::unique_ptr<MessageDialog> dialog(MessageDialog::create(
        windows, i18n::translate(text("Warning")), message, MessageDialog::OneButtonNotAgain));
    if (!dialog) {
        return;
    }
    dialog->runModal();
    // The choice can be stored only after the modal run, when the user has had the chance to tick
    // the box.
    dialog->storeDoNotShowAgain(stickyKey);
}

}  // namespace

PSPluginApplication::PSPluginApplication(PhotoshopFilterInterface* hostObject)
    : _hostObject(hostObject) {}

PSPluginApplication::~PSPluginApplication() = default;

void PSPluginApplication::showCreateLayerWarning(gui::Window* parent) {
    LUMO_ASSERT_MSG(parent, "Expected to have a parent window set.");
    // The marker is replaced after translation, so the lookup sees the fixed text; a translation
    // must keep "%1" for the name to appear.
    showWarning(parent, "ShowWarningCreateLayer",
                replaced(i18n::translate(text(kCreateLayerMessage)), "%1", productName()));
}

void PSPluginApplication::showSmartObjectWarning(gui::Window* parent) {
    if (_smartObjectWarningShown) {
        return;
    }
    // Set before the checks below, so a first call that shows nothing, for example in a suppressed
    // run, uses up the one chance too.
    _smartObjectWarningShown = true;
    LUMO_ASSERT_MSG(parent, "Expected to have a parent window set.");
    if (!_hostObject || _hostObject->isDialogSuppressed() || !_hostObject->isSmartObject()) {
        return;
    }
    showWarning(parent, "ShowWarningSmartObject",
                replaced(i18n::translate(text(kSmartObjectMessage)), "%*", productName()));
}

}  // namespace lumo::photoshop
