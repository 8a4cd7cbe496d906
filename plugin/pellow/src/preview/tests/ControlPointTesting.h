#pragma once

// Pellow's control point over a definition shaped like the product's adjustment point:
// brightness, contrast, saturation, structure, then the advanced shadow, warmth, red,
// green, blue (-100 to 100 in 20 steps) and hue (-180 to 180 in 18 steps), whole numbers
// with a step of 1. The whole 1000 x 600 image is shown at 1:1 and the maximum radius is
// 100. A point at (100, 100) with radius 50 opens right and down: stem column 116, tracks
// from 126, size thumb at 170..180, slider rows at 115, 130, 145, ... with their thumbs at
// 172..182 while the values are 0.

#include <vector>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/preview/PreviewChildEvent.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/PreviewUpdateListener.h"
#include "plugin/pellow/src/preview/PreviewChildGenericControlPoint.h"

namespace pellow_control_point_testing {

using CP = pellow::PreviewChildGenericControlPoint;

class Heard : public PreviewUpdateListener {
public:
    struct Event {
        PreviewChildEvent::EventType type;
        int value;
        wxString name;
        double number;
    };
    void PreviewObjectUpdate(PreviewChildObjectList*, PreviewChildEvent* event, PreviewChildObject*,
                             const wxRect&) override {
        const auto* named = dynamic_cast<const PreviewChildEventUpdateVal*>(event);
        events.push_back({event->GetType(), event->GetEventValue(),
                          named != nullptr ? named->GetParamName() : wxString(),
                          named != nullptr ? named->GetValue() : 0.0});
    }
    std::vector<Event> Of(PreviewChildEvent::EventType type) const {
        std::vector<Event> out;
        for (const Event& e : events) {
            if (e.type == type) {
                out.push_back(e);
            }
        }
        return out;
    }
    std::vector<Event> events;
};

class ControlPointFixture {
public:
    ControlPointFixture() {
        ControlPointDefinition::SetMaxSize(100);
        const char* names[] = {"brightness", "contrast", "saturation", "structure", "shadow",
                               "warmth",     "red",      "green",      "blue",      "hue"};
        for (int i = 0; i < 10; ++i) {
            const bool hue = i == 9;
            _SliderDefinition* s = definition.AddSlider(
                names[i], names[i], names[i], hue ? -180 : -100, hue ? 180 : 100,
                hue ? "\u00B0" : "%", "", "", true, 1.0, hue ? 18 : 20);
            s->stickyPoints =
                hue ? std::vector<int>{-180, -120, -60, 0, 60, 120, 180}
                    : std::vector<int>{-100, -75, -50, -25, -10, 0, 10, 25, 50, 75, 100};
        }
        definition.SetAdvancedIndex(4);
        definitions["adjust"] = &definition;
        list.AddListener(&heard);
        info.filterRect = info.visibleRect = wxRect(0, 0, 1000, 600);
    }
    ~ControlPointFixture() {
        list.DeleteListener(&heard);
        list.Clear();
        ControlPointDefinition::SetMaxSize(1.0);
    }
    ControlPointFixture(const ControlPointFixture&) = delete;
    ControlPointFixture& operator=(const ControlPointFixture&) = delete;

    CP* Point(wxPoint at = wxPoint(100, 100), const wxString& type = "adjust",
              wxRect imageRect = wxRect(0, 0, 1000, 600)) {
        auto* point = new CP(&list, imageRect, wxFont(), at, &definitions, type);
        point->SetRadius(50);
        return point;
    }
    // A selected point, already hovered once, with nothing heard yet.
    CP* Ready(wxPoint at = wxPoint(100, 100)) {
        CP* point = Point(at);
        point->Select(true);
        point->HandleMouseMove(wxPoint(900, 500), &info, nullptr, false);
        heard.events.clear();
        return point;
    }
    void Press(CP* point, wxPoint at, long keys = 0) {
        info.modifierKeys = keys;
        point->HandleMouseDown(at, &info, nullptr, false);
    }
    void Move(CP* point, wxPoint to) { point->HandleMouseDrag(to, &info, nullptr); }
    void Release(CP* point, wxPoint at) {
        point->HandleMouseUp(at, &info, nullptr, false);
        info.modifierKeys = 0;
    }
    void Drag(CP* point, wxPoint from, wxPoint to, long keys = 0) {
        Press(point, from, keys);
        Move(point, to);
        Release(point, to);
    }
    wxBitmap Shot(CP* point, bool showHidden = false) {
        return lumo::guitest::RenderToBitmap(400, 300, [&](wxDC& dc) {
            point->Draw(dc, wxRect(0, 0, 1000, 600), &info, true, true, showHidden);
        });
    }

    ControlPointDefinitionHash definitions;
    ControlPointDefinition definition{"adjust", "Adjustment point"};
    PreviewChildObjectList list{0, "points"};
    Heard heard;
    td_PreviewInfo info;
};

}  // namespace pellow_control_point_testing
