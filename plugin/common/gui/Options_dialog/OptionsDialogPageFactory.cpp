/*
 * Decides which settings pages the product and host get, and builds them. pageIds gives the ids in
 * display order; createPage makes the page for one id. A new page needs an id in the enum, an
 * entry in pageIds and a case in createPage.
 */
#include "plugin/common/gui/Options_dialog/OptionsDialogPageFactory.h"

#include "common/libs/stdlib/debug/Report.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/gui/Options_dialog/OptionsDialogAfterOKClickSettingsPage.h"
#include "plugin/common/gui/Options_dialog/OptionsDialogGPUSettingsPage.h"
#include "plugin/common/gui/Options_dialog/OptionsDialogGeneralSettingsPage.h"
#include "plugin/common/gui/Options_dialog/OptionsDialogSaveSettingsPage.h"
#include "plugin/common/gui/Options_dialog/OptionsDialogSendDataSettingsPage.h"
#include "plugin/statsreport/Metrics.h"

namespace lumo::plugin_common {

std::vector<unsigned> OptionsDialogPageFactory::pageIds() {
    const auto store = PluginConstantsStore::Instance().lock();
    std::vector<unsigned> ids = {General, Gpu};
    if (store && store->isPhotoshopWithActionSupport()) {
        ids.push_back(AfterOk);
    }
    // A missing store counts as not Photoshop, so Save is listed and AfterOk is not: 0, 1, 3
    // before the statistics check. Photoshop without action support gets neither, just 0, 1.
    if (!(store && store->isPhotoshop())) {
        ids.push_back(Save);
    }
    if (stats_report::MetricCollection::getInstance()) {
        ids.push_back(SendData);
    }
    return ids;
}

OptionsDialogPage* OptionsDialogPageFactory::createPage(unsigned id) {
    switch (id) {
        case General:
            return new OptionsDialogGeneralSettingsPage;
        case Gpu:
            return new OptionsDialogGPUSettingsPage(_gpu);
        case AfterOk:
            return new OptionsDialogAfterOKClickSettingsPage;
        case Save:
            return new OptionsDialogSaveSettingsPage;
        case SendData:
            return new OptionsDialogSendDataSettingsPage;
        default:
            LUMO_FAIL("false");
            return nullptr;
    }
}

}  // namespace lumo::plugin_common
