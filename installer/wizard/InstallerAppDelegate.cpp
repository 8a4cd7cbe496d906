/*
 * Carries the wizard from launch to its end. Launch makes both windows and the context the pages
 * share, then opens either the language dialog, whose OK leads on to the pages, or the pages at
 * once. Buttons send action names to perform, which turns them into moves through the page list,
 * an installation, a rebuilt set of pages or the end. The moves share pageID, the index of the
 * current page in that list.
 */
#include "installer/wizard/InstallerAppDelegate.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "installer/wizard/LanguageDialog.h"
#include "installer/wizard/PageDestination.h"
#include "installer/wizard/PageDestination2.h"
#include "installer/wizard/PageDirectory.h"
#include "installer/wizard/PageInstallation.h"
#include "installer/wizard/PageLicenseURL.h"
#include "installer/wizard/PageMultiHost.h"
#include "installer/wizard/PageMultiPlugin.h"
#include "installer/wizard/PagePreCheck.h"
#include "installer/wizard/PageWelcome.h"
#include "installer/wizard/Widgets.h"

namespace orvane::installer {

namespace {

// The height of the title bar the controller draws above a window's content.
constexpr int titleBarHeight = 22;

}  // namespace

InstallerAppDelegate::InstallerAppDelegate(std::vector<std::string> arguments,
                                           Environment environment, Platform platform)
    : platform(std::move(platform)),
      values(std::make_unique<Values>(std::move(arguments), std::move(environment))) {}

InstallerAppDelegate::~InstallerAppDelegate() {
    // A run ends first; then the controls go at once, so that no event still on its way
    // reaches a control whose page is gone, and then the pages.
    for (auto& page : made) {
        // The pages are held by their base type, so the cast picks out the installation pages;
        // after a retry there is more than one set to search.
        if (auto* installation = dynamic_cast<PageInstallation*>(page.get())) {
            installation->waitForRun();
        }
    }
    for (wxFrame* frame : {window, dialog}) {
        if (frame) {
            frame->Hide();
            // Destroy on a top-level frame only queues it for deletion, while DestroyChildren
            // deletes the controls now. Without it, handlers could run after the pages they point
            // to are released below.
            frame->DestroyChildren();
            frame->Destroy();
        }
    }
    made.clear();
}

void InstallerAppDelegate::applicationDidFinishLaunching() {
    pageID = 0;
    const wxRect screen = wxDisplay(0u).GetGeometry();
    Log& log = values->getLog();
    const Styler& styler = values->getStyler();
    log.writeToLog("InstallerAppDelegate", "applicationDidFinishLaunching", "initMainWindow", "",
                   "");
    // Counts the title bar as part of the window's height: on a screen 1080 high, content 480 high
    // gives (1080 - 480 - 22) * 0.5 = 289 as the top edge.
    const auto centred = [&](Size size) {
        return wxPoint(static_cast<int>((screen.width - size.width) * 0.5),
                       static_cast<int>((screen.height - size.height - titleBarHeight) * 0.5));
    };
    const Size main = styler.getMainWindowSize();
    const long style = wxBORDER_NONE;
    window = new wxFrame(nullptr, wxID_ANY, "", centred(main), wxDefaultSize, style);
    // The frame has no system border, so its title bar is a strip of its own client area. The
    // client height is therefore the content plus the strip, and the content panel starts below
    // it.
    window->SetClientSize(int(main.width), int(main.height) + titleBarHeight);
    window->SetBackgroundColour(wxColour(236, 236, 236));
    content = new wxPanel(window, wxID_ANY, wxPoint(0, titleBarHeight),
                          wxSize(int(main.width), int(main.height)));
    // The handler does not skip the event, so the default handling, which would destroy the frame,
    // does not run. The frame lives on until the destructor.
    window->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { end(); });
    // The context refers to the state, the content panel and this controller, so it is made after
    // the panel and before the language dialog and the pages, which take a reference to it.
    wizard = std::make_unique<Wizard>(Wizard{*values, content, *this, notices, platform});
    log.writeToLog("InstallerAppDelegate", "applicationDidFinishLaunching", "initDialogWindow", "",
                   "");
    const Size small = styler.getDialogWindowSize();
    dialog = new wxFrame(nullptr, wxID_ANY, "", centred(small), wxDefaultSize, style);
    dialog->SetClientSize(int(small.width), int(small.height) + titleBarHeight);
    dialog->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { end(); });
    // Pages fetch localized texts as soon as they are constructed, so with a language dialog the
    // main window gets neither title bar nor pages until OK is clicked.
    if (values->getCollection().isLanguageDialog()) {
        configureDialogWindow();
        dialog->Show();
        dialog->Raise();
    } else {
        configureMainWindow();
        initPages();
        window->Show();
        window->Raise();
    }
}

// Draws the strip that serves as title bar and also sets the frame's own title. The three button
// members are set only when buttons is true, which is the main window's case.
void InstallerAppDelegate::titleBar(wxFrame* frame, const std::string& title, bool buttons) {
    auto* bar = new wxPanel(frame, wxID_ANY, wxPoint(0, 0),
                            wxSize(frame->GetClientSize().x, titleBarHeight));
    bar->SetBackgroundColour(wxColour(214, 214, 214));
    if (buttons) {
        const auto make = [&](int x, const char* name) {
            return new wxStaticBitmap(bar, wxID_ANY, picture(name, 16), wxPoint(x, 3),
                                      wxSize(16, 16));
        };
        closeButton = make(7, "close");
        minimizeButton = make(26, "minimize");
        maximizeButton = make(45, "zoom");
        maximizeButton->Disable();
        // Close sends the frame's close event, so this button ends in the same handler as a close
        // request from the system.
        closeButton->Bind(wxEVT_LEFT_UP, [frame](wxMouseEvent&) { frame->Close(); });
        minimizeButton->Bind(wxEVT_LEFT_UP, [frame](wxMouseEvent&) { frame->Iconize(); });
    }
    auto* field = new wxStaticText(bar, wxID_ANY, text(title));
    field->SetFont(fontOf({false, 13}));
    const wxSize size = field->GetBestSize();
    // Centres the text by its measured size and places the icon 22 to the left of it: in a strip
    // 600 wide, a text 200 wide starts at 200 and the icon at 178.
    field->SetPosition(
        wxPoint((frame->GetClientSize().x - size.x) / 2, (titleBarHeight - size.y) / 2));
    new wxStaticBitmap(bar, wxID_ANY, picture("Install", 17),
                       wxPoint(field->GetPosition().x - 22, 2), wxSize(17, 17));
    frame->SetTitle(text(title));
}

// The title bar has to come first, because it makes the closeButton that both notice handlers use
// without a null test.
void InstallerAppDelegate::configureMainWindow() {
    values->getLog().writeToLog("InstallerAppDelegate", "configureMainWindow", "", "", "");
    titleBar(window, values->getLocalizedStringFrom("WindowTitleInstaller"), true);
    notices.subscribe("disableCloseButton", [this] {
        values->getLog().writeToLog("InstallerAppDelegate", "disableCloseButton", "", "", "");
        closeButton->Hide();
    });
    notices.subscribe("enableCloseButton", [this] {
        values->getLog().writeToLog("InstallerAppDelegate", "enableCloseButton", "", "", "");
        closeButton->Show();
    });
}

void InstallerAppDelegate::configureDialogWindow() {
    values->setLicenceComboBoxState(false);
    titleBar(dialog,
             fillTemplate(values->getLocalizedStringFrom("WindowTitleInstaller"),
                          {values->getCollection().getPluginNameForTitle()}),
             false);
    // The language dialog gets a panel below the strip as its parent, so its own layout can start
    // at 0, 0.
    auto* inside =
        new wxPanel(dialog, wxID_ANY, wxPoint(0, titleBarHeight),
                    wxSize(dialog->GetClientSize().x, dialog->GetClientSize().y - titleBarHeight));
    lDialog = std::make_unique<LanguageDialog>(*wizard, inside);
    lDialog->generate();
}

// The vector owns the page and the returned pointer borrows it. Entries are not removed before
// destruction, so closures that captured a page of an earlier set still point to a live object
// after a retry.
template <class P>
P* InstallerAppDelegate::makePage(const std::string& directoryID) {
    auto page = std::make_unique<P>(*wizard, directoryID);
    P* raw = page.get();
    made.push_back(std::move(page));
    return raw;
}

// Builds a complete new set of pages, at the start and again on a retry. An optional page that is
// not wanted leaves a null pointer, which the moves test for. With support "p" there is no
// destination page; otherwise there is exactly one, the volume page or the plain one.
void InstallerAppDelegate::initPages() {
    Log& log = values->getLog();
    log.writeToLog("InstallerAppDelegate", "initPages", "", "", "");
    const bool selection = values->usePlugInSelectionPage();
    const bool destination = values->getCollection().getSupport() != "p";
    pPage = makePage<PagePreCheck>("");
    wPage = makePage<PageWelcome>("DirectoryWelcomePage");
    ePage = makePage<PageLicenseURL>("DirectoryLicensePage");
    cPage = selection ? makePage<PageMultiPlugin>("TitleMultiPluginPage") : nullptr;
    mPage = makePage<PageMultiHost>("DirectoryMultiHostPage");
    const bool volumes = values->useNewLocationPage();
    dPage = destination && !volumes ? makePage<PageDestination>("DirectoryLocationPage") : nullptr;
    d2Page = destination && volumes ? makePage<PageDestination2>("DirectoryLocationPage") : nullptr;
    iPage = makePage<PageInstallation>("DirectoryInstallationPage");
    fPage = makePage<PageFinish>("DirectoryFinishPage");
    log.writeToLog("InstallerAppDelegate", "initPages", "pages", "", "");
    pages = {pPage, wPage, ePage};
    if (cPage) {
        pages.push_back(cPage);
    }
    pages.push_back(mPage);
    if (dPage) {
        pages.push_back(dPage);
    }
    if (d2Page) {
        pages.push_back(d2Page);
    }
    pages.push_back(iPage);
    pages.push_back(fPage);
    log.writeToLog("InstallerAppDelegate", "initPages", "dict", "", "");
    // On a retry the former step list is moved aside, not freed, and lives as long as the pages it
    // was built from.
    if (dict) {
        earlierDirectories.push_back(std::move(dict));
    }
    dict = std::make_unique<PageDirectory>(*wizard, pages);
    dict->generate();
    pageID = 0;
    // The first page is the pre-check. If it generates true, nextPage goes from index 0 to 1 and
    // the welcome page is the first one shown; otherwise the pre-check stays on screen.
    if (pages.front()->generate()) {
        nextPage();
    } else {
        pages.front()->display(true);
    }
}

// Hides the current page, steps on and builds the new page on its first visit, so that it reflects
// the choices made up to then. On the last page the index stays and the same page is shown again.
void InstallerAppDelegate::nextPage() {
    Log& log = values->getLog();
    log.writeToLog("InstallerAppDelegate", "nextPage", "pageID", "int", std::to_string(pageID));
    pages[pageID]->display(false);
    if (pageID < static_cast<int>(pages.size()) - 1) {
        ++pageID;
    }
    log.writeToLog("InstallerAppDelegate", "nextPage", "pageID", "int", std::to_string(pageID));
    if (!pages[pageID]->isInit()) {
        pages[pageID]->generate();
    }
    // The required space is worked out again on each step forward, since the selection it depends
    // on may have changed. The destination page may not be built yet; PageDestination then only
    // stores the size in the state.
    if (dPage) {
        dPage->calculateSpace();
    }
    if (d2Page) {
        d2Page->calculateSpace();
    }
    pages[pageID]->display(true);
    dict->setActiveEntry(pageID);
}

// Needs no generate, because a page behind the current one has already been passed and built. At
// index 0 the page stays.
void InstallerAppDelegate::previousPage() {
    Log& log = values->getLog();
    log.writeToLog("InstallerAppDelegate", "previousPage", "pageID", "int", std::to_string(pageID));
    pages[pageID]->display(false);
    if (pageID > 0) {
        --pageID;
    }
    log.writeToLog("InstallerAppDelegate", "previousPage", "pageID", "int", std::to_string(pageID));
    pages[pageID]->display(true);
    dict->setActiveEntry(pageID);
}

// Without authorization nothing moves and the current page stays usable for another try.
void InstallerAppDelegate::installClicked() {
    Log& log = values->getLog();
    if (!values->setAuthorization()) {
        log.writeToLog("InstallerAppDelegate", "installClicked", "authorization", "bool", "false");
        return;
    }
    log.writeToLog("InstallerAppDelegate", "installClicked", "authorization", "bool", "true");
    // The order matters: the move makes the installation page current and built, then the finish
    // handler is subscribed, and loadValues comes last. A finish notice sent from then on leads
    // from the installation page to the finish page.
    nextPage();
    notices.subscribe("installFinished", [this] {
        values->getLog().writeToLog("InstallerAppDelegate", "installFinished", "", "", "");
        nextPage();
    });
    values->setInstState(iPage->loadValues());
}

// Takes effect once, since closing either window and several buttons lead here. If the platform
// has no terminate function, only the flag changes.
void InstallerAppDelegate::end() {
    if (ended) {
        return;
    }
    ended = true;
    if (platform.terminate) {
        platform.terminate();
    }
}

void InstallerAppDelegate::perform(const std::string& action) {
    // The record drops the colon, so "backClicked:" is logged as "backClicked". A name without a
    // colon is kept whole, because substr accepts npos as a length.
    const std::string name = action.substr(0, action.find(':'));
    if (action == "dialogOKClicked:") {
        values->getLog().writeToLog("InstallerAppDelegate", "dialogOKClicked", "", "", "");
        // By now the dialog has put the chosen language into the state, so the pages are made with
        // it. The main window is shown before the dialog is hidden, so one of them stays on screen
        // throughout.
        configureMainWindow();
        initPages();
        window->Show();
        window->Raise();
        dialog->Hide();
        return;
    }
    values->getLog().writeToLog("InstallerAppDelegate", name, "pageID", "int",
                                std::to_string(pageID));
    if (action == "continueClicked:" || action == "acceptClicked:" || action == "yesClicked:") {
        nextPage();
    } else if (action == "chooseClicked:") {
        // The product page hands over its selection before the move, because nextPage builds the
        // next page and computes the space after it.
        if (cPage) {
            cPage->setSelectedPlugins();
        }
        nextPage();
    } else if (action == "backClicked:") {
        previousPage();
    } else if (action == "installClicked:") {
        installClicked();
    } else if (action == "retryClicked:") {
        // The old step list and pre-check page stay alive after a retry, so they have to be hidden
        // or they would remain on screen with the new ones.
        dict->display(false);
        pPage->display(false);
        initPages();
    } else if (action == "declineClicked:" || action == "closeClicked:" || action == "okClicked:" ||
               action == "noClicked:") {
        end();
    }
}

}  // namespace orvane::installer
