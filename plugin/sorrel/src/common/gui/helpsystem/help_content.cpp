/*
 * Fills the help system with the film product's texts: entries looked up by widget id, and a
 * four-step tour. Registration starts from static tables, and addEntry is the path by which an
 * entry reaches the provider, translating its texts on the way. Filter module ids are not
 * registered bare; a prefix or suffix turns one of them into the ids of several widgets. The tour
 * is built separately through addBubble, which hands texts and window state to the tour manager
 * and ties the step to a control by id.
 */
#include "plugin/sorrel/src/common/gui/helpsystem/help_content.h"

#include <memory>
#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "plugin/common/gui/helpsystem/common_help_content.h"
#include "plugin/common/gui/helpsystem/help_bubble.h"
#include "plugin/common/gui/helpsystem/help_tour_manager.h"
#include "plugin/common/gui/helpsystem/user_info_provider.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"
#include "plugin/sorrel/src/common/filter_module_ui/filter_item_name_store.h"
#include "plugin/sorrel/src/common/gui/camera_combo_box/camera_combo_box.h"

namespace lumo::sorrel {

namespace {

using String = text::FastString<char>;

// Rows hold plain pointers to string literals; createHelpContent wraps them with literal() when it
// registers them.
struct Entry {
    const char* id;
    const char* title;
    const char* text;
};

// These ids are registered exactly as written, so a row must carry the very id its widget is
// looked up by.
const Entry kFixedEntries[] = {
    {"OrlenPresetComboBox", "The Camera Selector",
     "Chose one of the available camera types here to create a certain look on your image."},
    {"OrlenCameraKitFilterArea", "Camera Kit",
     "The camera kit consists of several unique filters in a pre-defined order. You can choose "
     "which filters to include by toggling the checkboxes."},
    {"OrlenCameraPresetArea", "Camera Presets",
     "Select a preset to add the effect of the currently selected camera type to your image. "
     "Then, use the sliders on the right to adjust the settings."},
    {"OrlenVaryButton", "Vary Button",
     "Subtly randomizes the effect of the combined filters. Hold the Shift key while clicking "
     "this button for a more dramatic change."},
    {"SorrelSavePresetButton", "Save Presets Button",
     "Saves the current list of filters as a custom preset to the Custom preset browser."},
    {"SorrelTools", "Tools ",
     "Begin your image transformation with a single filter below, then add more from the Camera "
     "Kit, if desired."},
    {"SorrelCameras", "Cameras",
     "Select a camera style to begin your image transformation with multi-filter presets."},
    {"SorrelCreateCamera", "Create a Camera",
     "Create your own analog effects by stacking filters from the Camera Kit."},
};

// The ids here are module ids, not widget ids. createHelpContent runs the 14 rows through three id
// functions, which gives 42 entries. A new row gets its three place entries from this table alone,
// while the on/off and reset entries follow visibleFilterIds() instead.
const Entry kFilterEntries[] = {
    {"OrlenGlobalAdjustments", "Basic Adjustments",
     "Use this filter to adjust the basic characteristics of the image: detail, brightness, "
     "contrast, and saturation."},
    {"OrlenLensDistortion", "Lens Distortion",
     "Experiment with the optical properties of lens distortion typically found in lenses with "
     "extreme focal lengths."},
    {"OrlenBokehEllipse", "Bokeh",
     "Apply the Bokeh filter to creatively control the focus of the image. Use the on-image "
     "placement control to adjust the size and shape of the blurred area or to move the focus "
     "off center, if desired."},
    {"OrlenMotionBlurZoomRotate", "Zoom & Rotate Blur",
     "Apply a creative zoom and rotational blur effect around the center of the image to draw "
     "the eye to the subject of the image. Use the on-image placement control to move the focus "
     "off center, if desired."},
    {"MultiDirectionalBlur", "Motion Blur",
     "Add the effect that your camera or subject is moving. Use multiple vector points to "
     "customize the direction of the intended motion."},
    {"DoubleExposure", "Double Exposure",
     "Apply this filter to recreate the exclusively analog effect of two image captures in one "
     "frame. Choose to add a second image to layer with the first, or layer and offset the same "
     "image twice for infinite variety."},
    {"OrlenTextureLightLeak", "Light Leaks", "Add the effect of light flare to your image."},
    {"OrlenTextureDirt", "Dirt and Scratches",
     "Add the effect of damaged negatives with dirt, scratches, stains, and smudges."},
    {"OrlenTexturePhotoPlate", "Photo Plate",
     "Simulate the organic textures that can be created in darkroom processing on your digital "
     "images."},
    {"OrlenLensVignette", "Lens Vignette",
     "Simulates vignettes created by different types of lenses. Darkening the edge of the frame "
     "helps keep the viewer's eye within the boundaries of the image and increases the sense of "
     "depth."},
    {"NewFilmType", "Film Type",
     "Simulates different styles of film with varying color, tone, contrast, and grain styles."},
    {"Multilens", "Multilens",
     "Instantly create a dynamic multi-frame layout with multiple focal points, all with a "
     "single image."},
    {"OrlenTextureFrame", "Frames",
     "Choose an image frame from styles that simulate different types of film, or perhaps go for "
     "a more subtle light streaked edge."},
    {"LevelsAndCurvesFilter", "Levels and Curves",
     "Fine tune your basic brightness and contrast adjustments."},
};

// Modules that get a control-point button entry and a list entry, so the four ids give eight
// entries. The widget ids are made by joining strings, so the spelling must match the module id
// letter for letter.
const char* const kControlPointModules[] = {"OrlenGlobalAdjustments", "OrlenTextureLightLeak",
                                            "OrlenTextureDirt", "OrlenTexturePhotoPlate"};

// The pointer must refer to text with static storage, as the tables and string literals in this
// code do.
String literal(const char* text) {
    return String(text, text::MrmStatic);
}

// Returns a new container that the caller owns until it hands it on.
plugin_common::InfoTextContainer* container(const String& text) {
    auto* made = new plugin_common::InfoTextContainer;
    made->setText(text);
    return made;
}

// Translation runs before upper-casing, because the catalogue is asked with the title as written:
// "Camera Kit" is looked up, and its translation is what becomes capitals. The body is translated
// but keeps its case. Both containers go straight to the provider, and no pointer to them is kept
// here.
void addEntry(plugin_common::UserInfoProvider& provider, const String& id, const String& title,
              const String& text) {
    provider.addContent(container(text::upcase(i18n::translate(title))),
                        container(i18n::translate(text)), id);
}

String suffixed(const String& id, const char* suffix) {
    return String(std::string(id.c_str()) + suffix);
}

// One step of the tour: its texts, the side of its control it stands on, and that control.
struct Bubble {
    // createGettingStartedTour fills these fields by position, so reordering them means reordering
    // its initialisers too.
    const char* id;
    const char* caption;
    const char* body;
    // Passed to the tour manager unchanged; the steps use 3, 1, 0 and 2 in tour order.
    int32_t side;
    const char* anchor;
};

// Adds the step with the window state it needs; a null `state` keeps the current one.
void addBubble(plugin_common::HelpTourManager& tours, const Bubble& bubble,
               std::unique_ptr<plugin_common::RequiredUiState> state) {
    // The unique_ptrs own the texts until the manager accepts the step, so a refused step frees
    // both on return.
    auto caption = std::unique_ptr<plugin_common::InfoTextContainer>(
        container(i18n::translate(literal(bubble.caption))));
    auto body = std::unique_ptr<plugin_common::InfoTextContainer>(
        container(i18n::translate(literal(bubble.body))));
    // True means the manager has taken over both texts. Letting go of them only then avoids a
    // double delete after success and a leak after refusal.
    if (tours.addBubble(s_gettingStartedTourId, literal(bubble.id), caption.get(), body.get(),
                        bubble.side)) {
        caption.release();
        body.release();
    }
    // Names the step by the id it was just added under, so this follows addBubble. The control is
    // given by id as well, so its widget need not exist yet when the tour is built.
    tours.connectBubble(s_gettingStartedTourId, literal(bubble.id), literal(bubble.anchor));
    // The null test comes first, so a step without a state makes no call at all. Ownership follows
    // the same rule as for the texts: released once accepted, otherwise freed on return.
    if (state &&
        tours.setRequiredUiState(s_gettingStartedTourId, literal(bubble.id), state.get())) {
        state.release();
    }
}

}  // namespace

// A const at namespace scope would normally be private to its source file; the extern declaration
// in the header is what lets other files link to it.
const String s_gettingStartedTourId("SorrelGettingStartedTour");

// Turns "Multilens" into "Multilens_filterlist_item". The signature has to stay the same as that
// of the other place id functions, because createHelpContent keeps all three in one array.
String filterListItemId(const String& moduleId) {
    return suffixed(moduleId, "_filterlist_item");
}

// Joins prefix and id without a separator: "SorrelFilterOnOffBox" and "NewFilmType" give
// "SorrelFilterOnOffBoxNewFilmType". An empty id list registers nothing, and a null provider is
// reported and left at that.
void addHelpContentForIds(plugin_common::UserInfoProvider* provider, const String& prefix,
                          const std::vector<String>& moduleIds, const String& title,
                          const String& text) {
    if (!provider) {
        LUMO_FAIL("info_provider");
        return;
    }
    for (const String& id : moduleIds) {
        addEntry(*provider, String(std::string(prefix.c_str()) + id.c_str()), title, text);
    }
}

// With 14 visible filters this makes 8 fixed entries, 28 for the header buttons, 42 for the places
// and 8 for control points, 86 calls to addEntry in all.
void createHelpContent(plugin_common::UserInfoProvider* provider) {
    // Checked here as well as in addHelpContentForIds, because the loop over the fixed entries
    // dereferences the provider before that function is reached.
    if (!provider) {
        LUMO_FAIL("info_provider");
        return;
    }
    for (const Entry& e : kFixedEntries) {
        addEntry(*provider, literal(e.id), literal(e.title), literal(e.text));
    }
    // Read once at this call, so both header button groups cover the same filters; a filter that
    // becomes visible later gets no entries from this run.
    const std::vector<String> visible = FilterItemNameStore::visibleFilterIds();
    addHelpContentForIds(provider, literal("SorrelFilterOnOffBox"), visible,
                         literal("Filter On/Off Box"),
                         literal("Toggle the effect of the selected filter on and off, allowing "
                                 "for a before/after preview of each individual filter."));
    addHelpContentForIds(provider, literal("SorrelFilterResetButton"), visible,
                         literal("Filter Reset Button"),
                         literal("Reset all sliders and settings within the filter. To reset an "
                                 "individual slider, double-click on the slider."));
    using IdOf = String (*)(const String&);
    // The three places where a filter is shown, each with its own way of building a widget id from
    // the module id. A further place needs just another function of this signature in the array.
    const IdOf places[] = {&plugin_common::makeFilterSectionId, &CameraComboBox::pulldownItemId,
                           &filterListItemId};
    for (const IdOf idOf : places) {
        for (const Entry& e : kFilterEntries) {
            addEntry(*provider, idOf(literal(e.id)), literal(e.title), literal(e.text));
        }
    }
    // The range constructor makes a String from each C string in the table.
    const std::vector<String> withPoints(std::begin(kControlPointModules),
                                         std::end(kControlPointModules));
    addHelpContentForIds(provider, literal("SorrelControlPointButton"), withPoints,
                         literal("Control Point button"),
                         literal("Use this tool to make selective adjustments on your image. Once "
                                 "a control point is added, adjust the sliders on the control "
                                 "point to enhance the image."));
    addHelpContentForIds(provider, literal("SorrelControlPointList"), withPoints,
                         literal("Control Point List"),
                         literal("Shows all control points on the image. Turn control points off "
                                 "using the checkboxes to the left. Show the layer mask of control "
                                 "points by using the checkboxes to the right."));
}

void createGettingStartedTour(plugin_common::HelpTourManager* tours) {
    if (!tours) {
        LUMO_FAIL("helpTourManager");
        return;
    }
    // The tour is added before its steps, since addBubble refers to it by id. The steps then run
    // in the order of the calls below.
    tours->addTour(s_gettingStartedTourId, i18n::translate(literal("Getting Started")));
    // Builds a new state on each call, because a step's state is handed over to the manager and
    // two steps cannot share one object. Fields not set here leave that part of the window as the
    // user had it.
    const auto leftPanelOnFirstPage = [] {
        std::unique_ptr<plugin_common::RequiredUiState> state(new plugin_common::RequiredUiState);
        state->collapseLeftPanel = false;
        state->selectedLeftPanelIndex = 0;
        return state;
    };
    addBubble(*tours,
              {"bubble_cameralist", "The Camera Selector",
               "This dropdown menu allows you to browse camera types and individual filters to "
               "begin editing your images.",
               3, "OrlenPresetComboBox"},
              leftPanelOnFirstPage());
    std::unique_ptr<plugin_common::RequiredUiState> presets = leftPanelOnFirstPage();
    // The camera kit's flag: the preset browser leaves the Camera Kit page.
    presets->productFlag = false;
    addBubble(*tours,
              {"bubble_camerapresets", "Presets",
               "Selecting a thumbnail from the preset library instantly applies a unique look to "
               "the image.",
               1, "OrlenCameraPresetArea"},
              std::move(presets));
    // Starts from an empty state rather than the left-panel one, so this step opens the right
    // panel and leaves the left panel and its page alone.
    std::unique_ptr<plugin_common::RequiredUiState> panel(new plugin_common::RequiredUiState);
    panel->collapseRightPanel = false;
    addBubble(*tours,
              {"bubble_filterpanel", "Adjustment Panel",
               "Customizing Camera settings is quick and easy by selecting the adjustments on the "
               "right-side panel.",
               0, "OrlenFilterUi"},
              std::move(panel));
    // No state is needed here, so the window stays as the previous step or the user left it.
    addBubble(*tours,
              {"bubble_savebutton", "Save",
               "Saving the image by clicking OK/Save is always the final step.", 2,
               plugin_common::common_widget_ids::kOkButton},
              nullptr);
}

}  // namespace lumo::sorrel
