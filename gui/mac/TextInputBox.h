#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::gui {

// The application's text question in a modal window drawn by our toolkit: the message, the
// informative text shown as it stands, a field holding the default text, "OK" (or Return)
// and "Cancel" (or Escape, or closing the window). OK answers the field's text, anything else
// the empty text.
text::FastString<char> runTextInputBox(const text::FastString<char>& message,
                                       const text::FastString<char>& informativeText,
                                       const text::FastString<char>& defaultText);

}  // namespace lumo::gui
