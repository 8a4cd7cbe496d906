// The raw pre-sharpening window over real images: its own panel in place of the output panel,
// the settings last used restored, the output-sharpening names ignored, the add-point tools'
// selection points, deletions that are declined, points restored after an image switch, the
// zoom and the information line under the preview.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/timer.h>

#include "classic/controls/Slider.h"
#include "classic/panels/MessageDialog.h"
#include "classic/panels/PreviewControlPanel.h"
#include "classic/preview/control/Preview.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogLayout.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogVariant.h"
#include "plugin/keswick/host_dialog/tests/ImageWindowBench.h"
#include "plugin/keswick/rawpresharpening/KSW3RawPresharpeningProduct.h"
#include "plugin/keswick/sharpening_ui/KSW3FilterPanelRawPresharpening.h"
#include "plugin/keswick/widgets/PreviewChildGenericControlPoint.h"

namespace {

const wxString kRaw = "KSW_3_0.RawPresharpening";
const wxString kAdd100 = "KSW_3_0.controlpoint.BtnAddSelectionCP100";
const wxString kAdd0 = "KSW_3_0.controlpoint.BtnAddSelectionCP0";

// The raw pre-sharpening application's window over the shell's image side, with its own
// parameter defaults and filter; the output-sharpening application again afterwards.
class RawPresharpeningWindowTest : public ImageWindowBench {
protected:
    void SetUp() override {
        _window = &DialogVariant();
        UseRawPresharpeningApplication();
        ImageWindowBench::SetUp();
        kRawPresharpeningProduct.initParameters(_host->Record(), &_parameters);
        _filter =
            kRawPresharpeningProduct.makeFilter(&_cache, &_parameters, wxSize(0, 0), wxRect(), 1);
        _config = new wxFileConfig("", "", wxString::FromUTF8(_folder.path() + "/prefs.ini"), "",
                                   wxCONFIG_USE_LOCAL_FILE);
        _previous = wxConfigBase::Set(_config);
    }
    void TearDown() override {
        ImageWindowBench::TearDown();
        wxConfigBase::Set(_previous);
        delete _config;
        UseKSW3Product(kOutputSharpeningProduct);
        UseDialogVariant(*_window);
    }

    int IdOf(const wxString& name) {
        for (const auto& entry : _dialog->GetControlIdNames()) {
            if (entry.second == name) {
                return entry.first;
            }
        }
        ADD_FAILURE() << "no control " << name;
        return -1;
    }
    void Send(const wxString& name, wxEventType type, long value) {
        wxCommandEvent event(type, IdOf(name));
        event.SetInt(int(value));
        _dialog->OnDynamicEvent(event);
    }
    // A click of the armed add-point tool on the image, pressed and released.
    void ClickWithTool(const wxPoint& at) {
        const wxString tool = kRaw + "." + _dialog->GetArmedAddButtonName().AfterFirst('.');
        for (int code : {4, 6}) {
            wxPoint point = at;
            wxCommandEvent event(wxEVT_COMMAND_ENTER, vuzuzaz::IdPreview);
            event.SetInt(code);
            event.SetExtraLong(1);
            event.SetClientData(&point);
            event.SetString(tool);
            _dialog->OnPreview(event);
        }
    }
    long Int(const wxString& name) {
        long value = -999;
        _parameters.GetIntParam(name, &value);
        return value;
    }
    wxString Handle(int n, const char* field) const {
        return kRaw + wxString::Format(".Handle[%d].", n) + field;
    }

    const VUZUzazDialogVariant* _window = nullptr;
    wxFileConfig* _config = nullptr;
    wxConfigBase* _previous = nullptr;
};

// Answers every question the window asks with `answer`, counting them.
class Answering {
public:
    explicit Answering(int answer) {
        _timer.Bind(wxEVT_TIMER, [this, answer](wxTimerEvent&) {
            for (wxWindow* top : wxTopLevelWindows) {
                auto* box = dynamic_cast<MessageDialog*>(top);
                if (box && box->IsModal()) {
                    ++asked;
                    box->EndModal(answer);
                }
            }
        });
        _timer.Start(50);
    }
    int asked = 0;

private:
    wxTimer _timer;
};

}  // namespace

// The raw panel is the filter area, starting from the settings last used even on a fresh
// image, and keeps them on save; events under output-sharpening names change nothing.
TEST_F(RawPresharpeningWindowTest, TheRawPanelRestoresAndKeepsTheSettingsLastUsed) {
    _config->Write("RAWStrength", 70L);
    _config->Write("RAWEdgeBalance", 20L);
    Open({"a.png"});
    OpenWindow();
    KSW3FilterPanelRawPresharpening* panel = _dialog->GetRawPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(_dialog->GetOutputPanel(), nullptr);
    EXPECT_EQ(panel->GetName(), "FilterAreaRawPreshp");
    EXPECT_EQ(Int(kRaw + ".StrengthSlider"), 70);
    EXPECT_EQ(Int(kRaw + ".EdgeBalanceSlider"), 20);

    const int id = wxWindow::NewControlId();
    _dialog->GetControlIdNames()[id] = "KSW_3_0.OutputSharpening.MasterStrength";
    const int count = _parameters.GetParamCount();
    wxCommandEvent event(wxEVT_COMMAND_SLIDER_UPDATED, id);
    event.SetInt(150);
    _dialog->OnDynamicEvent(event);
    EXPECT_EQ(_parameters.GetParamCount(), count);

    // The slider moved as by the user: stored, and kept on save.
    panel->GetStrengthSlider()->SetValue(85, true, true);
    lumo::guitest::Flush();
    EXPECT_EQ(Int(kRaw + ".StrengthSlider"), 85);
    _dialog->WriteConfig(false);
    EXPECT_EQ(_config->ReadLong("RAWStrength", -1), 85);
    EXPECT_EQ(DialogVariant().PictureInfo(*_dialog), "(40 x 30)");
}

// The two tools add selection points; the first point decides the effect outside the points.
TEST_F(RawPresharpeningWindowTest, TheAddPointToolsAddSelectionPointsOfTheirOpacity) {
    Open({"a.png"});
    OpenWindow();
    const struct {
        const wxString& tool;
        long opacity;
        long base;
    } cases[] = {{kAdd0, 0, 100}, {kAdd100, 100, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool.ToStdString());
        _dialog->DeleteControlPoints(kRaw, true, true);
        _parameters.SetIntParam(kRaw + ".BaseEffectSlider", 100, false);
        Send(c.tool, wxEVT_COMMAND_BUTTON_CLICKED, 1);
        ASSERT_EQ(_dialog->GetArmedAddButtonName(), c.tool);
        ClickWithTool(wxPoint(10, 12));
        ASSERT_EQ(Int(kRaw + ".HandleCount"), 1);
        wxString type;
        _parameters.GetStringParam(Handle(0, "type"), &type);
        EXPECT_EQ(type, "selection");
        EXPECT_EQ(Int(Handle(0, "opacity")), c.opacity);
        EXPECT_EQ(Int(kRaw + ".BaseEffectSlider"), c.base);
        EXPECT_TRUE(_dialog->GetArmedAddButtonName().empty());
    }
}

// A declined question deletes nothing and changes no value, for the selected points and for
// all of them; a single point is deleted without a question.
TEST_F(RawPresharpeningWindowTest, DeclinedDeletionsKeepEveryPoint) {
    Open({"a.png"});
    OpenWindow();
    for (int x : {5, 15, 25}) {
        _dialog->AddSelectionCP(kRaw, wxPoint(x, 10), 100);
    }
    ASSERT_EQ(Int(kRaw + ".BaseEffectSlider"), 0);
    for (PreviewChildObject* point : *_dialog->GetPointList()) {
        point->Select(true);
    }
    {
        Answering no(wxID_NO);
        Send("KSW_3_0.BtnDeleteControlPoint", wxEVT_COMMAND_BUTTON_CLICKED, 0);
        _dialog->DeleteControlPoints(kRaw, true, false);
        EXPECT_EQ(no.asked, 2);
    }
    EXPECT_EQ(_dialog->GetPointList()->GetCount(), 3u);
    EXPECT_EQ(Int(kRaw + ".HandleCount"), 3);
    EXPECT_EQ(Int(kRaw + ".BaseEffectSlider"), 0);

    int i = 0;
    for (PreviewChildObject* point : *_dialog->GetPointList()) {
        point->Select(i++ == 0);
    }
    {
        Answering none(wxID_NO);
        Send("KSW_3_0.BtnDeleteControlPoint", wxEVT_COMMAND_BUTTON_CLICKED, 0);
        EXPECT_EQ(none.asked, 0);
    }
    EXPECT_EQ(Int(kRaw + ".HandleCount"), 2);
}

// Points come back after an image switch with the sliders they are made with, whatever
// "CPSliders" says.
TEST_F(RawPresharpeningWindowTest, RestoredPointsIgnoreTheSliderPreference) {
    _config->Write("CPSliders", 1L);
    Open({"a.png", "b.png"});
    OpenWindow();
    _dialog->AddSelectionCP(kRaw, wxPoint(5, 10), 100);
    _dialog->AddSelectionCP(kRaw, wxPoint(20, 10), 0);
    Click(vuzuzaz::IdNextImage);
    ASSERT_TRUE(WaitUntilValid());
    Click(vuzuzaz::IdPreviousImage);
    ASSERT_TRUE(WaitUntilValid());
    ASSERT_EQ(_dialog->GetPointList()->GetCount(), 2u);
    for (int n : {0, 1}) {
        PreviewChildGenericControlPoint* point = _dialog->GetCP(n);
        ASSERT_NE(point, nullptr);
        EXPECT_FALSE(point->GetAdvancedState()) << n;
        EXPECT_EQ(Int(Handle(n, "EffectActive")), 1);
    }
    EXPECT_EQ(Int(Handle(1, "opacity")), 0);
}

// A zoom change takes the zoom it carries; no soft proof is involved.
TEST_F(RawPresharpeningWindowTest, AZoomChangeTakesTheEventsZoom) {
    Open({"a.png"});
    OpenWindow();
    auto* panel = dynamic_cast<PreviewControlPanel*>(
        wxWindow::FindWindowById(vuzuzaz::IdPreviewControlPanel, _dialog));
    ASSERT_NE(panel, nullptr);
    for (Preview::PreviewZoom zoom : {Preview::ZOOM_FIXED, Preview::ZOOM_FIT}) {
        int scale[2] = {1, 1};
        wxCommandEvent zoomed(wxEVT_COMMAND_ENTER, vuzuzaz::IdPreview);
        zoomed.SetInt(1);
        zoomed.SetClientData(scale);
        zoomed.SetExtraLong(zoom);
        _dialog->OnPreview(zoomed);
        EXPECT_EQ(panel->GetZoomMode(), zoom);
        EXPECT_FALSE(_dialog->IsInSoftProof());
    }
    EXPECT_FALSE(_parameters.GetBoolParam("KSW_3_0.OutputSharpening.IsInSoftProof", nullptr));
}
