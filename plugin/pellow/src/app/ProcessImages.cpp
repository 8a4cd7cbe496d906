/*
 * Joins the final processing to its progress dialog: it builds the processing from the host's
 * data, hands it over to the dialog and waits for the dialog to close.
 */
#include "plugin/pellow/src/app/ProcessImages.h"

#include "plugin/keswick/app/DezorazaProgressBar.h"

namespace pellow {

int ProcessImages(wxWindow* parent, KSW3Host* host, VUZUzazDLLHandler* handler,
                  ParameterStore* store, bool* success) {
    if (success) {
        *success = false;
    }
    // A null host also ends in a null `processing`, so past the next test `host` can be used
    // freely.
    std::unique_ptr<FinalProcessing> processing =
        host ? FinalProcessing::Create(host->Callbacks(), host->Record(), handler, store,
                                       host->Images(), host->ImageCount())
             : nullptr;
    if (!processing) {
        return wxID_ABORT;
    }
    // Pellow's texts name the single image's status line "Processing.SingleImage.Progress".
    DezorazaProgressBar dialog(parent, std::move(processing), host->ImageCount(),
                               "@VUZUzaz.Processing.SingleImage.Progress");
    const int result = dialog.ShowModal();
    // Closing with OK is not enough; the dialog must also report success.
    if (success) {
        *success = result == wxID_OK && dialog.Success();
    }
    return result;
}

}  // namespace pellow
