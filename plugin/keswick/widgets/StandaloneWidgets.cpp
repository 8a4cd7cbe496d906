#include "plugin/keswick/widgets/StandaloneWidgets.h"

#include "classic/panels/Notebook.h"

void UseStandaloneWidgets() {
    Notebook::SetLayoutShownPage(true);
}
