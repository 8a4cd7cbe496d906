#include "installer/wizard/PageDirectory.h"

#include <wx/panel.h>
#include <wx/statbmp.h>

#include "installer/state/Values.h"
#include "installer/wizard/Page.h"
#include "installer/wizard/Widgets.h"

namespace orvane::installer {

PageDirectory::PageDirectory(Wizard& wizard, const std::vector<Page*>& pages)
    : w(wizard), p(pages) {}

void PageDirectory::generate() {
    Log& log = w.v.getLog();
    const Styler& styler = w.v.getStyler();
    log.writeToLog("PageDirectory", "generate", "", "", "");
    const Rect content = styler.getDirectoryContentRect();
    view = new wxPanel(w.window, wxID_ANY, frameIn(w.window, content).GetPosition(),
                       frameIn(w.window, content).GetSize());
    makeBackground(view, styler.getBackgroundWidgetForRect({0, 0, content.width, content.height}));
    log.writeToLog("PageDirectory", "generate", "labels", "", "");
    // The window's frame height: its content and a title bar.
    int y = static_cast<int>(styler.getMainWindowSize().height + 22) - 125;
    const Size bullet = styler.getDirectoryBulletSize();
    const Size entry = styler.getDirectoryEntrySize();
    const Font bold{true, 12};
    for (Page* page : p) {
        auto* image = new wxStaticBitmap(
            view, wxID_ANY, picture("bullet_off", int(bullet.width)),
            frameIn(view, {5, double(y), bullet.width, bullet.height}).GetPosition(),
            wxSize(int(bullet.width), int(bullet.height)));
        dirBullet.push_back(image);
        const double x = bullet.width + 10;
        double height = entry.height;
        int top = y;
        wxStaticText measure(view, wxID_ANY, text(page->getDirectoryEntry()));
        measure.SetFont(fontOf(bold));
        const int width = measure.GetBestSize().x;
        measure.Hide();
        if (width > entry.width) {
            top = static_cast<int>(y - entry.height);
            height = 2 * entry.height;
        }
        wxStaticText* label = makeLabel(
            view, styler.createLabelWithName(page->getDirectoryEntry(),
                                             {x, double(top), entry.width, height}, bold));
        label->Disable();
        dirText.push_back(label);
        y = top - 26;
    }
    if (!dirText.empty()) {
        dirText.front()->Hide();
        dirBullet.front()->Hide();
    }
    log.writeToLog("PageDirectory", "generate", "add", "", "window");
}

void PageDirectory::setActiveEntry(int n) {
    if (n < 0 || n >= static_cast<int>(dirText.size())) {
        return;
    }
    active = n;
    dirText[n]->Enable();
    dirText[n]->Refresh();
    for (std::size_t i = 0; i < dirBullet.size(); ++i) {
        dirBullet[i]->SetBitmap(
            picture(int(i) == n ? "bullet_on" : "bullet_off", dirBullet[i]->GetSize().x));
        dirBullet[i]->Refresh();
    }
}

void PageDirectory::display(bool shown) {
    if (view) {
        view->Show(shown);
    }
}

}  // namespace orvane::installer
