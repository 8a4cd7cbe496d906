/*
 * Sets one static switch on each of three shared control classes; calling it again changes nothing
 * further.
 */
#include "plugin/keswick/widgets/StandaloneWidgets.h"

#include "classic/controls/ComboBoxPopup.h"
#include "classic/controls/EditText.h"
#include "classic/panels/Notebook.h"

void UseStandaloneWidgets() {
    Notebook::SetLayoutShownPage(true);
    ComboBoxPopup::SetMotionAnnounces(false);
    EditText::SetCaretWhileDisabled(true);
}
