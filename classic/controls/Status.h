#pragma once

#include <wx/panel.h>
#include <wx/timer.h>

#include "classic/controls/DynamicControlInterface.h"

class ProgressBar;

// A one-line status display over a progress bar: increases of the progress are
// animated in steps on a timer, and a text or colour set while the fill runs
// to 100 percent is held back until it gets there. Bound parameters: code 3
// the progress, 7 the text colour, 8 the text.
class Status : public wxPanel, public DynamicControlInterface {
public:
    static constexpr int kTimerId = 1000;

    Status(wxWindow* parent, int id, const wxString& text, double progress, const wxColour& colour,
           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~Status() override;

    void SetText(const wxString& text);
    void SetTextColour(const wxColour& colour);
    void SetProgress(double progress);
    void OnTimer(wxTimerEvent& event);

    ProgressBar* GetBar() const { return _bar; }
    bool IsAnimating() const { return _timer->IsRunning(); }

    void SetDynamicValue(const wxString& name, int type, const void* value) override;
    bool GetDynamicValue(const wxString& name, int type, void* value) override;
    void DynamicControlEnable(bool enable) override { wxWindow::Enable(enable); }

private:
    bool HeldBack() const { return _showsProgress && _timer->IsRunning() && _target == 1.0; }
    void LeaveProgressMode();

    wxTimer* _timer;
    ProgressBar* _bar;
    bool _showsProgress = false;
    double _current = 0.0;
    double _target = 0.0;
    wxString _pendingText;
    wxColour _pendingColour;
    bool _hasPendingColour = false;

    wxDECLARE_EVENT_TABLE();
};
