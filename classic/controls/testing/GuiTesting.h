#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/event.h>
#include <wx/frame.h>

#include <functional>
#include <vector>

#include <ostream>

// Colours print as their components in test messages.
inline std::ostream& operator<<(std::ostream& out, const wxColour& colour) {
    return out << "rgb(" << int(colour.Red()) << "," << int(colour.Green()) << ","
               << int(colour.Blue()) << ")";
}

namespace lumo::guitest {

// Runs the event loop until `done` answers true or `seconds` have passed;
// answers the last value of `done`.
bool WaitFor(const std::function<bool()>& done, double seconds = 10.0);

// Runs the pending events of the loop once (posted events, idle handlers).
void Flush();

// A shown top-level frame at a fixed place on the screen, for controls that
// need a real window (mouse capture, focus, simulated input). Destroyed with
// the object.
class TestFrame {
public:
    explicit TestFrame(const wxSize& size = wxSize(400, 300));
    ~TestFrame();
    TestFrame(const TestFrame&) = delete;
    TestFrame& operator=(const TestFrame&) = delete;

    wxFrame* frame() const { return _frame; }
    // Shows the frame and waits until it is on the screen.
    bool Show();

private:
    wxFrame* _frame;
};

// The opaque colour of a pixel of a bitmap (alpha left out).
wxColour PixelAt(const wxBitmap& bitmap, int x, int y);

// The four bytes of a 32-bit bitmap pixel as stored: alpha, red, green, blue.
struct RawPixel {
    int alpha, red, green, blue;
};
RawPixel RawAt(const wxBitmap& bitmap, int x, int y);

// Renders what `draw` paints on a w x h bitmap first filled with `ground`.
wxBitmap RenderToBitmap(int w, int h, const std::function<void(wxDC&)>& draw,
                        const wxColour& ground = wxColour(255, 0, 255));

// Collects the command events of one type that reach a window.
class EventLog {
public:
    EventLog(wxWindow* window, const wxEventTypeTag<wxCommandEvent>& type);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    struct Entry {
        int id;
        int integer;
        long extra;
        wxString text;
        bool commandFlag;
    };
    const std::vector<Entry>& entries() const { return _entries; }
    size_t size() const { return _entries.size(); }
    void clear() { _entries.clear(); }

private:
    void OnEvent(wxCommandEvent& event);

    wxWindow* _window;
    wxEventTypeTag<wxCommandEvent> _type;
    std::vector<Entry> _entries;
};

// A mouse event of a type at a point of a window, handed to the window's
// event handlers as the toolkit would; `cmd` holds Command (meta and control).
void SendMouse(wxWindow* window, wxEventType type, int x, int y, bool cmd = false, bool left = true,
               bool shift = false);

}  // namespace lumo::guitest
