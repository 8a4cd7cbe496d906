/*
 * Lets the user edit and see a low point, a high point, a gamma value and a set of curve points
 * for one of four channels at a time. Mouse handling and the named parameter calls both write to
 * lacData, which Render reads when the window is repainted. Hit tests and drawing share the same
 * coordinate mapping, so a change to it affects both. activePoint and activeLevel carry a drag
 * from press to release, and mouse edits are reported to the parent through a queued command
 * event.
 */
#include "plugin/pellow/src/controls/LevelAndCurvesControl.h"

#include <wx/dcbuffer.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "classic/controls/ParamType.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/pellow/src/app/HistogramParam.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/controls/art/LevelAndCurvesControl.xpm"

wxBEGIN_EVENT_TABLE(LevelAndCurvesControl, wxControl)
    EVT_MOUSE_EVENTS(LevelAndCurvesControl::OnMouse)
        EVT_MOUSE_AUX1_DOWN(LevelAndCurvesControl::OnMouse)
            EVT_MOUSE_AUX1_UP(LevelAndCurvesControl::OnMouse)
                EVT_MOUSE_AUX1_DCLICK(LevelAndCurvesControl::OnMouse)
                    EVT_MOUSE_AUX2_DOWN(LevelAndCurvesControl::OnMouse)
                        EVT_MOUSE_AUX2_UP(LevelAndCurvesControl::OnMouse)
                            EVT_MOUSE_AUX2_DCLICK(LevelAndCurvesControl::OnMouse)
                                EVT_PAINT(LevelAndCurvesControl::OnPaint)
                                    EVT_CHILD_FOCUS(LevelAndCurvesControl::OnChildFocus)
                                        wxEND_EVENT_TABLE()

                                            namespace {
    using Point = LevelsAndCurvesData::Point;

    constexpr int kStripHeight = 22;
    // Hit squares reach 5 pixels to each side of a point's centre, so they are 11 pixels wide and
    // high.
    constexpr int kPointHalf = 5;
    constexpr int kHandleHalf = 3;
    // Least distance, in normalised units, that mouse edits keep between the low and the high
    // point on both axes. It keeps the range between them from collapsing to zero.
    constexpr float kMinimumSpan = 0.2f;
    // Least distance in spline coordinates between two curve points, and between a curve point and
    // either end of the range.
    constexpr float kPointSpacing = 0.02f;
    constexpr int kHistogramBins = 256;

    const wxColour kGround(41, 41, 41);
    const wxColour kPlot(27, 27, 27);
    // The greys grow lighter from the finest grid lines to the centre lines.
    const wxColour kSixteenth(36, 36, 36);
    const wxColour kEighth(40, 40, 40);
    const wxColour kQuarter(43, 43, 43);
    const wxColour kCentre(48, 48, 48);
    const wxColour kFrame(56, 56, 56);
    const wxColour kCurve(208, 208, 208);

    // The index in this and the next three tables is the channel number: 0 RGB, 1 red, 2 green, 3
    // blue. Parse relies on the four tables having the same order.
    const wxString* const kCountNames[] = {&NAME_LNC_NR_CP_RGB, &NAME_LNC_NR_CP_R,
                                           &NAME_LNC_NR_CP_G, &NAME_LNC_NR_CP_B};
    const wxString* const kStemNames[] = {&NAME_LNC_CP_RGB, &NAME_LNC_CP_R, &NAME_LNC_CP_G,
                                          &NAME_LNC_CP_B};
    const wxString* const kGammaNames[] = {&NAME_LNC_GAMMA_RGB, &NAME_LNC_GAMMA_R,
                                           &NAME_LNC_GAMMA_G, &NAME_LNC_GAMMA_B};
    // Per channel: low x, low y, high x, high y.
    const wxString* const kLevelNames[4][4] = {
        {&NAME_LNC_CP_LO_RGB_X, &NAME_LNC_CP_LO_RGB_Y, &NAME_LNC_CP_HI_RGB_X,
         &NAME_LNC_CP_HI_RGB_Y},
        {&NAME_LNC_CP_LO_R_X, &NAME_LNC_CP_LO_R_Y, &NAME_LNC_CP_HI_R_X, &NAME_LNC_CP_HI_R_Y},
        {&NAME_LNC_CP_LO_G_X, &NAME_LNC_CP_LO_G_Y, &NAME_LNC_CP_HI_G_X, &NAME_LNC_CP_HI_G_Y},
        {&NAME_LNC_CP_LO_B_X, &NAME_LNC_CP_LO_B_Y, &NAME_LNC_CP_HI_B_X, &NAME_LNC_CP_HI_B_Y},
    };

    // What a name (its part after the last ".") addresses in the data.
    struct NamedValue {
        enum Kind { None, Count, Level, Gamma, CurvePoint } kind = None;
        int channel = 0;
        int field = 0;  // Level: 0 .. 3 as in kLevelNames; CurvePoint: 0 x, 1 y
        int slot = 0;
    };

    // Compares the last part of the name with the fixed names of each channel, then tries the
    // indexed form of a curve point. A tail made of a channel's stem followed by "[3]_y" gives
    // CurvePoint with slot 3 and field 1. A name that matches nothing gives kind None.
    NamedValue Parse(const wxString& fullName) {
        const wxString name = fullName.AfterLast('.');
        NamedValue found;
        for (int c = 0; c < 4; ++c) {
            found.channel = c;
            if (name == *kCountNames[c]) {
                found.kind = NamedValue::Count;
                return found;
            }
            if (name == *kGammaNames[c]) {
                found.kind = NamedValue::Gamma;
                return found;
            }
            for (int f = 0; f < 4; ++f) {
                if (name == *kLevelNames[c][f]) {
                    found.kind = NamedValue::Level;
                    found.field = f;
                    return found;
                }
            }
            wxString rest;
            if (name.StartsWith(*kStemNames[c] + "[", &rest)) {
                const wxString digits = rest.BeforeFirst(']');
                const wxString tail = rest.AfterFirst(']');
                long slot = -1;
                // Only plain digits without a leading zero pass, so each slot has exactly one
                // spelling. "07", "+7" and an empty index are refused, although ToLong alone would
                // accept the first two.
                const bool plain = !digits.empty() &&
                                   digits.find_first_not_of("0123456789") == wxString::npos &&
                                   (digits.length() == 1 || digits[0] != '0');
                if (plain && digits.ToLong(&slot) && slot >= 0 &&
                    slot < static_cast<long>(LevelsAndCurvesData::kMaxControlPoints) &&
                    (tail == "_x" || tail == "_y")) {
                    found.kind = NamedValue::CurvePoint;
                    found.slot = static_cast<int>(slot);
                    found.field = tail == "_x" ? 0 : 1;
                    return found;
                }
                return NamedValue();
            }
        }
        return NamedValue();
    }

    // Fields 0 and 1 are x and y of the low point, 2 and 3 those of the high point; field 3 is
    // therefore highPoint.second. The result is a reference, so the same lookup serves reading and
    // writing.
    float& LevelField(LevelsAndCurvesData & data, int channel, int field) {
        Point& point = field < 2 ? data.lowPoint[channel] : data.highPoint[channel];
        return field % 2 == 0 ? point.first : point.second;
    }

    int Truncate(float value) {
        return static_cast<int>(value);
    }

    // Holds the value to the int range before the cast, because converting a double outside that
    // range is undefined. The negated comparison also lets NaN into the first branch, where value
    // != value turns it into 0.
    int BinValue(double value) {
        if (!(value > std::numeric_limits<int>::min())) {
            return value != value ? 0 : std::numeric_limits<int>::min();
        }
        return value >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                        : static_cast<int>(value);
    }

}  // namespace

LevelAndCurvesControl::LevelAndCurvesControl(wxWindow* parent, int id,
                                             const wxString& parameterPrefix,
                                             DynamicParametersHostZUZ* parameters,
                                             const wxPoint& pos, const wxSize& plotSize, long,
                                             const wxValidator& validator, int marginX, int marginY)
    : histogram(3, std::vector<int>(kHistogramBins, 0)),
      prefix(parameterPrefix),
      parameters(parameters),
      plotSize(plotSize),
      marginX(marginX),
      marginY(marginY),
      pointBitmap(LACPoint_xpm),
      pointHighlightBitmap(LACPointHighlight_xpm),
      blackHandleBitmap(BlackHandle_xpm),
      greyHandleBitmap(GreyHandle_xpm),
      whiteHandleBitmap(WhiteHandle_xpm) {
    // The fourth channel starts without bins; DrawHistogram reads bins that do not exist as zero.
    histogram.resize(4);
    Create(parent, id, pos, plotSize, wxBORDER_NONE, validator, NAME_CTRL_LEVELS_N_CURVES);
    // wxAutoBufferedPaintDC in OnPaint needs this style, which also stops the system from erasing
    // the background and causing flicker.
    SetBackgroundStyle(wxBG_STYLE_CUSTOM);
    // The size passed in is that of the plot alone. A plot of 256 by 200 with margins of 8 makes a
    // window of 272 by 238, including the strip for the handles. Equal minimum and maximum sizes
    // then pin it.
    const wxSize full(plotSize.x + 2 * marginX, plotSize.y + 2 * marginY + kStripHeight);
    SetMinSize(full);
    SetMaxSize(full);
    SetSize(full);
    // Both tool tip calls are static and act on the whole application, not just on this control.
    wxToolTip::Enable(true);
    wxToolTip::SetDelay(500);
    SetToolTip("");
}

// Code that indexes lacData by the selected channel goes through here, so a selection out of range
// cannot leave the arrays.
int LevelAndCurvesControl::Channel() const {
    return std::clamp(channel, 0, LevelsAndCurvesData::kChannels - 1);
}

// Held to the number of slots, so that loops over the points stay inside controlPoints whatever
// count is stored.
unsigned long LevelAndCurvesControl::PointCount() const {
    return std::min<unsigned long>(lacData.numControlPoints[Channel()],
                                   LevelsAndCurvesData::kMaxControlPoints);
}

// Normalised y grows upwards and screen y downwards, so the height is subtracted from the plot's
// lower edge. With a width of 200, x = 0.25 lands 50 pixels right of the margin. Values outside 0
// to 1 are not clamped here.
std::pair<int, int> LevelAndCurvesControl::NormCoordinates_to_Screen(
    const std::pair<float, float>& point) const {
    const float w = plotSize.x;
    const float h = plotSize.y;
    return {marginX + Truncate(w * point.first + 0.5f),
            marginY + plotSize.y + Truncate(-h * point.second + 0.5f)};
}

// Works without rounding or clamping. With a top margin of 8 and a height of 200, screen y 58
// gives 1 - 50 / 200 = 0.75.
std::pair<float, float> LevelAndCurvesControl::Screen_to_NormCoordinates(
    const std::pair<int, int>& point) const {
    return {static_cast<float>(point.first - marginX) / plotSize.x,
            1.0f - static_cast<float>(point.second - marginY) / plotSize.y};
}

// The grey handle travels in the middle 70 % between the low and high positions. With low at 10
// and high at 210, the inset is 30, so gamma -1 sits at 40, gamma 0 at 110 and gamma 1 at 180.
// SetGammaFrom does the reverse in normalised units and must use the same share of 0.15.
LevelAndCurvesControl::LevelPositions LevelAndCurvesControl::Levels() const {
    const int c = Channel();
    LevelPositions levels{};
    levels.low = NormCoordinates_to_Screen(lacData.lowPoint[c]).first;
    levels.high = NormCoordinates_to_Screen(lacData.highPoint[c]).first;
    const float d = 0.15f * static_cast<float>(levels.high - levels.low);
    levels.gammaLow = Truncate(levels.low + d + 0.5f);
    levels.gammaHigh = Truncate(levels.high - d + 0.5f);
    levels.grey = Truncate(levels.gammaLow +
                           (lacData.gamma[c] + 1.0f) * 0.5f * (levels.gammaHigh - levels.gammaLow));
    return levels;
}

// Curve points are stored in spline coordinates and must be converted before they can be placed.
// Clamping to the plot keeps each one visible and within reach of the mouse.
wxPoint LevelAndCurvesControl::CurvePointOnScreen(unsigned long slot) const {
    const int c = Channel();
    const auto screen = NormCoordinates_to_Screen(
        lacData.SplineCoordinates_to_NormCoordinates(c, lacData.controlPoints[c][slot]));
    return wxPoint(std::clamp(screen.first, marginX, marginX + plotSize.x),
                   std::clamp(screen.second, marginY, marginY + plotSize.y));
}

// Returns the point number used for activePoint: 0 is the low point, 1 to n are the curve slots
// plus one, n + 1 is the high point and -1 means no hit. With three curve points, the high point
// is number 4. Later tests overwrite earlier ones, so the high point wins over curve points, and
// these win over the low point.
int LevelAndCurvesControl::PointAt(const wxPoint& pos) const {
    const int c = Channel();
    const unsigned long n = PointCount();
    const auto inside = [&](const wxPoint& centre) {
        return wxRect(centre.x - kPointHalf, centre.y - kPointHalf, 2 * kPointHalf + 1,
                      2 * kPointHalf + 1)
            .Contains(pos);
    };
    const auto screen = [&](const Point& p) {
        const auto s = NormCoordinates_to_Screen(p);
        return wxPoint(s.first, s.second);
    };
    int hit = -1;
    if (inside(screen(lacData.lowPoint[c]))) {
        hit = 0;
    }
    for (unsigned long slot = 0; slot < n; ++slot) {
        if (inside(CurvePointOnScreen(slot))) {
            hit = static_cast<int>(slot) + 1;
        }
    }
    if (inside(screen(lacData.highPoint[c]))) {
        hit = static_cast<int>(n) + 1;
    }
    return hit;
}

// Tests a 13 by 13 square that starts 6 pixels left of each handle's position. The index is cast
// to Level, so the order of the positions must match that enumeration. Where squares overlap, the
// first in the array wins.
LevelAndCurvesControl::Level LevelAndCurvesControl::HandleAt(const wxPoint& pos) const {
    const LevelPositions levels = Levels();
    const int top = marginY + plotSize.y + 4;
    const int xs[] = {levels.low, levels.grey, levels.high};
    for (int i = 0; i < 3; ++i) {
        if (wxRect(xs[i] - 2 * kHandleHalf, top, 13, 13).Contains(pos)) {
            return static_cast<Level>(i);
        }
    }
    return LevelNone;
}

// The argument except names the slot being moved, which must not block itself; -1 checks against
// every point. A point at 0.50 refuses a new one at 0.51, and values below 0.02 or above 0.98 are
// refused too.
bool LevelAndCurvesControl::CurvePointFits(float u, long except) const {
    if (u < kPointSpacing || u > 1.0f - kPointSpacing) {
        return false;
    }
    const int c = Channel();
    for (unsigned long slot = 0; slot < PointCount(); ++slot) {
        if (static_cast<long>(slot) != except &&
            std::fabs(lacData.controlPoints[c][slot].first - u) < kPointSpacing) {
            return false;
        }
    }
    return true;
}

// Maps x to a gamma from -1 to 1 and holds positions beyond the grey handle's range to its ends.
// With low 0 and high 1 the range is 0.15 to 0.85, so 0.5 gives 0 and 0.85 gives 1.
void LevelAndCurvesControl::SetGammaFrom(float fx) {
    const int c = Channel();
    const float low = lacData.lowPoint[c].first;
    const float high = lacData.highPoint[c].first;
    const float a = low + 0.15f * (high - low);
    const float b = high - 0.15f * (high - low);
    // Skips the division when the range is empty or reversed; gamma then keeps its value.
    if (b > a) {
        lacData.gamma[c] = ((std::clamp(fx, a, b) - a) / (b - a) - 0.5f) * 2.0f;
    }
}

// The last point moves into the freed slot, so points are not kept in order of x and a slot number
// held from before the call may mean another point. A slot beyond the count is ignored.
void LevelAndCurvesControl::RemoveCurvePoint(unsigned long slot) {
    const int c = Channel();
    const unsigned long n = PointCount();
    if (slot >= n) {
        return;
    }
    lacData.controlPoints[c][slot] = lacData.controlPoints[c][n - 1];
    lacData.numControlPoints[c] = n - 1;
}

void LevelAndCurvesControl::DragPoint(float fx, float fy) {
    const int c = Channel();
    const unsigned long n = PointCount();
    Point& low = lacData.lowPoint[c];
    Point& high = lacData.highPoint[c];
    if (activePoint == 0) {
        float x = std::max(fx, 0.0f);
        float y = std::clamp(fy, 0.0f, 1.0f);
        x = std::min(x, high.first - kMinimumSpan);
        // A y too close to the high point's is pushed to the side on which the low point already
        // lies. With high y 1.0, low y 0.1 and the mouse at 0.9, the result is 0.8. A mouse
        // position far enough past the other point is accepted, so the curve can be turned upside
        // down.
        if (std::fabs(y - high.second) < kMinimumSpan) {
            y = high.second <= low.second ? high.second + kMinimumSpan : high.second - kMinimumSpan;
        }
        low = {x, y};
    } else if (activePoint == static_cast<int>(n) + 1) {
        float x = std::min(fx, 1.0f);
        float y = std::clamp(fy, 0.0f, 1.0f);
        x = std::max(x, low.first + kMinimumSpan);
        if (std::fabs(y - low.second) < kMinimumSpan) {
            y = high.second > low.second ? low.second + kMinimumSpan : low.second - kMinimumSpan;
        }
        high = {x, y};
    } else if (activePoint >= 1 && activePoint <= static_cast<int>(n)) {
        const Point spline = lacData.NormCoordinates_to_SplineCoordinates(c, {fx, fy});
        // A position too close to another point or to an end is refused, and the point stays put
        // until the mouse reaches one that fits.
        if (CurvePointFits(spline.first, activePoint - 1)) {
            lacData.controlPoints[c][activePoint - 1] = spline;
        }
    }
}

// The extra long carries the phase of the edit, such as press, drag or end. AddPendingEvent queues
// a copy, so the parent handles it after the mouse handler has returned and sees the state of that
// later moment.
void LevelAndCurvesControl::RefreshAndSendEvent(EventType type) {
    wxCommandEvent event(wxEVT_COMMAND_ENTER, GetId());
    event.SetEventObject(this);
    event.SetString(NAME_CTRL_LEVELS_N_CURVES);
    event.SetExtraLong(type);
    if (wxWindow* parent = GetParent()) {
        parent->GetEventHandler()->AddPendingEvent(event);
    }
    Refresh(true);
}

void LevelAndCurvesControl::OnMouse(wxMouseEvent& event) {
    const wxPoint pos = event.GetPosition();
    const float fx = static_cast<float>(pos.x - marginX) / plotSize.x;
    const float fy = 1.0f - static_cast<float>(pos.y - marginY) / plotSize.y;
    const int c = Channel();
    const unsigned long n = PointCount();
    const wxRect plot(marginX, marginY, plotSize.x, plotSize.y);
    const wxRect strip(marginX, marginY + plotSize.y, plotSize.x, kStripHeight);
    // Both hit tests run before anything changes, so the branches below judge the click by the
    // state the user saw.
    const int point = PointAt(pos);
    const Level handle = HandleAt(pos);

    if (event.LeftDown()) {
        // Points come before handles because the hit square of a point on the plot's lower edge
        // reaches 5 pixels down, while the handles begin 4 pixels below that edge.
        if (point >= 0) {
            activePoint = point;
            SetToolTip("");
            RefreshAndSendEvent(EventPress);
        } else if (plot.Contains(pos)) {
            // With all slots in use, a click on the free plot does nothing.
            if (n < LevelsAndCurvesData::kMaxControlPoints) {
                const Point spline = lacData.NormCoordinates_to_SplineCoordinates(c, {fx, fy});
                if (CurvePointFits(spline.first, -1)) {
                    lacData.controlPoints[c][n] = spline;
                    lacData.numControlPoints[c] = n + 1;
                    // The new point sits in slot n and so has number n + 1, which lets the same
                    // press go on to drag it.
                    activePoint = static_cast<int>(n) + 1;
                    SetToolTip("");
                    RefreshAndSendEvent(EventPress);
                }
            }
        } else if (handle != LevelNone) {
            activeLevel = handle;
            RefreshAndSendEvent(EventPress);
        } else if (strip.Contains(pos)) {
            // A click beside the handles moves gamma to that place, but no handle becomes active,
            // so dragging on from here changes nothing.
            SetGammaFrom(fx);
            RefreshAndSendEvent(EventPress);
        }
    } else if (event.LeftUp()) {
        // The end event is sent even when the press had grabbed nothing.
        activePoint = -1;
        activeLevel = LevelNone;
        RefreshAndSendEvent(EventEnd);
    } else if (event.Dragging() && event.LeftIsDown()) {
        if (activeLevel == LevelBlack) {
            // Handles change x only and leave y alone. With the high point at x 0.7, the black
            // handle stops at 0.5.
            lacData.lowPoint[c].first =
                std::min(std::max(fx, 0.0f), lacData.highPoint[c].first - kMinimumSpan);
        } else if (activeLevel == LevelGrey) {
            SetGammaFrom(fx);
        } else if (activeLevel == LevelWhite) {
            lacData.highPoint[c].first =
                std::max(std::min(fx, 1.0f), lacData.lowPoint[c].first + kMinimumSpan);
        }
        if (activePoint != -1) {
            DragPoint(fx, fy);
        }
        if (activeLevel != LevelNone || activePoint != -1) {
            RefreshAndSendEvent(EventDrag);
        }
    } else if (event.LeftDClick()) {
        Point& low = lacData.lowPoint[c];
        Point& high = lacData.highPoint[c];
        if (point >= 1 && point <= static_cast<int>(n)) {
            RemoveCurvePoint(static_cast<unsigned long>(point) - 1);
        } else if (point == 0) {
            // Resetting one end pushes the other away where needed, so the minimum span of 0.2
            // still holds afterwards.
            low = {0.0f, 0.0f};
            high.first = std::max(high.first, kMinimumSpan);
            high.second = std::max(high.second, kMinimumSpan);
        } else if (point == static_cast<int>(n) + 1) {
            high = {1.0f, 1.0f};
            low.first = std::min(low.first, 1.0f - kMinimumSpan);
            low.second = std::min(low.second, 1.0f - kMinimumSpan);
        } else if (handle == LevelBlack) {
            low.first = 0.0f;
        } else if (handle == LevelGrey) {
            lacData.gamma[c] = 0.0f;
        } else if (handle == LevelWhite) {
            high.first = 1.0f;
        } else {
            // A double click that hits nothing sends no event and causes no redraw.
            return;
        }
        RefreshAndSendEvent(EventDoubleClick);
    } else if (event.Leaving()) {
        // Pulling a curve point out of the window deletes it and ends the edit at once. End points
        // and handles stay active, so their drag goes on if the mouse returns with the button
        // still down.
        if (activePoint >= 1 && activePoint <= static_cast<int>(n)) {
            RemoveCurvePoint(static_cast<unsigned long>(activePoint) - 1);
            activePoint = -1;
            RefreshAndSendEvent(EventEnd);
        }
    } else if (event.Entering() && !event.LeftIsDown()) {
        // Entering without the button means it was released outside, where this control may get no
        // LeftUp, so a leftover drag is dropped here.
        activePoint = -1;
        activeLevel = LevelNone;
        Refresh(true);
    } else if (event.Moving() && activePoint == -1) {
        // The order must match the Level values, since the handle found by HandleAt is used as the
        // index.
        static const char* const tips[] = {
            "@CommonCtrl.LevelsAndCurvesControl.Tooltip.Levels_Low",
            "@CommonCtrl.LevelsAndCurvesControl.Tooltip.Levels_Mid",
            "@CommonCtrl.LevelsAndCurvesControl.Tooltip.Levels_High"};
        if (point >= 0 || plot.Contains(pos)) {
            SetToolTip("");
        } else if (handle != LevelNone) {
            SetToolTip(Translation::GetString(tips[handle]));
        }
    }
}

void LevelAndCurvesControl::SetDynamicValue(const wxString& name, int type, const void* value) {
    // A histogram record is recognised by its type alone; the name plays no part.
    if (value != nullptr && type == HistogramParam::kType) {
        const auto* record = static_cast<const _lumoHistogram*>(value);
        // Old bins are dropped for all four channels first, so a channel absent from the new
        // record ends up empty instead of showing earlier data.
        histogram.assign(4, std::vector<int>());
        const int channels = std::clamp(record->count, 0, 4);
        for (int c = 0; c < channels; ++c) {
            if (record->values[c] == nullptr) {
                continue;
            }
            for (int bin = 0; bin < std::max(record->bins, 0); ++bin) {
                histogram[c].push_back(BinValue(record->values[c][bin]));
            }
        }
    } else if (value != nullptr) {
        const NamedValue target = Parse(name);
        const int c = target.channel;
        // An integer parameter arrives as a long, not an int, and GetDynamicValue writes it back
        // in the same width.
        if (target.kind == NamedValue::Count && type == ParamTypeInt) {
            // Counts beyond the ten slots (or below none) are held to them.
            const long count = *static_cast<const long*>(value);
            lacData.numControlPoints[c] = static_cast<uint64_t>(std::clamp<long>(
                count, 0, static_cast<long>(LevelsAndCurvesData::kMaxControlPoints)));
        } else if (type == ParamTypeDouble) {
            const float number = static_cast<float>(*static_cast<const double*>(value));
            if (target.kind == NamedValue::Level) {
                LevelField(lacData, c, target.field) = number;
            } else if (target.kind == NamedValue::Gamma) {
                lacData.gamma[c] = number;
            } else if (target.kind == NamedValue::CurvePoint) {
                // The slot may lie beyond the current count, so coordinates and count can arrive
                // in any order; such a point takes effect once the count covers it.
                Point& slot = lacData.controlPoints[c][target.slot];
                (target.field == 0 ? slot.first : slot.second) = number;
            }
        }
    }
    Refresh(true);
}

// Unlike SetDynamicValue, this checks the start of the name against the prefix and the control's
// name. On false, the caller's value is left untouched. That includes curve slots at or beyond the
// stored count, though they may have been written before.
bool LevelAndCurvesControl::GetDynamicValue(const wxString& name, int type, void* value) {
    if (value == nullptr || !name.StartsWith(prefix + "." + NAME_CTRL_LEVELS_N_CURVES)) {
        return false;
    }
    const NamedValue target = Parse(name);
    const int c = target.channel;
    if (target.kind == NamedValue::Count && type == ParamTypeInt) {
        *static_cast<long*>(value) = static_cast<long>(lacData.numControlPoints[c]);
        return true;
    }
    if (type != ParamTypeDouble) {
        return false;
    }
    double number = 0.0;
    if (target.kind == NamedValue::Level) {
        number = LevelField(lacData, c, target.field);
    } else if (target.kind == NamedValue::Gamma) {
        number = lacData.gamma[c];
    } else if (target.kind == NamedValue::CurvePoint &&
               static_cast<uint64_t>(target.slot) < lacData.numControlPoints[c]) {
        const Point& slot = lacData.controlPoints[c][target.slot];
        number = target.field == 0 ? slot.first : slot.second;
    } else {
        return false;
    }
    *static_cast<double*>(value) = number;
    return true;
}

void LevelAndCurvesControl::DrawHistogram(wxDC& dc) const {
    // Reads a missing channel or bin as zero, so records with fewer than 256 bins or fewer
    // channels need no special case. The result is 64 bits wide so that sums of three bins cannot
    // overflow.
    const auto bin = [&](int c, int i) -> int64_t {
        return c < static_cast<int>(histogram.size()) && i < static_cast<int>(histogram[c].size())
                   ? histogram[c][i]
                   : 0;
    };
    const int view = Channel();
    std::vector<int64_t> counts(kHistogramBins, 0);
    for (int i = 0; i < kHistogramBins; ++i) {
        // The combined view adds the first three channels. The others sit one lower in the
        // histogram than in the view, so view 2 reads histogram[1].
        counts[i] = view == 0 ? bin(0, i) + bin(1, i) + bin(2, i) : bin(view - 1, i);
    }
    int64_t total = 0;
    int64_t peak = 0;
    for (int64_t count : counts) {
        total += count;
        peak = std::max(peak, count);
    }
    int64_t scale = peak;
    // One dominant bin would flatten all the others, so full height stands for at most 5 % of the
    // total. With a total of 10000 and a peak of 3000 the scale is 500: a bin of 250 fills half
    // the plot, and the peak is cut off by the clamp below.
    if (total != 0 && static_cast<float>(peak) / static_cast<float>(total) > 0.05f) {
        scale = static_cast<int64_t>(static_cast<float>(total) * 0.05f);
    }
    // Covers an empty histogram and also totals below 20, whose 5 % truncates to 0; either would
    // lead to a division by zero.
    if (scale == 0) {
        return;
    }
    const int w = plotSize.x;
    const int h = plotSize.y;
    const int y1 = marginY + h;
    dc.SetPen(wxPen(kCentre, 1));
    for (int i = 0; i <= w - 2; ++i) {
        // Spreads bins 0 to 255 over the columns between the frame lines. With a width of 130,
        // column 64 shows bin 127 and column 128 shows bin 255.
        const int index = static_cast<int>(static_cast<float>(i) * 255.0f / (w - 2));
        // Counts reach the billions on large images: the height is formed in 64 bits and
        // held to the control's top.
        const int64_t bar = std::clamp<int64_t>(counts[index] * h / scale, -y1, y1);
        const int x = marginX + 1 + i;
        dc.DrawLine(x, y1, x, y1 - static_cast<int>(bar));
    }
}

void LevelAndCurvesControl::Render(wxDC& dc) {
    const int w = plotSize.x;
    const int h = plotSize.y;
    const int x0 = marginX;
    const int y0 = marginY;
    const int x1 = x0 + w;
    const int y1 = y0 + h;
    const int c = Channel();

    // Layers are painted from back to front, each covering the ones before: ground, grid,
    // histogram, frame, ticks, curve, points and handles.
    dc.SetPen(wxPen(kGround, 1));
    dc.SetBrush(wxBrush(kGround));
    dc.DrawRectangle(0, 0, w + 2 * marginX, h + 2 * marginY + kStripHeight);
    dc.SetPen(wxPen(kPlot, 1));
    dc.SetBrush(wxBrush(kPlot));
    dc.DrawRectangle(x0, y0, w, h);

    const auto grid = [&](const wxColour& colour, double step, double first) {
        dc.SetPen(wxPen(colour, 1));
        for (double part = first; x0 + part * w < x1; part += step) {
            const int x = x0 + static_cast<int>(part * w);
            dc.DrawLine(x, y0, x, y1);
        }
        for (double part = first; y0 + part * h < y1; part += step) {
            const int y = y0 + static_cast<int>(part * h);
            dc.DrawLine(x0, y, x1, y);
        }
    };
    // Each call starts at one division and steps by two, so it draws only the odd ones: 1/16,
    // 3/16, 5/16 and so on. The even ones fall on the coarser grids and the centre lines that
    // follow.
    grid(kSixteenth, 2.0 / 16, 1.0 / 16);
    grid(kEighth, 2.0 / 8, 1.0 / 8);
    grid(kQuarter, 2.0 / 4, 1.0 / 4);
    dc.SetPen(wxPen(kCentre, 1));
    dc.DrawLine(x0 + w / 2, y0, x0 + w / 2, y1);
    dc.DrawLine(x0, y0 + h / 2, x1, y0 + h / 2);
    DrawHistogram(dc);

    dc.SetPen(wxPen(kFrame, 1));
    const wxPoint frame[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    dc.DrawLines(5, frame);
    const LevelPositions levels = Levels();
    // The ticks lie at plus and minus log10(k) on the -1 to 1 scale of the grey handle: k = 1
    // marks gamma 0 and k = 10 both ends. With a range of 40 to 180, k = 2 puts its right tick at
    // 131.
    for (int k = 1; k <= 10; ++k) {
        for (double s : {-std::log10(double(k)), std::log10(double(k))}) {
            const int xt = static_cast<int>(levels.gammaLow +
                                            (s + 1.0) * 0.5 * (levels.gammaHigh - levels.gammaLow));
            dc.DrawLine(xt, y1 + 2, xt, y1 + 7);
        }
    }

    // Keeps curve values outside 0 to 1 from being drawn into the margins and the strip. The extra
    // pixel takes in the right and lower frame lines, which lie at x1 and y1.
    dc.SetClippingRegion(x0, y0, w + 1, h + 1);
    // One sample per pixel column with both edges included, hence w + 1 entries.
    std::vector<Point> samples(static_cast<size_t>(w) + 1);
    for (int j = 0; j <= w; ++j) {
        samples[j].first = static_cast<float>(j) / w;
    }
    lacData.eval(c, samples);
    dc.SetPen(wxPen(kCurve, 1));
    std::pair<int, int> previous = NormCoordinates_to_Screen(samples[0]);
    for (const Point& sample : samples) {
        const std::pair<int, int> next = NormCoordinates_to_Screen(sample);
        dc.DrawLine(previous.first, previous.second, next.first, next.second);
        previous = next;
    }
    // Clipping must end before the points are drawn, because their pictures reach over the plot's
    // edge when a point sits on it.
    dc.DestroyClippingRegion();

    const unsigned long n = PointCount();
    // The index follows the numbering of PointAt, so the point being dragged gets the highlighted
    // picture.
    const auto drawPoint = [&](const wxPoint& at, int index) {
        const wxBitmap& image = index == activePoint ? pointHighlightBitmap : pointBitmap;
        dc.DrawBitmap(image, at.x - kPointHalf, at.y - kPointHalf, true);
    };
    const auto low = NormCoordinates_to_Screen(lacData.lowPoint[c]);
    const auto high = NormCoordinates_to_Screen(lacData.highPoint[c]);
    drawPoint(wxPoint(low.first, low.second), 0);
    drawPoint(wxPoint(high.first, high.second), static_cast<int>(n) + 1);
    for (unsigned long slot = 0; slot < n; ++slot) {
        drawPoint(CurvePointOnScreen(slot), static_cast<int>(slot) + 1);
    }
    dc.DrawBitmap(blackHandleBitmap, levels.low - kHandleHalf, y1 + 4, true);
    dc.DrawBitmap(whiteHandleBitmap, levels.high - kHandleHalf, y1 + 4, true);
    // Drawn last, so the grey handle stays visible where the handles overlap.
    dc.DrawBitmap(greyHandleBitmap, levels.grey - kHandleHalf, y1 + 4, true);
}

void LevelAndCurvesControl::OnPaint(wxPaintEvent&) {
    // A paint handler must create a paint DC, or the window stays marked as needing a repaint on
    // some platforms. This one adds a buffer where the platform has none, so the layers do not
    // flicker.
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}
