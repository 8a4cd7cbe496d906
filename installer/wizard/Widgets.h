#pragma once

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/stattext.h>

#include <functional>
#include <string>

#include "installer/style/Styler.h"

class wxWindow;
class wxPanel;

namespace orvane::installer {

// The window layer under the styler's descriptions. Rectangles have their origin at the lower
// left of the containing view, y growing upward, as the styler gives them.
wxRect frameIn(const wxWindow* parent, const Rect& rect);
Rect rectOf(const wxWindow* parent, const wxRect& frame);
wxFont fontOf(const Font& font);
wxString text(const std::string& utf8);
std::string utf8(const wxString& text);

// A label as the styler describes it; wrapped to its width when it holds more than one line.
wxStaticText* makeLabel(wxWindow* parent, const Label& label, long style = 0);
// A button as described; a click runs `action`.
wxButton* makeButton(wxWindow* parent, const Button& button, std::function<void()> action);
// The empty background of a page.
wxPanel* makeBackground(wxWindow* parent, const Background& background);
// Sets a label's text and keeps it wrapped to its frame.
void setLabelText(wxStaticText* label, const std::string& text);
// The width a button would need for its caption.
int fittedWidth(wxWindow* parent, const std::string& caption);

// The installer's pictures, drawn rather than loaded: "bullet_on", "bullet_off", "failed",
// "successful", "disk_on", "disk_off", "Install", "host", and the title bar's "close",
// "minimize" and "zoom".
wxBitmap picture(const std::string& name, int size);

}  // namespace orvane::installer
