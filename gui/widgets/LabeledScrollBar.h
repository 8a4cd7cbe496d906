#pragma once

#include <vector>

#include "gui/widgets/Label.h"
#include "gui/widgets/ScrollBar.h"

namespace lumo::gui {

// A thin mark between two sections of a labelled scroll bar; the pointer passes through it.
class LabelTick : public Widget {
public:
    LabelTick() : Widget(false, false) {}

    void paint(Canvas& canvas) override;
};

// A vertical scroll bar whose track is divided into named sections: a tick marks each boundary
// and each section shows its name turned on its side, centred, when the name fits. The layout
// measures along the bar's height.
class LabeledScrollBar : public ScrollBar {
public:
    struct Section {
        // The section's start as a fraction of the track span, increasing from 0.
        double position;
        String text;
    };

    explicit LabeledScrollBar(int orientation);
    ~LabeledScrollBar() override;

    void setSections(const std::vector<Section>& sections);
    const std::vector<Label*>& labels() const { return _labels; }
    const std::vector<LabelTick*>& ticks() const { return _ticks; }

    void onResize() override;

private:
    std::vector<Label*> _labels;
    std::vector<LabelTick*> _ticks;
    std::vector<Section> _sections;
};

}  // namespace lumo::gui
