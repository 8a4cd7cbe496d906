// The raw pre-sharpening column and its control-point page: start values, the preferences it
// restores as user input, the method page, and the point rows kept in step with the points.
#include <gtest/gtest.h>
#include <wx/memconf.h>
#include <wx/panel.h>

#include <memory>

#include "classic/controls/Slider.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/RadioButtonBar.h"
#include "classic/panels/TextualButton.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/sharpening_ui/KSW3FilterPanelRawPresharpening.h"
#include "plugin/keswick/sharpening_ui/KSW3HostControlPointArea.h"
#include "plugin/keswick/sharpening_ui/definitions/SharpeningCPDefinitions.h"
#include "plugin/keswick/widgets/IconicComboBox.h"
#include "plugin/keswick/widgets/ListBox.h"
#include "plugin/keswick/widgets/PreviewChildGenericControlPoint.h"

namespace raw_presharpening_panel_test {

// These tests run the raw pre-sharpening panel against a parameter store, an in-memory preference
// store and a list of control points, and compare what the controls show with what the stores
// hold. Each test makes its own Bench, fills the stores, and then calls Open(), because the panel
// reads its start values while it is built. Changes made in the controls travel as events to the
// Storing window, which writes them to the parameters, where Stored() reads them back. Points go
// the other way: the list reports them and the rows of the page follow.
const wxString kRaw = "KSW_3_0.RawPresharpening.";

// The window side: stores what reaches it under the control's name, as the window does.
class Storing : public wxPanel {
public:
    Storing(wxWindow* parent, Hash_IntString* names, DynamicParametersHostZUZ* params)
        : wxPanel(parent), _names(names), _params(params) {}
    void OnDynamicEvent(wxCommandEvent& event) {
        // The bench never fills this map itself; the panel gets it on creation and enters its
        // controls. An event whose id is not in it is dropped without touching the store.
        const auto found = _names->find(event.GetId());
        if (found != _names->end()) {
            _params->SetIntParam(found->second, event.GetInt(), false);
        }
    }

private:
    Hash_IntString* _names;
    DynamicParametersHostZUZ* _params;
};

// The two texts of the point rows, as the application's catalogue gives them.
const char kRowTexts[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<localization><key name=\"Toolbar\">"
    "<key name=\"ControlPointsCtrl\"><key name=\"Info\"><key name=\"Label\">"
    "<language regioncode=\"en:us\">%d Control Points used</language></key>"
    "<key name=\"Item\"><language regioncode=\"en:us\">Control Point %d - %0.f%%</language>"
    "</key></key></key></key></localization>";

struct Bench {
    Bench() {
        Translation::Cleanup();
        Translation::Create("en", "us", false);
        Translation::Init(kRowTexts, "@VUZUzaz");
        // Set() returns the configuration that was active, which the destructor needs in order to
        // put it back. The swap affects the whole process, so it has to happen before a panel is
        // made.
        previous = wxConfigBase::Set(config);
        definitions["selection"] = GetSelectionCPDefinition();
        params.SetIntParam(kRaw + "StrengthSlider", 50, false);
        params.SetIntParam(kRaw + "EdgeBalanceSlider", 0, false);
    }
    ~Bench() {
        // Teardown order matters. The list of points is a member and dies after this body, so the
        // panel must stop listening before its window goes. Deleting the sink also destroys the
        // panel, its child, while the names and parameters it uses still exist.
        if (panel) {
            panel->SetListener(false);  // the points outlive the window here
        }
        delete sink;  // the colour ranges unbind themselves from the store
        delete frame.release();
        // The former configuration goes back in before this one is deleted, so the global pointer
        // is never left on freed memory.
        wxConfigBase::Set(previous);
        delete config;
        Translation::Cleanup();
    }
    KSW3FilterPanelRawPresharpening* Open(bool withPoints = true) {
        panel = new KSW3FilterPanelRawPresharpening(
            sink, -1, "KSW_3_0.RawPresharpening", &params, withPoints ? &points : nullptr, sink,
            wxCommandEventHandler(Storing::OnDynamicEvent), &names, "FilterAreaRawPreksw");
        return panel;
    }
    PreviewChildGenericControlPoint* AddPoint(double opacity) {
        auto* point =
            new PreviewChildGenericControlPoint(&points, wxRect(0, 0, 400, 300), sink->GetFont(),
                                                wxPoint(20, 20), &definitions, "selection");
        // The point joins the list as it is made; its number and opacity follow, reported.
        point->SetNr(int(points.GetCount()) - 1);
        point->SetParam("opacity", opacity);
        // The report comes last, so a listener finds number and opacity already set. Numbers count
        // from zero: the first point gets 0 and its row reads "Control Point 1".
        points.UpdateVal(point, wxString(), 0, 0);
        return point;
    }
    long Stored(const wxString& name) {
        // No test expects -999, so a read that leaves the variable untouched fails its comparison.
        long value = -999;
        params.GetIntParam(kRaw + name, &value);
        return value;
    }

    DynamicParametersHostZUZ params;
    Hash_IntString names;
    ControlPointDefinitionHash definitions;
    PreviewChildObjectList points{0, "KSW_3_0.RawPresharpening"};
    wxMemoryConfig* config = new wxMemoryConfig;
    wxConfigBase* previous = nullptr;
    std::unique_ptr<lumo::guitest::TestFrame> frame =
        std::make_unique<lumo::guitest::TestFrame>(wxSize(400, 900));
    // Members are initialised in the order they are declared, so the frame, names and parameters
    // must stay above this line.
    Storing* sink = new Storing(frame->frame(), &names, &params);
    KSW3FilterPanelRawPresharpening* panel = nullptr;
};

TEST(KSW3FilterPanelRawPresharpening, StartsFromTheStoreAndRestoresThePreferencesAsInput) {
    Bench bench;
    // The preference of 80 differs from the stored 50, so each check below can tell which of the
    // two sources the slider took.
    bench.config->Write("RAWStrength", 80L);
    bench.config->Write("RAWHighISO", 1L);
    KSW3FilterPanelRawPresharpening* panel = bench.Open();
    EXPECT_EQ(panel->GetStrengthSlider()->GetValue(), 50);
    EXPECT_EQ(panel->GetEdgeBalanceSlider()->GetValue(), 0);
    EXPECT_EQ(panel->GetImageQuality()->GetSelection(), 0);
    EXPECT_EQ(bench.Stored("HighIsoImgRadioButtons"), 0);  // made by the binding
    EXPECT_EQ(panel->GetMethodChoice()->GetSelection(), 0);

    // Init(false) leaves the preferences alone. Init(true) applies them as if the user had moved
    // the controls, so the store changes along with the slider.
    panel->Init(false);
    EXPECT_EQ(panel->GetStrengthSlider()->GetValue(), 50);
    panel->Init(true);
    EXPECT_EQ(panel->GetStrengthSlider()->GetValue(), 80);
    EXPECT_EQ(panel->GetImageQuality()->GetSelection(), 1);
    EXPECT_EQ(bench.Stored("StrengthSlider"), 80);
    EXPECT_EQ(bench.Stored("HighIsoImgRadioButtons"), 1);
    EXPECT_EQ(panel->GetEdgeBalanceSlider()->GetValue(), 0);  // no preference: unchanged

    panel->GetEdgeBalanceSlider()->SetValue(-40, false, true);
    panel->SaveLayout();
    long saved = 0;
    EXPECT_TRUE(bench.config->Read("RAWEdgeBalance", &saved));
    EXPECT_EQ(saved, -40);
}

TEST(KSW3FilterPanelRawPresharpening, AMethodOutsideTheTwoPagesBecomesControlPoints) {
    // Of the three values only 1 survives; 2 and -1 both end as 0. The store is filled before
    // Open(), so every value needs a fresh bench.
    for (long stored : {1L, 2L, -1L}) {
        Bench bench;
        bench.params.SetIntParam(kRaw + "method", stored, false);
        KSW3FilterPanelRawPresharpening* panel = bench.Open();
        const long expected = stored == 1 ? 1 : 0;
        EXPECT_EQ(panel->GetMethodChoice()->GetSelection(), expected) << stored;
        // The corrected value is also written back, not merely shown.
        EXPECT_EQ(bench.Stored("method"), expected) << stored;
    }
}

TEST(KSW3HostControlPointArea, RowsFollowThePointsAndTheirOpacity) {
    Bench bench;
    bench.params.SetIntParam(kRaw + "BaseEffectSlider", 60, false);
    KSW3HostControlPointArea* area = bench.Open()->GetControlPointArea();
    ListBox* list = area->GetListBox();
    EXPECT_EQ(area->GetEntireImageSlider()->GetValue(), 60);
    // An empty list still has one row, the count text, so a row count of 1 does not by itself mean
    // one point. The disabled list tells the two apart.
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetString(0), "0 Control Points used");
    EXPECT_FALSE(list->IsEnabled());
    EXPECT_FALSE(area->GetDeleteButton()->IsEnabled());

    bench.AddPoint(100);
    PreviewChildGenericControlPoint* second = bench.AddPoint(0);
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetString(0), "Control Point 1 - 100%");
    EXPECT_EQ(list->GetString(1), "Control Point 2 - 0%");
    EXPECT_TRUE(list->IsEnabled());

    // The new value goes into the point first and is then reported by name, and the row text
    // follows.
    second->SetParam("opacity", 40);
    bench.points.UpdateVal(second, "opacity", 40, 0);
    EXPECT_EQ(list->GetString(1), "Control Point 2 - 40%");

    // A point selected on the image selects its row and enables the buttons.
    second->Select(true);
    EXPECT_TRUE(list->IsSelected(1));
    EXPECT_FALSE(list->IsSelected(0));
    EXPECT_TRUE(area->GetDeleteButton()->IsEnabled());
    EXPECT_TRUE(area->GetDuplicateButton()->IsEnabled());

    // Delete() takes the point out of the list without freeing it, so the caller frees it
    // afterwards. The reverse order would leave the list holding a dead pointer.
    bench.points.Delete(second);
    delete second;
    PreviewChildObject* first = *bench.points.begin();
    bench.points.Delete(first);
    delete first;
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetString(0), "0 Control Points used");
    EXPECT_FALSE(list->IsEnabled());
    EXPECT_FALSE(area->GetDeleteButton()->IsEnabled());
}

TEST(KSW3HostControlPointArea, AMissingEntireImageValueShowsAll) {
    Bench bench;
    // This panel is built with a null point list and no stored BaseEffectSlider, so 100 is its own
    // default.
    KSW3HostControlPointArea* area = bench.Open(false)->GetControlPointArea();
    EXPECT_EQ(area->GetEntireImageSlider()->GetValue(), 100);
    EXPECT_FALSE(bench.params.GetBoolParam("KSW_3_0.controlpoint.BtnAddSelectionCP0"));
    // The return value tells whether the parameter exists, and the pointer receives its value.
    // Starting from true proves that false was really written.
    bool held = true;
    EXPECT_TRUE(bench.params.GetBoolParam("KSW_3_0.controlpoint.BtnAddSelectionCP100", &held));
    EXPECT_FALSE(held);
}

}  // namespace raw_presharpening_panel_test
