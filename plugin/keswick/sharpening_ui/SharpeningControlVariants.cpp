/*
 * Calls a static setter on three shared control classes, so it needs no control instance.
 */
#include "plugin/keswick/sharpening_ui/SharpeningControlVariants.h"

#include "classic/controls/EditText.h"
#include "classic/controls/ProgressBar.h"
#include "classic/panels/RadioButtonBar.h"

void UseSharpeningControlVariants() {
    EditText::SetPressEditsWhileDisabled(true);
    RadioButtonGroup::SetClicksWhileDisabled(true);
    ProgressBar::SetLabelInWindowFont(true);
}
