/*
 * Builds, copies and edits a point that owns a heap array of control values, and keeps its display
 * colour and extended colour in step. The default and count-only constructors delegate to the
 * five-argument one, which zeroes the extended colour and leaves it marked as not valid until a
 * SetColour call. Static initialisation also registers RowOf, which turns a point into its number
 * and radius for a list.
 */
#include "classic/params/ControlPoint.h"

#include <algorithm>
#include <cstring>

#include "classic/controls/ControlPointRow.h"

namespace {

constexpr double kDefaultMaxRadius = 200.0;

// The control-point list reads a pushed point through this; whoever pushes a
// point has made one, so this file is in the program and registers it.
ControlPointRow RowOf(const void* point) {
    // The pointer must have been made from a ControlPoint*, since a cast from void* makes no
    // adjustment for a derived class.
    const auto* cp = static_cast<const ControlPoint*>(point);
    return ControlPointRow{cp->GetNr(), cp->GetRadius()};
}

// The comma expression runs the registration as a side effect of initialising the constant; the
// value itself is not used.
[[maybe_unused]] const bool kRowReaderRegistered = (SetControlPointReader(&RowOf), true);

}  // namespace

ControlPoint::ControlPoint() : ControlPoint(0, wxPoint(0, 0), 0, kDefaultMaxRadius, nullptr) {}

ControlPoint::ControlPoint(size_t count)
    : ControlPoint(count, wxPoint(0, 0), 0, kDefaultMaxRadius, nullptr) {}

ControlPoint::ControlPoint(size_t count, const wxPoint& position, int radius, int maxRadius,
                           const int* values)
    : m_position(position),
      m_radius(radius),
      m_maxRadius(maxRadius),
      m_ctrlCount(count),
      m_ctrls(count ? new double[count] : nullptr),
      m_nr(-1),
      m_colourValid(false) {
    std::memset(&m_extColour, 0, sizeof m_extColour);
    for (size_t i = 0; i < count; ++i) {
        m_ctrls[i] = values ? values[i] : 0;
    }
}

// The allocation relies on m_ctrlCount being initialised before m_ctrls, which the order of
// declaration in the class decides. `other` must not be null.
ControlPoint::ControlPoint(const ControlPoint* other)
    : m_position(other->m_position),
      m_radius(other->m_radius),
      m_maxRadius(other->m_maxRadius),
      m_ctrlCount(other->m_ctrls ? other->m_ctrlCount : 0),
      m_ctrls(m_ctrlCount ? new double[m_ctrlCount] : nullptr),
      m_nr(other->m_nr),
      m_row(other->m_row),
      m_colourValid(other->m_colourValid),
      m_displayColour(other->m_displayColour),
      m_extColour(other->m_extColour) {
    std::copy(other->m_ctrls, other->m_ctrls + m_ctrlCount, m_ctrls);
}

ControlPoint::~ControlPoint() {
    delete[] m_ctrls;
}

// The product is cut to a whole number: 0.5 of a maximum of 25 gives 12, after which GetRelRadius
// returns 0.48.
void ControlPoint::SetRelRadius(double relative) {
    m_radius = static_cast<int>(relative * m_maxRadius);
}

int ControlPoint::GetCtrl(size_t i) const {
    return m_ctrls && i < m_ctrlCount ? static_cast<int>(m_ctrls[i]) : 0;
}

double ControlPoint::GetDblCtrl(size_t i) const {
    return m_ctrls && i < m_ctrlCount ? m_ctrls[i] : 0.0;
}

void ControlPoint::SetCtrl(size_t i, int value) {
    SetCtrl(i, static_cast<double>(value));
}

void ControlPoint::SetCtrl(size_t i, double value) {
    if (m_ctrls && i < m_ctrlCount) {
        m_ctrls[i] = value;
    }
}

void ControlPoint::SetColour(const wxColour& colour) {
    m_displayColour = colour;
    // A wxColour supplies three components, so the fourth slot is 0 in both sets.
    const int16_t rgb[4] = {colour.Red(), colour.Green(), colour.Blue(), 0};
    std::copy(rgb, rgb + 4, m_extColour.rgb);
    std::copy(rgb, rgb + 4, m_extColour.native);
    m_extColour.mode = 0;
    m_colourValid = true;
}

void ControlPoint::SetColour(const stExtColourInfo* info) {
    m_extColour = *info;
    // A component of 300 shows as 44 here, while m_extColour keeps 300.
    m_displayColour =
        wxColour(static_cast<unsigned char>(info->rgb[0]), static_cast<unsigned char>(info->rgb[1]),
                 static_cast<unsigned char>(info->rgb[2]), wxALPHA_OPAQUE);
    m_colourValid = true;
}
