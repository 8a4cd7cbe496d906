#pragma once

// Type codes of the parameter kinds. They travel in the host parameter block and
// tell a bound control what the value pointer of SetDynamicValue points to.
enum ParamType {
    ParamTypeInt = 1,                  // long (64-bit)
    ParamTypeBool = 2,                 // bool
    ParamTypeDouble = 3,               // double
    ParamTypePoint = 4,                // wxPoint
    ParamTypeSize = 5,                 // wxSize
    ParamTypeRect = 6,                 // wxRect
    ParamTypeColor = 7,                // wxColour
    ParamTypeString = 8,               // NUL-terminated UTF-8 bytes
    ParamTypeStringArray = 10,         // wxArrayString
    ParamTypeControlPoint = 15,        // ControlPoint (only owners push it)
    ParamTypePlusMinusHandle = 17,     // never pushed
    ParamTypeProfile = 18,             // never pushed
    ParamTypePreviewChildObject = 19,  // never pushed
    ParamTypeColorExt = 20,            // stExtColourInfo
    ParamTypeStringList = 22           // StringListValue (CPListbox.h)
};
