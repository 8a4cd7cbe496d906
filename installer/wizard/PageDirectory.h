#pragma once

#include <memory>
#include <vector>

#include "installer/wizard/Wizard.h"

class wxPanel;
class wxStaticBitmap;
class wxStaticText;

namespace orvane::installer {

class Page;

// The step list at the left of the main window: one bullet and text per page; the current
// step's bullet is on, the steps reached so far are in normal type, those ahead dimmed.
class PageDirectory {
public:
    PageDirectory(Wizard& wizard, const std::vector<Page*>& pages);

    void generate();
    void setActiveEntry(int n);
    void display(bool shown);

    const std::vector<wxStaticText*>& entries() const { return dirText; }
    const std::vector<wxStaticBitmap*>& bullets() const { return dirBullet; }
    int activeEntry() const { return active; }

private:
    Wizard& w;
    wxPanel* view = nullptr;
    std::vector<Page*> p;
    std::vector<wxStaticText*> dirText;
    std::vector<wxStaticBitmap*> dirBullet;
    int active = -1;
};

}  // namespace orvane::installer
