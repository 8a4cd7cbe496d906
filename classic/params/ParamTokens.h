#pragma once

#include <cstdint>

#include <wx/string.h>
#include <wx/tokenzr.h>

// The tokens of a parameter's text form: split at "(", "," and ")", a run of
// them one separator, no empty tokens. Numbers are base-10 integers as
// wxString::ToLong reads them; a missing token fails.
class ParamTokens {
public:
    explicit ParamTokens(const wxString& text) : _tokens(text, "(,)", wxTOKEN_STRTOK) {}

    bool NextLong(long* value) {
        return _tokens.HasMoreTokens() && _tokens.GetNextToken().ToLong(value, 10);
    }
    // The next number cut to its low 32 (or 16) bits.
    bool NextInt32(int32_t* value) {
        long number = 0;
        if (!NextLong(&number)) {
            return false;
        }
        *value = static_cast<int32_t>(number);
        return true;
    }
    bool NextInt16(int16_t* value) {
        long number = 0;
        if (!NextLong(&number)) {
            return false;
        }
        *value = static_cast<int16_t>(number);
        return true;
    }
    bool NextWord(wxString* word) {
        if (!_tokens.HasMoreTokens()) {
            return false;
        }
        *word = _tokens.GetNextToken();
        return true;
    }
    bool AtEnd() const { return !_tokens.HasMoreTokens(); }

private:
    wxStringTokenizer _tokens;
};
