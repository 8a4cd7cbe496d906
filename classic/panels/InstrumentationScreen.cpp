/*
 * Asks the user once for consent to send usage statistics, on a dialog that paints itself and does
 * its own hit testing. Creation runs in a fixed order: size from the background picture, then
 * fonts, texts and rectangles measured from that size, then the key handling. Mouse presses arm a
 * choice, the link or the button, and a release over the same spot carries it out. The rectangles
 * computed by PrepareTexts serve both painting and hit testing, so the two stay in step. The
 * answer reaches the shared configuration only through the proceed button.
 */
#include "classic/panels/InstrumentationScreen.h"

#include <wx/dcclient.h>

#include "classic/controls/BitmapHelper.h"
#include "classic/panels/URLGenerator.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/plugin_common/io/SharedConfigFile.h"

#include "classic/panels/art/ConsentButton.xpm"
#include "classic/panels/art/InstrumentationScreen.xpm"

namespace {

using lumo::plugin_common::SharedConfigFile;

// Sets the height of the button's hit area and also centres the link and the button label
// vertically.
constexpr int kButtonHeight = 36;
const wxColour kText(95, 95, 95);

}  // namespace

wxBEGIN_EVENT_TABLE(InstrumentationScreen, wxDialog) EVT_PAINT(InstrumentationScreen::OnPaint)
    EVT_ERASE_BACKGROUND(InstrumentationScreen::OnErase)
        EVT_MOUSE_EVENTS(InstrumentationScreen::OnMouse)
            EVT_MOUSE_AUX1_DOWN(InstrumentationScreen::OnMouse)
                EVT_MOUSE_AUX1_UP(InstrumentationScreen::OnMouse)
                    EVT_MOUSE_AUX1_DCLICK(InstrumentationScreen::OnMouse)
                        EVT_MOUSE_AUX2_DOWN(InstrumentationScreen::OnMouse)
                            EVT_MOUSE_AUX2_UP(InstrumentationScreen::OnMouse)
                                EVT_MOUSE_AUX2_DCLICK(InstrumentationScreen::OnMouse)
                                    EVT_MENU_RANGE(0, 2, InstrumentationScreen::OnKey)
                                        wxEND_EVENT_TABLE()

                                            void InstrumentationScreen::showIfRequired(
                                                wxWindow* parent, const wxString& module,
                                                const wxString& version) {
    // With nothing stored, the fallbacks true and false make the screen appear.
    bool show = true;
    bool always = false;
    {
        // The block ends this read-only object's life before the screen is built, because building
        // it opens the same configuration for writing.
        const SharedConfigFile suite(SharedConfigFile::ReadOnly);
        show = suite.getPropertyAsBool("Instrumentation", "ShowInstrumentationScreen", true);
        always = suite.getPropertyAsBool("INTERN", "AlwaysShowInstrumentationScreen", false);
    }
    // A stored false for the first flag is overruled by the second: show = false with always =
    // true still opens the screen.
    if (!show && !always) {
        return;
    }
    auto* screen = new InstrumentationScreen(parent, module, version);
    // The modal result is ignored, since OnMouse has already stored the answer when the user
    // proceeds.
    screen->ShowModal();
    screen->Destroy();
}

// Create calls this once the window exists, so a screen closed without an answer still counts as
// shown.
void InstrumentationScreen::DisableAtStartup() {
    SharedConfigFile suite(SharedConfigFile::ReadWrite);
    suite.setProperty("Instrumentation", "ShowInstrumentationScreen", false, true);
}

// The pictures are loaded in the initialiser list because Create takes the dialog's size from the
// background.
InstrumentationScreen::InstrumentationScreen(wxWindow* parent, const wxString& module,
                                             const wxString& version)
    : m_background(InstrumentationScreen_Background_xpm),
      m_module(module),
      m_version(version),
      m_radioOn(InstrumentationScreen_RadioOn_xpm),
      m_radioOff(InstrumentationScreen_RadioOff_xpm) {
    Create(parent);
}

bool InstrumentationScreen::Create(wxWindow* parent) {
    // Must come before the first lookup: the title and all texts of PrepareTexts join their keys
    // directly to this prefix.
    m_module = NormalisedKeyPrefix(m_module);
    if (!wxDialog::Create(parent, wxID_ANY,
                          Translation::GetString(m_module + "InstrumentationScreen.Headline"),
                          wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "dialog")) {
        return false;
    }
    CreateGui();
    // The switch is read once per screen, here, so changing it later affects only screens created
    // afterwards.
    if (s_escapeByCharHook) {
        Bind(wxEVT_CHAR_HOOK, &InstrumentationScreen::OnCharHook, this);
    } else {
        SetScreenAccelerators(this);
    }
    // Comes after the early return above, so a failed creation does not mark the screen as shown.
    DisableAtStartup();
    return true;
}

void InstrumentationScreen::CreateGui() {
    // The size has to be set before PrepareTexts, which derives wrap widths and right-aligned
    // positions from it.
    SetSize(m_background.GetWidth(), m_background.GetHeight());
    LoadBlueButton(m_buttonImages);
    // Slots 9 to 11 are the three pieces of the disabled button; drawButtons reaches them as look
    // 3, from index 3 * 3 = 9.
    BitmapHelper::InitAlphaBmpCol(&m_buttonImages[9], ConsentBtnLDisabledRGB_xpm,
                                  ConsentBtnLDisabledA_xpm);
    BitmapHelper::InitAlphaBmpCol(&m_buttonImages[10], ConsentBtnMDisabledRGB_xpm,
                                  ConsentBtnMDisabledA_xpm);
    BitmapHelper::InitAlphaBmpCol(&m_buttonImages[11], ConsentBtnRDisabledRGB_xpm,
                                  ConsentBtnRDisabledA_xpm);
    PrepareTexts();
    // Tells wxWidgets that the paint handler covers the whole window, so no background is erased
    // first and repaints don't flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    CentreOnParent(wxBOTH);
}

// Loads, wraps and measures all texts, then stacks the blocks from top to bottom, each position
// built on the one before. Fonts must exist before any text is measured.
void InstrumentationScreen::PrepareTexts() {
    const int width = GetSize().x;
    const auto text = [this](const char* key) {
        return Translation::GetString(m_module + "InstrumentationScreen." + key);
    };
    m_headlineFont = ScreenFont(GetFont(), "Ardena-Regular", wxFONTWEIGHT_NORMAL, 32);
    m_textFont = ScreenFont(GetFont(), "Ardena-Regular", wxFONTWEIGHT_NORMAL, 14);
    m_boldFont = ScreenFont(GetFont(), "Ardena-Bold", wxFONTWEIGHT_BOLD, 16);

    m_headline = text("Headline");
    m_intro = text("Intro");
    m_intro.Replace("%*", m_version);
    // Text starting at x = 100 with this width ends 57 pixels before the right edge. The choices
    // below start at 135 and use width - 192, which gives the same right edge.
    m_info1Lines = wrapString(text("Info1"), m_textFont, width - 157);

    wxString info2 = text("Info2");
    // The first placeholder stands for the settings label, later ones for the headline. Replace
    // changes every match, so the text is cut just behind the first marker: "Use %* or %*" becomes
    // "Use %*" and " or %*", and each half gets its own value. Text without a marker stays
    // unchanged.
    const int split = info2.Find("%*");
    if (split != wxNOT_FOUND) {
        wxString first = info2.Left(split + 2);
        wxString rest = info2.Mid(split + 2);
        first.Replace("%*", Translation::GetString(m_module + "DialogButtons.Settings.Label"));
        rest.Replace("%*", m_headline);
        info2 = first + rest;
    }
    m_info2Lines = wrapString(info2, m_textFont, width - 157);
    m_acceptLines = wrapString(text("Accept"), m_textFont, width - 192);
    m_denyLines = wrapString(text("Deny"), m_textFont, width - 192);
    m_learnMore = text("LearnMore");
    m_proceed = text("Proceed");

    // With a null dc these calls return the height of one line, not of the block, hence the
    // multiplication by the line counts below.
    const int h1 = drawWrappedText(m_info1Lines, m_textFont, wxPoint(), nullptr);
    const int h2 = drawWrappedText(m_info2Lines, m_textFont, wxPoint(), nullptr);
    const int h3 = drawWrappedText(m_acceptLines, m_textFont, wxPoint(), nullptr);
    const int c1 = static_cast<int>(m_info1Lines.size());
    const int c2 = static_cast<int>(m_info2Lines.size());
    const int c3 = static_cast<int>(m_acceptLines.size());
    const int c4 = static_cast<int>(m_denyLines.size());

    m_headlinePos = wxPoint((width - TextExtent(this, m_headline, m_headlineFont).x) / 2, 189);
    m_introPos = wxPoint(100, 254);
    m_info1Pos = wxPoint(100, 254 + TextExtent(this, m_intro, m_textFont).y + 12);
    m_info2Pos = wxPoint(100, m_info1Pos.y + c1 * h1 + 12);
    m_acceptPos = wxPoint(135, m_info2Pos.y + c2 * h2 + 30);
    // For example, an accept text at y = 400 with two lines of 18 pixels puts the deny text at 400
    // + 36 + 11 = 447.
    m_denyPos = wxPoint(135, m_acceptPos.y + c3 * h3 + 11);
    // The clickable area starts 35 pixels left of the text, so it takes in the radio picture as
    // well as all lines.
    m_acceptRect = wxRect(100, m_acceptPos.y, width - 157, c3 * h3);
    // Uses the accept text's line height, as both choices are set in the same font.
    m_denyRect = wxRect(100, m_denyPos.y, width - 157, c4 * h3);
    const wxSize link = TextExtent(this, m_learnMore, m_boldFont);
    // Centres the link on the button's row: a link 20 pixels high starts at 509 + 8 = 517.
    m_hot.link = wxRect(67, 509 + (kButtonHeight - link.y) / 2, link.x, link.y);
    const int label = TextExtent(this, m_proceed, m_boldFont).x;
    // The label gets 40 pixels on either side and the right edge stays at width - 57 whatever its
    // length. With width 640 and a label of 60, the button starts at 443, is 140 wide and ends at
    // 583.
    m_hot.button = wxRect(width - 137 - label, 509, label + 80, kButtonHeight);
}

// Fills each line greedily with as many words as fit. Each pass either takes the whole rest or
// removes at least one character, so the loop ends; empty text gives no lines.
std::vector<wxString> InstrumentationScreen::wrapString(const wxString& text, const wxFont& font,
                                                        int maxWidth) const {
    std::vector<wxString> lines;
    wxString rest = text;
    while (!rest.empty()) {
        // Takes the remainder when it fits, or when it has no space left to break at.
        if (TextExtent(this, rest, font).x <= maxWidth || rest.Find(' ') == wxNOT_FOUND) {
            lines.push_back(rest);
            break;
        }
        // The end of the line's last word; the first word is always taken.
        size_t end = rest.find(' ');
        while (end < rest.length()) {
            const size_t next = rest.find(' ', end + 1);
            const size_t wordEnd = next == wxString::npos ? rest.length() : next;
            // Measured without the space that follows the word, so a line's trailing space may
            // reach past the limit. If "aa bb" fits and "aa bb cc" doesn't, the line becomes "aa
            // bb " and "cc" goes on.
            if (TextExtent(this, rest.Left(wordEnd), font).x > maxWidth) {
                break;
            }
            end = wordEnd;
        }
        lines.push_back(rest.Left(end + 1));
        rest = rest.Mid(end + 1);
    }
    return lines;
}

int InstrumentationScreen::drawWrappedText(const std::vector<wxString>& lines, const wxFont& font,
                                           const wxPoint& origin, wxDC* dc) const {
    // An empty list is measured as an empty string, which avoids reading a first line that isn't
    // there.
    const int height = TextExtent(this, lines.empty() ? wxString() : lines[0], font).y;
    if (dc == nullptr) {
        return height;
    }
    dc->SetFont(font);
    for (size_t i = 0; i < lines.size(); ++i) {
        dc->DrawText(lines[i], origin.x, origin.y + static_cast<int>(i) * height);
    }
    return static_cast<int>(lines.size()) * height;
}

// Keeps the two flags opposite. Both are false only until the first choice, so userMadeAChoice
// never turns false again. Repainting is left to the caller.
void InstrumentationScreen::toggleUserChoice(bool send) {
    m_accepted = send;
    m_denied = !send;
}

void InstrumentationScreen::WriteUserChoice() {
    SharedConfigFile suite(SharedConfigFile::ReadWrite);
    // One flag is enough because a denial is its opposite. Before any choice this would store
    // false, so OnMouse checks userMadeAChoice first.
    suite.setProperty("Instrumentation", "AllowSending", m_accepted, true);
}

void InstrumentationScreen::ShowUrlPage() {
    OpenWebPage(URLGenerator::GetInstrumentationInfoURL());
}

void InstrumentationScreen::Render(wxDC& dc) {
    // Goes first, since everything else is painted on top of it.
    dc.DrawBitmap(m_background, 0, 0, true);
    dc.SetTextForeground(kText);
    dc.SetFont(m_headlineFont);
    dc.DrawText(m_headline, m_headlinePos);
    dc.SetFont(m_textFont);
    dc.DrawText(m_intro, m_introPos);
    drawWrappedText(m_info1Lines, m_textFont, m_info1Pos, &dc);
    drawWrappedText(m_info2Lines, m_textFont, m_info2Pos, &dc);
    drawWrappedText(m_acceptLines, m_textFont, m_acceptPos, &dc);
    drawWrappedText(m_denyLines, m_textFont, m_denyPos, &dc);
    // This font stays selected through drawButtons, which measures and draws its label in whatever
    // font the dc holds.
    dc.SetFont(m_boldFont);
    dc.SetTextForeground(LinkColour(m_hot.linkHover, m_hot.linkPressed));
    dc.DrawText(m_learnMore, m_hot.link.GetPosition());
    drawRadioButtons(dc);
    drawButtons(dc);
}

void InstrumentationScreen::drawRadioButtons(wxDC& dc) {
    dc.DrawBitmap(m_accepted ? m_radioOn : m_radioOff, m_acceptRect.GetPosition(), true);
    dc.DrawBitmap(m_denied ? m_radioOn : m_radioOff, m_denyRect.GetPosition(), true);
}

void InstrumentationScreen::drawButtons(wxDC& dc) {
    const bool enabled = userMadeAChoice();
    const int look = enabled ? m_hot.ButtonLook() : 3;
    // The pictures lie in groups of three per look, so look 2 starts at index 6.
    const wxBitmap* pieces = &m_buttonImages[3 * look];
    const wxRect& button = m_hot.button;
    DrawPieceButton(dc, button.x, button.y, button.width, pieces[0], pieces[1], pieces[2]);
    // Looks 1 and 2 shift the label one pixel right and down.
    const int d = look == 1 || look == 2 ? 1 : 0;
    dc.SetTextForeground(enabled ? *wxWHITE : wxColour(100, 100, 100));
    const int labelHeight = dc.GetTextExtent(m_proceed).y;
    dc.DrawText(m_proceed, button.x + 40 + d, button.y + d + (kButtonHeight - labelHeight) / 2);
}

void InstrumentationScreen::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

// Handling the event without skipping it suppresses the default erase; Render repaints the
// background itself.
void InstrumentationScreen::OnErase(wxEraseEvent&) {}

// Works as press, then release: the press only sets a flag, and the release acts if it lands on
// the same target. Releasing elsewhere clears the flags and changes nothing.
void InstrumentationScreen::OnMouse(wxMouseEvent& event) {
    const wxPoint at = event.GetPosition();
    if (event.LeftDown()) {
        if (m_acceptRect.Contains(at) || m_denyRect.Contains(at)) {
            // Capture brings the release here even when the pointer has left the window.
            CaptureMouse();
            m_acceptArmed = m_acceptRect.Contains(at);
            m_denyArmed = !m_acceptArmed;
            RefreshRect(m_acceptArmed ? m_acceptRect : m_denyRect, false);
        }
        const LinkAndButton::Hit hit = m_hot.Press(at);
        if (hit != LinkAndButton::None) {
            CaptureMouse();
            RefreshRect(hit == LinkAndButton::Link ? m_hot.link : m_hot.button, false);
        }
    } else if (event.LeftUp()) {
        if (m_acceptArmed || m_denyArmed) {
            // wxWidgets asserts when a window releases a capture it doesn't hold.
            if (HasCapture()) {
                ReleaseMouse();
            }
            if (m_acceptRect.Contains(at) && m_acceptArmed) {
                toggleUserChoice(true);
            } else if (m_denyRect.Contains(at) && m_denyArmed) {
                toggleUserChoice(false);
            }
            m_acceptArmed = m_denyArmed = false;
            RefreshRect(m_acceptRect, false);
            RefreshRect(m_denyRect, false);
            // The first choice enables the proceed button, so its look must be repainted too.
            RefreshRect(m_hot.button, false);
        }
        if (m_hot.linkPressed || m_hot.buttonPressed) {
            if (HasCapture()) {
                ReleaseMouse();
            }
            const bool link = m_hot.link.Contains(at) && m_hot.linkPressed;
            // A disabled button can still be pressed, but its release does nothing until a choice
            // exists.
            const bool proceed =
                !link && m_hot.button.Contains(at) && m_hot.buttonPressed && userMadeAChoice();
            m_hot.linkPressed = m_hot.buttonPressed = false;
            m_hot.Refresh(this, false);
            if (link) {
                ShowUrlPage();
            } else if (proceed) {
                // Stores the answer before the modal loop ends. The result code is the same for
                // either answer.
                WriteUserChoice();
                EndModal(wxID_CANCEL);
            }
        }
    } else if (event.Moving()) {
        if (m_hot.Hover(this, at)) {
            m_hot.Refresh(this, false);
        }
    } else if (event.Entering() || event.Leaving()) {
        m_hot.Unhover();
        m_hot.Refresh(this, false);
    } else {
        event.Skip();
    }
}

void InstrumentationScreen::OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_ESCAPE) {
        // Other keys must be skipped or the focused control would never receive them. Escape is
        // held back so that it can't close the dialog unanswered.
        event.Skip();
    }
}

void InstrumentationScreen::OnKey(wxCommandEvent& event) {
    // Command 2 is Escape from the key table and ends here; the other two commands are passed on.
    if (event.GetId() != 2) {
        event.Skip();
    }
}
