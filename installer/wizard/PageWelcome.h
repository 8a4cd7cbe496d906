#pragma once

#include "installer/wizard/Page.h"

namespace orvane::installer {

// The first page the user sees: a welcome, what the installer will do and the suite's version.
class PageWelcome : public Page {
public:
    using Page::Page;
    bool generate() override;
};

// The last page: whether the installation succeeded, and when it did not, which step failed
// and where the log is.
class PageFinish : public Page {
public:
    using Page::Page;
    bool generate() override;

    wxStaticText* getStatusText() const { return statusText; }
    wxStaticText* getStatusSubText() const { return statusSubText; }
    bool showsSuccess() const { return success; }

private:
    wxStaticText* statusText = nullptr;
    wxStaticText* statusSubText = nullptr;
    bool success = false;
};

}  // namespace orvane::installer
