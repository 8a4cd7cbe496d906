#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/base/UiStateFlags.h"
#include "plugin/common/base/app/BaseApplication.h"
#include "plugin/common/base/app/ImageFile.h"
#include "plugin/common/gui/base/SidePanelParts.h"
#include "plugin/common/gui/loupe/LoupePanelParts.h"
#include "plugin/common/io/IStickyness.h"

namespace lumo::eos {
class FileSystemWatcher;
}

namespace lumo::plugin_common {

class OnImageControl;

// The product-independent controller of one run of the editing window: it owns the images
// being edited, each with its own filter stack and undo history, loads and switches between
// them, saves them with OK, and keeps the window's sticky state. It registers itself as the
// process's controller of filter modules for its lifetime. A product derives from it and
// overrides the virtual operations that differ. The side panel's parts come from its factory.
// Main thread only.
class BaseApplicationController : public ApplicationController,
                                  public IStickyness,
                                  public SidePanelParts,
                                  public LoupePanelParts {
public:
    using ImageFile = plugin_common::ImageFile;
    using ImageFiles = std::vector<ImageFile::Ptr>;
    using Ptr = util::SharedPtr<BaseApplicationController>;

    static constexpr uint64_t kNoImage = static_cast<uint64_t>(-1);
    static constexpr int kWindowFinished = 1;
    static constexpr int kWindowCancelled = 2;

    // A new controller with a plain factory, registered as the process's controller.
    static Ptr create(BaseApplication& application);
    // Registers `controller` as the process's controller and gives it the filter-list
    // controller that presets are applied to; returns it.
    static Ptr install(const Ptr& controller);
    // The registered controller when it is one of these.
    static Ptr getInstance();

    // An empty `factory` gets a plain `BaseFactory`. `application` outlives the controller.
    BaseApplicationController(BaseApplication& application,
                              const util::SharedPtr<BaseFactory>& factory);
    ~BaseApplicationController() override;

    // ApplicationController
    // Runs the command with its sequence number.
    void executeCommand(const util::SharedPtr<scripting::Command>& command,
                        uint64_t sequence) override;
    // The factory's command of the line.
    util::SharedPtr<scripting::Command> createCommand(const String& line) override;
    void cancel() override;
    void finish() override;
    void onOk() override;
    void openImages() override;
    void saveImageAs() override;
    void saveFilterStateAsPreset() override;
    void showHelp() override;
    void applySelectively() override {}
    void reserved() override {}
    void showSettingsDialog() override;
    void undo() override;
    void redo() override;
    void toggleSidePanels() override;
    void cycleBackgroundColor() override;
    void showError(const String& text) override;
    gui::Window* mainWindow() override;
    bool isAboutRun() override;
    void beginImageFilterSetup() override {}
    void endImageFilterSetup() override {}
    BaseFactory* factory() override { return _factory.get(); }
    OnImageControlFactory* createOnImageControlFactory() override;
    // The last index: the top filter, or -1 for an empty list.
    int expandedFilterSectionFor(const ModuleList& modules) override;
    bool registerStatefulUiElement(StatefulUiElement* element) override;
    bool unregisterStatefulUiElement(StatefulUiElement* element) override;
    util::SharedPtr<UiStateFlags> collectUiStateFlags() override;
    void applyUiStateFlags(const UiStateFlags& flags) override;
    // The image's save name.
    void setImageFileName(uint64_t imageIndex, const String& path) override;

    // SidePanelParts: the factory's.
    PluginTwirlerButton* createLoupeHistogramTwirler() override;
    gui::Widget* createLoupeHistogramWidget() override;
    gui::Widget* createFilterNamePanel() override;

    // LoupePanelParts: the factory's.
    LoupeBase* createLoupe() override;
    SpecialTabControl* createSideTabControl() override;

    // IStickyness
    void loadStickyState() override;
    void saveStickyState() override;

    // StatefulUiElement: the panels, the help panel, the preview mode and the background.
    void applyUiState(const UiStateFlags& flags) override;
    void fillUiState(UiStateFlags& flags) override;

    virtual void applyComparisonFiltersToImage();
    virtual void applyFiltersToImage();
    // Appends the paths not in the list yet; the current image stays.
    virtual void addImageFiles(const std::vector<String>& paths);
    virtual void reloadShaders();
    // `progressNumber` is the place in a batch, negative for none.
    virtual bool saveImage(uint64_t index, int progressNumber);
    void saveImage(uint64_t index) { saveImage(index, -1); }
    virtual void setTargetFileName(uint64_t index, const String& name);
    virtual String targetFileName(uint64_t index);
    // Restores the filter settings of the last OK as one undo step.
    virtual void applyStickyFilterState();
    virtual void loadImageAt(uint64_t index);
    virtual void onImageLoaded(const util::SharedPtr<BaseImageHandler>&) {}
    virtual void writeSaveResult(const ImageLoadResult::Ptr& saveResult, const String& title,
                                 imaging::RawPixelFormat tiffPixelFormat);
    virtual ImageLoadResult::Ptr readImageFile(const String& path);
    virtual void applyDefaultFilters();
    virtual void onImageSetUp() {}
    virtual void onImageSaved(const String&) {}
    virtual void onImageSaveFailed(const String& fileName, const String& message);
    // The parameters whose values the usage report counts per module when an image is saved.
    virtual std::vector<String> reportedParameterNames();
    // Empty when the file cannot be loaded; the user has been told.
    virtual util::SharedPtr<BaseImageHandler> loadImageFile(const ImageFile::Ptr& imageFile);
    virtual void storeStickyFilterState();
    virtual void onImageAvailableChanged(bool available);
    virtual void onImageHandlerChanged();

    void selectFirstImageIfNone();
    // Loads image 0 even when it is current already.
    void selectFirstImage();
    void replaceImageFiles(const std::vector<String>& paths);
    void openImageFiles(const std::vector<String>& paths);
    std::vector<String> imageFilePaths() const;
    const ImageFiles& imageFiles() const { return _imageFiles; }
    // The current image first, then the others in index order; true when all were saved.
    bool saveAllImages();
    void takeScreenshot(const String& path);
    // Starts the help tour the first time only.
    void startHelpTourOnce(const String& tourId);
    BaseApplication& application() const { return _application; }

private:
    class ModuleRegistry;

    void setUpPinControl();
    void onPinToolStateChanged(PinToolState state);
    void trimZoomedOutRequests();
    void leaveImage();
    // False, with the user told, when the image's filters cannot be set up.
    bool setUpImage(uint64_t index, const ImageFile::Ptr& entry,
                    const util::SharedPtr<BaseImageHandler>& handler);
    void setUpFilters(ImageFile& entry);
    void onLoadFailed(uint64_t index);
    void watchShaderFolders();
    void setImageCount();
    // The product configuration, or empty.
    static util::SharedPtr<Configuration> configuration();

    ImageFiles _imageFiles;
    util::SharedPtr<BaseFactory> _factory;
    BaseApplication& _application;
    std::unique_ptr<OnImageControl> _pinControl;
    std::set<StatefulUiElement*> _statefulElements;
    std::unique_ptr<eos::FileSystemWatcher> _filtersWatcher;
    std::unique_ptr<eos::FileSystemWatcher> _commonFiltersWatcher;
    // The image whose stack `filterModuleList` holds, so that leaving stores it there.
    ImageFile::Ptr _shownImage;
    std::unique_ptr<ModuleRegistry> _moduleRegistry;
    std::vector<ScopedConnection> _permanentConnections;
    std::vector<ScopedConnection> _imageConnections;
};

// The record as a block of labelled lines for the log.
ApplicationController::String uiStateFlagsText(const UiStateFlags& flags);

// Adds the application's two parameter combo boxes to the process's parameter-widget creators;
// only the first call adds them.
void registerParameterComboBoxCreators();

}  // namespace lumo::plugin_common
