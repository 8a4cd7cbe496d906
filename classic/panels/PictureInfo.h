#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

// The line under a preview that tells the picture: "(W x H)" when neither its ISO nor its
// camera model is known, else its megapixels followed by what is known of the two, as in
// "(24.0MP, ISO 200, Camera X)".
wxString PrepareFileInfo(const wxString& iso, const wxString& model, const wxSize& size);
