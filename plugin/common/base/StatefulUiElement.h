#pragma once

namespace lumo::plugin_common {

// The record of remembered user-interface state that elements fill and apply.
struct UiStateFlags;

// An element whose state is collected into and restored from the user-interface state record.
class StatefulUiElement {
public:
    virtual ~StatefulUiElement() = default;
    virtual void applyUiState(const UiStateFlags& flags) = 0;
    virtual void fillUiState(UiStateFlags& flags) = 0;
};

}  // namespace lumo::plugin_common
