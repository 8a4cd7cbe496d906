/*
 * Turns mouse, paint and parameter-store requests into calls on a list of spline channels, which
 * hold the points and compute the curve. Point operations go to the current channel, which is null
 * until one is added, so each caller tests for that. Channels work in pixels of the drawing area
 * with y growing downwards: OnMouse takes the margins off a position and Render adds them back.
 * Render draws the curve only while the channel's coefficients are valid, so mouse and store edits
 * are followed by a recalculation, either directly or through DoFireEvent, which also queues the
 * notice to the parent.
 */
#include "plugin/pellow/src/controls/SplineControl.h"

#include <wx/dcbuffer.h>
#include <wx/msgdlg.h>

#include <algorithm>

#include "classic/controls/ParamType.h"
#include "plugin/pellow/src/controls/art/SplinePoints.xpm"

// Erasing is handled by an empty function because Render fills the full area itself; a separate
// erase before each paint would only flicker.
wxBEGIN_EVENT_TABLE(SplineControl, wxControl) EVT_MOUSE_EVENTS(SplineControl::OnMouse)
    EVT_MOUSE_CAPTURE_LOST(SplineControl::OnMouseCaptureLost) EVT_PAINT(SplineControl::OnPaint)
        EVT_ERASE_BACKGROUND(SplineControl::OnEraseBg) wxEND_EVENT_TABLE()

            namespace {
    // Pixels around a point within which a mouse press takes that point instead of adding a new
    // one.
    constexpr int kHitRadius = 10;
    const wxString kNoView = "Keine Ansicht verfuegbar";
    // The position in this array is the channel index, so channels have to be added in this order
    // for store names to reach the right one; the name given to AddChannel is not consulted.
    const wxString kChannelNames[] = {"luminance", "red", "green", "blue"};

    // The channel index of a name: exact letters, or any case; -1 for none.
    int ChannelIndex(const wxString& name, bool exactCase) {
        for (int i = 0; i < 4; ++i) {
            if (exactCase ? name == kChannelNames[i] : name.IsSameAs(kChannelNames[i], false)) {
                return i;
            }
        }
        return -1;
    }

    // A name without a dot comes back whole, so a plain "channel" and "a.channel" both give
    // "channel".
    wxString LastComponent(const wxString& name) {
        return name.AfterLast('.');
    }

    // The component before the last one; empty when the name has fewer than two.
    wxString SecondToLastComponent(const wxString& name) {
        // For "a.red.x" the head is "a.red" and the result "red"; for "red.curvePointCount" the
        // head is already "red".
        const wxString head = name.BeforeLast('.');
        return name.Find('.') == wxNOT_FOUND ? wxString() : head.AfterLast('.');
    }

    // The point number n of "...[n]..." after the first "."; false without one.
    bool PointNumber(const wxString& name, long* number) {
        // Brackets before the first dot are skipped: "a[7].p[3].red.x" leaves "p[3].red.x" and
        // gives 3. Text between the brackets that is not a whole number makes ToLong fail, and so
        // the function.
        const int dot = name.Find('.');
        if (dot == wxNOT_FOUND) {
            return false;
        }
        const wxString rest = name.Mid(static_cast<size_t>(dot) + 1);
        const int open = rest.Find('[');
        if (open == wxNOT_FOUND) {
            return false;
        }
        const wxString inside = rest.Mid(static_cast<size_t>(open) + 1).BeforeFirst(']');
        return inside.ToLong(number);
    }

}  // namespace

// The size passed in is the drawing area alone, so a 200 by 100 area with margins of 8 makes a 216
// by 116 window. The style argument is ignored; the border is always none.
SplineControl::SplineControl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long,
                             const wxValidator& validator, int marginX, int marginY)
    : wxControl(parent, id, pos, wxSize(size.x + 2 * marginX, size.y + 2 * marginY), wxBORDER_NONE,
                validator, "SplineControl"),
      pointBitmap(Point_xpm),
      pointHighlightBitmap(PointHighlt_xpm),
      narrowPointBitmap(PointNarrow_xpm),
      narrowPointHighlightBitmap(PointNarrowHighlt_xpm),
      drawSize(size),
      marginX(marginX),
      marginY(marginY) {
    // wxAutoBufferedPaintDC in OnPaint requires this background style.
    SetBackgroundStyle(wxBG_STYLE_CUSTOM);
    const wxSize full(size.x + 2 * marginX, size.y + 2 * marginY);
    // Equal minimum and maximum keep sizers from stretching the control; drawSize is set once here
    // and would not follow a new window size.
    SetMinSize(full);
    SetMaxSize(full);
}

SplineControl::~SplineControl() = default;

// The control keeps ownership. Since channels are held by unique_ptr and never removed from the
// list, a returned pointer stays valid as later channels are added, until the control is
// destroyed.
SplineChannel* SplineControl::GetChannel(int index) const {
    return index >= 0 && index < GetChannelCount() ? channels[index].get() : nullptr;
}

SplineChannel* SplineControl::GetCurrentChannel() const {
    return GetChannel(currentChannel);
}

void SplineControl::SelectPoint(unsigned long index) {
    if (SplineChannel* channel = GetCurrentChannel()) {
        channel->SelectPoint(index);
    }
}

// -1 when there is no channel; OnMouse and UpdateCursor take any negative value as no selection.
long SplineControl::GetSelectedPoint() const {
    const SplineChannel* channel = GetCurrentChannel();
    return channel ? channel->GetSelectedPoint() : -1;
}

SplineControl::Mode SplineControl::GetSelectedPointFixMode() const {
    const SplineChannel* channel = GetCurrentChannel();
    return channel ? channel->GetSelectedPointFixMode() : SplineControlPoint::FixModeNone;
}

bool SplineControl::SelectedPointCanBeMovedTo(wxPoint pos) const {
    const SplineChannel* channel = GetCurrentChannel();
    return channel && channel->SelectedPointCanBeMoved(pos);
}

bool SplineControl::NewPointCanBeAddedAt(wxPoint pos) const {
    const SplineChannel* channel = GetCurrentChannel();
    return channel && channel->NewPointCanBeAddedAt(pos);
}

int SplineControl::FindClosestPoint(wxPoint pos, int radius, bool excludeSelected) const {
    const SplineChannel* channel = GetCurrentChannel();
    return channel ? channel->FindClosestPoint(pos, radius, excludeSelected) : -1;
}

double SplineControl::CalcValue(double x) const {
    const SplineChannel* channel = GetCurrentChannel();
    return channel ? channel->CalcValue(x) : 0.0;
}

void SplineControl::CalcCoefficients() {
    if (SplineChannel* channel = GetCurrentChannel()) {
        channel->CalcCoefficients();
    }
}

// Only stores the values; they show at the next paint, as no refresh is asked for here.
void SplineControl::SetColours(const wxColour& curve, const wxColour& second,
                               const wxColour& background, const wxColour& frame) {
    curveColour = curve;
    secondColour = second;
    backgroundColour = background;
    frameColour = frame;
}

// Each style is a set of bits for one axis: 1 for the centre line, 2 for quarters, 4 for eighths,
// 8 for sixteenths. A styleX of 5 draws vertical lines at the centre and at the odd eighths.
void SplineControl::SetGridStyle(int styleX, int styleY, const wxColour& centre,
                                 const wxColour& quarter, const wxColour& eighth,
                                 const wxColour& sixteenth) {
    gridStyleX = static_cast<uint16_t>(styleX);
    gridStyleY = static_cast<uint16_t>(styleY);
    centreLineColour = centre;
    quarterLineColour = quarter;
    eighthLineColour = eighth;
    sixteenthLineColour = sixteenth;
}

// The drawing height is handed over because channel values are pixel rows. The first channel added
// becomes the current one, which ends the state where the index is -1.
void SplineControl::AddChannel(const wxString& name) {
    channels.push_back(std::make_unique<SplineChannel>(name, 0.0, drawSize.y));
    if (currentChannel < 0) {
        currentChannel = 0;
    }
}

void SplineControl::SelectChannel(int index) {
    if (index == currentChannel) {
        return;
    }
    // An index out of range keeps the current channel, though the repaint below still happens. No
    // event is posted for a change of channel.
    if (index >= 0 && index < GetChannelCount()) {
        currentChannel = index;
    }
    Refresh(true);
}

// A limit of 0 means no limit. With a minimum of 2, a channel holding 2 points is at its minimum
// and the callers here refuse to remove another.
bool SplineControl::AtMinimum() const {
    const SplineChannel* channel = GetCurrentChannel();
    return minControlPointCount != 0 && channel &&
           channel->GetControlPointCount(false) <= minControlPointCount;
}

bool SplineControl::AtMaximum() const {
    const SplineChannel* channel = GetCurrentChannel();
    return maxControlPointCount != 0 && channel &&
           channel->GetControlPointCount(false) >= maxControlPointCount;
}

unsigned long SplineControl::AddPoint(wxPoint pos, bool locked) {
    return AddPoint(pos,
                    locked ? SplineControlPoint::FixModeLocked : SplineControlPoint::FixModeFree);
}

// Gives 0 when there is no channel or the maximum is reached, which is also the index of the first
// point, so the result alone does not tell whether a point was added.
unsigned long SplineControl::AddPoint(wxPoint pos, Mode mode) {
    SplineChannel* channel = GetCurrentChannel();
    unsigned long index = 0;
    if (channel && !AtMaximum()) {
        index = channel->AddPoint(pos, mode, true, true);
    }
    DoFireEvent(-1, true);
    return index;
}

void SplineControl::MoveSelectedPoint(wxPoint pos) {
    SplineChannel* channel = GetCurrentChannel();
    // The channel decides whether the move takes place; a refused move posts nothing.
    if (channel && channel->MoveSelectedPoint(pos)) {
        DoFireEvent(-1, true);
    }
}

bool SplineControl::ConfirmRemoval() {
    return wxMessageBox("Soll der Kontrollpunkt wirklich entfernt werden?",
                        "Kontrollpunkt entfernen?", wxYES_NO, nullptr) == wxYES;
}

void SplineControl::RemoveSelectedPoint(bool ask, bool selectNeighbour) {
    SplineChannel* channel = GetCurrentChannel();
    // The minimum is tested before the question, so the user is not asked about a removal that
    // could not happen.
    if (!channel || AtMinimum()) {
        return;
    }
    if (ask && channel->GetControlPointCount(false) > 0 && !ConfirmRemoval()) {
        return;
    }
    channel->RemoveSelectedPoint(selectNeighbour);
}

int SplineControl::DeleteValues(double centre, double halfWidth) {
    SplineChannel* channel = GetCurrentChannel();
    if (!channel) {
        return 0;
    }
    const unsigned long before = channel->GetControlPointCount(false);
    const int removed = channel->DeleteValues(centre, halfWidth);
    // The count is compared before and after so that coefficients are recalculated and the parent
    // told only if points really went.
    if (channel->GetControlPointCount(false) != before) {
        DoFireEvent(-1, true);
    }
    return removed;
}

void SplineControl::FillValueList(int channel, int count, double* out, double* outMin,
                                  double* outMax) {
    // For an unknown channel the output arrays are left untouched, so callers should fill them
    // beforehand if they read them regardless.
    if (const SplineChannel* target = GetChannel(channel)) {
        target->FillValueList(count, out, outMin, outMax, drawSize.x, drawSize.y);
    }
}

double SplineControl::CalcValue(int channel, double x, double xMin, double xMax, double yMin,
                                double yMax) {
    const SplineChannel* target = GetChannel(channel);
    const double h = drawSize.y;
    // A zero height would divide by zero below; it and an unknown channel give the lower bound.
    if (!target || h == 0.0) {
        return yMin;
    }
    const double column = xMax != xMin ? x + drawSize.x * xMin / (xMax - xMin) : x;
    // Rows count from the top while values grow upwards, hence the subtraction. With a height of
    // 200, a curve row of 50 and bounds 0 to 1, the result is (200 - 50) * 1 / 200 + 0 = 0.75.
    return (h - target->CalcValue(column)) * (yMax - yMin) / h + yMin;
}

// A negative channel lists all of them. Each takes one line after the prefix, such as "red (2/3)
// (0/200) (200/0)": the two counts, then the position of each point covered by the first count,
// cut to whole pixels.
wxString SplineControl::displayChannelInfo(int channel, wxString prefix) const {
    for (int i = 0; i < GetChannelCount(); ++i) {
        if (channel >= 0 && i != channel) {
            continue;
        }
        const SplineChannel& c = *channels[i];
        const unsigned long active = c.GetControlPointCount(false);
        prefix += c.GetChannelName() +
                  wxString::Format(" (%lu/%lu)", active, c.GetControlPointCount(true));
        for (unsigned long k = 0; k < active; ++k) {
            const SplineControlPoint* point = c.GetControlPoint(k);
            prefix += wxString::Format(" (%d/%d)", static_cast<int>(point->x),
                                       static_cast<int>(point->y));
        }
        prefix += "\n";
    }
    return prefix;
}

// The recalculation concerns the current channel even if another index is passed, so a caller that
// changed a different channel must recalculate that one itself.
void SplineControl::DoFireEvent(int channel, bool recalc) {
    if (recalc) {
        CalcCoefficients();
    }
    wxCommandEvent event(wxEVT_COMMAND_ENTER, GetId());
    event.SetEventObject(this);
    event.SetString(eventString);
    event.SetInt(channel >= 0 ? channel : currentChannel);
    if (wxWindow* parent = GetParent()) {
        // Queued as a copy rather than handled at once: the parent's handler runs later from the
        // event loop, when the edit that caused it is complete. Without a parent the event is
        // dropped.
        parent->GetEventHandler()->AddPendingEvent(event);
    }
}

// The type decides how the untyped pointer is read: a long for ParamTypeInt, a wxPoint for
// ParamTypePoint. Setting a point posts an event; setting the channel or the point count only
// repaints.
void SplineControl::SetDynamicValue(const wxString& name, int type, const void* value) {
    if (value == nullptr) {
        return;
    }
    if (type == ParamTypeInt) {
        const long number = *static_cast<const long*>(value);
        const wxString last = LastComponent(name);
        if (last == "channel") {
            if (number != currentChannel && number >= 0 && number < GetChannelCount()) {
                currentChannel = static_cast<int>(number);
            }
            Refresh(true);
        } else if (last == "curvePointCount") {
            // An unknown or absent channel name gives -1, which max turns into 0, so a bare
            // "curvePointCount" acts on the first channel. Unlike in GetDynamicValue, letters must
            // match exactly.
            SplineChannel* channel =
                GetChannel(std::max(ChannelIndex(SecondToLastComponent(name), true), 0));
            // A negative count is no count; above a set maximum the control never goes.
            const bool allowed =
                number >= 0 && (maxControlPointCount == 0 ||
                                static_cast<unsigned long>(number) <= maxControlPointCount);
            if (channel && allowed) {
                channel->SetControlPointCount(static_cast<unsigned long>(number));
                channel->CalcCoefficients();
                Refresh(true);
            }
        }
    } else if (type == ParamTypePoint) {
        long number = 0;
        const int index = std::max(ChannelIndex(SecondToLastComponent(name), true), 0);
        SplineChannel* channel = GetChannel(index);
        // Names count points from 1 and channels from 0: "[1]" is index 0. Zero is refused, since
        // subtracting 1 and casting to unsigned would give a huge index.
        if (channel && PointNumber(name, &number) && number >= 1) {
            channel->SetPointPosition(static_cast<unsigned long>(number - 1),
                                      *static_cast<const wxPoint*>(value));
            channel->CalcCoefficients();
            // No recalculation is requested, as the changed channel was just done above and
            // DoFireEvent would redo the current one, which may be another.
            DoFireEvent(index, false);
            Refresh(true);
        }
    }
}

// Stricter than the setter about which channel is meant: an unknown name returns false instead of
// falling back to the first. On false the caller's value is not written.
bool SplineControl::GetDynamicValue(const wxString& name, int type, void* value) {
    if (value == nullptr) {
        return false;
    }
    if (type == ParamTypeInt) {
        if (name.IsSameAs("channel", false)) {
            *static_cast<long*>(value) = currentChannel;
            return true;
        }
        // The first and the last dot being the same one means at most one dot:
        // "red.curvePointCount" passes, "a.red.curvePointCount" does not. A name without a dot
        // gets through here but matches no channel below.
        if (LastComponent(name).IsSameAs("curvePointCount", false) &&
            name.Find('.') == name.Find('.', true)) {
            const SplineChannel* channel = GetChannel(ChannelIndex(name.BeforeFirst('.'), false));
            if (channel) {
                *static_cast<long*>(value) =
                    static_cast<long>(channel->GetControlPointCount(false));
                return true;
            }
        }
        return false;
    }
    if (type == ParamTypePoint) {
        long number = 0;
        const SplineChannel* channel = GetChannel(ChannelIndex(SecondToLastComponent(name), false));
        if (!channel || !PointNumber(name, &number) || number < 1) {
            return false;
        }
        const SplineControlPoint* point =
            channel->GetControlPoint(static_cast<unsigned long>(number - 1));
        // A number past the last point ends here. Otherwise the coordinates are cut to whole
        // pixels, so 12.7 is reported as 12.
        if (!point) {
            return false;
        }
        *static_cast<wxPoint*>(value) =
            wxPoint(static_cast<int>(point->x), static_cast<int>(point->y));
        return true;
    }
    return false;
}

// Draws the lines of one grid level, on each axis whose style contains the given bit.
void SplineControl::DrawGridLines(wxDC& dc, int bit, const wxColour& colour,
                                  const std::vector<int>& parts, int denominator) const {
    const int w = drawSize.x;
    const int h = drawSize.y;
    dc.SetPen(wxPen(colour, 1));
    for (int part : parts) {
        if (gridStyleX & bit) {
            // Multiplying before dividing matters in integer arithmetic: for a width of 200, 200 *
            // 3 / 16 is 37, while 3 / 16 alone would be 0.
            const int x = marginX + w * part / denominator;
            dc.DrawLine(x, marginY, x, marginY + h);
        }
        if (gridStyleY & bit) {
            const int y = marginY + h * part / denominator;
            dc.DrawLine(marginX, y, marginX + w, y);
        }
    }
}

void SplineControl::Render(wxDC& dc) {
    const int w = drawSize.x;
    const int h = drawSize.y;
    const int fullW = w + 2 * marginX;
    const int fullH = h + 2 * marginY;
    const int x1 = marginX + w;
    const int y1 = marginY + h;
    dc.SetBrush(wxBrush(backgroundColour));
    dc.SetPen(wxPen(backgroundColour, 1));
    dc.DrawRectangle(0, 0, fullW, fullH);

    // Only odd parts are listed because the even ones belong to a coarser level, 2/16 being 1/8.
    // Going from fine to coarse lets the coarser line win where two cross.
    DrawGridLines(dc, 8, sixteenthLineColour, {1, 3, 5, 7, 9, 11, 13, 15}, 16);
    DrawGridLines(dc, 4, eighthLineColour, {1, 3, 5, 7}, 8);
    DrawGridLines(dc, 2, quarterLineColour, {1, 3}, 4);
    dc.SetPen(wxPen(centreLineColour, 1));
    if (gridStyleX & 1) {
        // Both margins are equal, so half the full width is also the middle of the drawing area:
        // 216 / 2 is 108, or 8 + 100.
        dc.DrawLine(fullW / 2, marginY, fullW / 2, y1);
    }
    if (gridStyleY & 1) {
        dc.DrawLine(marginX, fullH / 2, x1, fullH / 2);
    }
    dc.SetPen(wxPen(frameColour, 1));
    // The first corner is repeated at the end because DrawLines does not close the outline.
    const wxPoint frame[] = {
        {marginX, marginY}, {x1, marginY}, {x1, y1}, {marginX, y1}, {marginX, marginY}};
    dc.DrawLines(5, frame);

    const SplineChannel* channel = GetCurrentChannel();
    if (!channel) {
        return;
    }
    // Keeps a curve that overshoots out of the margins. The extra pixel is for the last column and
    // row, since positions run from 0 to w and h inclusive.
    dc.SetClippingRegion(marginX, marginY, w + 1, h + 1);
    if (!channel->CoefficientsValid() || channel->GetControlPointCount(false) == 0) {
        dc.SetFont(GetFont());
        const wxSize text = dc.GetTextExtent(kNoView);
        // The text is drawn twice, first one pixel right and down in the frame colour, then in the
        // curve colour, which gives it a shadow.
        const int tx = (fullW - text.x) / 2 + 1;
        const int ty = (fullH - text.y) / 2 + 1;
        dc.SetTextForeground(frameColour);
        dc.DrawText(kNoView, tx, ty);
        dc.SetTextForeground(curveColour);
        dc.DrawText(kNoView, tx - 1, ty - 1);
    } else {
        dc.SetPen(wxPen(curveColour, 1));
        wxPoint previous(marginX, marginY + static_cast<int>(channel->CalcValue(0)));
        for (int x = 0; x <= w; ++x) {
            const wxPoint next(marginX + x, marginY + static_cast<int>(channel->CalcValue(x)));
            dc.DrawLine(previous, next);
            previous = next;
        }
    }
    // Lifted before the points are drawn, so that the image of a point on the edge can reach into
    // the margin instead of being cut in half.
    dc.DestroyClippingRegion();

    const long selected = channel->GetSelectedPoint();
    for (unsigned long i = 0; i < channel->GetControlPointCount(false); ++i) {
        const SplineControlPoint* point = channel->GetControlPoint(i);
        // Compared as signed numbers, so a selection of -1 matches no point.
        const bool isSelected = static_cast<long>(i) == selected;
        const wxBitmap* image = nullptr;
        switch (point->fixMode) {
            case SplineControlPoint::FixModeFree:
                image = isSelected ? &pointHighlightBitmap : &pointBitmap;
                break;
            case SplineControlPoint::FixModeVertical:
                image = isSelected ? &narrowPointHighlightBitmap : &narrowPointBitmap;
                break;
            case SplineControlPoint::FixModeLocked:
                // A locked point looks the same whether selected or not.
                image = &pointBitmap;
                break;
            default:
                break;
        }
        if (image) {
            // Shifting by half the image size centres it on the point; the last argument keeps its
            // transparent parts transparent.
            dc.DrawBitmap(*image, static_cast<int>(marginX + point->x) - image->GetWidth() / 2,
                          static_cast<int>(marginY + point->y) - image->GetHeight() / 2, true);
        }
    }
}

void SplineControl::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}

void SplineControl::UpdateCursor(bool leftDown) {
    // The shape shows how the held point may move: freely, up and down, or not at all. It returns
    // to the arrow once the button is up or nothing is selected.
    if (leftDown && GetSelectedPoint() >= 0) {
        switch (GetSelectedPointFixMode()) {
            case SplineControlPoint::FixModeFree:
                SetCursor(wxCursor(wxCURSOR_SIZING));
                break;
            case SplineControlPoint::FixModeVertical:
                SetCursor(wxCursor(wxCURSOR_SIZENS));
                break;
            case SplineControlPoint::FixModeLocked:
                SetCursor(wxCursor(wxCURSOR_NO_ENTRY));
                break;
            default:
                break;
        }
    } else {
        SetCursor(wxCursor(wxCURSOR_ARROW));
    }
}

// A press near a point selects it, then moves it, or removes it with Alt; a press elsewhere adds a
// point. Dragging moves the selected point, or removes it where the channel refuses the position.
void SplineControl::OnMouse(wxMouseEvent& event) {
    SplineChannel* channel = GetCurrentChannel();
    // Positions in the margins or beyond the window are pulled to the nearest edge: with a margin
    // of 8 and a width of 200, an x of 5 becomes 0 and an x of 300 becomes 200.
    const wxPoint pos(std::clamp(event.GetX() - marginX, 0, drawSize.x),
                      std::clamp(event.GetY() - marginY, 0, drawSize.y));
    if (channel && event.LeftDown()) {
        const int hit = channel->FindClosestPoint(pos, kHitRadius, false);
        if (hit >= 0) {
            channel->SelectPoint(static_cast<unsigned long>(hit));
            if (event.AltDown()) {
                if (!AtMinimum()) {
                    channel->RemoveSelectedPoint(true);
                }
            } else if (channel->MoveSelectedPoint(pos)) {
                DoFireEvent(-1, true);
            }
            Refresh(true);
            // Posted even if the point did not move, since the selection may have changed or the
            // point gone. Refresh merely marks the window for painting, so this recalculation
            // still comes before the curve is drawn.
            DoFireEvent(-1, true);
        } else if (!event.AltDown() && channel->NewPointCanBeAddedAt(pos)) {
            unsigned long index = 0;
            if (!AtMaximum()) {
                index = channel->AddPoint(pos, SplineControlPoint::FixModeFree, true, true);
            }
            DoFireEvent(-1, true);
            channel->SelectPoint(index);
            Refresh(true);
            DoFireEvent(-1, true);
        }
    } else if (channel && event.Dragging() && event.LeftIsDown() &&
               channel->GetSelectedPoint() >= 0) {
        if (!channel->SelectedPointCanBeMoved(pos)) {
            if (!AtMinimum()) {
                // No neighbour is to be selected here, unlike for Alt-click, because the button is
                // still down and further dragging would carry that neighbour along.
                channel->RemoveSelectedPoint(false);
            }
            SetCursor(wxCursor(wxCURSOR_ARROW));
        } else if (channel->MoveSelectedPoint(pos)) {
            DoFireEvent(-1, true);
        }
        Refresh(true);
        DoFireEvent(-1, true);
    }
    UpdateCursor(event.LeftIsDown());
}
