/*
 * Runs the film product's side of one session on top of the base controller. On loading, the image
 * comes from the base, goes through the tile pre-processing and gets the results attached to its
 * handler. The filter list is then filled from the default preset, or on request from the text
 * stored by an earlier OK, and it always goes through the list controller. The order around list
 * undo matters: recording is cut before an image is switched and set up again afterwards. The
 * clipping toggles reach the marker filter through connections made once in the constructor.
 */
#include "plugin/sorrel/src/common/gui/app/application_controller.h"

#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "guiext/widgets/GuiBlockingPerformer.h"
#include "plugin/common/base/app/FilterModuleListControllerBase.h"
#include "plugin/common/filtering/filterModule/BaseFilterModuleSerializer.h"
#include "plugin/common/filtering/filters/ShadowsHighlightsMarkerFilter.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"
#include "plugin/common/io/FilterModuleXMLConfiguration.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/stylebrowser/PresetDataController.h"
#include "plugin/common/undo/FilterListUndoAdapter.h"
#include "plugin/common/undo/FilterModuleUndoAdapter.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_list_controller.h"
#include "plugin/sorrel/src/common/filtering/ImagePreprocessing.h"
#include "plugin/sorrel/src/common/gui/app/orlen_factory.h"
#include "plugin/sorrel/src/common/gui/helpsystem/help_content.h"
#include "plugin/sorrel/src/common/scripting/orlen_command.h"

namespace lumo::sorrel {

namespace {

using String = plugin_common::ApplicationController::String;
using ModuleList = plugin_common::ApplicationController::ModuleList;

// Meant for text with static storage, since it is tagged MrmStatic. Names put together at run
// time, as in reportedParameterNames(), are built with the plain String constructor instead.
String literal(const char* text) {
    return String(text, text::MrmStatic);
}

// The handler's pictures as the pre-processing reads them.
class HandlerImages : public PreprocessingImages {
public:
    // Keeps a reference, so the handler must outlive this object; loadImagePostProcessing() makes
    // it as a local for the length of one computation.
    explicit HandlerImages(const plugin_common::BaseImageHandler& handler) : _handler(handler) {}
    std::vector<imaging::ImagePyramid::Ptr> inputPyramids() const override {
        return _handler.getInputPyramids();
    }
    imaging::Image::Ptr largestImage() const override {
        // Level 0 of the first pyramid is taken as the largest picture. With no pyramids, or a
        // null first one, the result is a null image and not an error, so the reader has to check
        // for it.
        const std::vector<imaging::ImagePyramid::Ptr> pyramids = _handler.getInputPyramids();
        return pyramids.empty() || !pyramids.front() ? imaging::Image::Ptr()
                                                     : pyramids.front()->level(0);
    }

private:
    const plugin_common::BaseImageHandler& _handler;
};

// Rebuilds the computed map under the key types of the handler: a size pair such as (48, 32)
// becomes Vec2i(48, 32), and below it each name keeps its pyramid. An empty input gives an empty
// result.
plugin_common::InputImageData inputDataOf(const ImageInputData& computed) {
    plugin_common::InputImageData data;
    for (const auto& [size, named] : computed) {
        for (const auto& [name, pyramid] : named) {
            data[math::Vec2i(size.first, size.second)][name.c_str()] = pyramid;
        }
    }
    return data;
}

// The parameters the usage report counts: single names, and runs of names that end in the
// numbers `first` to `last`.
struct ReportedName {
    const char* stem;
    // A negative value marks a single name, and `last` is then not looked at. Otherwise both ends
    // are included: {"angle0_", 0, 4} stands for the five names angle0_0 to angle0_4.
    int first;
    int last;
};

// A stem may stand here both alone and as a run, but the expanded names must not meet: "angle0" to
// "angle3" are single entries, so the run of "angle" starts at 4. The rows expand to 182 names, 67
// single ones and 115 from runs; the unit test checks that total, so a new row changes it there
// too.
const ReportedName kReportedNames[] = {
    {"BorderTypeCombo", -1, -1},
    {"ChromaStrength", -1, -1},
    {"ChromaType", -1, -1},
    {"DisableFilter", -1, -1},
    {"FrameCombo", -1, -1},
    {"LeakCombo", -1, -1},
    {"ScratchCombo", -1, -1},
    {"TextureConvertToWorkingColorSpace", -1, -1},
    {"TextureType", -1, -1},
    {"TextureUseThumbnail", -1, -1},
    {"alpha", -1, -1},
    {"angle", -1, -1},
    {"angle0", -1, -1},
    {"angle0_", 0, 4},
    {"angle1", -1, -1},
    {"angle1_", 0, 4},
    {"angle2", -1, -1},
    {"angle2_", 0, 4},
    {"angle3", -1, -1},
    {"angle3_", 0, 4},
    {"angle", 4, 7},
    {"dezorazaParameter", -1, -1},
    {"dezorazaRotation", -1, -1},
    {"dezorazaType", -1, -1},
    {"borderType", -1, -1},
    {"borderWidth", -1, -1},
    {"brightness", -1, -1},
    {"centerX", -1, -1},
    {"centerX", 0, 7},
    {"centerY", -1, -1},
    {"centerY", 0, 7},
    {"contrast", -1, -1},
    {"defocus_radius", -1, -1},
    {"exposure", -1, -1},
    {"exposure_balance", -1, -1},
    {"fade", -1, -1},
    {"filmTypePresets", -1, -1},
    {"gamma", -1, -1},
    {"grainSliderSoftness", -1, -1},
    {"grainSliderStrength", -1, -1},
    {"innerRadiusX", -1, -1},
    {"innerRadiusY", -1, -1},
    {"jitter", -1, -1},
    {"length", 0, 7},
    {"lowerRadiusNegative", -1, -1},
    {"lowerRadiusPositive", -1, -1},
    {"onoff", 1, 7},
    {"outerRadiusFactor", -1, -1},
    {"posX", -1, -1},
    {"posX0_", 0, 4},
    {"posX1_", 0, 4},
    {"posX2_", 0, 4},
    {"posX3_", 0, 4},
    {"posXLightLeak", -1, -1},
    {"posXScratch", -1, -1},
    {"posY", -1, -1},
    {"posY0_", 0, 4},
    {"posY1_", 0, 4},
    {"posY2_", 0, 4},
    {"posY3_", 0, 4},
    {"posYLightLeak", -1, -1},
    {"posYScratch", -1, -1},
    {"post_scale_factor", -1, -1},
    {"protectCenter", -1, -1},
    {"radius", -1, -1},
    {"radius_mode", -1, -1},
    {"random_seed", -1, -1},
    {"rotateStrength", -1, -1},
    {"saturation", -1, -1},
    {"scaleFactor", -1, -1},
    {"scaleFactor0_", 0, 4},
    {"scaleFactor1_", 0, 4},
    {"scaleFactor2_", 0, 4},
    {"scaleFactor3_", 0, 4},
    {"strength", -1, -1},
    {"strengthFactor", -1, -1},
    {"strengthLightLeak", -1, -1},
    {"strengthScratch", -1, -1},
    {"type", -1, -1},
    {"upperRadiusNegative", -1, -1},
    {"upperRadiusPositive", -1, -1},
    {"vigShape", -1, -1},
    {"vigSize", -1, -1},
    {"vigStrength", -1, -1},
    {"vignette", -1, -1},
    {"vignetteCenterX", -1, -1},
    {"vignetteCenterY", -1, -1},
    {"zoomStrength", -1, -1},
};

// A run that plays a script sets the window up itself: the configuration names the script.
bool runsScript() {
    const util::SharedPtr<plugin_common::Configuration> settings =
        plugin_common::GlobalConfiguration::getInstance();
    // Without a configuration, or with an empty path, no script counts as running. The path is
    // only tested for being non-empty; the file itself is not looked at.
    return settings &&
           !settings->getPropertyAsString(literal("INTERN"), literal("ScriptPath"), String())
                .empty();
}

}  // namespace

// Serves both as the key for the preset lookup and as the text that is translated for the start
// label, so changing it affects the two together.
const char* const OrlenApplicationController::kDefaultCamera = "Classic Camera 1";

util::SharedPtr<plugin_common::scripting::Command> OrlenApplicationController::createCommand(
    const String& line) {
    return createOrlenCommand(line);
}

OrlenApplicationController::OrlenApplicationController(plugin_common::BaseApplication& application)
    : BaseApplicationController(application,
                                util::SharedPtr<plugin_common::BaseFactory>(new OrlenFactory)) {
    startFilterListUndo();
    _filterModuleUndoAdapter.reset(new plugin_common::FilterModuleUndoAdapter(*this));
    _clippingMarkerFilter =
        filtering::Filter::makeSharedFilter(new plugin_common::ShadowsHighlightsMarkerFilter(true));
    // Ties one toggle to one marker parameter. The slot holds its own reference to the filter and
    // does not use `this`; it keeps `parameter` as a bare pointer, so only string literals may be
    // passed. The filter is written when the toggle changes, not at the moment of connecting.
    const auto follow = [this](util::Value<bool>& toggle, const char* parameter) {
        const filtering::SharedFilter marker = _clippingMarkerFilter;
        _clippingConnections.push_back(
            plugin_common::scoped(toggle.valueChanged().connect([marker, parameter](bool on) {
                marker->writeLock()->setParameter(literal(parameter), on ? 1.0f : 0.0f);
            })));
    };
    follow(showClippedHighlights, "markHighlights");
    follow(showClippedShadows, "markShadows");
    // Both are dereferenced through get() just below, so they have to exist by the time this
    // constructor body runs.
    LUMO_ASSERT(userInfoProvider);
    LUMO_ASSERT(helpTourManager);
    LUMO_LOGF(TRACE, "Creating MLW2 Help Panel Content...");
    createHelpContent(userInfoProvider.get());
    LUMO_LOGF(TRACE, "Finished creating MLW2 Help Panel Content.");
    createGettingStartedTour(helpTourManager.get());
}

OrlenApplicationController::~OrlenApplicationController() {
    // The signals are disconnected in the body, while the members and the base part are still
    // whole, so that no slot runs during their destruction.
    _clippingConnections.clear();
    stopFilterListUndo();
}

void OrlenApplicationController::startFilterListUndo() {
    // Old connections go first, so calling this twice in a row does not record a list change
    // twice. The adapter is then replaced by a new one that works on the current filter list.
    _filterListUndoConnections.clear();
    _filterListUndoAdapter =
        plugin_common::FilterListUndoAdapter::create(_filterListUndoConnections, filterModuleList);
}

void OrlenApplicationController::stopFilterListUndo() {
    // Dropping the connections is what ends the recording. The adapter object itself stays until
    // the next startFilterListUndo() replaces it.
    _filterListUndoConnections.clear();
}

void OrlenApplicationController::onOk() {
    // The order counts: the list is stored first, then inking is cleared, and the base saves last,
    // so the saved image is rendered without a mask. When the list controller is absent or of
    // another type, the clearing is skipped and the save still happens.
    storeStickyFilterState();
    // A module left inking would render its mask instead of the image.
    if (auto* list = dynamic_cast<FilterModuleListController*>(filterModuleListController.get())) {
        list->clearInking();
    }
    BaseApplicationController::onOk();
}

void OrlenApplicationController::loadImageAt(uint64_t index) {
    // Changes the base makes to the list while loading fall between stop and start and leave no
    // undo step. Without the restart, later edits by the user would not be recorded either.
    stopFilterListUndo();
    BaseApplicationController::loadImageAt(index);
    startFilterListUndo();
}

int OrlenApplicationController::expandedFilterSectionFor(const ModuleList& modules) {
    return modules.empty() ? -1 : 0;
}

// Reads the stored text, parses it and lets the serializer build the modules. A missing
// configuration, a missing serializer and an empty text each end in an empty list without a
// message; a text that does not parse gives the same result but logs a warning.
ModuleList OrlenApplicationController::stickyFilterModules() {
    const util::SharedPtr<plugin_common::Configuration> settings =
        plugin_common::GlobalConfiguration::getInstance();
    if (!settings || !filterModuleSerializer) {
        return ModuleList();
    }
    const String text = settings->getPropertyAsString(literal("Sticky Filter State"),
                                                      literal("filterConfig"), String());
    if (text.empty()) {
        return ModuleList();
    }
    const util::SharedPtr<plugin_common::FilterModuleXMLConfiguration> stored(
        new plugin_common::FilterModuleXMLConfiguration);
    if (!stored->deserialize(text)) {
        LUMO_LOGF(WARNING, "The stored filter state is not readable and is left out.");
        return ModuleList();
    }
    return filterModuleSerializer->createModules(*stored, true);
}

void OrlenApplicationController::applyStickyFilterState() {
    const ModuleList modules = stickyFilterModules();
    // Leaving before the group is opened keeps the history free of an empty step when there is
    // nothing to restore.
    if (modules.empty() || !filterModuleListController) {
        return;
    }
    // The pointer is held locally so that the group is opened and closed on the same manager, even
    // if the current one changes in between. Without a manager the list is still applied, just not
    // as a step.
    const util::SharedPtr<util::CommandManager> commands = commandManager.get();
    if (commands) {
        commands->beginCommandGroup();
    }
    filterModuleListController->setFilterModules(modules);
    if (commands) {
        // The description has two parts divided by a tab, the kind of step and its text: "PRESET",
        // then "Last Filtered State Applied". The parts are translated one by one, so the tab does
        // not go through translation.
        commands->endCommandGroup(i18n::translate(literal("PRESET")) + literal("\t") +
                                  i18n::translate(literal("Last Filtered State Applied")));
    }
}

void OrlenApplicationController::applyDefaultFilters() {
    // With a script set, the list is left as it is, so the script does not start on top of a
    // camera. A missing collaborator or a missing preset also leaves both the list and the start
    // label untouched.
    if (runsScript() || !presetDataController || !filterModuleSerializer ||
        !filterModuleListController) {
        return;
    }
    const plugin_common::Preset::Ptr camera =
        presetDataController->findPreset(literal(kDefaultCamera));
    if (!camera) {
        return;
    }
    filterModuleListController->setFilterModules(
        filterModuleSerializer->deserializeModuleList(camera->configuration(), true));
    // Set last, so the label names the camera only when its filters were handed to the list.
    startStateLabel.set(i18n::translate(literal(kDefaultCamera)));
}

std::vector<String> OrlenApplicationController::reportedParameterNames() {
    std::vector<String> names;
    for (const ReportedName& n : kReportedNames) {
        if (n.first < 0) {
            names.push_back(literal(n.stem));
            continue;
        }
        // Both ends count: {"onoff", 1, 7} adds onoff1 to onoff7, seven names, and no onoff0. The
        // order of the table is kept.
        for (int i = n.first; i <= n.last; ++i) {
            names.push_back(String(std::string(n.stem) + std::to_string(i)));
        }
    }
    return names;
}

void OrlenApplicationController::onImageAvailableChanged(bool available) {
    BaseApplicationController::onImageAvailableChanged(available);
    if (available) {
        // Reached each time an image becomes available; holding the tour back after its first
        // showing is left to startHelpTourOnce().
        startHelpTourOnce(s_gettingStartedTourId);
    }
}

util::SharedPtr<plugin_common::BaseImageHandler> OrlenApplicationController::loadImageFile(
    const ImageFile::Ptr& imageFile) {
    const util::SharedPtr<plugin_common::BaseImageHandler> handler =
        BaseApplicationController::loadImageFile(imageFile);
    // A load that already failed in the base is passed on as it is, with no second message from
    // here.
    if (!handler) {
        return handler;
    }
    try {
        loadImagePostProcessing(*handler);
    } catch (const std::exception& e) {
        // A failed pre-processing is a failed load: the image leaves the list.
        LUMO_LOGF(ERROR, "Could not pre-process image '%*': %*") % imageFile->path() %
            String(e.what());
        showError(i18n::translate(literal("Could not load Image")));
        return util::SharedPtr<plugin_common::BaseImageHandler>();
    }
    return handler;
}

void OrlenApplicationController::loadImagePostProcessing(plugin_common::BaseImageHandler& handler) {
    LUMO_LOGF(TRACE, "Starting loadImagePostProcessing");
    const guiext::GuiBlockingPerformer::Ptr performer = guiext::GuiBlockingPerformer::instance();
    // The callback owns a reference to the performer, and without one it does nothing. The
    // fraction is cut to whole percent, not rounded: 0.5 becomes 50 and 0.999 becomes 99.
    const PreprocessingProgress progress([performer](double fraction, String text) {
        if (performer) {
            performer->setProgress(static_cast<int>(fraction * 100));
            performer->setText(text);
        }
    });
    const HandlerImages images(handler);
    ImageInputData computed;
    // With a performer the work runs under its progress display, otherwise directly in this call.
    // The function refers to the local `images`, so it has to be finished before this method
    // returns; performWithResult() hands back its result here.
    if (performer) {
        computed = performer->performWithResult<ImageInputData>(
            util::Function0<ImageInputData>(
                [&images, progress] { return computeImagePreprocessingData(images, progress); }),
            String(), i18n::translate(literal("Pre-processing image")));
    } else {
        computed = computeImagePreprocessingData(images, progress);
    }
    // Reached only after the whole computation succeeded. If it throws, the handler gets no
    // partial data and loadImageFile() turns the exception into a failed load.
    handler.setInputImageData(inputDataOf(computed));
    LUMO_LOGF(TRACE, "Finished loadImagePostProcessing");
}

}  // namespace lumo::sorrel
