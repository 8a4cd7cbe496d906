#pragma once

// What the control-point list shows of a control point pushed into it with the
// control-point type code: the point's number (its row) and its radius. The
// point itself belongs to the parameter layer above this one, which registers
// the reader that takes the two out of it.
struct ControlPointRow {
    int nr;
    int radius;
};

using ControlPointReader = ControlPointRow (*)(const void* point);

void SetControlPointReader(ControlPointReader reader);
// False, leaving `out` alone, while no reader is registered.
bool ReadControlPoint(const void* point, ControlPointRow* out);
