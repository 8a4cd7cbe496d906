/*
 * Holds two tables of English interface texts and turns either one into an XML localization
 * document in memory. BuiltInDocument takes a set, which ties a table to its length and a byte
 * order mark flag, and walks the rows in table order. Each row's dotted key becomes a chain of
 * nested elements, and the innermost one repeats the same English text for every language code,
 * with AppendEscaped making the text fit for XML. The tables are constant and each call builds a
 * new string, so calls share no changing state and need no particular order.
 */
#include "plugin/keswick/app/BuiltInTexts.h"

#include <cstring>
#include <iterator>

// The texts are English; no language has texts of its own yet, so each carries these.

namespace {

// Each row pairs a dotted key with its text. Write texts plainly, because AppendEscaped does the
// XML escaping and an entity typed here would be escaped a second time. Keys get no escaping and
// land inside a quoted attribute, so they must stay free of quotes, ampersands and angle brackets.
// Placeholders such as %d or %f and trailing spaces, as in "Predefined  ", pass into the document
// unchanged. Where a long text is split into several literals the compiler joins them without a
// gap, so the space between the words has to stand inside one of them.
const BuiltInText kHostWindowTexts[] = {
    {"PreviewControlPanel.Views.Normal.Tooltip", "Single image view"},
    {"PreviewControlPanel.Views.SplitView.Tooltip", "Split preview"},
    {"PreviewControlPanel.Views.SepView.Tooltip", "Side-by-side preview"},
    {"PreviewControlPanel.Views.RotateView.Tooltip", "Rotate the preview layout"},
    {"PreviewControlPanel.PrintImpressionCheckbox.Label", "Sharpening Soft Proof"},
    {"PreviewControlPanel.PrintImpressionCheckbox.Tooltip",
     "Show how the sharpening will look in the chosen output"},
    {"SelectionCP.Opacity.Tooltip", "Opacity"},
    {"SelectionCP.Opacity.Abbrev", "O"},
    {"Toolbar.ControlPointList.ShowAllInking.Tooltip",
     "Show / hide selection for all Control Points."},
    {"Toolbar.ControlPointList.ShowEffect.Tooltip", "Show / hide effect of Control Point."},
    {"Toolbar.ControlPointList.ShowInking.Tooltip", "Show / hide selection of Control Point."},
    {"Toolbar.ControlPointsCtrl.Info.Label", "%d Control Points used"},
    {"Toolbar.ControlPointsCtrl.Info.Item", "Control Point %d - %0.f%%"},
    {"FilterArea.Common.StrengthSlider", "Adaptive Sharpening"},
    {"FilterArea.RAWPresharpening.EdgeBalanceSlider", "Edge Balance"},
    {"FilterArea.RAWPresharpening.EdgeBalanceLeft", "Sharpen Areas"},
    {"FilterArea.RAWPresharpening.EdgeBalanceRight", "Sharpen Edges"},
    {"FilterArea.RAWPresharpening.ImageQuality", "Image Quality:"},
    {"FilterArea.RAWPresharpening.HighIso", "High ISO"},
    {"FilterArea.RAWPresharpening.Normal", "Normal"},
    {"FilterArea.PresetManager.MessageDialog.Title", "Add preset"},
    {"FilterArea.PresetManager.MessageDialog.Text", "Enter a name and click OK to add a preset"},
    {"FilterArea.PresetManager.UpdateBtn.Label", "Update"},
    {"FilterArea.PresetManager.AddPreset.Label", "Add New Preset"},
    {"FilterArea.PresetManager.NoPresetSelected.Label", "No preset selected"},
    {"FilterArea.OutputControls.CaptionHeader", "OUTPUT SHARPENING"},
    {"FilterArea.OutputControls.Display.title", "Display"},
    {"FilterArea.OutputControls.Inkjet.title", "Inkjet"},
    {"FilterArea.OutputControls.ContinuousTone.title", "Continuous Tone"},
    {"FilterArea.OutputControls.Halftone.title", "Halftone"},
    {"FilterArea.OutputControls.HybridDevice.title", "Hybrid Device"},
    {"FilterArea.OutputControls.PrintingWidthSlider.title", "Image Width"},
    {"FilterArea.OutputControls.PrintingHeightSlider.title", "Image Height"},
    {"FilterArea.OutputControls.ViewingDistance.title", "Viewing Distance"},
    {"FilterArea.OutputControls.ViewingDistance.Auto", "Auto"},
    {"FilterArea.OutputControls.ViewingDistance.UpTo", "Up to"},
    {"FilterArea.OutputControls.ViewingDistance.UpToMetric", "Up to 60 cm"},
    {"FilterArea.OutputControls.ViewingDistance.CloseDistanceMetric", "60 - 150 cm"},
    {"FilterArea.OutputControls.ViewingDistance.MediumDistanceMetric", "1.2 - 2.5 m"},
    {"FilterArea.OutputControls.ViewingDistance.LargeDistanceMetric", "1.8 - 3 m"},
    {"FilterArea.OutputControls.ViewingDistance.XLargeDistanceMetric", "3 m +"},
    {"FilterArea.OutputControls.ViewingDistance.UpToImperial", "Up to 2'"},
    {"FilterArea.OutputControls.ViewingDistance.CloseDistanceImperial", "2' - 5'"},
    {"FilterArea.OutputControls.ViewingDistance.MediumDistanceImperial", "4' - 8'"},
    {"FilterArea.OutputControls.ViewingDistance.LargeDistanceImperial", "6' - 10'"},
    {"FilterArea.OutputControls.ViewingDistance.XLargeDistanceImperial", "10' +"},
    {"FilterArea.OutputControls.PaperType.title", "Paper Type"},
    {"FilterArea.OutputControls.PaperType.Texture", "Texture"},
    {"FilterArea.OutputControls.PaperType.Canvas", "Canvas"},
    {"FilterArea.OutputControls.PaperType.PlainPaper", "Plain Paper"},
    {"FilterArea.OutputControls.PaperType.Matte", "Matte"},
    {"FilterArea.OutputControls.PaperType.Luster", "Luster"},
    {"FilterArea.OutputControls.PaperType.Glossy", "Glossy"},
    {"FilterArea.OutputControls.PaperType.Newsprint", "Newsprint"},
    {"FilterArea.OutputControls.PaperType.Uncoated", "Uncoated"},
    {"FilterArea.OutputControls.PaperType.Coated", "Coated"},
    {"FilterArea.OutputControls.PaperType.Highgloss", "High Gloss"},
    {"FilterArea.OutputControls.PrinterResolution.title", "Printer Resolution"},
    {"FilterArea.OutputControls.PrinterResolution.UserDefined", "User Defined  "},
    {"FilterArea.OutputControls.PrinterResolution.PreDefined", "Predefined  "},
    {"FilterArea.OutputControls.PrinterResolution.DPI150", "150 dpi"},
    {"FilterArea.OutputControls.PrinterResolution.DPI200", "200 dpi"},
    {"FilterArea.OutputControls.PrinterResolution.DPI300", "300 dpi"},
    {"FilterArea.OutputControls.PrinterResolution.DPI400", "400 dpi"},
    {"FilterArea.OutputControls.PrinterResolution.DPI500", "500 dpi"},
    {"FilterArea.OutputControls.PrinterResolution.Empty", "Empty"},
    {"FilterArea.CreativeControls.CaptionHeader", "CREATIVE SHARPENING"},
    {"FilterArea.CreativeControls.MasterSharpnessSlider", "Output Sharpening Strength"},
    {"FilterArea.CreativeControls.FocusSlider", "Focus"},
    {"FilterArea.CreativeControls.StructureSlider", "Structure"},
    {"FilterArea.CreativeControls.DiffusionSlider", "Local Contrast"},
    {"FilterArea.SelectiveControls.CaptionHeader", "SELECTIVE SHARPENING"},
    {"FilterArea.SelectiveControls.ControlPoints.Title", "Control Points"},
    {"FilterArea.SelectiveControls.ControlPoints.AddCPButton.Label", "Add Control Point"},
    {"FilterArea.SelectiveControls.ControlPoints.AddCPButton.Tooltip",
     "Add a Control Point to the image."},
    {"FilterArea.SelectiveControls.ControlPoints.NameControlPoint.Label", "Control Point"},
    {"FilterArea.SelectiveControls.ControlPoints.FocusSliderAbbrev", "F"},
    {"FilterArea.SelectiveControls.ControlPoints.DiffusionSliderAbbrev", "LC"},
    {"FilterArea.SelectiveControls.ControlPoints.StructureSliderAbbrev", "S"},
    {"FilterArea.SelectiveControls.ControlPoints.InkingCheckbox.Label", "Show Selection"},
    {"FilterArea.SelectiveControls.ControlPoints.AddFullOpacityVelmButton.Tooltip",
     "Add a Control Point set to 100% Opacity"},
    {"FilterArea.SelectiveControls.ControlPoints.AddNoOpacityVelmButton.Tooltip",
     "Add a Control Point set to 0% Opacity"},
    {"FilterArea.SelectiveControls.ControlPoints.EntireImageSlider.Label",
     "Apply to entire image:"},
    {"FilterArea.SelectiveControls.ControlPoints.ControlPointList.Title", "Control Points"},
    {"FilterArea.SelectiveControls.ControlPoints.ResetButton.Tooltip",
     "Reset the control point sliders"},
    {"FilterArea.SelectiveControls.ControlPoints.DeleteButton.Label", "Delete"},
    {"FilterArea.SelectiveControls.ControlPoints.DeleteButton.Tooltip",
     "Remove the selected Control Points"},
    {"FilterArea.SelectiveControls.ControlPoints.DuplicateButton.Label", "Duplicate"},
    {"FilterArea.SelectiveControls.ControlPoints.DuplicateButton.Tooltip",
     "Duplicate the selected Control Points"},
    {"FilterArea.SelectiveControls.ColorRanges.Title", "Color Ranges"},
    {"FilterArea.SelectiveControls.ColorRanges.Colorpicker", "Select a color range"},
    {"FilterArea.SelectiveControls.ColorRanges.DelColor", "Delete color range"},
    {"FilterArea.SelectiveControls.ColorRanges.AddColor", "Add color range"},
    {"CtrlPanel.View.Loupe.Title", "LOUPE"},
    {"CtrlPanel.View.Navigator.Title", "NAVIGATOR"},
    {"WarningsErrors.TitleError", "Error"},
    {"WarningsErrors.TitleWarning", "Warning"},
    {"WarningsErrors.TitleErrorOSDlg", "Error"},
    {"WarningsErrors.TitleWarningOSDlg", "Warning"},
    {"WarningsErrors.ErrorCreateLayer", "A new layer could not be created."},
    {"WarningsErrors.WarningDelPreset", "Are you sure that you want to delete this Style?"},
    {"WarningsErrors.WarningSetPreset",
     "Are you sure that you want to replace this Style with the current settings?"},
    {"WarningsErrors.WarningDelCP", "Are you sure to delete the selected control points?"},
    {"WarningsErrors.WarningResetCP",
     "Are you sure you want to remove all Control Points and reset this section to the default "
     "settings?"},
    {"WarningsErrors.InvalidNameError", "Please enter a valid name."},
    {"WarningsErrors.WarningSmartObjectMode",
     "The filter is applied to a Smart Object; it can only be applied to the whole layer."},
    {"WarningsErrors.LoadFailed.FileFormat",
     "The file %f could not be opened because its file format is not supported."},
    {"WarningsErrors.LoadFailed.Access",
     "The file %f could not be opened because it does not exist or access to it was denied."},
    {"WarningsErrors.LoadFailed.Memory",
     "The file %f could not be opened because the file is too big or there was not enough memory "
     "to process the file."},
    {"WarningsErrors.LoadFailed.ColorMode",
     "The file %f could not be opened because the color mode is not supported. Please check the "
     "color mode of the image, and ensure it is an RGB (8 or 16-bit), Grayscale or CMYK file."},
    {"WarningsErrors.LoadFailed.Transparency",
     "The file %f could not be opened because it contains transparency information."},
    {"WarningsErrors.LoadFailed.NoWIC",
     "The file %f could not be opened because no image reader for its format is installed."},
    {"WarningsErrors.LoadFailed.General", "The file %f could not be opened."},
    {"WarningsErrors.LoadFailed.GeneralMulti", "The following files could not be opened:%n%f"},
    {"WarningsErrors.FileWriteProtected",
     "The file %f cannot be written. Please make sure that the file is not write protected and "
     "that you have sufficient access rights for that file."},
    {"WarningsErrors.FileWriteFailed",
     "An error occured while writing the file %f. Keswick 3 will try to restore the original "
     "file."},
    {"SettingsDialog.Title", "Settings"},
    {"SettingsDialog.VUZUzaz.Description", "KESWICK 3 SETTINGS"},
    {"SettingsDialog.VUZUzaz.TabName", "FILTER SETTINGS"},
    {"SettingsDialog.VUZUzaz.Choices.LastUsed", "Use Last Setting"},
    {"SettingsDialog.VUZUzaz.Zoom.Label", "Default Zoom:"},
    {"SettingsDialog.VUZUzaz.Zoom.Choices.Zoom100", "100%"},
    {"SettingsDialog.VUZUzaz.Zoom.Choices.ZoomFull", "Zoom to fit"},
    {"SettingsDialog.VUZUzaz.Preview.Label", "Default Preview Mode:"},
    {"SettingsDialog.VUZUzaz.Preview.Choices.Normal", "Single Image View"},
    {"SettingsDialog.VUZUzaz.Preview.Choices.SplitHoriz", "Split Preview Horizontally"},
    {"SettingsDialog.VUZUzaz.Preview.Choices.SplitVert", "Split Preview Vertically"},
    {"SettingsDialog.VUZUzaz.Appearance.Label", "Default Appearance:"},
    {"SettingsDialog.VUZUzaz.Appearance.Choices.LightGray", "Light Gray"},
    {"SettingsDialog.VUZUzaz.Appearance.Choices.MediumGray", "Medium Gray"},
    {"SettingsDialog.VUZUzaz.Appearance.Choices.DarkGray", "Dark Gray"},
    {"SettingsDialog.VUZUzaz.Layer.Label", "Default Layer:"},
    {"SettingsDialog.VUZUzaz.Layer.Choices.Current", "Current Layer"},
    {"SettingsDialog.VUZUzaz.Layer.Choices.NewLayer", "New Layer"},
    {"SettingsDialog.VUZUzaz.UsageStatistics.Label",
     "Help to improve this product by sending anonymous usage statistics to Corvia."},
    {"SettingsDialog.VUZUzaz.UsageStatistics.ToolTip",
     "By clicking this box, you agree to send anonymous usage statistics to Corvia that will be "
     "used to improve the Orvane"},
    {"SettingsDialog.VUZUzaz.UsageStatistics.LinkText", "Learn more about usage statistics ..."},
    {"SettingsDialog.VUZUzaz.Reset.Label", "Reset"},
    {"SettingsDialog.KSW3.tabName", "OUTPUT SHARPENING SETTINGS"},
    {"SettingsDialog.KSW3.ControlPointSliders.Label", "Default Control Point Sliders:"},
    {"SettingsDialog.KSW3.ControlPointSliders.UseLastCP", "Use Last Control Point Settings"},
    {"SettingsDialog.KSW3.ControlPointSliders.All", "All"},
    {"SettingsDialog.KSW3.ControlPointSettings.Label", "Default Control Point Settings:"},
    {"SettingsDialog.KSW3.ControlPointSettings.UseNeutral", "Neutral"},
    {"SettingsDialog.KSW3.ControlPointSettings.UseCreativeSettings",
     "Retain Creative Sharpening Settings"},
    {"SettingsDialog.KSW3.MeasurementUnit.Label", "Default Measurement Unit:"},
    {"SettingsDialog.KSW3.MeasurementUnit.Inch", "Imperial (inches and feet)"},
    {"SettingsDialog.KSW3.MeasurementUnit.Cm", "Metric (centimeters and meters)"},
    {"SettingsDialog.KSW3.InkNumber.Label", "Number of Inks Used:"},
    {"SettingsDialog.KSW3.InkNumber.normal", "Normal (4 inks)"},
    {"SettingsDialog.KSW3.InkNumber.photo", "Photo (6 inks or more)"},
    {"SettingsDialog.KSW3.InkNumber.quadtone", "Quadtone (grayscale inks)"},
    {"SettingsDialog.KSW3.EditPrintingSize.Label", "Image Size Sliders:"},
    {"SettingsDialog.KSW3.EditPrintingSize.dont", "Do not display (recommended)"},
    {"SettingsDialog.KSW3.EditPrintingSize.do", "Display "},
    {"DialogButtons.OK.Label", "OK"},
    {"DialogButtons.OK.Tooltip", "Click to apply the filter"},
    {"DialogButtons.Cancel.Label", "CANCEL"},
    {"DialogButtons.Cancel.Tooltip",
     "Click to exit Keswick 3 without applying a filter to the image"},
    {"DialogButtons.Brush.Label", "BRUSH"},
    {"DialogButtons.Brush.Tooltip", "Click to apply the filter selectively to the image"},
    {"DialogButtons.Help.Label", "HELP"},
    {"DialogButtons.Help.Tooltip", "Get help for Keswick 3"},
    {"DialogButtons.Settings.Label", "SETTINGS"},
    {"DialogButtons.Settings.Tooltip", "Access the filter Settings window"},
    {"DialogButtons.Previous.Label", "PREVIOUS"},
    {"DialogButtons.Previous.Tooltip", "Click here to edit the previous image"},
    {"DialogButtons.Next.Label", "NEXT"},
    {"DialogButtons.Next.Tooltip", "Click here to edit the next image"},
    {"DialogButtons.ImageNrInfo", "%c of %t Images"},
    {"DialogButtons.SingleOK.Label", "SAVE"},
    {"DialogButtons.MultiOK.Label", "SAVE ALL"},
    {"DialogButtons.MultiOK.Tooltip", "Click to apply the filter to %t images"},
    {"PromoScreen.Header", "What's new"},
    {"PromoScreen.LearnMore", "Learn more"},
    {"PromoScreen.GotIt", "Got it"},
    {"MLW2Promo.Info1",
     "New Cameras, Filters and Presets - Control Points - New Camera Selector - Instant Help"},
    {"MLW2Promo.Info2", "Now available in your Orvane."},
    {"SplashScreen.MainText.Version", "Version %t"},
    {"SplashScreen.MainText.Revision", "Revision %t"},
    {"SplashScreen.Close.Label", "CLOSE"},
    {"Processing.EditWith", "Edit with Keswick 3"},
    {"Processing.Continue", "Continue"},
    {"Processing.SingleImage.Processing", "Processing image"},
    {"Processing.MultipleImages.InitialWarning",
     "The images will be saved over their original files."},
    {"Processing.MultipleImages.InitialText", "Processing %t images"},
    {"Processing.MultipleImages.Progress", "Processing Image %c of %t"},
    {"Processing.Skip.Label", "Skip"},
    {"Processing.Retry.Label", "Retry"},
    {"DialogTitle.KSW3", "Keswick 3"},
    {"ImageLoading.Message", "Loading image..."},
    {"Menu.About", "About Keswick 3"},
    {"Menu.Help", "Keswick 3 Help"},
    {"InstrumentationScreen.Headline", "HELP US IMPROVE"},
    {"InstrumentationScreen.Intro",
     "Corvia would like to collect anonymous usage statistics to improve this product."},
    {"InstrumentationScreen.InfoComplete",
     "The statistics hold no images, no file names and nothing that identifies you."},
    {"InstrumentationScreen.Info1", "Which features are used and how often."},
    {"InstrumentationScreen.Info2", "The type of computer and operating system."},
    {"InstrumentationScreen.LearnMore", "Learn more about usage statistics ..."},
    {"InstrumentationScreen.Accept", "YES, SEND"},
    {"InstrumentationScreen.Deny", "NO, THANKS"},
    {"InstrumentationScreen.Proceed", "PROCEED"},
};

// Some keys stand in both tables, for instance DialogButtons.OK.Label and
// PreviewControlPanel.Views.Normal.Tooltip. The tables go into separate documents and nothing here
// links them, so a changed wording has to be made in both places if they are to agree. A key needs
// no dot: oneTooltip becomes a single element. Only dots split a key, so the underscore in
// Levels_Low stays part of its name.
const BuiltInText kCommonControlTexts[] = {
    {"oneTooltip", "Previous"},
    {"nextTooltip", "Next"},
    {"ControlPoint.Opacity.Label", "Opacity"},
    {"ControlPoint.Size.Label", "Size"},
    {"ControlPoint.NoEffect.Label", "No Effect"},
    {"LevelsAndCurvesControl.Tooltip.Levels_Low", "Adjust the shadows."},
    {"LevelsAndCurvesControl.Tooltip.Levels_Mid", "Adjust the mid-tones."},
    {"LevelsAndCurvesControl.Tooltip.Levels_High", "Adjust the highlights."},
    {"Common.MPixAbbrev", "MP"},
    {"Common.ISO", "ISO"},
    {"Colour.RGB", "RGB"},
    {"Colour.Red", "Red"},
    {"Colour.Green", "Green"},
    {"Colour.Blue", "Blue"},
    {"Colour.CMYK", "CMYK"},
    {"Colour.Cyan", "Cyan"},
    {"Colour.Magenta", "Magenta"},
    {"Colour.Yellow", "Yellow"},
    {"Colour.Black", "Black"},
    {"Colour.Lab", "Lab"},
    {"Colour.LabL", "L"},
    {"Colour.Laba", "a"},
    {"Colour.Labb", "b"},
    {"Colour.Gray", "Gray"},
    {"Colour.Luminance", "Luminance"},
    {"Colour.Chrominance", "Chrominance"},
    {"Colour.InkingContrast", "Contrast Noise Mask"},
    {"Colour.InkingColour", "Color Noise Mask"},
    {"Colour.Original", "Original Image"},
    {"Colour.SharpenedImage", "Sharpened Image"},
    {"Colour.Softproof", "Sharpening Soft Proof"},
    {"Colour.EffectOverlay", "Effect Overlay"},
    {"Colour.EffectMask", "Effect Mask"},
    {"ColourPicker.Prompt", "Color Picker"},
    {"Loupe.LockLoupe", "Lock the position of the Loupe"},
    {"Loupe.UnlockLoupe", "Unlock the Loupe's position"},
    {"Preview.WorkingIndicator.Label", "Working..."},
    {"ControlPointList.ShowAllInking.Tooltip", "Show / hide selection for all Control Points."},
    {"ControlPointList.ShowEffect.Tooltip", "Show / hide effect of Control Point."},
    {"ControlPointList.ShowInking.Tooltip", "Show / hide selection of Control Point."},
    {"ControlPointList.ResetButton.Tooltip", "Reset the control point sliders"},
    {"PreviewControlPanel.Views.Label", "Views:"},
    {"PreviewControlPanel.Views.Normal.Tooltip", "Single image view"},
    {"PreviewControlPanel.Views.SplitHoriz.Tooltip", "Split preview horizontally"},
    {"PreviewControlPanel.Views.SplitVert.Tooltip", "Split preview vertically"},
    {"PreviewControlPanel.Views.SepView.Tooltip", "Side-by-side preview"},
    {"PreviewControlPanel.Views.SplitView.Tooltip", "Split preview"},
    {"PreviewControlPanel.Preview.Label", "Preview:"},
    {"PreviewControlPanel.Modes.Label", "Modes:"},
    {"PreviewControlPanel.Tools.Arrow.Tooltip", "Select Tool (A Key)"},
    {"PreviewControlPanel.Tools.Loupe.Tooltip", "Loupe Tool (L Key)"},
    {"PreviewControlPanel.Tools.LoupePlus.Tooltip", "Zoom In Tool (Z Key)"},
    {"PreviewControlPanel.Tools.LoupeMinus.Tooltip", "Zoom Out Tool (Z Key)"},
    {"PreviewControlPanel.Tools.Hand.Tooltip", "Pan Tool (H Key)"},
    {"PreviewControlPanel.Tools.Light.Tooltip", "Change background color"},
    {"PreviewControlPanel.Tools.Panel.Tooltip", "Hide or view adjustment panels. (Tab Key)"},
    {"DialogButtons.OK.Label", "OK"},
    {"DialogButtons.Cancel.Label", "CANCEL"},
    {"DialogButtons.Yes.Label", "YES"},
    {"DialogButtons.No.Label", "NO"},
    {"DialogButtons.Close.Label", "CLOSE"},
    {"DialogButtons.NotAgain.Label", "Do not show again"},
    {"DisclaimerDialog.DogfoodHead", "CONFIDENTIALITY REMINDER"},
    {"DisclaimerDialog.DogfoodBody",
     "IMPORTANT: Access to this dogfood version of the Orvane is restricted to authorized Corvians "
     "only. Do NOT share this version with anyone. Authorized Corvians can install it for "
     "themselves. Do not discuss new features with non-Corvians, and do not show the application "
     "or share screenshots with non-Corvians -- even after the next version of the application has "
     "been released to the public."},
};

// Appends the text to what the string already holds, replacing the three characters that could be
// taken for markup. It looks at each source character once and never rereads its output, so the
// ampersand that starts a freshly written entity is not escaped again: "R&D" grows from three
// characters to seven. Quotes stay as they are, which is right for text between elements but not
// for an attribute value, so do not use it for one without adding them. Neither pointer may be
// null.
void AppendEscaped(std::string* out, const char* text) {
    // The terminating zero ends the loop, so an empty text appends nothing. Bytes are copied one
    // at a time, and since no byte of a multi-byte UTF-8 character equals one of the three special
    // characters, such text comes through whole.
    for (const char* c = text; *c; ++c) {
        switch (*c) {
            case '&':
                *out += "&amp;";
                break;
            case '<':
                *out += "&lt;";
                break;
            // XML requires this one to be escaped in text only where it would end the sequence of
            // two closing square brackets and a greater-than sign. Replacing it everywhere is
            // equally valid and spares a look at the characters before it.
            case '>':
                *out += "&gt;";
                break;
            default:
                *out += *c;
        }
    }
}

}  // namespace

// The set only points at its table. That is enough, because the table has static storage and lives
// as long as the program, even though its name is hidden in the unnamed namespace. The length
// comes from std::size, so a row added to or removed from the table needs no change here. The
// table must remain a real array for this, since std::size does not accept a plain pointer.
const BuiltInTextSet kHostWindowTextSet = {"@VUZUzaz", kHostWindowTexts,
                                           std::size(kHostWindowTexts), false};
// The final true makes BuiltInDocument start this document with a byte order mark, which the host
// window set goes without. That flag is the only thing in a set, apart from the rows themselves,
// that changes the generated text; the name in the first field is not written into the document.
const BuiltInTextSet kCommonControlTextSet = {"@CommonCtrl", kCommonControlTexts,
                                              std::size(kCommonControlTexts), true};

// Each code adds one language element to every key of both documents, so a new entry here
// lengthens the output by one copy of every text. The eighteen codes are written as they stand,
// without escaping, into a quoted attribute, and in this order. The part after the colon is not
// always two letters, as es:419 shows.
const char* const kBuiltInLanguageCodes[] = {"en:us", "en:gb", "de:de",  "pt:br", "es:es", "fr:fr",
                                             "it:it", "ja:jp", "zh:cn",  "zh:tw", "nl:nl", "ko:kr",
                                             "pl:pl", "ru:ru", "es:419", "th:th", "tr:tr", "ar:ar"};
// Taken from the array, so the count follows any change to the list. It has to stand after the
// array, whose length is known only once its initializer has been read.
const std::size_t kBuiltInLanguageCount = std::size(kBuiltInLanguageCodes);

// Returns the whole document as one string. A set with a count of zero still gives a well-formed
// document, with an empty root element. Keys are neither sorted nor checked for duplicates, so a
// key entered twice in a table appears twice in the output. The pointer in the set must lead to at
// least count rows, each with a non-null key and text.
std::string BuiltInDocument(const BuiltInTextSet& set) {
    // The three bytes are the UTF-8 byte order mark. They have to come before everything else, and
    // the XML declaration has to follow directly, because XML allows no blank or line break ahead
    // of a declaration.
    std::string document = set.byteOrderMark ? "\xEF\xBB\xBF" : "";
    document += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<localization>\n";
    // Rows are written independently of each other, and a prefix they share is not merged.
    // Colour.Red and Colour.Green therefore give two separate outer elements named Colour, each
    // with one inner element. That keeps the loop free of state from the row before and lets the
    // table be in any order, at the price of a longer document.
    for (std::size_t i = 0; i < set.count; ++i) {
        // Each key as its own chain of nested elements, one per name of its path.
        const char* path = set.texts[i].key;
        // Ends up as the number of dots in the key, one less than the number of elements opened.
        // It is declared outside the inner loop because the closing loop further down needs it.
        int depth = 0;
        // There is no condition here; the loop ends at the break once the last name has been
        // written. The break skips the increment, so Colour.Red passes once with depth 0 and once
        // with depth 1 and leaves the loop at 1. A key without a dot leaves it at 0.
        for (const char* name = path;; ++depth) {
            const char* end = std::strchr(name, '.');
            document += "<key name=\"";
            // The name is not zero-terminated at the dot, so its length is passed along: for
            // Colour.Red first 6, the distance to the dot, and then 3, the rest of the string. Two
            // dots in a row, or one at the end of the key, would give a length of 0 and an element
            // with an empty name.
            document.append(name, end ? std::size_t(end - name) : std::strlen(name));
            document += "\">";
            if (!end) {
                break;
            }
            // Steps over the dot, so that the next search does not find the same one again.
            name = end + 1;
        }
        // Runs after the whole chain has been opened, so the language elements sit inside the
        // innermost key only. Every code gets the same English text, and it is escaped afresh for
        // each of them.
        for (std::size_t k = 0; k < kBuiltInLanguageCount; ++k) {
            document += "<language regioncode=\"";
            document += kBuiltInLanguageCodes[k];
            document += "\">";
            AppendEscaped(&document, set.texts[i].english);
            document += "</language>";
        }
        // The upper bound is inclusive because depth is one less than the number of open elements:
        // for Colour.Red it is 1, and the loop closes two. With a strict comparison one element
        // per row would stay open and the document would not be well formed.
        for (int d = 0; d <= depth; ++d) {
            document += "</key>";
        }
        // The line break comes after the outermost element is closed, so it puts each row on its
        // own line without adding blanks to any text.
        document += "\n";
    }
    // Closes the root element opened before the loop, so it must stay outside the loop and be
    // written even when there were no rows.
    document += "</localization>\n";
    return document;
}
