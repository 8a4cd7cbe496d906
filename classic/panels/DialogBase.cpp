/*
 * Provides two dialog bases that share their creation code and paint through a DrawClientArea
 * hook. DialogBase also copies its outer rectangle into fields after each move or resize, and
 * SavePosition writes that copy to the configuration together with the main display's size. On
 * reopening, PlaceRect reads the values back, scales them if the display size has changed, and
 * moves or shortens the rectangle until the displays cover it. If that does not work out, it
 * centres a default size on the main display. DialogBaseNative refreshes its copy only in Create
 * and DoSetSize and has no saving or restoring.
 */
#include "classic/panels/DialogBase.h"

#include <wx/config.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/region.h>

#include <algorithm>
#include <cmath>

#include "classic/controls/ArialFont.h"

// The erase handler does nothing and does not skip the event, so the background is not cleared
// before painting. Paint events go through OnPaintEvent to the virtual OnPaint, which lets a
// derived class override it without an event table of its own.
wxBEGIN_EVENT_TABLE(DialogBase, wxDialog) EVT_ERASE_BACKGROUND(DialogBase::OnErase)
    EVT_PAINT(DialogBase::OnPaintEvent) EVT_SIZE(DialogBase::OnSize) EVT_MOVE(DialogBase::OnMove)
        wxEND_EVENT_TABLE()

            wxBEGIN_EVENT_TABLE(DialogBaseNative, wxDialog)
                EVT_ERASE_BACKGROUND(DialogBaseNative::OnErase) EVT_PAINT(DialogBaseNative::OnPaint)
                    wxEND_EVENT_TABLE()

                        namespace {
    long StyleOf(int type) {
        return type == 0 ? (wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX)
                         : wxDEFAULT_DIALOG_STYLE;
    }

    // Creation shared by both dialog bases.
    bool CreateDialog(wxDialog * dialog, wxWindow * parent, int id, const wxString& title, int type,
                      const wxPoint& pos, const wxSize& size) {
        if (!dialog->wxDialog::Create(parent, id, title, pos, size, StyleOf(type))) {
            return false;
        }
        // With flags of 0, a -1 means "keep the present value", so this applies the position and
        // leaves the size alone. SetSize ends in the virtual DoSetSize; when Create runs inside a
        // constructor, that is the version of the class being constructed, not a further derived
        // one.
        dialog->SetSize(pos.x, pos.y, -1, -1, 0);
        wxFont font = ArialFont(dialog->GetFont(), 13);
        font.SetWeight(wxFONTWEIGHT_NORMAL);
        dialog->SetFont(font);
        return true;
    }

    void ZeroBorders(int* left, int* top, int* right, int* bottom) {
        // A caller may pass null for a border it does not need.
        for (int* p : {left, top, right, bottom}) {
            if (p != nullptr) {
                *p = 0;
            }
        }
    }

    // A coordinate or size into an int, kept far enough inside the int range that
    // sums of two never overflow (no screen comes near 2^24 pixels).
    int ToInt(double value) {
        constexpr double kLimit = 1 << 24;
        // The comparison is negated so that NaN, which fails every comparison, is caught here and
        // becomes the lower limit instead of reaching the cast, where it would be undefined
        // behaviour.
        if (!(value > -kLimit)) {
            return -static_cast<int>(kLimit);
        }
        if (!(value < kLimit)) {
            return static_cast<int>(kLimit);
        }
        return static_cast<int>(value);
    }

    // A null configuration counts as a missing key, so PlaceRect falls through to the default
    // placement without a test of its own.
    bool ReadInt(wxConfigBase * config, const wxString& key, long* out) {
        return config != nullptr && config->Read(key, out);
    }

    // The part of `rect` that no display covers, as its bounding box.
    wxRect Uncovered(const wxRect& rect, const std::vector<wxRect>& displays) {
        // The displays are joined into one region, and the exclusive-or with the part of the
        // rectangle inside it leaves just the part outside. With one 1920 x 1080 display, a
        // rectangle at 1900,0 of 100 x 100 gives 1920,0 with 80 x 100. An empty result means full
        // coverage.
        wxRegion covered;
        for (const wxRect& d : displays) {
            covered.Union(d);
        }
        wxRegion inside(rect);
        inside.Intersect(covered);
        wxRegion outside(rect);
        outside.Xor(inside);
        if (outside.IsEmpty()) {
            return wxRect();
        }
        return outside.GetBox();
    }

    wxRect DefaultPlacement(double dw, double dh, const wxSize& minSize, const wxSize& display) {
        // Sizes are fractions of the display only if both are at most 1. On 1920 x 1080, 0.5 and
        // 0.5 give 960 x 540, centred at 480,270.
        if (dw <= 1 && dh <= 1) {
            dw *= display.x;
            dh *= display.y;
        }
        int w = std::max(0, ToInt(std::min(dw, static_cast<double>(display.x))));
        int h = std::max(0, ToInt(std::min(dh, static_cast<double>(display.y))));
        // The minimum is applied after the cap to the display, so a minimum larger than the
        // display wins and the origin turns negative.
        w = std::max(w, minSize.x);
        h = std::max(h, minSize.y);
        return wxRect((display.x - w) / 2, (display.y - h) / 2, w, h);
    }

}  // namespace

DialogBase::Displays DialogBase::Displays::Current() {
    Displays displays;
    displays.main = wxGetDisplaySize();
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
        displays.all.push_back(wxDisplay(i).GetGeometry());
    }
    // PlaceRect needs at least one rectangle to fit to, so the main display at the origin stands
    // in when none is reported.
    if (displays.all.empty()) {
        displays.all.push_back(wxRect(displays.main));
    }
    return displays;
}

DialogBase::DialogBase(wxWindow* parent, int id, const wxBitmap& titleBitmap, const wxString& title,
                       DialogType type, const wxPoint& pos, const wxSize& size, long style) {
    Create(parent, id, titleBitmap, title, type, pos, size, style);
}

bool DialogBase::Create(wxWindow* parent, int id, const wxBitmap&, const wxString& title,
                        DialogType type, const wxPoint& pos, const wxSize& size, long) {
    if (!CreateDialog(this, parent, id, title, type, pos, size)) {
        return false;
    }
    // Caches after the font and position have been applied. If creation fails, this step is not
    // reached.
    CacheRect();
    return true;
}

void DialogBase::CacheRect() {
    const wxPoint p = GetPosition();
    const wxSize s = GetSize();
    _x = p.x;
    _y = p.y;
    _width = s.x;
    _height = s.y;
}

// Programmatic moves and resizes pass through here. The rectangle is read back from the window
// instead of being taken from the arguments, since those may be -1 for "unchanged" and the system
// may adjust the rest.
void DialogBase::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    wxDialog::DoSetSize(x, y, width, height, sizeFlags);
    CacheRect();
    Layout();
}

void DialogBase::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    DrawClientArea(dc, wxRect(GetClientAreaOrigin(), GetClientSize()));
}

void DialogBase::DrawClientArea(wxDC&, const wxRect&) {}

void DialogBase::OnSize(wxSizeEvent& event) {
    // Only the dialog's own event counts. Going through DoSetSize gives a resize made by the user
    // the same caching and Layout as one made by code, and Skip lets the remaining handlers see
    // the event.
    if (event.GetEventObject() == this) {
        CacheRect();
        DoSetSize(-1, -1, event.GetSize().x, event.GetSize().y, 0);
    }
    event.Skip();
}

void DialogBase::OnMove(wxMoveEvent& event) {
    if (event.GetEventObject() == this) {
        CacheRect();
        const wxPoint p = GetPosition();
        // The -1 sizes keep the present width and height.
        DoSetSize(p.x, p.y, -1, -1, 0);
    }
    event.Skip();
}

void DialogBase::GetBorders(int* left, int* top, int* right, int* bottom) const {
    ZeroBorders(left, top, right, bottom);
}

void DialogBase::SavePosition(wxConfigBase* config, const wxString& prefix) {
    SaveRect(config, prefix, GetCachedRect());
}

void DialogBase::SaveRect(wxConfigBase* config, const wxString& prefix, const wxRect& rect) {
    if (config == nullptr) {
        return;
    }
    // The display size is stored with the rectangle so that PlaceRect can tell whether the
    // resolution has changed and by what factor.
    const wxSize display = wxGetDisplaySize();
    config->Write(prefix + "DialogX", static_cast<long>(rect.x));
    config->Write(prefix + "DialogY", static_cast<long>(rect.y));
    config->Write(prefix + "DialogWidth", static_cast<long>(rect.width));
    config->Write(prefix + "DialogHeight", static_cast<long>(rect.height));
    config->Write(prefix + "DisplayWidth", static_cast<long>(display.x));
    config->Write(prefix + "DisplayHeight", static_cast<long>(display.y));
    bool state = false;
    // The flag is reset only where it already exists. The size just written is then the one to
    // restore, and PlaceRect will not turn to the "DialogOWidth" and "DialogOHeight" pair.
    if (config->Read(prefix + "DialogState", &state)) {
        config->Write(prefix + "DialogState", false);
    }
}

void DialogBase::ReadPosition(wxConfigBase* config, const wxString& prefix, const wxSize& minSize,
                              double defaultWidth, double defaultHeight, int* x, int* y, int* width,
                              int* height) {
    // Leaves iconizedSize at false, so a size saved while shrunk is returned as it is. Null output
    // pointers are skipped.
    const wxRect r =
        PlaceRect(config, prefix, minSize, defaultWidth, defaultHeight, Displays::Current());
    if (x != nullptr) {
        *x = r.x;
    }
    if (y != nullptr) {
        *y = r.y;
    }
    if (width != nullptr) {
        *width = r.width;
    }
    if (height != nullptr) {
        *height = r.height;
    }
}

wxRect DialogBase::PlaceRect(wxConfigBase* config, const wxString& prefix, const wxSize& minSize,
                             double defaultWidth, double defaultHeight, const Displays& displays,
                             bool iconizedSize) {
    const wxSize display = displays.main;
    long sx = 0;
    long sy = 0;
    long sw = 0;
    long sh = 0;
    long dispW = 0;
    long dispH = 0;
    // A dialog saved while shrunk to its title bar reopens at the size it had before.
    bool iconized = false;
    const bool restoreSize = iconizedSize && config != nullptr &&
                             config->Read(prefix + "DialogState", &iconized) && iconized;
    const wxString widthKey = restoreSize ? "DialogOWidth" : "DialogWidth";
    const wxString heightKey = restoreSize ? "DialogOHeight" : "DialogHeight";
    // A damaged file may hold a negative dialog size or a display size of 0 or
    // less: the former is refused, the latter counts as absent (it would divide).
    const bool stored = ReadInt(config, prefix + "DialogX", &sx) &&
                        ReadInt(config, prefix + "DialogY", &sy) &&
                        ReadInt(config, prefix + widthKey, &sw) &&
                        ReadInt(config, prefix + heightKey, &sh) && sw >= 0 && sh >= 0;
    const bool storedDisplay = ReadInt(config, prefix + "DisplayWidth", &dispW) &&
                               ReadInt(config, prefix + "DisplayHeight", &dispH) && dispW > 0 &&
                               dispH > 0;
    wxRect r;
    if (stored) {
        double X = static_cast<double>(sx);
        double Y = static_cast<double>(sy);
        double W = static_cast<double>(sw);
        double H = static_cast<double>(sh);
        if (storedDisplay && (dispW != display.x || dispH != display.y) && display.x > 0 &&
            display.y > 0) {
            // One factor serves both axes and so keeps the proportions. When the display shrank,
            // the larger ratio is used, so from 2560 x 1440 to 1920 x 1200 it is 0.833, not 0.75,
            // and a width of 900 becomes 750. When it grew, the smaller ratio is used. If one side
            // grew and the other shrank, the factor stays 1 and the rectangle is not scaled.
            const double rw = static_cast<double>(display.x) / dispW;
            const double rh = static_cast<double>(display.y) / dispH;
            double factor = 1.0;
            if (dispW >= display.x && dispH >= display.y) {
                factor = std::max(rw, rh);
            } else if (dispW <= display.x && dispH <= display.y) {
                factor = std::min(rw, rh);
            }
            if (factor != 1.0) {
                X = std::trunc(X * factor);
                Y = std::trunc(Y * factor);
                W = std::trunc(W * factor);
                H = std::trunc(H * factor);
            }
        }
        r = wxRect(ToInt(X), ToInt(Y), ToInt(W), ToInt(H));
        // Applied after scaling, which could have taken the size below the minimum.
        r.width = std::max(r.width, minSize.x);
        r.height = std::max(r.height, minSize.y);
        // The bounding box of all displays together. It may include gaps that no display covers,
        // for example beside a lower display, so lying inside it is not enough and Uncovered is
        // still asked below.
        wxRect v;
        for (const wxRect& d : displays.all) {
            v = v.IsEmpty() ? d : v.Union(d);
        }
        if (!v.Contains(r)) {
            // The size is capped first, then the left and top edges are pulled in, then the right
            // and bottom ones. In a 1920 wide box, a rectangle at 1800 with width 400 moves to
            // 1520.
            r.width = std::min(r.width, display.x);
            r.height = std::min(r.height, display.y);
            r.x = std::max(r.x, v.x);
            if (r.x + r.width > v.x + v.width) {
                r.x = v.x + v.width - r.width;
            }
            r.y = std::max(r.y, v.y);
            if (r.y + r.height > v.y + v.height) {
                r.y = v.y + v.height - r.height;
            }
        }
    } else {
        r = DefaultPlacement(defaultWidth, defaultHeight, minSize, display);
        // From here the defaults are pixels instead of fractions, and the fallback below starts
        // from them. With a stored rectangle they are still the caller's values.
        defaultWidth = r.width;
        defaultHeight = r.height;
    }
    const wxRect u = Uncovered(r, displays.all);
    if (u.IsEmpty()) {
        return r;
    }
    const auto fallback = [&] {
        return DefaultPlacement(defaultWidth, defaultHeight, minSize, display);
    };
    // The gap is a strip along the top, so the rectangle slides down by its height. With a second
    // display starting at y 200, a rectangle at y 100 with height 400 moves to 200.
    if (u.y == r.y && u.y + u.height < r.y + r.height) {
        wxRect moved = r;
        moved.y = u.y + u.height;
        const wxRect again = Uncovered(moved, displays.all);
        if (again.IsEmpty()) {
            return moved;
        }
        // The slide pushed the bottom edge off, so the height is cut by that overhang if the
        // minimum allows it. On that display, if it ends at 1224, a height of 1100 moved to 200
        // overhangs by 76 and becomes 1024.
        if (r.height - again.height >= minSize.y) {
            moved.height = r.height - again.height;
            return moved;
        }
        return fallback();
    }
    // The mirrored case, a strip along the bottom. On a display from 0 to 720, a rectangle at y
    // 500 with height 400 moves up to 320.
    if (u.y > r.y && u.y + u.height == r.y + r.height) {
        wxRect moved = r;
        moved.y = u.y - r.height;
        const wxRect again = Uncovered(moved, displays.all);
        if (again.IsEmpty()) {
            return moved;
        }
        if (r.height - again.height >= minSize.y) {
            // Now the top sticks out, so the rectangle starts where the coverage does. A height of
            // 800 would move to -80, and is placed at 0 with height 720 instead.
            moved.y = again.y + again.height;
            moved.height = r.height - again.height;
            return moved;
        }
        return fallback();
    }
    // Reached when the gap runs the full height, as with a part hanging over at the side, or lies
    // in the middle. Sliding up or down is not tried for these.
    return fallback();
}

DialogBaseNative::DialogBaseNative(wxWindow* parent, int id, const wxBitmap& titleBitmap,
                                   const wxString& title, DialogType type, const wxPoint& pos,
                                   const wxSize& size, long style) {
    Create(parent, id, titleBitmap, title, type, pos, size, style);
}

bool DialogBaseNative::Create(wxWindow* parent, int id, const wxBitmap&, const wxString& title,
                              DialogType type, const wxPoint& pos, const wxSize& size, long) {
    if (!CreateDialog(this, parent, id, title, type, pos, size)) {
        return false;
    }
    // This class has no size or move handlers, so the rectangle is taken here and in DoSetSize
    // only.
    const wxRect r = GetRect();
    _x = r.x;
    _y = r.y;
    _width = r.width;
    _height = r.height;
    return true;
}

void DialogBaseNative::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    wxDialog::DoSetSize(x, y, width, height, sizeFlags);
    const wxRect r = GetRect();
    _x = r.x;
    _y = r.y;
    _width = r.width;
    _height = r.height;
    Layout();
}

void DialogBaseNative::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // Derived classes draw by overriding DrawClientArea; the paint handler itself is private and
    // not virtual.
    DrawClientArea(dc, wxRect(GetClientAreaOrigin(), GetClientSize()));
}

void DialogBaseNative::DrawClientArea(wxDC&, const wxRect&) {}

void DialogBaseNative::GetBorders(int* left, int* top, int* right, int* bottom) const {
    ZeroBorders(left, top, right, bottom);
}
