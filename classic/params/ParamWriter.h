#pragma once

#include <wx/string.h>

#include "platform/hostapi/Callbacks.h"
#include "platform/hostapi/Descriptors.h"

class ParamText;

// Writes parameter texts into a host scripting descriptor under numbered keys,
// p000 to p999 then P000 to P999, in the order written. A text that is too long
// is skipped and uses no key number.
class ParamWriter {
public:
    ParamWriter(WriteDescriptorProcs* writeProcs, HandleProcs* handleProcs);

    void openDescriptor();
    // Closes the open descriptor and returns the descriptor handle it gives.
    PIDescriptorHandle closeDescriptor();

    void writeIntParam(const wxString& name, int value);
    void writeDoubleParam(const wxString& name, double value);
    void writeBoolParam(const wxString& name, bool value);
    void writeStringParam(const wxString& name, const wxString& value);
    void writeUnknownParam(const wxString& name);
    // Puts a ready Pascal string (length byte counting a closing NUL).
    void writeFormattedParam(const unsigned char* text);

    // Integers and texts under a key of the caller's; no key number is used.
    void writeIntParam(long key, int value);
    void writeTextParam(long key, char* data, long length);

    DescriptorKeyID formatParamID() const;
    DescriptorKeyID formatValID(int n) const;

    // Builds "prefix name=value" and writes it. -50 when the name leaves no room
    // for the prefix and "=" in 254 bytes, or when the whole text does not fit.
    int writeKindParam(const char* prefix, const wxString& name, const wxString& value);

private:
    // Writes the text when its name passes `nameLimit` (name bytes plus that
    // many must not exceed 254) and the whole text fits.
    bool writeChecked(ParamText& text, const wxString& name, size_t nameLimit);

    int _count;
    WriteDescriptorProcs* _writeProcs;
    HandleProcs* _handleProcs;
    PIWriteDescriptor _token;
};

// Turns the decimal mark after a number's leading digits into "." in place and
// returns the position after the number's fraction digits (all when negative).
char* FixParamStringFloat(char* text, bool skipLeading, int fractionDigits);

// Reads the number at the start of a text as atof does, in the C locale
// whatever the user's; 0 when there is none.
double ParseParamStringFloat(const char* text);
