#pragma once

#include <optional>
#include <string>

class wxWindow;

namespace orvane::installer {

// The folder chooser of the destination and host pages: the folders as a tree, the chosen
// path as text, OK and Cancel, in a window that fits the installer's screen. The chosen folder,
// none when cancelled.
std::optional<std::string> chooseFolder(wxWindow* parent, const std::string& start);

}  // namespace orvane::installer
