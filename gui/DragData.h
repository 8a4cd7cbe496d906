#pragma once

namespace lumo::gui {

class Widget;

// What a drag started inside a viewport carries to the platform: the widget it starts from.
class DragData {
public:
    explicit DragData(Widget* from = nullptr) : source(from) {}
    virtual ~DragData() = default;

    Widget* source;
};

}  // namespace lumo::gui
