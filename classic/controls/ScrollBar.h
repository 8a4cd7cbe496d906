#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/event.h>
#include <wx/image.h>
#include <wx/timer.h>

// The classic products' own vertical scroll bar, drawn from pictures that a
// variant supplies (ScrollBarDark, ScrollBarSW). It keeps a range, a thumb size
// and a position in scroll units, lays the thumb out in pixels, and reports
// every move as a wxScrollWinEvent (orientation wxVERTICAL) to its parent:
// THUMBTRACK while the thumb follows a drag, an arrow or its auto-repeat,
// THUMBRELEASE when a drag ends or a click in the track makes the thumb jump.
//
// The geometry stays finite on any height: a bar too short for its arrows,
// margins and smallest thumb has no travel, and its thumb fills the track.
class ScrollBar : public wxControl {
public:
    enum ScrollBarRegion {
        RegionNone = 0,
        RegionHousing = 1,
        RegionTrack = 2,
        RegionThumb = 3,
        RegionUpButton = 4,
        RegionDownButton = 5
    };
    enum ScrollBarPartState { StateStd = 0, StateHover = 1, StateDown = 2, StateDis = 3 };
    static constexpr int kRepeatTimerId = 1234;

    ScrollBar();
    ScrollBar(wxWindow* parent, int id, int range, int thumb, const wxPoint& pos,
              const wxSize& size);
    ~ScrollBar() override;

    bool Create(wxWindow* parent, int id, int range, int thumb, const wxPoint& pos,
                const wxSize& size);

    // A position outside 0 to range - thumb is taken as the nearest end.
    void SetPos(int pos, bool refresh);
    void SetRange(int pos, int thumb, int range, bool refresh);
    int GetPos() const { return _pos; }
    int GetThumb() const { return _thumb; }
    int GetRange() const { return _range; }
    void ScrollToTop();
    void ScrollToBottom();

    void CalcGeometry();
    ScrollBarRegion HitTest(const wxPoint& p) const;
    void UpdateVisualStates(const wxPoint& p);
    void Init();
    virtual void SendScrollEvent(wxScrollWinEvent& event);
    // Whether every bar of the process, the palette's included, queues its scroll events
    // to its parent (off by default: the palette's bar has them handled at once).
    static void SetQueuesEveryScroll(bool on) { _queuesEveryScroll = on; }
    static bool QueuesEveryScroll() { return _queuesEveryScroll; }

    // One tick of the arrows' auto-repeat.
    void RepeatTick();
    bool IsRepeating() const { return _repeatTimer != nullptr && _repeatTimer->IsRunning(); }

    // Composes the whole bar on `dc`, as a paint does.
    void Render(wxDC& dc);

    double GetScale() const { return _scale; }
    int GetThumbPos() const { return _thumbPos; }
    int GetThumbLen() const { return _thumbLen; }
    int GetThumbMin() const { return _thumbMin; }
    int GetThumbMax() const { return _thumbMax; }
    int GetStateThumb() const { return _stateThumb; }
    int GetStateUp() const { return _stateUp; }
    int GetStateDown() const { return _stateDown; }

    bool AcceptsFocusFromKeyboard() const override { return false; }

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

    int _marginTop = 0;
    int _marginBottom = 0;
    int _buttonHeight = 0;
    int _thumbX = 0;
    wxBitmap _btnUp[4];
    wxBitmap _btnDown[4];
    wxBitmap _housingTop[3];
    wxImage _housingMid[3];
    wxBitmap _housingBottom[3];
    wxBitmap _thumbTop[3];
    wxImage _thumbMid[3];
    wxBitmap _thumbGrip[3];
    wxBitmap _thumbBottom[3];

private:
    static inline bool _queuesEveryScroll = false;

    int MinThumb() const;
    // The thumb's travel in pixels beyond its own length; 0 or less: none.
    int FreeTrack() const;
    int ClampedPos(int pos) const;
    // Moves the thumb top to `t` within its travel; answers whether it moved.
    bool MoveThumb(int t, wxEventType type);
    void Send(wxEventType type);
    void StopRepeat();
    void StartRepeat();
    void StretchColumns(wxDC& dc, const wxImage& row, int x, int y, int height);

    void OnPaint(wxPaintEvent&);
    void OnEraseBG(wxEraseEvent&) {}
    void OnMouse(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent&);
    void OnTimer(wxTimerEvent&) { RepeatTick(); }

    int _pressedRegion = RegionNone;
    bool _pressed = false;
    wxPoint _pressPoint;
    int _thumbPosAtPress = 0;
    int _range = 0;
    int _thumb = 0;
    int _pos = 0;
    double _scale = 1.0;
    int _thumbPos = 0;
    int _thumbLen = 0;
    int _thumbMin = 0;
    int _thumbMax = 0;
    int _stateThumb = StateStd;
    int _stateUp = StateStd;
    int _stateDown = StateStd;
    wxTimer* _repeatTimer = nullptr;
    int _repeatCount = 0;
    int _repeatStep = 0;

    wxDECLARE_EVENT_TABLE();
};
