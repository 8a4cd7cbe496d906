#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Exception.h"

namespace lumo::plugin_common::scripting {

// One line of a script: its keyword in upper case (empty for blank and comment lines) and
// its parameter texts, each trimmed. The commands themselves and their factory live in
// `plugin/common/scripting`; the controller below it only runs them.
class Command {
public:
    using String = text::FastString<char>;

    // `line` is trimmed already. The text between the parentheses is split at every comma,
    // so empty parentheses, like a line without them, give one empty parameter.
    explicit Command(const String& line);
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
    virtual ~Command();

    // Performs the command on the main thread and reports `sequence` through the
    // controller's `commandExecuted` once done.
    virtual void execute(uint64_t sequence) = 0;

    const String& keyword() const { return _keyword; }
    size_t paramCount() const { return _params.size(); }
    // The text at `index`; an index past the end is logged and reads as the empty text.
    String param(size_t index) const;
    // The leading decimal integer of the text, 0 without one.
    int32_t intParam(size_t index) const;
    // The leading number in the C locale, 0 without one.
    float floatParam(size_t index) const;
    // The text between the double quotes that enclose the parameter; anything else (an
    // empty quoted text included) is logged and reads as the empty text.
    String stringParam(size_t index) const;

protected:
    // Emits the controller's `commandExecuted` with `sequence`, when there is a controller.
    static void reportExecuted(uint64_t sequence);

private:
    String _keyword;
    std::vector<String> _params;
};

// A script line that is no command or names a keyword nobody knows.
class CommandNotFoundException : public CloneableException<CommandNotFoundException> {
public:
    CommandNotFoundException() : CloneableException("Command not Found") {}
};

}  // namespace lumo::plugin_common::scripting
