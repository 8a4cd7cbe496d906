#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/colordlg.h>
#include <wx/modalhook.h>

#include "classic/controls/CPListbox.h"
#include "classic/controls/Slider.h"
#include "classic/host/ExtColour.h"
#include "classic/params/ControlPoint.h"
#include "classic/preview/PreviewChildObject.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "plugin/rinmoor/dialog/tests/DialogTesting.h"

namespace rinmoor_reduce_test {

using namespace rinmoor_dialog_testing;

const char kRemove[] = "Rinmoor_2_0.Ctrl.NR.rmv";
const char kGlobal[] = "Rinmoor_2_0.Ctrl.NR.rmv.global";
const char kMatrix[] = "Rinmoor_2_0.Ctrl.NR.rmv.matrix";
const char kVelm[] = "Rinmoor_2_0.Ctrl.NR.rmv.Velm";

wxString Name(const char* group, const char* rest) {
    return wxString(group) + "." + rest;
}

long Int(DynamicParametersExt& params, const wxString& name, long otherwise = -999) {
    long value = otherwise;
    params.GetIntParam(name, &value);
    return value;
}

// A report of the control with that full name, sent where the control sends
// it: from its own window, whose parents pass it up to the dialog.
void Report(Rinmoor2Dialog& dialog, const wxString& name, wxEventType type, int value,
            long extra = 0) {
    const int id = dialog.FindControlId(name);
    ASSERT_NE(id, wxID_NONE) << name;
    wxWindow* control = wxWindow::FindWindowById(id, &dialog);
    wxCommandEvent event(type, id);
    event.SetInt(value);
    event.SetExtraLong(extra);
    event.SetEventObject(control ? control : &dialog);
    (control ? control : &dialog)->GetEventHandler()->ProcessEvent(event);
}

void SlideTo(Rinmoor2Dialog& dialog, const wxString& name, int value, Slider::MoveDetail how) {
    Report(dialog, name, wxEVT_COMMAND_SLIDER_UPDATED, value, how);
}

// A gesture of the preview's current tool named `tool` at an image point.
void Gesture(Rinmoor2Dialog& dialog, const wxString& tool, int gesture, wxPoint point,
             bool onImage = true) {
    wxCommandEvent event(wxEVT_COMMAND_ENTER, Rinmoor2Dialog::IdPreview);
    event.SetInt(gesture);
    event.SetString(tool);
    event.SetExtraLong(onImage ? 1 : 0);
    event.SetClientData(&point);
    dialog.GetEventHandler()->ProcessEvent(event);
}

void PlacePoint(Rinmoor2Dialog& dialog, int kind, const wxPoint& at) {
    const wxString tool = wxString::Format("%s.Add.%d", kVelm, kind);
    Gesture(dialog, tool, 4, at);
    Gesture(dialog, tool, 6, at);
    lumo::guitest::Flush();
}

// A stored control point with its two values and a marker in the radius.
void StorePoint(DynamicParametersExt& params, int number, const wxPoint& at, int marker) {
    const int values[2] = {marker, 100 - marker};
    ControlPoint point(2, at, 20, 100, values);
    point.SetNr(number);
    const wxString name = wxString::Format("%s.%d", kVelm, number);
    params.SetControlPointParam(name, &point);
    params.SetPointParam(name + ".Pos", at, false);
}

int StoredMarker(DynamicParametersExt& params, int number) {
    ControlPoint* point = nullptr;
    if (!params.GetControlPointParam(wxString::Format("%s.%d", kVelm, number), &point) || !point) {
        return -1;
    }
    return point->GetCtrl(0);
}

PreviewChildObject* Last(Rinmoor2Dialog& dialog) {
    PreviewChildObject* last = nullptr;
    for (PreviewChildObject* object : *dialog.GetCPList()) {
        last = object;
    }
    return last;
}

std::vector<int> Numbers(Rinmoor2Dialog& dialog) {
    std::vector<int> numbers;
    for (PreviewChildObject* object : *dialog.GetCPList()) {
        numbers.push_back(dynamic_cast<ControlPoint*>(object)->GetNr());
    }
    return numbers;
}

// Answers the colour dialogs that open, instead of showing them, while alive.
class ColourDialogAnswer : public wxModalDialogHook {
public:
    ColourDialogAnswer(Rinmoor2Dialog* owner, int answer) : owner(owner), answer(answer) {
        Register();
    }
    ~ColourDialogAnswer() override { Unregister(); }
    int Enter(wxDialog* dialog) override {
        if (!wxDynamicCast(dialog, wxColourDialog)) {
            return wxID_NONE;
        }
        ++opened;
        flagged = owner->hasOpenDialog();
        return answer;
    }
    void Exit(wxDialog*) override {}
    int opened = 0;
    bool flagged = false;

private:
    Rinmoor2Dialog* owner;
    int answer;
};

class Rinmoor2DialogReduceTest : public ::testing::Test {
protected:
    Environment env{"AutoLoad=0\nShowWarningReset=0\nShowWarningDelCP=0\n"};
    Session run;
    std::unique_ptr<Rinmoor2Dialog> dialog = run.Open();
};

TEST_F(Rinmoor2DialogReduceTest, MethodSwitchStoresOnlyANewValidPage) {
    const wxString method = Name(kRemove, "method");
    ASSERT_NE(dialog->FindControlId(method), wxID_NONE);
    struct Case {
        int page;
        long expected;
    };
    const Case cases[] = {{1, 1}, {1, 1}, {-1, 1}, {2, 1}, {0, 0}};
    for (const Case& c : cases) {
        wxCommandEvent event(wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED, dialog->FindControlId(method));
        event.SetInt(c.page);
        event.SetEventObject(dialog.get());
        dialog->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(Int(run.params, method), c.expected) << "page " << c.page;
    }
}

// Dragged with the right button, a strength slider moves its partner by the
// same amount, clamped at the slider's ends; the left button moves only one.
TEST_F(Rinmoor2DialogReduceTest, CoupledStrengthSliders) {
    struct Case {
        const char* group;
        const char* moved;
        const char* partner;
        int partnerStart;
        int to;
        Slider::MoveDetail how;
        long partnerAfter;
    };
    const Case cases[] = {
        {kGlobal, "NoiseCol", "NoiseCntr", 150, 120, Slider::MoveRightTracking, 170},
        {kGlobal, "NoiseCol", "NoiseCntr", 190, 120, Slider::MoveRightFinal, 200},
        {kGlobal, "NoiseCntr", "NoiseCol", 150, 80, Slider::MoveRightTracking, 130},
        {kGlobal, "NoiseCol", "NoiseCntr", 150, 120, Slider::MoveLeftTracking, 150},
        {"Rinmoor_2_0.Ctrl.NR.rmv.matrix.1", "NoiseCntr", "NoiseCol", 40, 130,
         Slider::MoveRightTracking, 70},
        {"Rinmoor_2_0.Ctrl.NR.rmv.matrix.1", "NoiseCol", "NoiseCntr", 50, 90, Slider::MoveLeftFinal,
         50},
    };
    for (const Case& c : cases) {
        const wxString moved = Name(c.group, c.moved), partner = Name(c.group, c.partner);
        run.params.SetIntParam(moved, 100, true);
        run.params.SetIntParam(partner, c.partnerStart, true);
        SlideTo(*dialog, moved, c.to, c.how);
        EXPECT_EQ(Int(run.params, moved), c.to) << moved;
        EXPECT_EQ(Int(run.params, partner), c.partnerAfter) << moved << " by " << c.how;
    }
}

TEST_F(Rinmoor2DialogReduceTest, ClampedPartnerKeepsTheSmallerDistanceOnTheWayBack) {
    const wxString colour = Name(kGlobal, "NoiseCol"), contrast = Name(kGlobal, "NoiseCntr");
    run.params.SetIntParam(colour, 100, true);
    run.params.SetIntParam(contrast, 190, true);
    SlideTo(*dialog, colour, 120, Slider::MoveRightTracking);
    SlideTo(*dialog, colour, 100, Slider::MoveRightFinal);
    EXPECT_EQ(Int(run.params, contrast), 180);
}

TEST_F(Rinmoor2DialogReduceTest, MatrixResetRestoresThePageButNotItsFold) {
    run.params.SetIntParam(Name(kMatrix, "NrOfColours"), 5, true);
    run.params.SetIntParam(Name(kMatrix, "0.NoiseCntr"), 20, true);
    run.params.SetIntParam(Name(kMatrix, "SLDebanding"), 160, true);
    run.params.SetBoolParam(Name(kMatrix, "CBDebanding"), true, true);
    run.params.SetBoolParam(Name(kMatrix, "More"), true, false);
    Control(*dialog, Name(kMatrix, "Rst"), wxEVT_COMMAND_BUTTON_CLICKED);
    EXPECT_EQ(Int(run.params, Name(kMatrix, "NrOfColours")), 3);
    EXPECT_EQ(Int(run.params, Name(kMatrix, "0.NoiseCntr")), 100);
    EXPECT_EQ(Int(run.params, Name(kMatrix, "SLDebanding")), 10);
    EXPECT_EQ(Int(run.params, Name(kMatrix, "Details")), 50);
    bool value = true;
    EXPECT_TRUE(run.params.GetBoolParam(Name(kMatrix, "CBDebanding"), &value));
    EXPECT_FALSE(value);
    EXPECT_TRUE(run.params.GetBoolParam(Name(kMatrix, "More"), &value));
    EXPECT_TRUE(value) << "the fold keeps its state";
    stExtColourInfo orange{};
    ASSERT_TRUE(run.params.GetColorExtParam(Name(kMatrix, "1.Col"), &orange));
    EXPECT_EQ(orange.rgb[0], 255);
    EXPECT_EQ(orange.rgb[1], 127);
    EXPECT_EQ(orange.rgb[2], 0);
}

TEST_F(Rinmoor2DialogReduceTest, DeclinedMatrixResetChangesNothing) {
    env.config->Write("ShowWarningReset", true);
    run.params.SetIntParam(Name(kMatrix, "SLDebanding"), 160, true);
    MessageAnswerer answer(5104);
    RunModal(*dialog, [&] {
        Control(*dialog, Name(kMatrix, "Rst"), wxEVT_COMMAND_BUTTON_CLICKED);
        dialog->EndModal(5101);
    });
    EXPECT_EQ(answer.answered, 1);
    EXPECT_EQ(Int(run.params, Name(kMatrix, "SLDebanding")), 160);
}

// The host's picker decides: a colour, a cancel, or no picker at all, where
// the product's own colour dialog stands in.
TEST_F(Rinmoor2DialogReduceTest, ColourChoiceByTheHostsAnswer) {
    const wxString name = Name(kMatrix, "2.Col");
    struct Case {
        OSErr answer;
        bool dialogOpens;
        int16 red;
    };
    const Case cases[] = {{0, false, 10}, {-128, false, 0}, {-1715, true, 0}, {-1, true, 0}};
    for (const Case& c : cases) {
        stExtColourInfo blue{};
        InitExtColInfo(run.host.Record(), wxColour(0, 0, 255), ColourModeRGB, &blue);
        run.params.SetColorExtParam(name, &blue, true);
        run.host.SetChooseAnswer(c.answer, 10, 20, 30, 0);
        ColourDialogAnswer answer(dialog.get(), wxID_CANCEL);
        Report(*dialog, name, wxEVT_COMMAND_BUTTON_CLICKED, 0);
        const bool opened = answer.opened == 1, flagged = answer.flagged;
        EXPECT_EQ(opened, c.dialogOpens) << c.answer;
        EXPECT_EQ(flagged, c.dialogOpens) << c.answer;
        EXPECT_FALSE(dialog->hasOpenDialog());
        stExtColourInfo stored{};
        ASSERT_TRUE(run.params.GetColorExtParam(name, &stored));
        EXPECT_EQ(stored.rgb[0], c.red) << c.answer;
        EXPECT_EQ(stored.rgb[2], c.answer == 0 ? 30 : 255) << c.answer;
    }
}

TEST_F(Rinmoor2DialogReduceTest, UnchangedColourFromTheOwnDialogStoresNothing) {
    const wxString name = Name(kMatrix, "0.Col");
    stExtColourInfo stored{};
    InitExtColInfo(run.host.Record(), wxColour(255, 0, 0), ColourModeRGB, &stored);
    stored.native[3] = 77;  // a marker that a stored record would lose
    run.params.SetColorExtParam(name, &stored, true);
    run.host.SetChooseAnswer(-1715, 0, 0, 0, 0);
    ColourDialogAnswer answer(dialog.get(), wxID_OK);
    Report(*dialog, name, wxEVT_COMMAND_BUTTON_CLICKED, 0);
    EXPECT_EQ(answer.opened, 1);
    ASSERT_TRUE(run.params.GetColorExtParam(name, &stored));
    EXPECT_EQ(stored.native[3], 77) << "OK with the colour already set counts as Cancel";
}

// A range's events are found by the index before the first point; a rest
// whose first part is not wholly a number is nobody's.
TEST_F(Rinmoor2DialogReduceTest, ColourRangeIndexMustBeWhollyDecimal) {
    run.host.SetChooseAnswer(0, 1, 2, 3, 0);
    struct Case {
        const char* rest;
        bool reached;
    };
    const Case cases[] = {{"1.Col", true}, {"1", false}, {"1x.Col", false}, {".Col", false}};
    for (const Case& c : cases) {
        stExtColourInfo grey{};
        InitExtColInfo(run.host.Record(), wxColour(127, 127, 127), ColourModeRGB, &grey);
        run.params.SetColorExtParam(Name(kMatrix, "1.Col"), &grey, false);
        wxCommandEvent event(wxEVT_COMMAND_BUTTON_CLICKED, wxID_ANY);
        dialog->HandleRemove(event, kRemove, wxString("matrix.") + c.rest);
        stExtColourInfo stored{};
        run.params.GetColorExtParam(Name(kMatrix, "1.Col"), &stored);
        EXPECT_EQ(stored.rgb[0] == 1, c.reached) << c.rest;
    }
}

TEST_F(Rinmoor2DialogReduceTest, PickBesideTheImageStoresNothingButReleaseEndsIt) {
    const wxString tool = Name(kMatrix, "0");
    stExtColourInfo red{};
    InitExtColInfo(run.host.Record(), wxColour(255, 0, 0), ColourModeRGB, &red);
    run.params.SetColorExtParam(tool + ".Col", &red, true);
    Report(*dialog, tool + ".Pick", wxEVT_COMMAND_BUTTON_CLICKED, 0);
    Gesture(*dialog, tool, 4, wxPoint(-5, -5), false);
    Gesture(*dialog, tool, 6, wxPoint(-5, -5), false);
    stExtColourInfo stored{};
    ASSERT_TRUE(run.params.GetColorExtParam(tool + ".Col", &stored));
    EXPECT_EQ(stored.rgb[0], 255);
    EXPECT_EQ(stored.rgb[1], 0);
}

// The first effect point takes the whole-image strengths to 0 only from
// 100 and 100; a blocking point or other strengths leave them.
TEST_F(Rinmoor2DialogReduceTest, FirstEffectPointClearsUntouchedGlobalStrengths) {
    struct Case {
        int kind;
        int contrast, colour;
        long contrastAfter, colourAfter;
    };
    const Case cases[] = {{100, 100, 100, 0, 0}, {0, 100, 100, 100, 100}, {100, 100, 99, 100, 99}};
    for (const Case& c : cases) {
        dialog->DeleteControlPoints(true, true);
        run.params.SetIntParam(Name(kGlobal, "NoiseCntr"), c.contrast, true);
        run.params.SetIntParam(Name(kGlobal, "NoiseCol"), c.colour, true);
        PlacePoint(*dialog, c.kind, wxPoint(50, 40));
        ASSERT_EQ(dialog->GetCPList()->GetCount(), 1u);
        auto* point = dynamic_cast<ControlPoint*>(*dialog->GetCPList()->begin());
        EXPECT_EQ(point->GetCtrl(0), c.kind);
        EXPECT_EQ(point->GetCtrl(1), c.kind);
        EXPECT_EQ(Int(run.params, Name(kGlobal, "NoiseCntr")), c.contrastAfter) << c.kind;
        EXPECT_EQ(Int(run.params, Name(kGlobal, "NoiseCol")), c.colourAfter) << c.kind;
    }
}

TEST_F(Rinmoor2DialogReduceTest, PlacedPointsAreStoredInOrderAndOnlyTheLastIsSelected) {
    for (int i = 0; i < 3; ++i) {
        PlacePoint(*dialog, 100, wxPoint(20 + 40 * i, 30));
    }
    EXPECT_EQ(Int(run.params, Name(kVelm, "Cnt")), 3);
    EXPECT_EQ(Numbers(*dialog), (std::vector<int>{0, 1, 2}));
    int selected = 0;
    for (PreviewChildObject* object : *dialog->GetCPList()) {
        selected += object->IsSelected();
    }
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(Last(*dialog)->IsSelected());
    EXPECT_EQ(dialog->GetCPListBox()->GetCount(), 3u);
    wxPoint position;
    EXPECT_TRUE(run.params.GetPointParam(Name(kVelm, "2.Pos"), &position));
    EXPECT_EQ(position, wxPoint(100, 30));
    EXPECT_EQ(Int(run.params, Name(kVelm, "2.EffectActive")), 1);
}

TEST_F(Rinmoor2DialogReduceTest, PressBesideTheImagePlacesNothing) {
    const wxString tool = Name(kVelm, "Add.100");
    Gesture(*dialog, tool, 4, wxPoint(-3, 0), false);
    Gesture(*dialog, tool, 6, wxPoint(-3, 0), false);
    EXPECT_TRUE(dialog->GetCPList()->IsEmpty());
    EXPECT_EQ(Int(run.params, Name(kVelm, "Cnt"), 0), 0);
}

// Deleting closes the gaps: the survivors keep their order and the
// parameters of their former numbers.
TEST_F(Rinmoor2DialogReduceTest, DeletionRenumbersTheSurvivors) {
    for (int i = 0; i < 5; ++i) {
        PlacePoint(*dialog, 100, wxPoint(10 + 30 * i, 20));
        auto* point = dynamic_cast<ControlPoint*>(Last(*dialog));
        point->SetCtrl(size_t(0), 10 * i);
        run.params.SetControlPointParam(wxString::Format("%s.%d", kVelm, i), point);
    }
    int position = 0;
    for (PreviewChildObject* object : *dialog->GetCPList()) {
        object->Select(position == 1 || position == 3);
        ++position;
    }
    dialog->DeleteControlPoints(false, false);
    lumo::guitest::Flush();
    EXPECT_EQ(Numbers(*dialog), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Int(run.params, Name(kVelm, "Cnt")), 3);
    EXPECT_EQ(StoredMarker(run.params, 0), 0);
    EXPECT_EQ(StoredMarker(run.params, 1), 20);
    EXPECT_EQ(StoredMarker(run.params, 2), 40);
    EXPECT_EQ(StoredMarker(run.params, 3), -1);
    EXPECT_EQ(StoredMarker(run.params, 4), -1);
    EXPECT_EQ(dialog->GetCPListBox()->GetCount(), 3u);
}

TEST_F(Rinmoor2DialogReduceTest, DuplicatesFollowTheirSourcesInsideTheImage) {
    PlacePoint(*dialog, 100, wxPoint(10, 10));
    PlacePoint(*dialog, 0, wxPoint(195, 150));
    for (PreviewChildObject* object : *dialog->GetCPList()) {
        object->Select(true);
    }
    dialog->HandleDuplicateSelectedCtrlPoints();
    lumo::guitest::Flush();
    ASSERT_EQ(dialog->GetCPList()->GetCount(), 4u);
    EXPECT_EQ(Numbers(*dialog), (std::vector<int>{0, 1, 2, 3}));
    std::vector<wxPoint> positions;
    std::vector<bool> selected;
    for (PreviewChildObject* object : *dialog->GetCPList()) {
        positions.push_back(dynamic_cast<ControlPoint*>(object)->GetPosition());
        selected.push_back(object->IsSelected());
    }
    EXPECT_EQ(positions[2], wxPoint(40, 40));
    EXPECT_EQ(positions[3], wxPoint(199, 159)) << "held on the last column and row";
    EXPECT_EQ(selected, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(StoredMarker(run.params, 3), 0) << "the block point's values are copied";
    EXPECT_EQ(Int(run.params, Name(kVelm, "Cnt")), 4);
}

// A stored block whose count and numbers disagree (gaps, a huge count) comes
// back numbered from 0 without gaps and stored so; deleting then works on it.
TEST(Rinmoor2DialogStoredPoints, GapsAreClosedOnRestore) {
    Environment env("AutoLoad=0\nShowWarningDelCP=0\n");
    Session run;
    run.params.SetIntParam(Name(kVelm, "Cnt"), 1L << 30, false);
    StorePoint(run.params, 2, wxPoint(30, 30), 2);
    StorePoint(run.params, 7, wxPoint(60, 30), 7);
    StorePoint(run.params, 40, wxPoint(90, 30), 40);
    run.params.SetIntParam(Name(kVelm, "0"), 5, false);
    auto dialog = run.Open();
    lumo::guitest::Flush();
    EXPECT_EQ(Numbers(*dialog), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Int(run.params, Name(kVelm, "Cnt")), 3);
    EXPECT_EQ(StoredMarker(run.params, 0), 2);
    EXPECT_EQ(StoredMarker(run.params, 1), 7);
    EXPECT_EQ(StoredMarker(run.params, 2), 40);
    EXPECT_EQ(StoredMarker(run.params, 7), -1);
    EXPECT_EQ(Int(run.params, Name(kVelm, "1.EffectActive")), 1);
    EXPECT_EQ(dialog->GetCPListBox()->GetCount(), 3u);
    (*dialog->GetCPList()->begin())->Select(true);
    dialog->DeleteControlPoints(false, false);
    lumo::guitest::Flush();
    EXPECT_EQ(Numbers(*dialog), (std::vector<int>{0, 1}));
    EXPECT_EQ(StoredMarker(run.params, 0), 7);
    EXPECT_EQ(StoredMarker(run.params, 1), 40);
}

TEST_F(Rinmoor2DialogReduceTest, EffectSwitchByRow) {
    PlacePoint(*dialog, 100, wxPoint(10, 10));
    PlacePoint(*dialog, 100, wxPoint(50, 10));
    const int list = dialog->FindControlId(Name(kVelm, "CPListBox"));
    ASSERT_NE(list, wxID_NONE);
    struct Case {
        const char* string;
        int row;
        long first, second;
    };
    const Case cases[] = {{"EffectActive", 1, 1, 0},
                          {"EffectActive", 1, 1, 1},
                          {"Inking", 0, 1, 1},
                          {"EffectActive", 5, 1, 1}};
    for (const Case& c : cases) {
        wxCommandEvent event(wxEVT_COMMAND_CHECKBOX_CLICKED, list);
        event.SetString(c.string);
        event.SetInt(c.row);
        dialog->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(Int(run.params, Name(kVelm, "0.EffectActive")), c.first) << c.string << c.row;
        EXPECT_EQ(Int(run.params, Name(kVelm, "1.EffectActive")), c.second) << c.string << c.row;
    }
}

TEST_F(Rinmoor2DialogReduceTest, PageResetDropsThePointsAndRestoresTheStrengths) {
    PlacePoint(*dialog, 100, wxPoint(10, 10));
    PlacePoint(*dialog, 100, wxPoint(50, 10));
    run.params.SetIntParam(Name(kVelm, "SLDebanding"), 150, true);
    Control(*dialog, Name(kVelm, "Rst"), wxEVT_COMMAND_BUTTON_CLICKED);
    lumo::guitest::Flush();
    EXPECT_TRUE(dialog->GetCPList()->IsEmpty());
    EXPECT_EQ(Int(run.params, Name(kVelm, "Cnt")), 0);
    EXPECT_EQ(StoredMarker(run.params, 0), -1);
    EXPECT_EQ(Int(run.params, Name(kGlobal, "NoiseCntr")), 100);
    EXPECT_EQ(Int(run.params, Name(kGlobal, "NoiseCol")), 100);
    EXPECT_EQ(Int(run.params, Name(kVelm, "SLDebanding")), 10);
}

}  // namespace rinmoor_reduce_test
