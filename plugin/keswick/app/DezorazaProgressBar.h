#pragma once

#include <memory>

#include <wx/dialog.h>
#include <wx/stattext.h>

#include "plugin/keswick/app/FinalProcessing.h"

class ProgressBar;
class TextualButton;

// The modal dialog of the final processing: a progress bar with a text above it while every
// image is rendered and written, driven by a chain of queued step events so that the window
// repaints between tiles. A file that cannot be written offers Retry and Skip; a failed
// image shows its message with OK. The run cannot be cancelled; it ends with wxID_OK, and
// `Success()` tells whether every image was written.
class DezorazaProgressBar : public wxDialog {
public:
    enum { kStepEvent = 1001, kRetry = 5116, kSkip = 5117 };
    static const int kBaseHeight = 102;

    DezorazaProgressBar(wxWindow* parent, DialogCallbacks* callbacks, int imageCount,
                        StandaloneFilterRecord* record, FilterObjectPreview* filter,
                        DynamicParametersHostZUZ* params, ImageParametersList* images,
                        int* selection, int selectionCount);
    // The text key of the status line for a single image, as the sharpening applications name it.
    static constexpr const char* kSingleImageKey = "@VUZUzaz.Processing.SingleImage.Processing";

    // Over an application's own final processing, whose texts may name the single image's status
    // line by a key of their own.
    DezorazaProgressBar(wxWindow* parent, std::unique_ptr<FinalProcessing> processing,
                        int imageCount, const char* singleImageKey = kSingleImageKey);

    const wxString& Label() const { return m_label; }
    int ErrorState() const { return m_errorState; }
    // False once an image failed or was skipped.
    bool Success() const { return m_success; }
    bool DoLayout();

private:
    void Build();
    void OnActivate(wxActivateEvent& event);
    // Shown or activated, whichever comes first: a display without a window manager may
    // never activate the dialog.
    void OnShow(wxShowEvent& event);
    void Start();
    void OnStep(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnRetry(wxCommandEvent& event);
    void OnSkip(wxCommandEvent& event);
    void OnCancel(wxCommandEvent&) {}
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void QueueStep();
    void Prepare();
    void Finish();
    void NextImage();
    void ShowMessage(int state);
    void HideMessage();

    ProgressBar* m_progressBar;
    wxString m_label;
    TextualButton* m_okButton;
    TextualButton* m_skipButton;
    TextualButton* m_retryButton;
    int m_errorState = 0;
    wxStaticText* m_message;
    int m_imageCount;
    const char* m_singleImageKey = kSingleImageKey;
    int m_current = -2;
    bool m_success = true;
    std::unique_ptr<FinalProcessing> m_processing;

    wxDECLARE_EVENT_TABLE();
};
