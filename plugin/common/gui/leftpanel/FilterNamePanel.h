#pragma once

#include <memory>

#include "gui/Widget.h"

namespace lumo::plugin_common {

// The small panel at the head of the side panel, drawn with the style part
// "FilternamePanel". The whole panel is one clickable area that opens the product's splash
// screen, with the pointing hand over it.
class FilterNamePanel : public gui::Widget {
public:
    FilterNamePanel();
    ~FilterNamePanel() override;

    // The clickable area covering the panel.
    gui::Widget& opener() { return *_opener; }

    Vec preferredSize() override { return Vec(255, 71); }
    void onResize() override;

private:
    std::unique_ptr<gui::Widget> _opener;
};

// Hands the panel's maker to the product factory, whose area comes before this one.
void registerFilterNamePanel();

}  // namespace lumo::plugin_common
