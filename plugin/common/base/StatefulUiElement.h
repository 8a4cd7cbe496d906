#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::plugin_common {

// The record of remembered user-interface state that elements fill and apply.
struct UiStateFlags;

namespace scripting {

// Receives parsed script commands and whole command lines; each answers a text.
class CommandReceiver {
public:
    using String = text::FastString<char>;

    virtual ~CommandReceiver() = default;
    virtual String executeCommand(const String& command, const String& argument) = 0;
    virtual String executeCommandLine(const String& line) = 0;
};

}  // namespace scripting

// An element whose state is collected into and restored from the user-interface state record.
class StatefulUiElement {
public:
    virtual ~StatefulUiElement() = default;
    virtual void applyUiState(const UiStateFlags& flags) = 0;
    virtual void fillUiState(UiStateFlags& flags) = 0;
};

}  // namespace lumo::plugin_common
