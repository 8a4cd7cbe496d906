/*
 * Supplies the built-in help captions and bodies for the shared controls and hands them to a
 * UserInfoProvider. Each entry of a constant table pairs a widget id with English source text.
 * addCommonHelpContent walks that table once, translates the text, upper-cases the caption, puts
 * the product name into the body and passes the result to addUserInfo. The product name comes from
 * PluginConstantsStore at the time of the call, so the store has to be filled before the help
 * content is added. Nothing here is modified after start-up; the texts live in constants and the
 * work is done on local copies.
 */
#include "plugin/common/gui/helpsystem/common_help_content.h"

#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/gui/helpsystem/user_info_provider.h"

namespace lumo::plugin_common {

namespace common_widget_ids {
// The header declares these constants extern, and that earlier declaration is what gives them
// external linkage. A const at namespace scope would otherwise be private to this source file, and
// code elsewhere using the ids would fail to link. A new id therefore needs both the declaration
// and the definition.
const char* const kCompareButton = "CommonCompareButton";
const char* const kBackgroundSelector = "CommonBackgroundSelector";
const char* const kPanelDisplayLeft = "CommonPanelDisplayLeft";
const char* const kPanelDisplayRight = "CommonPanelDisplayRight";
const char* const kZoomView = "CommonZoomView";
const char* const kSingleImageView = "CommonSingleImageView";
const char* const kSplitPreview = "CommonSplitPreview";
const char* const kSideBySideView = "CommonSideBySideView";
const char* const kZoomPanControl = "CommonZoomPanControl";
const char* const kOkButton = "CommonOkButton";
const char* const kCancelButton = "CommonCancelButton";
const char* const kBrushButton = "CommonBrushButton";
const char* const kHelpButton = "CommonHelpButton";
const char* const kSettingsButton = "CommonSettingsButton";
const char* const kInstantHelpPanel = "CommonInstantHelpPanel";
const char* const kCustomPresetBrowser = "CommonCustomPresetBrowser";
const char* const kImportedPresetBrowser = "CommonImportedPresetBrowser";
const char* const kAddPreset = "CommonAddPreset";
const char* const kImportPreset = "CommonImportPreset";
const char* const kExportCustomPresets = "CommonExportCustomPresets";
const char* const kExportImportedPresets = "CommonExportImportedPresets";
const char* const kHistoryListArea = "CommonHistoryListArea";
const char* const kHistoryCompareSlider = "CommonHistoryCompareSlider";
const char* const kLoupeArea = "CommonLoupeArea";
const char* const kHistogramArea = "CommonHistogramArea";
const char* const kLoupeButton = "CommonLoupeButton";
const char* const kHistogramButton = "CommonHistogramButton";
const char* const kShowClippedHighlights = "CommonShowClippedHighlights";
const char* const kShowClippedShadows = "CommonShowClippedShadows";
const char* const kSplitLineOrientation = "CommonSplitLineOrientation";
const char* const kSidBySideOrientation = "CommonSidBySideOrientation";
const char* const kPresetBrowserArea = "CommonPresetBrowserArea";
}  // namespace common_widget_ids

namespace {

using String = text::FastString<char>;
namespace ids = common_widget_ids;

// Holds plain pointers, so whatever fills a row must outlive the table; string literals do.
// Caption and body are the English texts given to i18n::translate, so rewording one also changes
// what is looked up. Only the body may contain "%1", since captions never pass through
// withProductName.
struct Row {
    const char* id;
    const char* caption;
    const char* body;
};

// Texts used by more than one row are named once, so that the left and right panel buttons, or an
// area and the button belonging to it, show the same help.
const char* const kPanelCaption = "Panel Display";
const char* const kPanelBody =
    "The Panel Display tool lets you toggle the control palettes on and off in the interface. "
    "Turning off the control palettes provides an uncluttered working space to review your "
    "images.";
const char* const kLoupeCaption = "Loupe display";
// The percent sign in "100% that" is left alone by the name substitution, which matches only "%"
// directly followed by "1".
const char* const kLoupeBody =
    "The Loupe provides a detailed view of your photo at 100% that follows the cursor, enabling "
    "a fine detail review of the image. Click on the thumbtack button or right-click the image "
    "to lock the position of the Loupe.";
const char* const kHistogramCaption = "Histogram display";
const char* const kHistogramBody =
    "Clicking on the Histogram button provides access to a histogram that can be used to review "
    "the distribution of brightness values throughout your photo.";

// The ids are defined earlier in this same file, so they are initialized before this table copies
// their pointers. The loop in addCommonHelpContent takes its bounds from the array, so a new row
// needs no count to be updated. Ids should stay unique, because nothing here filters duplicates
// and each row leads to its own addUserInfo call.
const Row kRows[] = {
    {ids::kCompareButton, "Compare Button (Shortcut P)",
     "The Compare button enables you to toggle on and off a preview of analog effects applied "
     "to the image."},
    {ids::kBackgroundSelector, "Background Selector",
     "The Background Selector tool lets you change the color of the background surrounding the "
     "image. The three choices are light gray, medium gray, and dark gray."},
    {ids::kPanelDisplayLeft, kPanelCaption, kPanelBody},
    {ids::kPanelDisplayRight, kPanelCaption, kPanelBody},
    {ids::kZoomView, "Zoom View",
     "The Zoom tool enables you to zoom into your photo. After zooming into your photo, the "
     "Navigator will be displayed which enables you to click and pan on a bird's eye view of "
     "your photo."},
    {ids::kSingleImageView, "Single Image View",
     "This view displays the image in its active state."},
    {ids::kSplitPreview, "Split Preview",
     "In this view, the image is displayed with a red line running either vertically or "
     "horizontally through it, with the Before view on one side and the edited After view on "
     "the other."},
    {ids::kSideBySideView, "Side-by-Side View", "View your image Before and After, side by side."},
    {ids::kZoomPanControl, "Zoom and Pan",
     "Select one of the available zoom levels here and switch between zoom mode and fit to "
     "screen. While zoomed in, press and hold the 'Space' key to pan the image by dragging it "
     "with the mouse."},
    {ids::kOkButton, "Save/Save All Button", "Apply the enhancement by selecting this option."},
    {ids::kCancelButton, "Cancel Button", "Discard the enhancement by selecting this option."},
    {ids::kBrushButton, "Brush Button",
     "Bring the photo into Photoshop with a layer mask so that edits can be applied selectively "
     "onto the image."},
    {ids::kHelpButton, "Help Button",
     "Access the Getting Started tour, Instant Help, or online Help Center to learn more about "
     "%1."},
    {ids::kSettingsButton, "Settings",
     "Click on Settings to access the plug-in preferences. Configure a default look and "
     "functionality, and determine how %1 interacts with your images."},
    {ids::kInstantHelpPanel, "Instant Help",
     "Use the cursor to explore the functionality of %1 by hovering over selected features."},
    {ids::kCustomPresetBrowser, "Custom Preset Browser",
     "This preset library stores all of your personally created presets."},
    {ids::kImportedPresetBrowser, "Imported Preset Browser",
     "This preset library stores any presets that have been shared with you from an outside "
     "source and imported into the software."},
    {ids::kAddPreset, "Add Preset",
     "Saves the current list of filters as a Custom preset to the Custom preset browser."},
    {ids::kImportPreset, "Import Preset",
     "Click to import any presets that have been shared with you."},
    {ids::kExportCustomPresets, "Export Custom Presets",
     "Click to export all the presets you have personally created"},
    {ids::kExportImportedPresets, "Export Imported Presets",
     "Click to export all the presets that have been shared with you"},
    {ids::kHistoryListArea, "History Browser",
     "Displays a list of all applied enhancements and changes from the current editing "
     "session. Here you may revert back to any previous step in the editing process."},
    {ids::kHistoryCompareSlider, "History Compare Slider",
     "This slider selects the Before state of your image in Compare, Split, or Side-by-Side "
     "views."},
    {ids::kLoupeArea, kLoupeCaption, kLoupeBody},
    {ids::kHistogramArea, kHistogramCaption, kHistogramBody},
    {ids::kLoupeButton, kLoupeCaption, kLoupeBody},
    {ids::kHistogramButton, kHistogramCaption, kHistogramBody},
    {ids::kShowClippedHighlights, "Show Clipped Highlights",
     "Reveals areas on the image where highlights are pure white."},
    {ids::kShowClippedShadows, "Show Clipped Shadows",
     "Reveals areas on the image where shadows are pure black."},
    {ids::kSplitLineOrientation, "Split Line Orientation",
     "Click to change the orientation of the image split to either a vertical or horizontal "
     "separation. Click on the red line to slide it from side to side."},
    {ids::kSidBySideOrientation, "Side-by-Side Orientation",
     "Click to change the layout of the Side-by-Side view, moving the After image beside or "
     "below the Before image."},
};

// Replaces every "%1" in a copy of the body. With the name "Ab", "about %1." matches at 6, becomes
// "about Ab." and the search goes on at 8, just behind the inserted name.
std::string withProductName(const std::string& body, const std::string& name) {
    std::string out = body;
    // Resuming after the inserted text matters: a name that itself contained "%1" would otherwise
    // be found again and the loop would never end.
    for (size_t at = out.find("%1"); at != std::string::npos;
         at = out.find("%1", at + name.size())) {
        // The 2 is the length of the placeholder, so "%10" would also match and keep its trailing
        // 0.
        out.replace(at, 2, name);
    }
    return out;
}

}  // namespace

void addCommonHelpContent(UserInfoProvider* provider) {
    // The assert reports a missing provider; the return below still keeps null away from
    // addUserInfo if execution continues past it.
    LUMO_ASSERT(provider);
    if (!provider) {
        return;
    }
    // The locked pointer is kept for the whole function, and the name is copied into a
    // std::string, so the loop does not depend on the store's own buffer.
    const auto store = PluginConstantsStore::Instance().lock();
    // If the store cannot be locked, the help texts are still added, with the fallback literal in
    // place of the name.
    const std::string product = store ? store->PLUGINNAME().c_str() : "";
    for (const Row& row : kRows) {
        // The left side is a std::string, so this compares characters, not pointer values. The
        // matching row skips translation and keeps its English text, but its caption is still
        // upper-cased.
        const bool fixed = std::string(row.id) == ids::kZoomPanControl;
        // Translation comes before upper-casing, because the lookup must receive the caption as
        // written in the table. An untranslated "Zoom and Pan" ends up as "ZOOM AND PAN".
        const String caption =
            text::upcase(fixed ? String(row.caption) : i18n::translate(String(row.caption)));
        const String body = fixed ? String(row.body) : i18n::translate(String(row.body));
        // The name goes in after translation, so the translator sees the body with "%1" still in
        // it and a translated text can place the name wherever its grammar needs it.
        addUserInfo(provider, String(row.id), caption,
                    String(withProductName(body.c_str(), product).c_str()));
    }
}

}  // namespace lumo::plugin_common
