/*
 * Asks for a line of text in a modal panel, laid out from top to bottom with a running y, and
 * turns the panel's end code into the answer.
 */
#include "gui/mac/TextInputBox.h"

#include <string>

#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/mac/DialogPanel.h"
#include "gui/mac/PanelWidgets.h"

namespace lumo::gui {

namespace {

constexpr int kWidth = 360;
constexpr int kMargin = 16;
constexpr int kButtonWidth = 80;

using String = text::FastString<char>;

String translated(const char* text) {
    return i18n::translate(String(std::string(text)));
}

}  // namespace

String runTextInputBox(const String& message, const String& informativeText,
                       const String& defaultText) {
    // An empty message is replaced by a space for the panel's first argument only; addMessage
    // still gets the empty one.
    DialogPanel panel(message.empty() ? String(std::string(" ")) : message, kWidth, 1);
    double y = panel.addMessage(message, informativeText, kMargin, kMargin);
    PanelTextField* field = panel.addField(defaultText, kMargin, y, kWidth - 2 * kMargin);
    y += field->height() + 12;
    panel.addButton(translated("OK"), kWidth - kMargin - kButtonWidth, y, kButtonWidth,
                    [&panel] { panel.end(1); });
    // Leaves 8 pixels between the buttons: Cancel spans 176 to 256 and OK starts at 264.
    panel.addButton(translated("Cancel"), kWidth - kMargin - 2 * kButtonWidth - 8, y, kButtonWidth,
                    [&panel] { panel.end(DialogPanel::kCancelled); });
    panel.setHeight(y + 24 + kMargin);
    panel.focus(field);
    // An empty field confirmed with OK gives the same answer as cancelling.
    return panel.run() == 1 ? field->text() : String();
}

}  // namespace lumo::gui
