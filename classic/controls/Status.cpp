/*
 * Shows one line of text over a progress bar and moves the bar towards its target in timer steps.
 * SetProgress() either sets the bar at once or starts the timer, and OnTimer() then advances
 * _current until it reaches _target. Setting a text or colour ends the progress display, so during
 * a fill to 1.0 both are parked and applied by the last tick.
 */
#include "classic/controls/Status.h"

#include <wx/sizer.h>

#include "classic/controls/ParamType.h"
#include "classic/controls/ProgressBar.h"

wxBEGIN_EVENT_TABLE(Status, wxPanel) EVT_TIMER(Status::kTimerId, Status::OnTimer)
    wxEND_EVENT_TABLE()

        Status::Status(wxWindow* parent, int id, const wxString& text, double progress,
                       const wxColour& colour, const wxPoint& pos, const wxSize& size) {
    wxPanel::Create(parent, id, pos, size, wxBORDER_NONE, "panel");
    _bar = new ProgressBar(this, wxID_ANY);
    _bar->SetLabel(text, colour);
    _current = _target = progress;
    if (progress < 0) {
        _bar->SetProgress(-1.0);
        _showsProgress = false;
    } else {
        _bar->SetProgress(progress);
        _showsProgress = true;
    }
    _timer = new wxTimer(this, kTimerId);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(_bar, 1, wxALIGN_CENTER_VERTICAL);
    SetSizer(sizer);
    Layout();
}

Status::~Status() {
    // The timer is no child window, so it is deleted here; the bar is one, and wxWidgets destroys
    // it with the panel.
    _timer->Stop();
    delete _timer;
}

void Status::LeaveProgressMode() {
    if (_showsProgress) {
        _showsProgress = false;
        _bar->SetProgress(-1.0);
    }
}

void Status::SetText(const wxString& text) {
    if (HeldBack()) {
        _pendingText = text;
        return;
    }
    LeaveProgressMode();
    _bar->SetLabel(text);
}

void Status::SetTextColour(const wxColour& colour) {
    if (HeldBack()) {
        _pendingColour = colour;
        _hasPendingColour = true;
        return;
    }
    LeaveProgressMode();
    _bar->SetColour(colour);
}

void Status::SetProgress(double progress) {
    if (progress == _current) {
        return;
    }
    if (!_showsProgress) {
        _showsProgress = true;
        // Coming from a plain text, the bar restarts just above zero, so the step is measured from
        // an empty bar: 0.1 is shown at once, 0.5 is animated.
        _current = 0.000001;
        _bar->SetProgress(_current);
    }
    _target = progress;
    // A decrease is never animated. The timer must stop as well, or its next tick would add to the
    // lowered value.
    if (_current > progress) {
        _timer->Stop();
        _current = progress;
        _bar->SetProgress(progress);
        return;
    }
    // A running animation needs no restart, as the next tick compares with the new _target.
    if (_timer->IsRunning()) {
        return;
    }
    // Small steps are set directly, such as 0.2 to 0.3. From 0.2 to 0.9, ticks 40 ms apart show
    // 0.4, 0.6, 0.8 and then 0.9.
    if (progress - _current <= 0.15) {
        _current = progress;
        _bar->SetProgress(progress);
    } else {
        _timer->Start(40);
    }
}

void Status::OnTimer(wxTimerEvent&) {
    _current += 0.2;
    if (_current < _target) {
        _bar->SetProgress(_current);
        return;
    }
    _timer->Stop();
    // The last step lands exactly on the target, however far the added 0.2 went past it.
    _current = _target;
    _bar->SetProgress(_target);
    if (!_pendingText.empty()) {
        LeaveProgressMode();
        _bar->SetLabel(_pendingText);
        _pendingText.clear();
    }
    if (_hasPendingColour) {
        LeaveProgressMode();
        _bar->SetColour(_pendingColour);
        _hasPendingColour = false;
    }
}

// The type alone selects the property and the name is ignored; `value` must point to UTF-8
// characters, a wxColour or a double to match it.
void Status::SetDynamicValue(const wxString&, int type, const void* value) {
    switch (type) {
        case ParamTypeString:
            SetText(wxString::FromUTF8(static_cast<const char*>(value)));
            break;
        case ParamTypeColor:
            SetTextColour(*static_cast<const wxColour*>(value));
            break;
        case ParamTypeDouble:
            SetProgress(*static_cast<const double*>(value));
            break;
        default:
            break;
    }
}

// Reports the value reached so far, which during an animation is still below the target.
bool Status::GetDynamicValue(const wxString&, int type, void* value) {
    if (type != ParamTypeDouble) {
        return false;
    }
    *static_cast<double*>(value) = _current;
    return true;
}
