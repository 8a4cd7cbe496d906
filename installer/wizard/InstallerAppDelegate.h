/*
 * Declares the controller that owns the wizard's state, its shared context and its pages, and that
 * receives button actions through the Responder interface. The page list and the typed page
 * pointers borrow from one owning vector, and a retry makes them point to a new set while the old
 * one stays alive. The launch method has to run before any action or move, as it makes the windows
 * and the context they use.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "installer/state/Values.h"
#include "installer/wizard/Wizard.h"

class wxButton;
class wxStaticBitmap;
class wxFrame;
class wxPanel;
class wxStaticText;

namespace orvane::installer {

class LanguageDialog;
class Page;
class PageDestination;
class PageDestination2;
class PageDirectory;
class PageFinish;
class PageInstallation;
class PageLicenseURL;
class PageMultiHost;
class PageMultiPlugin;
class PagePreCheck;

// The wizard's controller: makes the state and the windows, builds the pages, moves between
// them, answers the buttons that have no target of their own, starts the installation and
// moves to the summary when it has finished.
class InstallerAppDelegate : public Responder {
public:
    InstallerAppDelegate(std::vector<std::string> arguments, Environment environment,
                         Platform platform);
    // Defined in the source file, where the page types are complete, as deleting them through
    // unique_ptr requires.
    ~InstallerAppDelegate() override;

    void applicationDidFinishLaunching();
    void perform(const std::string& action) override;

    void initPages();
    void nextPage();
    void previousPage();

    Values& getValues() { return *values; }
    wxFrame* getWindow() const { return window; }
    wxFrame* getDialog() const { return dialog; }
    wxStaticBitmap* getCloseButton() const { return closeButton; }
    int getPageID() const { return pageID; }
    const std::vector<Page*>& getPages() const { return pages; }
    PageDirectory* getDirectory() const { return dict.get(); }
    // The page getters return null until initPages has run, and pages of the new set after a
    // retry, so callers should not keep the pointers.
    PagePreCheck* getPreCheck() const { return pPage; }
    PageLicenseURL* getLicensePage() const { return ePage; }
    PageMultiHost* getHostPage() const { return mPage; }
    // Null when the wizard runs without a product selection page.
    PageMultiPlugin* getProductPage() const { return cPage; }
    // At most one of this and the volume page is not null.
    PageDestination* getDestinationPage() const { return dPage; }
    PageDestination2* getVolumePage() const { return d2Page; }
    PageInstallation* getInstallationPage() const { return iPage; }
    PageFinish* getFinishPage() const { return fPage; }
    LanguageDialog* getLanguageDialog() const { return lDialog.get(); }
    bool hasEnded() const { return ended; }

private:
    void configureMainWindow();
    void configureDialogWindow();
    void titleBar(wxFrame* frame, const std::string& title, bool buttons);
    void installClicked();
    void end();
    template <class P>
    P* makePage(const std::string& directoryID);

    Platform platform;
    NotificationCenter notices;
    // Members are destroyed in reverse order, so the state outlives the context, step lists, pages
    // and language dialog declared after it.
    std::unique_ptr<Values> values;
    std::unique_ptr<Wizard> wizard;
    // Both frames belong to wxWidgets and are released with Destroy, not delete.
    wxFrame* window = nullptr;
    wxFrame* dialog = nullptr;
    wxPanel* content = nullptr;
    wxStaticBitmap* closeButton = nullptr;
    wxStaticBitmap* minimizeButton = nullptr;
    wxStaticBitmap* maximizeButton = nullptr;
    // An index into pages, kept between 0 and the last entry by the moves.
    int pageID = 0;
    std::unique_ptr<PageDirectory> dict;
    // The current set in the order of the steps, not owned.
    std::vector<Page*> pages;
    // Every page made, those of earlier sets (before a Retry) too.
    std::vector<std::unique_ptr<Page>> made;
    std::vector<std::unique_ptr<PageDirectory>> earlierDirectories;
    PagePreCheck* pPage = nullptr;
    Page* wPage = nullptr;
    PageLicenseURL* ePage = nullptr;
    PageMultiPlugin* cPage = nullptr;
    PageMultiHost* mPage = nullptr;
    PageDestination* dPage = nullptr;
    PageDestination2* d2Page = nullptr;
    PageInstallation* iPage = nullptr;
    PageFinish* fPage = nullptr;
    std::unique_ptr<LanguageDialog> lDialog;
    bool ended = false;
};

}  // namespace orvane::installer
