/*
 * Runs the final processing on the main thread, one queued step at a time. m_current holds the
 * position: -2 before the start, -1 once the first step is queued, then the index of the image in
 * work. Each image is prepared, filtered tile by tile and finished; then the next one begins or
 * the dialog ends. While a message is shown m_errorState is not 0 and no step is queued, so the
 * run rests until a button resumes it.
 */
#include "plugin/keswick/app/DezorazaProgressBar.h"

#include <wx/dcbuffer.h>

#include "classic/controls/ProgressBar.h"
#include "classic/panels/TextualButton.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

// OnCancel is empty and does not skip the event, so a Cancel command stops there and never reaches
// wxDialog's own handling, which would end the dialog.
wxBEGIN_EVENT_TABLE(DezorazaProgressBar, wxDialog) EVT_PAINT(DezorazaProgressBar::OnPaint)
    EVT_SIZE(DezorazaProgressBar::OnSize) EVT_BUTTON(wxID_CANCEL, DezorazaProgressBar::OnCancel)
        EVT_BUTTON(wxID_OK, DezorazaProgressBar::OnOK)
            EVT_BUTTON(DezorazaProgressBar::kRetry, DezorazaProgressBar::OnRetry)
                EVT_BUTTON(DezorazaProgressBar::kSkip, DezorazaProgressBar::OnSkip)
                    EVT_ACTIVATE(DezorazaProgressBar::OnActivate)
                        EVT_SHOW(DezorazaProgressBar::OnShow)
                            EVT_COMMAND(DezorazaProgressBar::kStepEvent, wxEVT_COMMAND_ENTER,
                                        DezorazaProgressBar::OnStep) wxEND_EVENT_TABLE()

                                namespace {
    const wxColour kBackground(41, 41, 41);

}  // namespace

DezorazaProgressBar::DezorazaProgressBar(wxWindow* parent, DialogCallbacks* callbacks,
                                         int imageCount, StandaloneFilterRecord* record,
                                         FilterObjectPreview* filter,
                                         DynamicParametersHostZUZ* params,
                                         ImageParametersList* images, int*, int)
    : wxDialog(parent, wxID_ANY, "Progress", wxPoint(0, 0), wxSize(330, kBaseHeight), 0,
               "Progress"),
      m_imageCount(imageCount),
      m_processing(std::make_unique<FinalProcessing>(callbacks, record, filter, params, images,
                                                     imageCount)) {
    Build();
}

// Takes ownership of the processing. The key is kept as a pointer, so its characters must outlive
// the dialog.
DezorazaProgressBar::DezorazaProgressBar(wxWindow* parent,
                                         std::unique_ptr<FinalProcessing> processing,
                                         int imageCount, const char* singleImageKey)
    : wxDialog(parent, wxID_ANY, "Progress", wxPoint(0, 0), wxSize(330, kBaseHeight), 0,
               "Progress"),
      m_imageCount(imageCount),
      m_singleImageKey(singleImageKey),
      m_processing(std::move(processing)) {
    Build();
}

void DezorazaProgressBar::Build() {
    SetBackgroundColour(kBackground);
    // wxAutoBufferedPaintDC needs this style; OnPaint then has to fill the whole client area
    // itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_progressBar = new ProgressBar(this, wxID_ANY);
    m_okButton = new TextualButton(this, wxID_OK, "@VUZUzaz.DialogButtons.OK.Label", wxString(),
                                   TextualButton::TxtBtnLight);
    m_retryButton = new TextualButton(this, kRetry, "@VUZUzaz.Processing.Retry.Label", wxString(),
                                      TextualButton::TxtBtnLight);
    m_skipButton = new TextualButton(this, kSkip, "@VUZUzaz.Processing.Skip.Label", wxString(),
                                     TextualButton::TxtBtnLight);
    m_message = new wxStaticText(this, wxID_ANY, wxString());
    m_message->SetForegroundColour(*wxWHITE);
    m_okButton->Hide();
    m_retryButton->Hide();
    m_skipButton->Hide();
    m_message->Hide();
    // Has to follow the creation of the controls, since the layout uses them.
    DoLayout();
    CentreOnParent(wxBOTH);
}

// Without a message the bar sits near the bottom between margins of 23 pixels, so a client width
// of 330 gives a bar of 284. With a message the rows are placed from the bottom up: buttons, text
// 10 pixels above them, then the bar, 19 high, another 10 above the text.
bool DezorazaProgressBar::DoLayout() {
    const wxSize size = GetClientSize();
    const int barWidth = size.x - 46;
    if (m_errorState == 0) {
        m_progressBar->SetSize(23, size.y - 42, barWidth, 19);
    } else {
        const wxSize button = m_retryButton->GetBestSize();
        const wxPoint corner(size.x - 23 - button.x, size.y - 23 - button.y);
        // OK and Retry share the corner because ShowMessage never shows both.
        m_okButton->SetSize(wxRect(corner, m_okButton->GetBestSize()));
        m_retryButton->SetSize(wxRect(corner, button));
        m_skipButton->SetSize(wxRect(wxPoint(corner.x - 15 - button.x, corner.y), button));
        m_message->Wrap(barWidth);
        const wxSize text = m_message->GetBestSize();
        m_message->SetSize(23, corner.y - 10 - text.y, text.x, text.y);
        m_progressBar->SetSize(23, corner.y - 10 - text.y - 29, barWidth, 19);
    }
    // The label is painted relative to the bar, so moving the bar requires a repaint.
    Refresh();
    return true;
}

void DezorazaProgressBar::OnSize(wxSizeEvent& event) {
    DoLayout();
    event.Skip();
}

void DezorazaProgressBar::QueueStep() {
    wxCommandEvent step(wxEVT_COMMAND_ENTER, kStepEvent);
    GetEventHandler()->AddPendingEvent(step);
}

void DezorazaProgressBar::OnActivate(wxActivateEvent& event) {
    Start();
    event.Skip();
}

void DezorazaProgressBar::OnShow(wxShowEvent& event) {
    if (event.IsShown()) {
        Start();
    }
    event.Skip();
}

// Both the show and the activate event lead here; the test for -2 lets only the first one start
// the chain, as a second chain would step the same image twice as often.
void DezorazaProgressBar::Start() {
    if (m_current == -2) {
        m_label = m_imageCount == 1
                      ? Translation::GetString(m_singleImageKey)
                      : Translation::GetString("@VUZUzaz.Processing.MultipleImages.InitialText");
        m_label.Replace("%t", wxString::Format("%d", m_imageCount));
        m_progressBar->SetProgress(0.0);
        Refresh();
        m_current = -1;
        QueueStep();
    }
}

void DezorazaProgressBar::Prepare() {
    if (m_imageCount == 1) {
        m_label = Translation::GetString(m_singleImageKey);
    } else {
        m_label = Translation::GetString("@VUZUzaz.Processing.MultipleImages.Progress");
        // The index counts from 0 and the text from 1: the first of three images fills in 1 and 3.
        m_label.Replace("%c", wxString::Format("%d", m_current + 1));
        m_label.Replace("%t", wxString::Format("%d", m_imageCount));
    }
    Refresh();
    // Paints the new label at once, before PrepareImage occupies this thread.
    Update();
    m_processing->PrepareImage(m_current);
    m_progressBar->SetProgress(m_processing->Progress());
    QueueStep();
}

// The first step only prepares image 0. Later ones filter one tile each and queue the next step,
// until FilterNextTile answers false and the image is finished.
void DezorazaProgressBar::OnStep(wxCommandEvent&) {
    if (m_current == -1) {
        m_current = 0;
        Prepare();
        return;
    }
    if (m_processing->FilterNextTile()) {
        m_progressBar->SetProgress(m_processing->Progress());
        QueueStep();
        return;
    }
    Finish();
}

// A write-protected file keeps m_current and does not yet clear m_success, so Retry can call this
// again without filtering the image anew. A failure clears m_success at once, as its only way on
// is OK.
void DezorazaProgressBar::Finish() {
    switch (m_processing->FinishImage()) {
        case FinalProcessing::Outcome::WriteProtected:
            ShowMessage(1);
            return;
        case FinalProcessing::Outcome::Failed:
            m_success = false;
            ShowMessage(2);
            return;
        default:
            NextImage();
            return;
    }
}

void DezorazaProgressBar::NextImage() {
    ++m_current;
    // Sets the bar to the share of images dealt with, skipped and failed ones included: after the
    // first of four it stands at 0.25.
    m_progressBar->SetProgress(double(m_current) / m_imageCount);
    if (m_current < m_imageCount) {
        Prepare();
    } else {
        EndModal(wxID_OK);
    }
}

// State 1 offers Retry and Skip, state 2 only OK. The state is set before SetSize because a size
// event runs DoLayout, which chooses its arrangement by it.
void DezorazaProgressBar::ShowMessage(int state) {
    m_errorState = state;
    m_message->SetLabel(m_processing->Message());
    m_message->Wrap(GetClientSize().x - 46);
    m_retryButton->Show(state == 1);
    m_skipButton->Show(state == 1);
    m_okButton->Show(state == 2);
    m_message->Show();
    // The text must be wrapped before it is measured here. A text 32 high and a button 24 high
    // give 102 + 32 + 24 + 20 = 178.
    SetSize(wxSize(GetSize().x,
                   kBaseHeight + m_message->GetBestSize().y + m_retryButton->GetMinSize().y + 20));
    DoLayout();
}

void DezorazaProgressBar::HideMessage() {
    m_errorState = 0;
    m_okButton->Hide();
    m_retryButton->Hide();
    m_skipButton->Hide();
    m_message->Hide();
    SetSize(wxSize(GetSize().x, kBaseHeight));
    DoLayout();
}

void DezorazaProgressBar::OnRetry(wxCommandEvent&) {
    if (m_errorState == 1) {
        HideMessage();
        Finish();
    }
}

void DezorazaProgressBar::OnSkip(wxCommandEvent&) {
    if (m_errorState == 1) {
        HideMessage();
        // The skip has to come before NextImage, which moves on to and prepares the following
        // image.
        m_processing->SkipImage();
        m_success = false;
        NextImage();
    }
}

void DezorazaProgressBar::OnOK(wxCommandEvent&) {
    if (m_errorState == 2) {
        HideMessage();
        NextImage();
    }
}

void DezorazaProgressBar::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBrush(wxBrush(kBackground));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
    if (m_label.empty()) {
        return;
    }
    wxFont font = GetFont();
    font.SetFaceName("Arial");
    font.SetWeight(wxFONTWEIGHT_BOLD);
    font.SetPixelSize(wxSize(0, 14));
    dc.SetFont(font);
    const wxPoint bar = m_progressBar->GetPosition();
    const int y = bar.y - dc.GetTextExtent(m_label).y - 14;
    // The text is drawn twice, nearly black and then light grey one pixel lower, which leaves a
    // dark edge along the top of the letters.
    dc.SetTextForeground(wxColour(0, 0, 1));
    dc.DrawText(m_label, bar.x, y);
    dc.SetTextForeground(wxColour(173, 173, 173));
    dc.DrawText(m_label, bar.x, y + 1);
}
