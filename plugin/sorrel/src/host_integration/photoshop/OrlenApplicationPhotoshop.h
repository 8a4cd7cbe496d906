#pragma once

#include <cstdint>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/xml/XmlDocumentRapid.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/app/BaseApplication.h"
#include "plugin/common/host_integration/photoshop/PSPluginApplication.h"

namespace lumo::plugin_common {
class Configuration;
}

namespace lumo::sorrel {

class FilterItemNameStore;

// The film product's application inside the host: the product application joined with the
// host's part, over the host's document (its only image) and the host's record for the
// result. GUI thread only.
class OrlenApplicationPhotoshop : public plugin_common::BaseApplication,
                                  public photoshop::PSPluginApplication {
public:
    OrlenApplicationPhotoshop(photoshop::PhotoshopFilterInterface* host,
                              const util::SharedPtr<plugin_common::PluginConstantsStore>& store,
                              uint32_t startMode,
                              const util::SharedPtr<eos::SystemInformation>& systemInformation);
    ~OrlenApplicationPhotoshop() override;

    // The host's document becomes the controller's one image.
    void init() override;
    // An earlier 1000 or 1001 stays when the window ends with 1.
    void exitApplication(int windowResult) override;
    // A silent run only logs: nobody is there to answer a message box.
    void showErrorMessage(const String& text) override;

    // The first that applies: the filter list `document` describes (possibly empty), the
    // favourite filter of that name, the filter list of that name. False, with a log line, for
    // a document that is no filter list or names filters this product does not have.
    bool restoreSettings(const xml::XmlDocumentRapid::Ptr& document, const String& favoriteFilter,
                         const String& filterList);
    // The filter list of the last OK; none stored keeps the current one.
    void applyLastUsedSettings();
    // Shows the host's document unless an image is shown already; a run whose toolkit did not
    // start gets its working colour space first.
    void showFirstImage();
    // Renders the current image at full size and writes it into the host; a render that did
    // not reach the host leaves the error code set.
    void renderFullImage();
    // The current filter list as the configuration recorded with the run; empty for none.
    util::SharedPtr<plugin_common::Configuration> currentSettings();
    // The name of the current filter list.
    String productLabel();
    // The host's part: its window result and error code.
    photoshop::PSPluginApplication& hostPart() { return *this; }

protected:
    void createFileIOUtilities() override;
    void createApplicationController() override;
    void onGuiInitialize(gui::Window* parent) override;
    void createMainWindowForm() override;

private:
    void applyModules(const plugin_common::ApplicationController::ModuleList& modules);

    // The product's names of its filters, for the run.
    util::SharedPtr<FilterItemNameStore> _names;
};

// The application of one run for `host`, set up: `startMode` 2 for the About box, 1 for the
// first run, else 0.
util::SharedPtr<OrlenApplicationPhotoshop> createApplication(
    photoshop::PhotoshopFilterInterface* host, uint32_t startMode);

}  // namespace lumo::sorrel
