/*
 * Translates the two keys, places the items in the OK and Cancel slots of a list and builds the
 * button panel from it, using the standard wxID_OK and wxID_CANCEL ids.
 */
#include "classic/panels/OkCancelPanel.h"

#include "classic/panels/DialogButtonPanel.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

DialogButtonPanel* NewOkCancelPanel(wxWindow* parent, const char* okKey, const char* cancelKey) {
    using Item = DialogButtonPanelItem;
    Item ok(Item::OK, wxID_OK, Translation::GetString(okKey), "", true);
    Item cancel(Item::Cancel, wxID_CANCEL, Translation::GetString(cancelKey), "", true);
    DialogButtonPanelItemList items;
    items[Item::OK] = &ok;
    items[Item::Cancel] = &cancel;
    return new DialogButtonPanel(parent, &items, 2);
}
