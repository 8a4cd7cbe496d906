// The pages the suite does not show by default: the language dialog and the product choice.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include "classic/controls/testing/GuiTesting.h"
#include "installer/state/Values.h"
#include "installer/tests/HostTree.h"
#include "installer/wizard/LanguageDialog.h"
#include "installer/wizard/PageDestination2.h"
#include "installer/wizard/PageMultiPlugin.h"
#include "installer/wizard/TableView.h"
#include "installer/wizard/Widgets.h"

namespace orvane::installer {
namespace {

using lumo::guitest::WaitFor;

// Stands in for the controller: it keeps the action names in the order they arrive, so a test can
// compare the whole sequence.
struct Actions : Responder {
    std::vector<std::string> performed;
    void perform(const std::string& action) override { performed.push_back(action); }
};

// Builds pages without the controller. Members are initialised in the order declared, so the tree
// must precede the state that uses its places, and everything the Wizard refers to must precede
// the Wizard. Since that holds references, a test can still change the platform after the fixture
// is built.
struct OptionalPages : ::testing::Test {
    testing::HostTree tree;
    Values v{{}, Environment{tree.places, "ann", tree.folder.file("tmp"), {"ja"}, {}}};
    Actions actions;
    NotificationCenter notices;
    Platform platform;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "pages", wxPoint(20, 20), wxSize(620, 418));
    wxPanel* content = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(620, 418));
    Wizard wizard{v, content, actions, notices, platform};

    OptionalPages() {
        // The size given to the frame's constructor includes its decorations; setting the client
        // size gives the content its full 620 by 418.
        frame->SetClientSize(620, 418);
        content->SetSize(620, 418);
        frame->Show();
        WaitFor([&] { return frame->IsShownOnScreen(); });
    }
    ~OptionalPages() override {
        // The children are deleted at once, while the fixture's members still exist; destroying a
        // frame is only scheduled by wxWidgets and happens later.
        frame->DestroyChildren();
        frame->Destroy();
        lumo::guitest::Flush();
    }
    void click(wxWindow* control) {
        const wxPoint point =
            control->ClientToScreen(wxPoint(control->GetSize().x / 2, control->GetSize().y / 2));
        // Simulated input comes back through the window system, so the pointer must have arrived
        // before the button is pressed. The last wait has a condition that cannot hold and
        // therefore serves as a fixed pause for the click to be handled.
        wxUIActionSimulator simulator;
        simulator.MouseMove(point);
        WaitFor([&] { return wxGetMousePosition() == point; }, 2);
        simulator.MouseClick();
        lumo::guitest::Flush();
        WaitFor([] { return false; }, 0.15);
    }
};

TEST_F(OptionalPages, TickBoxesBecomeTheProductsChoiceOnContinueOnly) {
    PageMultiPlugin page(wizard, "TitleMultiPluginPage");
    ASSERT_TRUE(page.generate());
    page.display(true);
    const auto& boxes = page.getBoxes();
    ASSERT_EQ(boxes.size(), v.getPluginsArray().size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Bottom edges 300, 260, ... in the page's lower-left coordinates.
        EXPECT_EQ(rectOf(page.getView(), boxes[i]->GetRect()).y, 300.0 - 40 * i) << i;
        EXPECT_TRUE(boxes[i]->GetValue());
    }
    EXPECT_EQ(utf8(boxes[0]->GetLabel()), "      Marlow 2.000");
    // Both boxes start ticked, so one click each clears them; the product state checked below must
    // not follow yet.
    click(boxes[1]);
    click(boxes[3]);
    EXPECT_FALSE(boxes[1]->GetValue());
    // Not stored until Continue.
    EXPECT_TRUE(v.getPluginsArray()[1]->isSelectedForInstallation());
    // Called directly in place of a press on Continue. It carries over every box, so products 1
    // and 3 are off and the others stay on.
    page.setSelectedPlugins();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(v.getPluginsArray()[i]->isSelectedForInstallation(), i != 1 && i != 3) << i;
    }
    for (wxCheckBox* box : boxes) {
        // SetValue sends no event, so the result below can only come from setSelectedPlugins
        // reading the boxes. Clearing all of them is accepted.
        box->SetValue(false);
    }
    page.setSelectedPlugins();
    for (const auto& product : v.getPluginsArray()) {
        EXPECT_FALSE(product->isSelectedForInstallation());
    }
}

TEST_F(OptionalPages, TheLanguageDialogSetsBothLanguagesAndLeadsOn) {
    LanguageDialog dialog(wizard, content);
    ASSERT_TRUE(dialog.generate());
    wxChoice* region = dialog.getRegion();
    EXPECT_EQ(region->GetCount(), 17u);
    EXPECT_EQ(utf8(region->GetStringSelection()), "日本語");
    EXPECT_EQ(v.getLanguageOnStart(), "ja");
    // Selecting from code sends no wxEVT_CHOICE, so the event is built by hand and sent through
    // the control, as a user's choice would be.
    region->SetStringSelection(text("Français (France)"));
    wxCommandEvent chosen(wxEVT_CHOICE, region->GetId());
    chosen.SetEventObject(region);
    region->ProcessWindowEvent(chosen);
    EXPECT_EQ(v.getLanguage(), "fr");
    EXPECT_EQ(v.getLanguageOnStart(), "fr");
    // OK and Cancel go to the controller.
    for (wxWindow* child : content->GetChildren().front()->GetChildren()) {
        // The dialog's view is the content's first child. Its buttons are clicked in child order,
        // which fixes the order of the two actions expected below.
        if (auto* b = dynamic_cast<wxButton*>(child)) {
            click(b);
        }
    }
    EXPECT_EQ(actions.performed, (std::vector<std::string>{"dialogOKClicked:", "closeClicked:"}));
}

TEST_F(OptionalPages, VolumesWithRoomBecomeTilesAndTheChosenOneTheDestination) {
    // Five volumes reported, two with more room than the installation needs.
    platform.mounts = [] {
        return std::vector<machine::MountEntry>{
            {"/", "ext4", "/dev/vda"},          {"/proc", "proc", "proc"},
            {"/mnt/Small", "ext4", "/dev/vdb"}, {"/mnt/Data", "ext4", "/dev/vdc"},
            {"/mnt/Exact", "ext4", "/dev/vdd"}, {"/mnt/Tiny", "ext4", "/dev/vde"}};
    };
    v.setFreeSpaceProbe([](const std::string& path) -> std::optional<unsigned long long> {
        if (path == "/mnt/Data") {
            return 9'000'000'000ull;
        }
        if (path == "/mnt/Exact") {
            // Exactly 1,143,000,000 bytes does not count as room enough: this volume must get no
            // tile. Small and Tiny fall through to 10,000,000 bytes and get none either.
            return 1'143'000'000ull;
        }
        return path == "/" ? std::optional<unsigned long long>(50'000'000'000ull)
                           : std::optional<unsigned long long>(10'000'000ull);
    });
    v.getPhotoshop().addHost({"Adobe Photoshop CS6", "/ps", "", "1", "13.0"});
    v.setLanguageOnStart("en");
    PageDestination2 page(wizard, "DirectoryLocationPage");
    page.calculateSpace();
    ASSERT_TRUE(page.generate());
    page.display(true);
    // Kept from before any choice, this is the path on the root volume; on another volume the same
    // path is put behind the mount point.
    const std::string destination = v.getDestination();
    click(page.getChangeButton());
    const auto& volumes = page.getVolumes();
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_TRUE(page.hasScrollBar());
    EXPECT_EQ(volumes[0][2], destination);
    // A tile's entry holds name, free space and path; a fourth element marks the selected one.
    EXPECT_EQ(volumes[0].size(), 4u);  // the default volume's tile is selected
    EXPECT_EQ(volumes[1][0], "Data");
    // Units are decimal: 9,000,000,000 bytes read as 9.00 GB.
    EXPECT_EQ(volumes[1][1], "9.00 GB free");
    EXPECT_EQ(volumes[1][2], "/mnt/Data" + destination);
    EXPECT_EQ(page.getVolumeID(), 0);
    click(page.getTiles()[1]->view());
    EXPECT_EQ(page.getVolumeID(), 1);
    EXPECT_TRUE(page.getChooseButton()->IsShown());
    EXPECT_EQ(v.getDestination(), "/mnt/Data" + destination);
    EXPECT_NE(utf8(page.getChoiceText()->GetLabel())
                  .find("in the folder \"Orvane\" on the disk \"Data\""),
              std::string::npos);
    // Here the chosen folder is the mount point itself, so the text names the disk without a
    // folder before it.
    platform.chooseFolder = [](wxWindow*, const std::string&) -> std::optional<std::string> {
        return std::string("/mnt/Data");
    };
    click(page.getChooseButton());
    EXPECT_EQ(v.getDestination(), "/mnt/Data");
    EXPECT_NE(utf8(page.getChoiceText()->GetLabel()).find("on the disk \"Data\"."),
              std::string::npos);
}

TEST(ClipViewRules, CentredHorizontallyAndNeverAboveItsMinimum) {
    const ClipView clip(12.7);
    EXPECT_EQ(clip.y, 12);
    struct Case {
        wxRealPoint proposed, visible, document, expected;
    };
    // A document 300 wide in a view of 400 is centred at (300 - 400) / 2 = -50. One 500 wide can
    // scroll from 0 to 500 - 400 = 100, so 130 becomes 100 and -20 becomes 0. A y of 3 is raised
    // to the minimum of 12, the whole part of 12.7.
    const Case cases[] = {
        {{0, 20}, {400, 100}, {300, 500}, {-50, 20}},
        {{130, 20}, {400, 100}, {500, 500}, {100, 20}},
        {{-20, 20}, {400, 100}, {500, 500}, {0, 20}},
        {{0, 3}, {400, 100}, {500, 500}, {0, 12}},
    };
    for (const Case& c : cases) {
        const wxRealPoint point = clip.constrainScrollPoint(c.proposed, c.visible, c.document);
        EXPECT_EQ(point.x, c.expected.x);
        EXPECT_EQ(point.y, c.expected.y);
    }
    // Centring gives (500 - 400) / 2 = 50 for x.
    EXPECT_EQ(clip.centerView(40, {400, 100}, {500, 500}).x, 50);
}

}  // namespace
}  // namespace orvane::installer
