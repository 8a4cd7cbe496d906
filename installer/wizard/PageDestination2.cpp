#include "installer/wizard/PageDestination2.h"

#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <filesystem>
#include <set>

#include "installer/checks/Space.h"
#include "installer/state/Values.h"
#include "installer/wizard/Widgets.h"

namespace orvane::installer {

namespace {

constexpr int tileSize = 130;

// File systems that hold no files of a user's: the kernel's and the system's own.
bool isVolume(const machine::MountEntry& mount) {
    static const std::set<std::string> pseudo = {
        "proc",    "sysfs",  "tmpfs",      "devtmpfs", "devpts",     "cgroup",
        "cgroup2", "mqueue", "debugfs",    "tracefs",  "securityfs", "pstore",
        "bpf",     "autofs", "hugetlbfs",  "fusectl",  "configfs",   "binfmt_misc",
        "nsfs",    "ramfs",  "rpc_pipefs", "efivarfs", "selinuxfs"};
    return pseudo.count(mount.fileSystem) == 0;
}

std::string volumeName(const machine::MountEntry& mount) {
    return mount.mountPoint == "/" ? std::filesystem::path(mount.source).filename().string()
                                   : std::filesystem::path(mount.mountPoint).filename().string();
}

}  // namespace

VolumeView::VolumeView(wxWindow* parent, const wxPoint& at, const std::vector<std::string>& entry)
    : panel(new wxPanel(parent, wxID_ANY, at, wxSize(tileSize, tileSize))), data(entry) {
    volumeImage =
        new wxStaticBitmap(panel, wxID_ANY, picture("disk_off", 80),
                           wxPoint((tileSize - 80) / 2, tileSize - 45 - 80), wxSize(80, 80));
    for (const auto& [index, y] : {std::pair<std::size_t, int>{0, tileSize - 25 - 16},
                                   std::pair<std::size_t, int>{1, tileSize - 5 - 16}}) {
        auto* field = new wxStaticText(panel, wxID_ANY, text(entry[index]), wxPoint(10, y),
                                       wxSize(tileSize - 20, 16),
                                       wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
        field->SetFont(fontOf({false, 11}));
    }
}

void VolumeView::setVolumeIcon(bool selected) {
    volumeImage->SetBitmap(picture(selected ? "disk_on" : "disk_off", 80));
    volumeImage->Refresh();
}

PageDestination2::~PageDestination2() = default;

bool PageDestination2::generate() {
    beginPage("PageDestination");
    const Styler& s = styler();
    const Font regular{false, 12};
    titleTextField = label("", s.getTitleTextPosRect(), s.getTitleTextFont());
    title = label("", s.getSubtitleTextPosLargeRect2(), regular);
    selectTitleText =
        label(localized("DestinationSelectTopText"), s.getSelectTitleTextRect(), regular);
    selectSpaceText = label("", s.getSelectSpaceTextRect(), regular);
    selectVolumeText = label("", s.getSelectSelectTextRect(), regular);
    for (wxWindow* hidden : {selectTitleText, selectSpaceText, selectVolumeText}) {
        hidden->Hide();
    }
    record("PageDestination", "generate", "buttons");
    button(localized("ButtonInstall"), s.getButtonPos1Rect(), "installClicked:");
    button(localized("ButtonBack"), s.getButtonPos2Rect(), "backClicked:");
    const Rect seven = s.getButtonPos7Rect();
    const auto fitted = [&](const std::string& caption, std::function<void()> action) {
        const double width = fittedWidth(page, caption) + 30;
        return ownButton(caption, {seven.x + seven.width - width, seven.y, width, seven.height},
                         std::move(action));
    };
    changeButton = fitted(localized("ButtonChange"), [this] { changeClicked(); });
    chooseButton = fitted(localized("ButtonChoose"), [this] { chooseClicked(); });
    chooseButton->Hide();
    record("PageDestination", "generate", "collectionview");
    const wxRect grid = frameIn(page, s.getSelectSelectScrollRect());
    scrollView =
        new wxScrolledWindow(page, wxID_ANY, grid.GetPosition(), grid.GetSize(), wxBORDER_THEME);
    scrollView->Hide();
    scrollView->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { clickedCollectionView(); });
    finishPage("PageDestination");
    defaultVolumeName = getVolumeNameOf(v.getDestination());
    setLabelText(titleTextField, fillTemplate(localized("TitleLocationPage"), {defaultVolumeName}));
    required = v.getInstallationSize();
    setLabelText(title,
                 fillTemplate(localized("DestinationTopText2Head"), {formattedSize(required)}) +
                     "\n\n" +
                     fillTemplate(localized("DestinationTopText2Tail"), {defaultVolumeName}));
    setLabelText(selectSpaceText,
                 fillTemplate(localized("DestinationSelectSpaceText"), {formattedSize(required)}));
    setLabelText(selectVolumeText,
                 fillTemplate(localized("DestinationSelectBottomText"), {defaultVolumeName}));
    calculateTmpSpace(v);
    return true;
}

void PageDestination2::calculateSpace() {
    record("PageDestination", "calculateSpace");
    HostPhotoshop& ps = v.getPhotoshop();
    required = requiredMegabytes(ps.getHostList().size() + ps.getCustomList().size(),
                                 v.getLightroom().getHostList().size(),
                                 v.getDezoraza().getHostList().size());
    v.setInstallationSize(required);
}

void PageDestination2::generateVolumeList() {
    record("PageDestination", "generateVolumeList");
    record("PageDestination", "generateVolumeList", "task");
    std::vector<machine::MountEntry> volumes;
    for (const machine::MountEntry& mount : w.platform.mounts()) {
        if (isVolume(mount)) {
            volumes.push_back(mount);
        }
    }
    record("PageDestination", "generateVolumeList", "read");
    scrollBar = volumes.size() >= 4;
    volumesArray.clear();
    for (const machine::MountEntry& mount : volumes) {
        const std::string name = volumeName(mount);
        record("PageDestination", "generateVolumeList", "volume", "string", name);
        const double free = freeMegabytes(v, mount.mountPoint);
        if (free > required) {
            std::vector<std::string> entry = {
                name,
                fillTemplate(localized("DestinationSelectIconFreeText"), {formattedSize(free)}),
                mount.mountPoint == "/" ? v.getDestination()
                                        : mount.mountPoint + v.getDestination()};
            if (name == defaultVolumeName) {
                entry.emplace_back();
            }
            volumesArray.push_back(entry);
        }
    }
    volumeID = getIDOf(defaultVolumeName);
    record("PageDestination", "generateVolumeList", "volumeID", "int", std::to_string(volumeID));
}

int PageDestination2::getIDOf(const std::string& name) const {
    for (std::size_t i = 0; i < volumesArray.size(); ++i) {
        if (volumesArray[i][0] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void PageDestination2::updateGUI() {
    record("PageDestination", "updateGUI");
    // Without a chosen volume there is nothing to hand on.
    if (volumeID < 0 || volumeID >= static_cast<int>(volumesArray.size())) {
        return;
    }
    const std::vector<std::string>& entry = volumesArray[volumeID];
    const std::string folder = std::filesystem::path(entry[2]).filename().string();
    record("PageDestination", "updateGUI", "volumeName", "string", entry[0]);
    record("PageDestination", "updateGUI", "volumePath", "string", entry[2]);
    record("PageDestination", "updateGUI", "displayFolderName", "string", folder);
    v.setDestination(entry[2]);
    std::size_t parts = 1;
    for (const char c : entry[2]) {
        parts += c == '/';
    }
    setLabelText(
        selectVolumeText,
        parts > 3 ? fillTemplate(localized("DestinationSelectFolderBottomText"), {folder, entry[0]})
                  : fillTemplate(localized("DestinationSelectBottomText"), {entry[0]}));
}

void PageDestination2::changeClicked() {
    record("PageDestination", "changeClicked");
    generateVolumeList();
    title->Hide();
    changeButton->Hide();
    setLabelText(titleTextField, localized("TitleLocationSelectPage"));
    for (wxWindow* shown : std::initializer_list<wxWindow*>{selectTitleText, selectSpaceText,
                                                            selectVolumeText, scrollView}) {
        shown->Show();
    }
    for (std::size_t i = 0; i < volumesArray.size(); ++i) {
        auto tile = std::make_unique<VolumeView>(
            scrollView, wxPoint(int(i % 3) * tileSize, int(i / 3) * tileSize), volumesArray[i]);
        const auto select = [this, i](wxMouseEvent& event) {
            clickedCollectionView();
            changedSelection(i);
            event.Skip();
        };
        tile->view()->Bind(wxEVT_LEFT_DOWN, select);
        for (wxWindow* child : tile->view()->GetChildren()) {
            child->Bind(wxEVT_LEFT_DOWN, select);
        }
        tile->setVolumeIcon(volumesArray[i].size() > 3);
        tiles.push_back(std::move(tile));
    }
    scrollView->SetScrollbars(0, scrollBar ? 10 : 0, 0,
                              scrollBar ? int((volumesArray.size() + 2) / 3) * 13 : 0);
    scrollView->ShowScrollbars(wxSHOW_SB_NEVER, scrollBar ? wxSHOW_SB_ALWAYS : wxSHOW_SB_NEVER);
}

void PageDestination2::changedSelection(std::size_t tile) {
    record("PageDestination", "changedSelection");
    volumeID = getIDOf(tiles[tile]->getData()[0]);
    record("PageDestination", "changedSelection", "volumeID", "int", std::to_string(volumeID));
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        tiles[i]->setVolumeIcon(i == tile);
    }
    updateGUI();
    chooseButton->Show();
}

void PageDestination2::clickedCollectionView() {
    if (!notClicked) {
        return;
    }
    notClicked = false;
    record("PageDestination", "clickedCollectionView");
    updateGUI();
    chooseButton->Show();
}

void PageDestination2::chooseClicked() {
    record("PageDestination", "chooseClicked");
    if (volumeID < 0 || volumeID >= static_cast<int>(volumesArray.size())) {
        return;
    }
    std::vector<std::string>& entry = volumesArray[volumeID];
    std::error_code ignored;
    record("PageDestination", "chooseClicked", "path", "string",
           std::filesystem::is_directory(entry[2], ignored) ? entry[2] : "/Volumes/" + entry[0]);
    const std::optional<std::string> chosen =
        w.platform.chooseFolder
            ? w.platform.chooseFolder(page, v.getPlaces().system("/Applications"))
            : std::nullopt;
    record("PageDestination", "chooseClicked", "result", "int", chosen ? "1" : "0");
    record("PageDestination", "chooseClicked", "dialog", "button", chosen ? "ok" : "cancel");
    if (!chosen) {
        return;
    }
    record("PageDestination", "chooseClicked", "path", "string", *chosen);
    entry[2] = *chosen;
    updateGUI();
}

}  // namespace orvane::installer
