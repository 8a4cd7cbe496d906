#include "gui/OpenUrl.h"

#include <string>

#include "platform/machine/CommandLine.h"

namespace lumo::gui {

bool openUrl(const text::FastString<char>& target, bool isFilePath) {
    std::string argument(target.c_str(), target.length());
    if (argument.empty()) {
        return false;
    }
    // A leading dash would be taken for an option of the opener.
    if (argument[0] == '-') {
        if (!isFilePath) {
            return false;
        }
        argument = "./" + argument;
    }
    return orvane::machine::runProgram({"xdg-open", argument});
}

}  // namespace lumo::gui
