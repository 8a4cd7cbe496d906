/*
 * Lets the user pick the destination folder and allows the installation only if the space there
 * suffices. setPath stores a path in the state, lays out its label and reads the free space;
 * calculateSpace then compares that with what the selected hosts need. So after a change of path
 * the two run in this order. A folder that cannot be written to leaves the destination as it was
 * and swaps the normal controls for an error message with its own OK button.
 */
#include "installer/wizard/PageDestination.h"

#include <unistd.h>
#include <wx/panel.h>

#include <filesystem>

#include "installer/checks/Space.h"
#include "installer/state/Values.h"
#include "installer/wizard/Widgets.h"

namespace orvane::installer {

// The controller also calls this on steps forward, before the page is built as well as after. The
// size is stored in the state either way, for later users of it.
void PageDestination::calculateSpace() {
    record("PageDestination", "calculateSpace");
    HostPhotoshop& ps = v.getPhotoshop();
    required = requiredMegabytes(ps.getHostList().size() + ps.getCustomList().size(),
                                 v.getLightroom().getHostList().size(),
                                 v.getDezoraza().getHostList().size());
    v.setInstallationSize(required);
    // Before the page is built its controls are null, so the work ends here.
    if (!init && !spaceRequired) {
        return;
    }
    setLabelText(spaceRequired, localized("SpaceRequired") + formattedSize(required));
    // An exact fit is enough: 500 required with 500 available enables the button and hides the
    // message, 501 required does the reverse.
    installButton->Enable(required <= available);
    errorMessageSpace->Show(required > available);
}

bool PageDestination::generate() {
    beginPage("PageDestination");
    // The title is built with the volume of the default destination. While the flag is false,
    // setPath leaves that title alone; once it is true, each new path puts its own volume there.
    updateVolumeLabel = false;
    const Styler& s = styler();
    const Font regular{false, 12};
    titleTextField = label(
        fillTemplate(
            localized("TitleLocationPage"),
            {getVolumeNameOf(v.getPlaces().system(v.getCollection().getDefaultDestinationPath()))}),
        s.getTitleTextPosRect(), s.getTitleTextFont());
    title = label(localized("DestinationTopText"), s.getSubtitleTextPosLargeRect(), regular);
    // These labels start empty; setPath and calculateSpace fill them at the end of the build.
    spaceRequired = label("", s.getSpaceRequiredRect(), regular);
    spaceAvailable = label("", s.getSpaceAvailableRect(), regular);
    destinationPath = label("", s.getDestinationPathRect(), regular);
    destinationPath->SetWindowStyle(destinationPath->GetWindowStyle() | wxBORDER_SUNKEN);
    record("PageDestination", "generate", "buttons");
    installButton = button(localized("ButtonInstall"), s.getButtonPos1Rect(), "installClicked:");
    backButton = button(localized("ButtonBack"), s.getButtonPos2Rect(), "backClicked:");
    const Rect seven = s.getButtonPos7Rect();
    // The button keeps its right edge and grows to the left to fit its caption: at x 400 with
    // width 100, a fitted width of 120 gives width 150 and x 350.
    const double width = fittedWidth(page, localized("ButtonChange")) + 30;
    changeButton = ownButton(localized("ButtonChange"),
                             {seven.x + seven.width - width, seven.y, width, seven.height},
                             [this] { changeLocationClicked(); });
    // Shares its place with the install button, so just one of the two may be shown at a time.
    okButton = ownButton(localized("ButtonOK"), s.getButtonPos1Rect(), [this] { okClicked(); });
    okButton->Hide();
    errorMessage = label(localized("DestinationError"), s.getMessageRect(), regular);
    errorMessage->Hide();
    errorMessageSpace = label(localized("SpaceError"), s.getErrorMessageSpaceRect(), regular);
    errorMessageSpace->Hide();
    // Comes after the labels it writes to and before calculateSpace, which needs the free space
    // read here.
    setPath(v.getDestination());
    finishPage("PageDestination");
    calculateSpace();
    calculateTmpSpace(v);
    updateVolumeLabel = true;
    return true;
}

void PageDestination::setPath(const std::string& path) {
    record("PageDestination", "setPath");
    record("PageDestination", "setPath", "path", "string", path);
    v.setDestination(path);
    const Rect r = styler().getDestinationPathRect();
    // A temporary label in the path label's font size measures the text on one line; it is
    // destroyed when the method returns.
    wxStaticText measure(page, wxID_ANY, text(path));
    measure.SetFont(fontOf({false, 12}));
    const int width = measure.GetBestSize().x;
    measure.Hide();
    Rect frame = r;
    if (width > r.width) {
        // A text 700 wide in a rectangle 300 wide gives 700 / 300 + 1 = 3.33, cut to 3 lines. The
        // frame then starts two line heights lower in y and is three high, so its edge at y plus
        // height stays in place.
        const int lines = static_cast<int>(width / r.width + 1);
        frame = {r.x, r.y - (lines - 1) * r.height, r.width, lines * r.height};
    }
    destinationPath->SetSize(frameIn(page, frame));
    setLabelText(destinationPath, path);
    if (updateVolumeLabel) {
        setLabelText(titleTextField,
                     fillTemplate(localized("TitleLocationPage"), {getVolumeNameOf(path)}));
    }
    available = freeMegabytes(v, path);
    setLabelText(spaceAvailable, localized("SpaceAvailable") + formattedSize(available));
    // Both space labels are placed relative to the path's frame, so they move along when it grows
    // and are not covered by it.
    const Rect required = styler().getSpaceRequiredRect();
    spaceRequired->SetSize(
        frameIn(page, {required.x, frame.y - 40, required.width, required.height}));
    spaceAvailable->SetSize(
        frameIn(page, {required.x, frame.y - 70, required.width, required.height}));
}

void PageDestination::changeLocationClicked() {
    record("PageDestination", "changeLocationClicked");
    // A platform without a chooser function counts as a cancelled choice.
    const std::optional<std::string> chosen =
        w.platform.chooseFolder
            ? w.platform.chooseFolder(page, v.getPlaces().system("/Applications"))
            : std::nullopt;
    record("PageDestination", "changeLocationClicked", "result", "int", chosen ? "1" : "0");
    record("PageDestination", "changeLocationClicked", "dialog", "button",
           chosen ? "ok" : "cancel");
    if (!chosen || chosen->empty()) {
        return;
    }
    record("PageDestination", "changeLocationClicked", "path", "string", *chosen);
    std::error_code error;
    // The error code keeps is_directory from throwing on a bad path, and access asks the system
    // for write permission without creating anything.
    const bool writable =
        std::filesystem::is_directory(*chosen, error) && access(chosen->c_str(), W_OK) == 0;
    record("PageDestination", "changeLocationClicked", "isWritableFileAtPath", "bool",
           writable ? "true" : "false");
    if (writable) {
        // setPath has to run first, because it updates the available space that calculateSpace
        // compares with.
        setPath(*chosen);
        calculateSpace();
    } else {
        setWidgetHiddenStateTo(true);
    }
}

// Passing true shows the error and hides the normal controls, false brings them back. Showing does
// not touch whether a control is enabled, so an install button disabled for lack of space returns
// disabled.
void PageDestination::setWidgetHiddenStateTo(bool error) {
    for (wxWindow* control :
         std::initializer_list<wxWindow*>{title, installButton, backButton, changeButton,
                                          destinationPath, spaceRequired, spaceAvailable}) {
        control->Show(!error);
    }
    okButton->Show(error);
    errorMessage->Show(error);
}

void PageDestination::okClicked() {
    record("PageDestination", "okClicked");
    setWidgetHiddenStateTo(false);
}

}  // namespace orvane::installer
