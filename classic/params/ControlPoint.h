#pragma once

#include <cstddef>

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include "classic/host/ExtColourInfo.h"

// A user-placed spot on the image with its own settings: position, reach, a row
// of control values, its number and the colour picked under it. The on-image
// editor derives from it and reads and writes the members directly.
class ControlPoint {
public:
    ControlPoint();
    // A deep copy of every member.
    explicit ControlPoint(const ControlPoint* other);
    // `count` values, all zero.
    explicit ControlPoint(size_t count);
    // Value i from `values[i]` when given, otherwise zero.
    ControlPoint(size_t count, const wxPoint& position, int radius, int maxRadius,
                 const int* values);
    virtual ~ControlPoint();
    ControlPoint(const ControlPoint&) = delete;
    ControlPoint& operator=(const ControlPoint&) = delete;

    wxPoint GetPosition() const { return m_position; }
    void SetPosition(const wxPoint& position) { m_position = position; }
    int GetRadius() const { return static_cast<int>(m_radius); }
    void SetRadius(int radius) { m_radius = radius; }
    int GetMaxRadius() const { return static_cast<int>(m_maxRadius); }
    double GetRelRadius() const { return m_radius / m_maxRadius; }
    void SetRelRadius(double relative);
    int GetNr() const { return m_nr; }
    void SetNr(int nr) { m_nr = nr; }
    // The row of a control-point list that shows the point; 0 until a list places it.
    unsigned GetRow() const { return m_row; }
    void SetRow(unsigned row) { m_row = row; }

    size_t GetNrOfCtrls() const { return m_ctrlCount; }
    // Value i cut to an int; 0 outside the row.
    int GetCtrl(size_t i) const;
    double GetDblCtrl(size_t i) const;
    // Nothing outside the row.
    void SetCtrl(size_t i, int value);
    void SetCtrl(size_t i, double value);

    void GetColour(stExtColourInfo* out) const { *out = m_extColour; }
    // An RGB colour: display colour and both component sets from it.
    void SetColour(const wxColour& colour);
    // The extended colour, shown opaque from the low bytes of its RGB components.
    void SetColour(const stExtColourInfo* info);
    bool ColourValid() const { return m_colourValid; }

protected:
    wxPoint m_position;
    double m_radius;
    double m_maxRadius;
    size_t m_ctrlCount;
    double* m_ctrls;
    int m_nr;
    unsigned m_row = 0;
    bool m_colourValid;
    wxColour m_displayColour;
    stExtColourInfo m_extColour;
};
