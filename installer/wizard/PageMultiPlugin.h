#pragma once

#include <vector>

#include "installer/wizard/Page.h"

class wxCheckBox;

namespace orvane::installer {

// One tick box per product, all ticked at first; Continue stores the ticks in the products.
class PageMultiPlugin : public Page {
public:
    using Page::Page;
    bool generate() override;
    void setSelectedPlugins();

    const std::vector<wxCheckBox*>& getBoxes() const { return buttons; }

private:
    std::vector<wxCheckBox*> buttons;
};

}  // namespace orvane::installer
