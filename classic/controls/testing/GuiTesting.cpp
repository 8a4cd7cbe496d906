#include "classic/controls/testing/GuiTesting.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/rawbmp.h>
#include <wx/utils.h>

#include <chrono>

namespace lumo::guitest {

void Flush() {
    wxTheApp->ProcessPendingEvents();
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
        while (loop->Pending()) {
            loop->Dispatch();
        }
    }
    wxTheApp->ProcessPendingEvents();
}

bool WaitFor(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    wxGUIEventLoop loop;
    wxEventLoopActivator activate(&loop);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return done();
        }
        while (loop.Pending()) {
            loop.Dispatch();
        }
        wxTheApp->ProcessPendingEvents();
        loop.DispatchTimeout(10);
    }
    return true;
}

TestFrame::TestFrame(const wxSize& size)
    : _frame(new wxFrame(nullptr, wxID_ANY, "test", wxPoint(50, 50), size)) {}

TestFrame::~TestFrame() {
    _frame->Destroy();
    Flush();
}

bool TestFrame::Show() {
    _frame->Show();
    _frame->Raise();
    return WaitFor([this] { return _frame->IsShownOnScreen(); });
}

wxColour PixelAt(const wxBitmap& bitmap, int x, int y) {
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

RawPixel RawAt(const wxBitmap& bitmap, int x, int y) {
    wxBitmap copy = bitmap;
    wxAlphaPixelData data(copy);
    wxAlphaPixelData::Iterator it(data);
    it.MoveTo(data, x, y);
    return RawPixel{it.Alpha(), it.Red(), it.Green(), it.Blue()};
}

wxBitmap RenderToBitmap(int w, int h, const std::function<void(wxDC&)>& draw,
                        const wxColour& ground) {
    wxBitmap bitmap(w, h, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(ground));
        dc.Clear();
        draw(dc);
    }
    return bitmap;
}

EventLog::EventLog(wxWindow* window, const wxEventTypeTag<wxCommandEvent>& type)
    : _window(window), _type(type) {
    _window->Bind(_type, &EventLog::OnEvent, this);
}

EventLog::~EventLog() {
    _window->Unbind(_type, &EventLog::OnEvent, this);
}

void EventLog::OnEvent(wxCommandEvent& event) {
    const bool* flag = static_cast<const bool*>(event.GetClientData());
    _entries.push_back(Entry{event.GetId(), event.GetInt(), event.GetExtraLong(), event.GetString(),
                             flag != nullptr && *flag});
}

void SendMouse(wxWindow* window, wxEventType type, int x, int y, bool cmd, bool left, bool shift) {
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.m_x = x;
    event.m_y = y;
    event.SetMetaDown(cmd);
    event.SetControlDown(cmd);
    event.SetShiftDown(shift);
    event.SetLeftDown(left && (type == wxEVT_LEFT_DOWN || type == wxEVT_MOTION));
    event.SetRightDown(!left && (type == wxEVT_RIGHT_DOWN || type == wxEVT_MOTION));
    window->GetEventHandler()->ProcessEvent(event);
}

}  // namespace lumo::guitest
