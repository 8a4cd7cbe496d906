/*
 * Routes events from run-time controls by their id to a fresh filtering of the views; an id
 * without an entry in the map is ignored.
 */
#include "classic/preview/navigator/Navigator.h"
#include "plugin/pellow/src/dialog/VUZUzazDialog.h"
#include "plugin/pellow/src/preview/Preview.h"
#include "plugin/pellow/src/preview/Thumbnail.h"

namespace pellow {

void VUZUzazDialog::OnDynamicEvent(wxCommandEvent& event) {
    const auto found = m_dynamicEventNames.find(event.GetId());
    if (found != m_dynamicEventNames.end()) {
        HandleParam(event, found->second);
    }
}

void VUZUzazDialog::HandleParam(wxCommandEvent&, const wxString&) {
    ParamChange();
}

void VUZUzazDialog::ParamChange() {
    // Unlike the navigator and the preview, the thumbnail must exist before this is called.
    m_thumbnail->ParamChange();
    if (m_navigator) {
        m_navigator->ParamChange();
    }
    if (m_preview) {
        m_preview->ParamChange(true);
    }
}

}  // namespace pellow
