#include "plugin/common/base/ScriptCommand.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/text/FloatText.h"
#include "common/libs/stdlib/text/convert.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/io/ScriptLines.h"

namespace lumo::plugin_common::scripting {

Command::Command(const String& line) : _keyword(commandKeyword(line)) {
    // Quotes do not protect commas: a quoted text with a comma becomes two parameters.
    for (const String& piece : text::split(commandArguments(line), String(",", text::MrmStatic))) {
        _params.push_back(text::trim(piece));
    }
}

Command::~Command() = default;

Command::String Command::param(size_t index) const {
    if (index >= _params.size()) {
        LUMO_LOGF(ERROR, "SCRIPTING: accessing invalid param");
        return String();
    }
    return _params[index];
}

int32_t Command::intParam(size_t index) const {
    return text::strtoi(param(index));
}

float Command::floatParam(size_t index) const {
    return text::parseFloat(param(index));
}

Command::String Command::stringParam(size_t index) const {
    const String text = param(index);
    const size_t length = text.length();
    if (length <= 2 || text.data()[0] != '"' || text.data()[length - 1] != '"') {
        LUMO_LOGF(ERROR, "SCRIPTING: accessing unescaped string or worse");
        return String();
    }
    return String(text, 1, length - 2);
}

void Command::reportExecuted(uint64_t sequence) {
    if (const util::SharedPtr<ApplicationController> controller =
            ApplicationController::getInstance()) {
        controller->commandExecuted.emit(sequence);
    }
}

}  // namespace lumo::plugin_common::scripting
