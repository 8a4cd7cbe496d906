#include "installer/wizard/PageMultiPlugin.h"

#include <wx/checkbox.h>
#include <wx/panel.h>

#include "installer/state/Values.h"
#include "installer/wizard/Widgets.h"

namespace orvane::installer {

bool PageMultiPlugin::generate() {
    beginPage("PageMultiPlugin");
    const Styler& s = styler();
    label(localized("MultiPluginLabel"), s.getSubtitleTextPosRect(), {false, 12});
    label(fillTemplate(localized("TitleMultiPluginPage"), {v.getCollection().getPluginName()}),
          s.getTitleTextPosRect(), s.getTitleTextFont());
    record("PageMultiPlugin", "generate", "checkboxes");
    const Rect entry = s.getPlugInEntryRect();
    int i = 0;
    for (const auto& product : v.getPluginsArray()) {
        const wxRect frame = frameIn(page, {50, 300.0 - 40 * i, entry.width, entry.height});
        const std::string version = product->getVersionNumber();
        auto* box = new wxCheckBox(
            page, wxID_ANY,
            text("      " + product->getPluginName() + (version.empty() ? "" : version.substr(1))),
            frame.GetPosition(), frame.GetSize());
        box->SetValue(true);
        buttons.push_back(box);
        ++i;
    }
    record("PageMultiPlugin", "generate", "buttons");
    button(localized("ButtonContinue"), s.getButtonPos1Rect(), "chooseClicked:");
    button(localized("ButtonBack"), s.getButtonPos2Rect(), "backClicked:");
    return finishPage("PageMultiPlugin");
}

void PageMultiPlugin::setSelectedPlugins() {
    record("PageMultiPlugin", "setSelectedPlugins");
    auto& products = v.getPluginsArray();
    for (std::size_t i = 0; i < buttons.size() && i < products.size(); ++i) {
        products[i]->setInstallStateTo(buttons[i]->GetValue());
    }
}

}  // namespace orvane::installer
