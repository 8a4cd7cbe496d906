// The window's routing of control events by parameter name and of the preview's tool actions,
// what the output-sharpening controls store (printing sizes and screen ruling in their stored
// units), the preset list kept in step with the presets' file, and the settings the window
// reads back and writes.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>

#include "classic/controls/CPListbox.h"
#include "classic/controls/Slider.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/host/ExtColourInfo.h"
#include "classic/host/PSDim.h"
#include "classic/panels/SplashScreen.h"
#include "classic/panels/TextualButton.h"
#include "classic/params/ControlPoint.h"
#include "classic/preview/control/Preview.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/host_dialog/QuickSaveSlotFile.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"
#include "plugin/keswick/host_dialog/tests/ImageWindowBench.h"
#include "plugin/keswick/sharpening_ui/KSW3FilterPanelOutputSharpening.h"
#include "plugin/keswick/sharpening_ui/KSW3OSPresetManager.h"
#include "plugin/keswick/widgets/PreviewChildGenericControlPoint.h"

namespace {

// Feeds the window the events that its controls and preview would send and checks what ends up in
// the parameters, the panel and the settings. Send finds a control's id by its parameter name and
// calls OnDynamicEvent, Tool calls OnPreview, and Int reads the result from the parameter set that
// the window shares with the bench. The settings come from a private configuration file installed
// as the global one, so a test can write a preference and see the window react. A test that needs
// settings or presets in place beforehand writes them before it opens the window.
const wxString kOS = "KSW_3_0.OutputSharpening";
const wxString kAddButton = "KSW_3_0.controlpoint.BtnAddSelectionCP100";

class VUZUzazDialogRoutingTest : public ImageWindowBench {
protected:
    void SetUp() override {
        ImageWindowBench::SetUp();
        // The file lies in the test's temporary folder, which keeps the user's own settings out of
        // the test and untouched by it.
        _config = new wxFileConfig("", "", wxString::FromUTF8(_folder.path() + "/prefs.ini"), "",
                                   wxCONFIG_USE_LOCAL_FILE);
        _previous = wxConfigBase::Set(_config);
    }
    void TearDown() override {
        // The bench is torn down while this configuration is still the global one. The earlier one
        // is then put back before the delete, so the global pointer is not left on freed memory.
        ImageWindowBench::TearDown();
        wxConfigBase::Set(_previous);
        delete _config;
    }
    // Kept apart from SetUp so that a test can first prepare the settings or the presets' file.
    void OpenOne() {
        Open({"a.png"});
        OpenWindow();
    }
    int IdOf(const wxString& name) {
        for (const auto& entry : _dialog->GetControlIdNames()) {
            if (entry.second == name) {
                return entry.first;
            }
        }
        // This failure does not end the test: the caller goes on with id -1, so later checks may
        // fail as a consequence.
        ADD_FAILURE() << "no control " << name;
        return -1;
    }
    // A control's event as the control sends it, reaching the window's handler.
    void Send(const wxString& name, wxEventType type, long value, const wxString& text = "") {
        wxCommandEvent event(type, IdOf(name));
        event.SetInt(int(value));
        event.SetString(text);
        _dialog->OnDynamicEvent(event);
    }
    // A preview tool action at an image point.
    void Tool(int code, const wxPoint& at, bool onImage, const wxString& tool) {
        // The event carries only a pointer to this copy. That is enough because OnPreview is
        // called directly and returns before the copy goes out of scope.
        wxPoint point = at;
        wxCommandEvent event(wxEVT_COMMAND_ENTER, 1001);
        event.SetInt(code);
        event.SetExtraLong(onImage ? 1 : 0);
        event.SetClientData(&point);
        event.SetString(tool);
        _dialog->OnPreview(event);
    }
    long Int(const wxString& name) {
        // Stays -999 when the parameter does not exist; several tests use that value to show that
        // nothing was stored.
        long value = -999;
        _parameters.GetIntParam(name, &value);
        return value;
    }

    wxFileConfig* _config = nullptr;
    wxConfigBase* _previous = nullptr;
};

TEST_F(VUZUzazDialogRoutingTest, TheAddButtonArmsOneClickThatAddsOnePoint) {
    OpenOne();
    // The tool's name carries the filter's prefix, while the button is armed under the shorter
    // kAddButton.
    const wxString tool = kOS + ".controlpoint.BtnAddSelectionCP100";
    Send(kAddButton, wxEVT_COMMAND_BUTTON_CLICKED, 1);
    EXPECT_EQ(_dialog->GetArmedAddButtonName(), kAddButton);
    EXPECT_TRUE(_parameters.GetBoolParam(kAddButton));

    // Outside the image nothing is added, but the release still disarms.
    Tool(4, wxPoint(5, 5), false, tool);
    Tool(6, wxPoint(5, 5), false, tool);
    EXPECT_EQ(Int(kOS + ".HandleCount"), 0);
    EXPECT_TRUE(_dialog->GetArmedAddButtonName().empty());
    EXPECT_FALSE(_parameters.GetBoolParam(kAddButton));

    Send(kAddButton, wxEVT_COMMAND_BUTTON_CLICKED, 1);
    Tool(4, wxPoint(10, 12), true, tool);
    Tool(6, wxPoint(10, 12), true, tool);
    // The count in the parameters and the window's list of points must agree, since handles are
    // addressed by number.
    EXPECT_EQ(Int(kOS + ".HandleCount"), 1);
    EXPECT_EQ(_dialog->GetPointList()->GetCount(), 1u);
    // Disarmed: a second click adds nothing.
    Tool(4, wxPoint(20, 12), true, tool);
    Tool(6, wxPoint(20, 12), true, tool);
    EXPECT_EQ(Int(kOS + ".HandleCount"), 1);
    // The point's row reached the panel's list.
    lumo::guitest::Flush();
    EXPECT_EQ(_dialog->GetOutputPanel()->GetCPListBox()->GetCount(), 1u);
}

TEST_F(VUZUzazDialogRoutingTest, ThePipetteWritesTheColourOfItsRange) {
    OpenOne();
    const wxString group = kOS + ".ColorRangesPanel.1";
    Send(group + ".Pick", wxEVT_COMMAND_BUTTON_CLICKED, 0);
    unsigned short native[4] = {};
    // The expected colour is read from the preview at the same point, so the test does not depend
    // on the content of the image.
    ASSERT_TRUE(_dialog->GetPreview()->GetPixelNative(wxPoint(7, 3), native));
    Tool(4, wxPoint(7, 3), true, group + ".Pick");
    stExtColourInfo colour{};
    ASSERT_TRUE(_parameters.GetColorExtParam(group + ".Col", &colour));
    for (int i = 0; i < 3; ++i) {
        // The cast brings the stored channel to the unsigned 16 bits of the preview's sample, so
        // high values compare equal.
        EXPECT_EQ(uint16_t(colour.native[i]), native[i]) << i;
    }
    EXPECT_EQ(colour.mode, _dialog->GetColourMode());
}

TEST_F(VUZUzazDialogRoutingTest, PrintingSizesAndRulingAreStoredInTheirUnits) {
    struct Case {
        long unit;
        const char* control;
        long slider;
        long stored;
    };
    const wxSize image = PSDimGetImageSize(_host->Record());
    (void)image;
    // With unit 0 the size sliders count tenths of an inch and millimetres are stored: 100 gives
    // 254, 1 gives 2.54, rounded to 3, and 67 gives 170.18, rounded to 170. With unit 1 the slider
    // value is stored as it is. The ruling goes the other way: with unit 1 it is multiplied by
    // 2.54, so 60 gives 152.4, stored as 152, and with unit 0 it is kept.
    for (const Case& c :
         {Case{0, "ImageSizeSlider.Width", 100, 254}, Case{0, "ImageSizeSlider.Width", 1, 3},
          Case{0, "ImageSizeSlider.Height", 67, 170}, Case{1, "ImageSizeSlider.Width", 254, 254},
          Case{1, "PrintResolution.HalftonePanel", 60, 152},
          Case{1, "PrintResolution.HalftonePanel", 52, 132},
          Case{0, "PrintResolution.HalftonePanel", 60, 60}}) {
        SCOPED_TRACE(wxString::Format("%ld %s %ld", c.unit, c.control, c.slider));
        _config->Write("MeasurementUnit", c.unit);
        // The window opens once, after the first unit is written. Later rows change the preference
        // under the open window, so the handler must take the unit in force at the time of the
        // event.
        if (!_dialog) {
            OpenOne();
        }
        const wxString name = kOS + "." + c.control;
        Send(name, wxEVT_COMMAND_SLIDER_UPDATED, c.slider);
        EXPECT_EQ(Int(name), c.stored);
    }
    // The printing width sets the output resolution: 40 pixels over 254 millimetres.
    _config->Write("MeasurementUnit", 1L);
    Send(kOS + ".ImageSizeSlider.Width", wxEVT_COMMAND_SLIDER_UPDATED, 254);
    // 254 mm are 10 inches, and 40 pixels over 10 inches make 4 pixels per inch.
    EXPECT_EQ(Int("ImageResolutionX"), 4);
    Send(kOS + ".ImageSizeSlider.Width", wxEVT_COMMAND_SLIDER_UPDATED, 26);
    // 26 mm are about 1.024 inches, and 40 / 1.024 is about 39.08, stored as 39.
    EXPECT_EQ(Int("ImageResolutionX"), 39);
}

TEST_F(VUZUzazDialogRoutingTest, ChoicesAndSwitchesStoreWhatTheyShould) {
    OpenOne();
    Send(kOS + ".DeviceType", wxEVT_COMMAND_COMBOBOX_SELECTED, 3);
    EXPECT_EQ(Int(kOS + ".DeviceType"), 3);
    Send(kOS + ".method", wxEVT_COMMAND_COMBOBOX_SELECTED, 1);
    EXPECT_EQ(Int(kOS + ".method"), 1);
    Send(kOS + ".ViewingDistance.InkjetPanel", wxEVT_COMMAND_COMBOBOX_SELECTED, 4);
    EXPECT_EQ(Int(kOS + ".ViewingDistance.InkjetPanel"), 4);
    // The selective section's switch is stored under the name the filter reads.
    Send(kOS + ".FoldPanel", wxEVT_COMMAND_CHECKBOX_CLICKED, 0, "effect.");
    EXPECT_EQ(Int(kOS + ".FoldPanel.effect"), 0);
    // Text fields and other check boxes store nothing under their names.
    Send(kOS + ".PrintResolutionUserDefined.LABPanel", wxEVT_COMMAND_TEXT_UPDATED, 7);
    EXPECT_EQ(Int(kOS + ".PrintResolutionUserDefined.LABPanel"), -999);
    Send(kOS + ".MasterStrength", wxEVT_COMMAND_SLIDER_UPDATED, 150);
    EXPECT_EQ(Int(kOS + ".MasterStrength"), 150);
}

TEST_F(VUZUzazDialogRoutingTest, PresetsStayInStepWithTheirFile) {
    OpenOne();
    KSW3FilterPanelOutputSharpening* panel = _dialog->GetOutputPanel();
    KSW3OSPresetManager* list = panel->GetPresetManager();
    wxCommandEvent none(wxEVT_COMMAND_ENTER);
    _parameters.SetIntParam(kOS + ".MasterStrength", 150, false);
    // The asterisk and the spaces belong to the name and must not be taken for markup or a
    // pattern.
    _dialog->HandleOSPresetManagerAdd(none, "Glossy * A3");
    _parameters.SetIntParam(kOS + ".MasterStrength", 60, false);
    _dialog->HandleOSPresetManagerAdd(none, "Matte");
    ASSERT_EQ(list->GetPresetCount(), 2);
    // The preset added last is the selected one.
    EXPECT_EQ(list->GetSelectedID(), 2);

    // "use" from the list applies the set; "update" rewrites it.
    Send(kOS + ".PresetManager", wxEVT_COMMAND_ENTER, 1, "use");
    EXPECT_EQ(Int(kOS + ".MasterStrength"), 150);
    _parameters.SetIntParam(kOS + ".MasterStrength", 170, false);
    Send(kOS + ".PresetManager", wxEVT_COMMAND_ENTER, 1, "update");
    // Moves the live strength away from 170, so that the next "use" can only get it back from the
    // rewritten preset.
    _parameters.SetIntParam(kOS + ".MasterStrength", 10, false);
    Send(kOS + ".PresetManager", wxEVT_COMMAND_ENTER, 1, "use");
    EXPECT_EQ(Int(kOS + ".MasterStrength"), 170);

    // Deleting without the question (turned off) leaves the list and the file alike.
    _config->Write("ShowWarningDeletePreset", false);
    Send(kOS + ".PresetManager", wxEVT_COMMAND_ENTER, 1, "delete");
    ASSERT_EQ(list->GetPresetCount(), 1);
    EXPECT_EQ(list->GetPresetName(0), "Matte");
    {
        // A new object reads the file afresh. The remaining preset keeps id 2 although it is now
        // the first in the list.
        QuickSaveSlotFile file(QuickSaveSlotPath(kOS), kOS);
        const auto presets = file.Presets();
        ASSERT_EQ(presets.size(), 1u);
        EXPECT_EQ(presets[0].id, 2);
        EXPECT_EQ(presets[0].name, "Matte");
    }
}

TEST_F(VUZUzazDialogRoutingTest, TheWindowListsTheFilesPresetsAndAppliesTheLast) {
    {
        // The presets have to be in the file before OpenOne, because the window fills its list
        // while opening.
        QuickSaveSlotFile file(QuickSaveSlotPath(kOS), kOS);
        _parameters.SetIntParam(kOS + ".MasterStrength", 30, false);
        file.Add("first", 1, _parameters);
        _parameters.SetIntParam(kOS + ".MasterStrength", 180, false);
        file.Add("with * star", 2, _parameters);
        // The live strength goes back to 100, so a slider at 180 proves that opening applied the
        // last preset.
        _parameters.SetIntParam(kOS + ".MasterStrength", 100, false);
    }
    OpenOne();
    KSW3OSPresetManager* list = _dialog->GetOutputPanel()->GetPresetManager();
    ASSERT_EQ(list->GetPresetCount(), 2);
    EXPECT_EQ(list->GetPresetName(1), "with * star");
    EXPECT_EQ(list->GetSelectedID(), 2);
    // The value is read from the control itself, which shows that the applied preset reached the
    // panel and not just the parameters. The cast gives null if no window has that name or it is
    // not a slider.
    auto* strength =
        dynamic_cast<Slider*>(wxWindow::FindWindowByName(kOS + ".MasterStrength", _dialog));
    ASSERT_NE(strength, nullptr);
    EXPECT_EQ(strength->GetValue(), 180);
}

TEST_F(VUZUzazDialogRoutingTest, PointSwitchesAndTheMethodReachThePoints) {
    OpenOne();
    for (int x : {5, 15, 25}) {
        _dialog->AddSharpeningCP(wxPoint(x, 10));
    }
    const wxString list = kOS + ".CPListBox";
    auto field = [&](int n, const char* name) {
        return Int(kOS + wxString::Format(".Handle[%d].", n) + name);
    };
    // The event's number is the row, which is also the handle's number, counted from 0; its text
    // names the field to switch.
    Send(list, wxEVT_COMMAND_CHECKBOX_CLICKED, 2, "EffectActive");
    EXPECT_EQ(field(2, "EffectActive"), 0);
    EXPECT_EQ(field(2, "Inking"), 0);
    EXPECT_EQ(field(1, "EffectActive"), 1);
    Send(list, wxEVT_COMMAND_CHECKBOX_CLICKED, 1, "Inking");
    EXPECT_EQ(field(1, "Inking"), 1);
    // Row -1 switches the field on for all the points and row -2 switches it off.
    Send(list, wxEVT_COMMAND_CHECKBOX_CLICKED, -1, "Inking");
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(field(n, "Inking"), 1) << n;
    }
    Send(list, wxEVT_COMMAND_CHECKBOX_CLICKED, -2, "Inking");
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(field(n, "Inking"), 0) << n;
    }
    // A row past the points changes nothing.
    Send(list, wxEVT_COMMAND_CHECKBOX_CLICKED, 7, "Inking");
    // The value -999 shows that no parameter was created for a handle that does not exist.
    EXPECT_EQ(field(7, "Inking"), -999);

    // The colour-range method hides the points, the control-point method shows them again.
    Send(kOS + ".method", wxEVT_COMMAND_COMBOBOX_SELECTED, 1);
    for (PreviewChildObject* point : *_dialog->GetPointList()) {
        EXPECT_FALSE(point->IsShown());
    }
    Send(kOS + ".method", wxEVT_COMMAND_COMBOBOX_SELECTED, 0);
    for (PreviewChildObject* point : *_dialog->GetPointList()) {
        EXPECT_TRUE(point->IsShown());
    }

    // Selected points enable the panel's duplicate and delete buttons.
    EXPECT_FALSE(_dialog->GetOutputPanel()->GetDeleteButton()->IsEnabled());
    // The buttons start disabled although three points exist: they follow the selection, not the
    // number of points.
    _dialog->HandleSelectAllCtrlPoints();
    lumo::guitest::Flush();
    EXPECT_TRUE(_dialog->GetOutputPanel()->GetDeleteButton()->IsEnabled());
    EXPECT_TRUE(_dialog->GetOutputPanel()->GetDuplicateButton()->IsEnabled());
}

TEST_F(VUZUzazDialogRoutingTest, DeletingAndDuplicatingKeepNumbersAndParametersInStep) {
    OpenOne();
    for (int x : {5, 15, 25}) {
        _dialog->AddSharpeningCP(wxPoint(x, 10));
    }
    auto pos = [&](int n) {
        // A position that is not stored comes back as (-1, -1), which none of the points uses.
        wxPoint at(-1, -1);
        _parameters.GetPointParam(kOS + wxString::Format(".Handle[%d].pos", n), &at);
        return at;
    };
    // Marks the last point, so that its parameters can be followed through the renumbering.
    _parameters.SetIntParam(kOS + ".Handle[2].focus", 42, false);
    // Delete the middle point from the panel's button: the last one takes its number.
    int i = 0;
    for (PreviewChildObject* point : *_dialog->GetPointList()) {
        // Selects the point at index 1 and takes the selection from the other two, so the delete
        // hits only that one.
        point->Select(i++ == 1);
    }
    Send("KSW_3_0.BtnDeleteControlPoint", wxEVT_COMMAND_BUTTON_CLICKED, 0);
    EXPECT_EQ(Int(kOS + ".HandleCount"), 2);
    ASSERT_EQ(_dialog->GetPointList()->GetCount(), 2u);
    // The former point 2 is now number 1 with its position (25, 10) and its focus of 42, and the
    // parameters of handle 2 are gone.
    EXPECT_EQ(pos(1), wxPoint(25, 10));
    EXPECT_EQ(Int(kOS + ".Handle[1].focus"), 42);
    EXPECT_EQ(pos(2), wxPoint(-1, -1));
    EXPECT_EQ(_dialog->GetOutputPanel()->GetCPListBox()->GetCount(), 2u);

    // Duplicating copies the selected point's values behind the last one and selects the copy.
    Send("KSW_3_0.BtnDuplicateControlPoint", wxEVT_COMMAND_BUTTON_CLICKED, 0);
    EXPECT_EQ(Int(kOS + ".HandleCount"), 2);  // nothing was selected any more
    // Point 1 now carries the 42, so the copy, numbered 2, must show the same value.
    _dialog->GetCP(1)->Select(true);
    Send("KSW_3_0.BtnDuplicateControlPoint", wxEVT_COMMAND_BUTTON_CLICKED, 0);
    ASSERT_EQ(Int(kOS + ".HandleCount"), 3);
    EXPECT_EQ(Int(kOS + ".Handle[2].focus"), 42);
    EXPECT_TRUE(_dialog->GetCP(2)->IsSelected());
    EXPECT_FALSE(_dialog->GetCP(1)->IsSelected());
    int number = 0;
    for (PreviewChildObject* point : *_dialog->GetPointList()) {
        // A point's number has to equal its place in the list, because the handle parameters are
        // found by that number.
        EXPECT_EQ(dynamic_cast<ControlPoint*>(point)->GetNr(), number++);
    }
}

TEST_F(VUZUzazDialogRoutingTest, TheDisplayModeChoiceSetsTheFiltersMode) {
    OpenOne();
    struct Case {
        int entry;
        long mode;
    };
    // Entries 2, 3 and 4 give modes 1, 2 and 3, and entry 0 gives mode 0. Entry 1 is left out
    // because it starts the soft proof, which has its own test below. Entry 0 comes last so that
    // it has a mode to reset.
    for (const Case& c : {Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{0, 0}}) {
        wxCommandEvent choice(wxEVT_COMMAND_COMBOBOX_SELECTED, 1000);
        choice.SetInt(c.entry);
        _dialog->OnDynamicEvent(choice);
        EXPECT_EQ(Int(kOS + ".Inking"), c.mode) << c.entry;
        EXPECT_FALSE(_dialog->IsInSoftProof());
    }
}

TEST_F(VUZUzazDialogRoutingTest, TheSoftProofRestoresTheZoomItStartedFrom) {
    OpenOne();
    Preview* preview = _dialog->GetPreview();
    // Mode and scale are both noted before the soft proof starts, since leaving it must bring back
    // the two together.
    const Preview::PreviewZoom zoom = preview->GetZoomMode();
    int num = 0, den = 0;
    preview->GetScaleFactor(&num, &den);
    auto choose = [&](int entry) {
        wxCommandEvent choice(wxEVT_COMMAND_COMBOBOX_SELECTED, 1000);
        choice.SetInt(entry);
        _dialog->OnDynamicEvent(choice);
    };
    // Entry 1 switches to continuous zoom and also sets the display mode to 1, the same mode that
    // entry 2 gives.
    choose(1);
    ASSERT_TRUE(_dialog->IsInSoftProof());
    EXPECT_EQ(preview->GetZoomMode(), Preview::ZOOM_CONTINUOUS);
    EXPECT_EQ(Int(kOS + ".IsInSoftProof"), 1);
    EXPECT_EQ(Int(kOS + ".Inking"), 1);
    choose(1);  // a second choice keeps the zoom saved by the first
    choose(0);
    EXPECT_FALSE(_dialog->IsInSoftProof());
    EXPECT_EQ(preview->GetZoomMode(), zoom);
    // The start values differ from those of num and den, so the comparison fails if neither call
    // writes a scale.
    int afterNum = -1, afterDen = -1;
    preview->GetScaleFactor(&afterNum, &afterDen);
    EXPECT_EQ(afterNum, num);
    EXPECT_EQ(afterDen, den);

    // A zoom change while the soft proof shows ends it.
    choose(1);
    ASSERT_TRUE(_dialog->IsInSoftProof());
    // The event holds a pointer to this array, so the array must live until OnPreview returns.
    int scale[2] = {1, 1};
    wxCommandEvent zoomed(wxEVT_COMMAND_ENTER, 1001);
    zoomed.SetInt(1);
    zoomed.SetClientData(scale);
    zoomed.SetExtraLong(Preview::ZOOM_FIXED);
    _dialog->OnPreview(zoomed);
    EXPECT_FALSE(_dialog->IsInSoftProof());
    // The test only reports a zoom change and does not zoom the preview itself, so the mode found
    // here is the one put back on leaving the soft proof.
    EXPECT_EQ(preview->GetZoomMode(), zoom);
}

// Ends the modal screen of a type that opens next with `result`.
template <typename Screen>
void EndNextScreen(int result) {
    // Must be called before the screen is opened: showing it modally blocks the caller, and the
    // queued function then runs inside the screen's own event loop. The result is captured by
    // value because this function has returned by then.
    wxTheApp->CallAfter([result] {
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* screen = dynamic_cast<Screen*>(window); screen && screen->IsModal()) {
                screen->EndModal(result);
                return;
            }
        }
        // No matching screen is modal yet, so the search is queued again and repeats until one is.
        EndNextScreen<Screen>(result);
    });
}

TEST_F(VUZUzazDialogRoutingTest, TheAboutScreenRenamesTheWindowUnlessCancelled) {
    OpenOne();
    // A title of the test's own makes both outcomes visible: kept after a cancel, replaced after
    // OK.
    _dialog->SetTitle("before");
    EndNextScreen<SplashScreen>(wxID_CANCEL);
    EXPECT_FALSE(_dialog->ShowAboutScreen(SplashScreen::SplashDialog));
    EXPECT_EQ(_dialog->GetTitle(), "before");
    EndNextScreen<SplashScreen>(wxID_OK);
    EXPECT_TRUE(_dialog->ShowAboutScreen(SplashScreen::SplashDialog));
    EXPECT_EQ(_dialog->GetTitle(), "Keswick 3");
}

TEST_F(VUZUzazDialogRoutingTest, EscapeEndsAnArmedToolBeforeItCancels) {
    OpenOne();
    Send(kAddButton, wxEVT_COMMAND_BUTTON_CLICKED, 1);
    ASSERT_TRUE(_dialog->GetPreview()->IsInMouseModeTool());
    // 5110 is the command that the shortcut table ties to the Escape key. It goes through the
    // window's event handler, as a real shortcut would.
    wxCommandEvent escape(wxEVT_MENU, 5110);
    _dialog->GetEventHandler()->ProcessEvent(escape);
    lumo::guitest::Flush();
    EXPECT_FALSE(_dialog->GetPreview()->IsInMouseModeTool());
    EXPECT_TRUE(_dialog->GetArmedAddButtonName().empty());
    // The same command would otherwise cancel the window; while a tool is armed it only disarms
    // it.
    EXPECT_TRUE(_dialog->IsShown());
}

TEST_F(VUZUzazDialogRoutingTest, OpeningAnImageKeepsItsOwnResolution) {
    OpenOne();
    lumo::guitest::Flush();
    const FilterRecord* record = _host->Record();
    // The record keeps resolutions as 16.16 fixed point, so the shift leaves whole pixels per
    // inch: 72 is held as 4718592, and 4718592 >> 16 is 72. The check matters because a printing
    // width sent by the slider rewrites these parameters.
    EXPECT_EQ(Int("ImageResolutionX"), long(record->imageHRes >> 16));
    EXPECT_EQ(Int("ImageResolutionY"), long(record->imageVRes >> 16));
}

TEST_F(VUZUzazDialogRoutingTest, ThePrintingSizeTextFollowsTheUnit) {
    OpenOne();
    // Both texts describe 3000 x 2000 pixels at 300 per inch: 3000 / 300 = 10.00 and 2000 / 300 =
    // 6.67 inches, or 25.40 and 16.93 cm. 300 / 2.54 = 118.1 is shown as 118. The space at the end
    // of the metric text is part of the comparison.
    const char* inches = "10.00 x 6.67 inch, 300ppi";
    const char* centimetres = "25.40 x 16.93 cm, 118ppcm ";
    // Without a preference the region decides: inches only in "en".
    const char* byRegion = Translation::GetRegion() == "en" ? inches : centimetres;
    struct Case {
        long unit;         // -1: none
        long resolutionY;  // -1: none
        const char* text;
    };
    for (const Case& c : {Case{0, 300, inches}, Case{1, 300, centimetres}, Case{-1, 300, byRegion},
                          Case{0, -1, "10.00 x 0.00 inch, 300ppi"}}) {
        SCOPED_TRACE(c.text);
        if (c.unit < 0) {
            // The entry left by the row before must go, or its unit would still decide.
            _config->DeleteEntry("MeasurementUnit");
        } else {
            _config->Write("MeasurementUnit", c.unit);
        }
        _parameters.SetIntParam("ImageResolutionX", 300, false);
        if (c.resolutionY < 0) {
            // A missing vertical resolution gives a height of 0.00; the horizontal one does not
            // stand in for it.
            _parameters.Delete("ImageResolutionY");
        } else {
            _parameters.SetIntParam("ImageResolutionY", c.resolutionY, false);
        }
        EXPECT_EQ(_dialog->GetPrintingSizeInfo(wxSize(3000, 2000)), c.text);
    }
}

TEST_F(VUZUzazDialogRoutingTest, CancelKeepsTheViewSettingsAndSaveWritesThem) {
    OpenOne();
    // 7 is a marker: whether it survives shows if WriteConfig wrote this entry.
    _config->Write("ShowLoupe", 7L);
    // The argument is true for a cancel: the view setting is left alone, but the window's size is
    // still written.
    _dialog->WriteConfig(true);
    EXPECT_EQ(_config->ReadLong("ShowLoupe", -1), 7);
    EXPECT_TRUE(_config->HasEntry("DialogWidth"));
    _dialog->WriteConfig(false);
    // After a save the entry holds the window's own state. The test asks only that the marker was
    // overwritten.
    EXPECT_NE(_config->ReadLong("ShowLoupe", -1), 7);

    // After the settings dialog the ink number reaches the filter and the unit the panel.
    _config->Write("InkNumber", 3L);
    _config->Write("MeasurementUnit", 1L);
    _dialog->ApplySettings();
    EXPECT_EQ(Int(kOS + ".InkNumber"), 3);
    // The panel numbers its units differently from the settings: a stored 1 arrives there as 2.
    EXPECT_EQ(_dialog->GetOutputPanel()->GetMeasurementUnit(), 2);
}

}  // namespace
