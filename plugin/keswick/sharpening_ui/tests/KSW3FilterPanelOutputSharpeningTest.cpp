// The output-sharpening column: its bound controls, the measurement units and printing sizes,
// the device pages' resolution lists and user fields, and the preset list behind it.
#include <gtest/gtest.h>
#include <wx/memconf.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <map>
#include <memory>

#include "classic/controls/Slider.h"
#include "classic/controls/TextCtrl.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/FoldPanel.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/sharpening_ui/KSW3FilterPanelOutputSharpening.h"
#include "plugin/keswick/sharpening_ui/KSW3OSPresetManager.h"
#include "plugin/keswick/widgets/IconicComboBox.h"

namespace output_sharpening_panel_test {

// Prefix of the parameter names. The panel registers its controls under the full name, so the
// helpers below add the prefix to the short one.
const wxString kOS = "KSW_3_0.OutputSharpening.";

// The window side: counts what reaches it by name through the id table.
class Sink : public wxPanel {
public:
    // Keeps a pointer to the table and does not own it; the panel fills the same table later, so
    // the names need not exist yet.
    Sink(wxWindow* parent, Hash_IntString* names) : wxPanel(parent), _names(names) {}
    // Turns the event's id back into the control's name. An id without an entry is ignored and not
    // counted.
    void OnDynamicEvent(wxCommandEvent& event) {
        const auto found = _names->find(event.GetId());
        if (found != _names->end()) {
            ++received[found->second];
        }
    }
    std::map<wxString, int> received;

private:
    Hash_IntString* _names;
};

// Everything one panel needs: a parameter store, a private configuration, a frame and the sink.
// The members are built in the order of their declaration, so the frame and the name table have to
// stand before the sink that uses them.
struct Bench {
    explicit Bench(long unit = 0, long editSize = 1) {
        // Makes the private configuration the global one, so preferences written here are what the
        // panel reads, and remembers the former one for the destructor.
        previous = wxConfigBase::Set(config);
        // A negative unit writes no preference at all, which is how a test reaches the fallback to
        // the region.
        if (unit >= 0) {
            config->Write("MeasurementUnit", unit);
        }
        config->Write("EditPrintingSize", editSize);
        params.SetIntParam("ImageResolutionX", 300, false);
        params.SetIntParam("ImageResolutionY", 300, false);
        params.SetIntParam(kOS + "DeviceType", 1, false);
        params.SetIntParam(kOS + "MasterStrength", 140, false);
        params.SetIntParam(kOS + "PrintResolution.HalftonePanel", 52, false);
    }
    ~Bench() {
        // Takes the panel, a child of the sink, with it while the store and the name table still
        // exist; those members are destroyed only after this body has run.
        delete sink;  // the colour ranges unbind themselves from the store
        // Destroyed here by hand and not by the member's own clean-up, so that the windows are
        // gone before the configuration is swapped back and deleted.
        delete frame.release();
        // The former configuration has to be current again before this one is deleted, or the
        // global pointer would be left dangling.
        wxConfigBase::Set(previous);
        delete config;
    }
    // Creates the panel as a child of the sink, which then owns it. Preferences and parameters a
    // test wants in effect from the start must be written before this call.
    KSW3FilterPanelOutputSharpening* Open(const wxSize& image = wxSize(3000, 2000),
                                          float maxInches = 180.0f) {
        panel = new KSW3FilterPanelOutputSharpening(
            sink, -1, image, "KSW_3_0.OutputSharpening", &params, nullptr, sink,
            wxCommandEventHandler(Sink::OnDynamicEvent), &names, "FilterAreaOutputKsw", maxInches);
        return panel;
    }
    // Hands the panel a control's change directly, under the full parameter name. The control
    // itself is not touched, so a test that needs its new state sets that first.
    void Update(const wxString& name, int value) {
        wxCommandEvent event(wxEVT_COMMAND_COMBOBOX_SELECTED);
        event.SetInt(value);
        panel->UpdateOSPanel(event, kOS + name);
    }
    long Stored(const wxString& name) {
        // A number no check expects, so a look-up that writes nothing shows as -999 in the failure
        // and not as a believable 0.
        long value = -999;
        params.GetIntParam(kOS + name, &value);
        return value;
    }
    // A list choice as the user makes it: selected, then handed back by the window.
    void Choose(IconicComboBox* list, const wxString& name, int index) {
        list->Select(index);
        Update(name, index);
    }

    DynamicParametersHostZUZ params;
    Hash_IntString names;
    wxMemoryConfig* config = new wxMemoryConfig;
    wxConfigBase* previous = nullptr;
    std::unique_ptr<lumo::guitest::TestFrame> frame =
        std::make_unique<lumo::guitest::TestFrame>(wxSize(420, 900));
    Sink* sink = new Sink(frame->frame(), &names);
    KSW3FilterPanelOutputSharpening* panel = nullptr;
};

// The table runs from id to name, so finding a name means walking through the entries.
bool Named(const Hash_IntString& names, const wxString& name) {
    for (const auto& entry : names) {
        if (entry.second == name) {
            return true;
        }
    }
    return false;
}

TEST(KSW3FilterPanelOutputSharpening, BindsItsControlsByName) {
    Bench bench;
    KSW3FilterPanelOutputSharpening* panel = bench.Open();
    for (const char* word : {"PresetManager",
                             "FoldPanel",
                             "DeviceType",
                             "ImageSizeSlider.Width",
                             "ImageSizeSlider.Height",
                             "MasterStrength",
                             "StructureSlider",
                             "DiffusionSlider",
                             "FocusSlider",
                             "StrengthSlider.DisplayPanel",
                             "ViewingDistance.InkjetPanel",
                             "PaperType.InkjetPanel",
                             "PrintResolution.InkjetPanel",
                             "PrintResolutionUserDefined.InkjetPanel",
                             "PrintResolutionUserDefined2.InkjetPanel",
                             "ViewingDistance.LABPanel",
                             "PrintResolution.LABPanel",
                             "PrintResolutionUserDefined.LABPanel",
                             "ViewingDistance.HalftonePanel",
                             "PaperType.HalftonePanel",
                             "PrintResolution.HalftonePanel",
                             "ViewingDistance.ContonePanel"}) {
        EXPECT_TRUE(Named(bench.names, kOS + word)) << word;
    }
    // Stored values show; a missing creative value keeps the slider's own start.
    EXPECT_EQ(panel->GetDeviceChoice()->GetSelection(), 1);
    // The search covers the windows of the whole process, so it is unambiguous only while a single
    // bench is open.
    auto* strength = dynamic_cast<Slider*>(wxWindow::FindWindowByName(kOS + "MasterStrength"));
    ASSERT_NE(strength, nullptr);
    EXPECT_EQ(strength->GetValue(), 140);
    auto* focus = dynamic_cast<Slider*>(wxWindow::FindWindowByName(kOS + "FocusSlider"));
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->GetValue(), 0);
    // Missing viewing distances are made "Auto"; the resolution lists start at their first
    // predefined entry.
    EXPECT_EQ(bench.Stored("ViewingDistance.ContonePanel"), 0);
    EXPECT_EQ(panel->GetInkjetResolutionList()->GetValue(), "1200 x 600");
    // Twenty predefined entries and two user slots, at the indices 20 and 21.
    EXPECT_EQ(panel->GetInkjetResolutions().size(), 22u);
    // Seven predefined entries and two user slots at 7 and 8; a slot nothing was saved for reads
    // "Empty".
    EXPECT_EQ(panel->GetLabResolutions().size(), 9u);
    EXPECT_EQ(panel->GetLabResolutions()[7], "Empty");

    // A parameter change reaches the control; a control change reaches the window by name.
    bench.params.SetIntParam(kOS + "DeviceType", 3, true);
    EXPECT_EQ(panel->GetDeviceChoice()->GetSelection(), 3);
    // Taken just before the change, since building the panel may already have sent events under
    // this name.
    const int before = bench.sink->received[kOS + "MasterStrength"];
    strength->SetValue(120, true, true);
    EXPECT_EQ(bench.sink->received[kOS + "MasterStrength"], before + 1);
}

TEST(KSW3FilterPanelOutputSharpening, TheUnitComesFromThePreferenceOrTheRegion) {
    struct Case {
        long stored;  // -1: none
        int unit;
    };
    // No preference: the region "en" of the built-in texts means inches.
    for (const Case& c : {Case{-1, 1}, Case{0, 1}, Case{1, 2}, Case{2, 0}}) {
        SCOPED_TRACE(c.stored);
        Bench bench(c.stored);
        KSW3FilterPanelOutputSharpening* panel = bench.Open();
        EXPECT_EQ(panel->GetMeasurementUnit(), c.unit);
        panel->SetMaxPrintingSize(180.0f, true);
        // The sliders count in tenths: 180 inches are 1800, and 180 * 25.4 = 4572 tenths of a
        // centimetre. The units 0 and 2 share the metric numbers.
        EXPECT_EQ(panel->GetWidthSlider()->GetMax(), c.unit == 1 ? 1800 : 4572);
        panel->SetDefaultImageSize(wxSize(3000, 2000));
        // 3000 pixels at 300 per inch are 10 inches, so 100 tenths, or 25.4 cm and 254 tenths.
        EXPECT_EQ(panel->GetWidthSlider()->GetValue(), c.unit == 1 ? 100 : 254);
        EXPECT_EQ(panel->GetWidthSlider()->FormatValue(), c.unit == 1 ? "10.0" : "25.4");
        // Anything but inches lists metric distances.
        EXPECT_EQ(panel->GetViewingDistanceList(1)->GetString(1),
                  c.unit == 1 ? "UpToImperial" : "UpToMetric");
    }
}

TEST(KSW3FilterPanelOutputSharpening, SwitchingUnitsConvertsWithTruncation) {
    Bench bench(0);
    KSW3FilterPanelOutputSharpening* panel = bench.Open();
    panel->SetMaxPrintingSize(180.0f, true);
    Slider* screen = panel->GetScreenFrequencySlider();
    screen->SetValue(133, false, true);
    panel->GetWidthSlider()->SetValue(120, false, true);
    // Remembers a choice by position: the texts of the list are exchanged with the unit, but entry
    // 4 must stay selected.
    panel->GetViewingDistanceList(3)->Select(4);

    panel->SetMeasurementUnit(2);
    // 133 / 2.54 = 52.36 is cut to 52. The upper end is a value of its own for each unit, 140 and
    // 350, and not a conversion, as 350 / 2.54 would be 137.8.
    EXPECT_EQ(screen->GetValue(), 52);
    EXPECT_EQ(screen->GetMax(), 140);
    // 120 tenths of an inch are 304.8 tenths of a centimetre, cut to 304.
    EXPECT_EQ(panel->GetWidthSlider()->GetValue(), 304);
    EXPECT_EQ(panel->GetViewingDistanceList(3)->GetSelection(), 4);  // the class stays
    EXPECT_EQ(panel->GetViewingDistanceList(3)->GetString(4), "LargeDistanceMetric");

    panel->SetMeasurementUnit(1);
    // The way back starts from the cut value: 52 * 2.54 = 132.08 gives 132, not the original 133.
    // Switching there and back therefore loses a little.
    EXPECT_EQ(screen->GetValue(), 132);
    EXPECT_EQ(screen->GetMax(), 350);
    // 304 / 2.54 = 119.7 is cut to 119, one less than the 120 it began with.
    EXPECT_EQ(panel->GetWidthSlider()->GetValue(), 119);
    EXPECT_EQ(panel->GetViewingDistanceList(2)->GetString(4), "LargeDistanceImperial");

    // The largest size is cut to whole inches before it turns into centimetres.
    panel->SetMaxPrintingSize(44.5f, true);
    EXPECT_EQ(panel->GetWidthSlider()->GetMax(), 445);
    panel->SetMeasurementUnit(2);
    panel->SetMaxPrintingSize(44.5f, false);
    // 44.5 is cut to 44 inches, and 44 * 25.4 = 1117.6 is cut again to 1117. In inches the half is
    // kept, as the 445 above shows.
    EXPECT_EQ(panel->GetWidthSlider()->GetMax(), 1117);
    EXPECT_EQ(panel->GetHeightSlider()->GetMax(), 1117);
}

TEST(KSW3FilterPanelOutputSharpening, DefaultPrintingSizeFollowsTheImageResolution) {
    Bench bench(0);
    KSW3FilterPanelOutputSharpening* panel = bench.Open();
    // 3000 / 300 = 10 inches gives 100 and 2000 / 300 = 6.67 inches gives 67, so the default is
    // rounded where the unit switch truncates.
    EXPECT_EQ(panel->GetDefaultPrintingWidth(), 100);
    EXPECT_EQ(panel->GetDefaultPrintingHeight(), 67);

    // Each axis its own resolution; unknown resolutions keep the size.
    bench.params.SetIntParam("ImageResolutionY", 200, false);
    panel->SetDefaultImageSize(wxSize(3000, 2000));
    // 2000 pixels at 200 per inch are 10 inches, while the width keeps its 300 per inch.
    EXPECT_EQ(panel->GetDefaultPrintingHeight(), 100);
    bench.params.SetIntParam("ImageResolutionX", 0, false);
    panel->SetDefaultImageSize(wxSize(600, 600));
    // A resolution of 0 counts as unknown, so the width stays at 100 although the image is now
    // only 600 pixels wide.
    EXPECT_EQ(panel->GetDefaultPrintingWidth(), 100);

    // A width never chosen takes the default; a chosen one stays.
    panel->SetMaxPrintingSize(180.0f, true);
    // A stored width of 0 means that none was chosen. The slider is set to 40 first so that the
    // change to 100 can be seen.
    bench.params.SetIntParam(kOS + "ImageSizeSlider.Width", 0, false);
    panel->GetWidthSlider()->SetValue(40, false, true);
    panel->SetDefaultImageSizes();
    EXPECT_EQ(panel->GetWidthSlider()->GetValue(), 100);
    // Only the stored width decides: 500 differs from the slider's 40, yet the slider is left
    // alone because something is stored.
    bench.params.SetIntParam(kOS + "ImageSizeSlider.Width", 500, false);
    panel->GetWidthSlider()->SetValue(40, false, true);
    panel->SetDefaultImageSizes();
    EXPECT_EQ(panel->GetWidthSlider()->GetValue(), 40);
}

TEST(KSW3FilterPanelOutputSharpening, SizeSlidersShowForPrintersWhenAskedFor) {
    struct Case {
        long edit;
        int device;
        bool shown;
    };
    // Device 0 hides the sliders even with the preference on, and the preference hides them for a
    // printer when it is off.
    for (const Case& c :
         {Case{1, 0, false}, Case{1, 1, true}, Case{1, 4, true}, Case{0, 2, false}}) {
        Bench bench(0, c.edit);
        KSW3FilterPanelOutputSharpening* panel = bench.Open();
        panel->ShowPrintingSizeSliders(c.device);
        EXPECT_EQ(panel->GetWidthSlider()->IsShown(), c.shown) << c.edit << " " << c.device;
        EXPECT_EQ(panel->GetHeightSlider()->IsShown(), c.shown);
    }
    Bench bench(0, 1);
    KSW3FilterPanelOutputSharpening* panel = bench.Open();
    bench.params.SetIntParam(kOS + "DeviceType", 0, false);
    // -1 asks for the stored device type. Bench stored 1, which would show the sliders, so storing
    // 0 after opening proves that the store is read at the call.
    panel->ShowPrintingSizeSliders(-1);
    EXPECT_FALSE(panel->GetWidthSlider()->IsShown());
}

TEST(KSW3FilterPanelOutputSharpening, ResolutionChoicesStoreOrOpenTheUserFields) {
    Bench bench(0);
    // Written before the panel opens, so the first user slot is already filled when the list is
    // built.
    bench.config->Write("InkjetUDResolution1", "3000 x 1500");
    KSW3FilterPanelOutputSharpening* panel = bench.Open();
    IconicComboBox* inkjet = panel->GetInkjetResolutionList();

    bench.Choose(inkjet, "PrintResolution.InkjetPanel", 8);
    EXPECT_EQ(bench.Stored("PrintResolution.InkjetPanel"), 8);
    EXPECT_FALSE(panel->GetInkjetField(1)->IsShown());
    EXPECT_FALSE(panel->GetInkjetTimesLabel()->IsShown());

    // Index 20 is the first user slot: its text "3000 x 1500" is split at the "x" into the two
    // fields, which appear together with the sign between them.
    bench.Choose(inkjet, "PrintResolution.InkjetPanel", 20);
    EXPECT_EQ(panel->GetInkjetField(1)->GetValue(), "3000");
    EXPECT_EQ(panel->GetInkjetField(2)->GetValue(), "1500");
    EXPECT_TRUE(panel->GetInkjetField(1)->IsShown());
    EXPECT_TRUE(panel->GetInkjetTimesLabel()->IsShown());
    EXPECT_EQ(bench.Stored("PrintResolution.InkjetPanel"), 20);

    // An empty slot shows its text and keeps the resolution in effect.
    bench.Choose(inkjet, "PrintResolution.InkjetPanel", 21);
    EXPECT_EQ(panel->GetInkjetField(1)->GetValue(), "Empty");
    EXPECT_EQ(panel->GetInkjetField(2)->GetValue(), "Empty");
    EXPECT_EQ(bench.Stored("PrintResolution.InkjetPanel"), 20);

    IconicComboBox* lab = panel->GetLabResolutionList();
    // Stores a predefined resolution first, so the empty slot chosen next has something to leave
    // in effect.
    bench.Choose(lab, "PrintResolution.LABPanel", 3);
    EXPECT_EQ(bench.Stored("PrintResolution.LABPanel"), 3);
    bench.Choose(lab, "PrintResolution.LABPanel", 8);
    EXPECT_TRUE(panel->GetLabField()->IsShown());
    EXPECT_EQ(panel->GetLabField()->GetValue(), "Empty");
    // Still 3, although the list now stands on entry 8: the list's selection and the stored
    // resolution differ while an empty slot is chosen.
    EXPECT_EQ(bench.Stored("PrintResolution.LABPanel"), 3);
}

TEST(KSW3FilterPanelOutputSharpening, TypedResolutionsAreBoundedAndRemembered) {
    Bench bench(0);
    KSW3FilterPanelOutputSharpening* panel = bench.Open();
    IconicComboBox* inkjet = panel->GetInkjetResolutionList();
    bench.Choose(inkjet, "PrintResolution.InkjetPanel", 20);

    // 20000 is above the largest value accepted and is cut to 10000. The field, the list entry,
    // the configuration and the stored choice must then agree.
    panel->GetInkjetField(1)->SetValue("20000");
    panel->GetInkjetField(2)->SetValue("600");
    bench.Update("PrintResolutionUserDefined.InkjetPanel", 0);
    EXPECT_EQ(panel->GetInkjetField(1)->GetValue(), "10000");
    EXPECT_EQ(inkjet->GetString(20), "10000 x 600");
    EXPECT_EQ(bench.config->Read("InkjetUDResolution1", wxString()), "10000 x 600");
    EXPECT_EQ(bench.Stored("PrintResolution.InkjetPanel"), 20);

    // A field that is no number changes nothing.
    for (const char* second : {"abc", "Empty", ""}) {
        // The first field holds a valid number on purpose: the pair is taken as a whole or not at
        // all, so 700 must not reach the slot. The fields keep what was typed.
        panel->GetInkjetField(1)->SetValue("700");
        panel->GetInkjetField(2)->SetValue(second);
        bench.Update("PrintResolutionUserDefined2.InkjetPanel", 0);
        EXPECT_EQ(inkjet->GetString(20), "10000 x 600") << second;
        EXPECT_EQ(panel->GetInkjetField(1)->GetValue(), "700");
        EXPECT_EQ(panel->GetInkjetField(2)->GetValue(), second);
    }

    IconicComboBox* lab = panel->GetLabResolutionList();
    bench.Choose(lab, "PrintResolution.LABPanel", 8);
    // 0 lies below the smallest resolution accepted and is raised to 1.
    panel->GetLabField()->SetValue("0");
    bench.Update("PrintResolutionUserDefined.LABPanel", 0);
    EXPECT_EQ(panel->GetLabField()->GetValue(), "1");
    EXPECT_EQ(lab->GetString(8), "1");
    // Entry 8 is the second user slot of this list, so its number is the index less 6.
    EXPECT_EQ(bench.config->Read("LabUDResolution2", wxString()), "1");
    EXPECT_EQ(bench.Stored("PrintResolution.LABPanel"), 8);

    // Typing while a predefined resolution is chosen leaves that entry and the slots alone.
    bench.Choose(lab, "PrintResolution.LABPanel", 2);
    panel->GetLabField()->SetValue("450");
    bench.Update("PrintResolutionUserDefined.LABPanel", 0);
    EXPECT_EQ(lab->GetString(2), "DPI200");
    EXPECT_EQ(bench.Stored("PrintResolution.LABPanel"), 2);
    // By the same rule entry 2 would give the slot number 2 - 6 = -4, so this entry would appear
    // if the typed value were saved without checking that a user slot is selected.
    EXPECT_FALSE(bench.config->HasEntry("LabUDResolution-4"));
}

TEST(KSW3FilterPanelOutputSharpening, PrintingSizesKeepTheImageProportions) {
    Bench bench(0);
    bench.params.SetIntParam("ImageResolutionX", 30, false);
    KSW3FilterPanelOutputSharpening* panel = bench.Open(wxSize(300, 201));
    ASSERT_EQ(panel->GetDefaultPrintingWidth(), 100);
    ASSERT_EQ(panel->GetDefaultPrintingHeight(), 67);
    panel->SetMaxPrintingSize(180.0f, true);
    const int before = bench.sink->received[kOS + "ImageSizeSlider.Height"];
    // The other side follows the proportions of the image: 30 * 201 / 300 = 20.1 shows as 20.
    bench.Update("ImageSizeSlider.Width", 30);
    EXPECT_EQ(panel->GetHeightSlider()->GetValue(), 20);
    // The height was set by the panel and not by the user, yet the window must hear of it exactly
    // once.
    EXPECT_EQ(bench.sink->received[kOS + "ImageSizeSlider.Height"], before + 1);
    bench.Update("ImageSizeSlider.Height", 7);
    // In the other direction 7 * 300 / 201 = 10.4 shows as 10.
    EXPECT_EQ(panel->GetWidthSlider()->GetValue(), 10);

    // Without a known resolution nothing is tied.
    Bench unknown(0);
    // Removed before the panel opens. This second bench lives beside the first and is destroyed
    // before it, so the global configuration is handed back in the right order.
    unknown.params.Delete("ImageResolutionX");
    KSW3FilterPanelOutputSharpening* loose = unknown.Open();
    const int height = loose->GetHeightSlider()->GetValue();
    unknown.Update("ImageSizeSlider.Width", 30);
    EXPECT_EQ(loose->GetHeightSlider()->GetValue(), height);
}

TEST(KSW3FilterPanelOutputSharpening, PresetCommandsReachThePresetList) {
    Bench bench;
    KSW3FilterPanelOutputSharpening* panel = bench.Open();
    // With no presets yet the first free id is 1, not 0.
    EXPECT_EQ(panel->HandlePresetManager("getFreePresetID", wxString(), 0), 1);
    // "add" takes the id in the last argument and answers the position in the list, so id 1 lands
    // at 0 and id 2 at 1.
    EXPECT_EQ(panel->HandlePresetManager("add", "Glossy A3", 1), 0);
    EXPECT_EQ(panel->HandlePresetManager("add", "Matte", 2), 1);
    EXPECT_EQ(panel->HandlePresetManager("outofDate", wxString(), 0), 2);
    EXPECT_TRUE(panel->GetPresetManager()->IsOutofDate(2));
    // Commands are matched with their case: "Add" is unknown, answers -1 and adds nothing, as the
    // final count confirms.
    EXPECT_EQ(panel->HandlePresetManager("Add", "x", 3), -1);
    EXPECT_EQ(panel->HandlePresetManager("delete", wxString(), 1), 0);
    // The id of the deleted preset is free again and is given out before a higher one, although id
    // 2 is still in use.
    EXPECT_EQ(panel->HandlePresetManager("getFreePresetID", wxString(), 0), 1);
    // Two were added and one was deleted, so one is left; the out-of-date mark does not count as a
    // preset.
    EXPECT_EQ(panel->GetPresetManager()->GetPresetCount(), 1);
}

}  // namespace output_sharpening_panel_test
