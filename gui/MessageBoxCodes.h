#pragma once

namespace lumo::gui {

// The button sets of a message box and the answers it gives.
enum MessageBoxButtons : int {
    MbbOk = 0,
    MbbOkCancel = 1,
    MbbYesNo = 2,
    MbbYesNoCancel = 3,
    MbbRetryAbortIgnore = 4,
};

enum MessageBoxResult : int {
    MbrOk = 1,
    MbrCancel = 2,
    MbrYes = 3,
    MbrNo = 4,
    MbrIgnore = 5,
    MbrRetry = 6,
    MbrAbort = 7,
};

}  // namespace lumo::gui
