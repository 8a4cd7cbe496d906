/*
 * Routes a control's event to the code that handles it by peeling one component off its dotted
 * name per call: "Ctrl.NR.stp" passes from HandleRinmoor through HandleCtrl to
 * HandleNoiseReduction. The prefix grows by what the rest loses, and a name that matches no branch
 * is dropped silently. The mouse tools exclude one another, so arming one goes together with
 * SwitchToolMode, which ends those its caller doesn't keep. The remaining methods pass changes on
 * to the preview windows and child objects, and hold the window at its layout's minimum size.
 */
#include <wx/sizer.h>

#include "classic/panels/IconButtons.h"
#include "classic/panels/PreviewControlPanel.h"
#include "classic/params/DynamicParametersExt.h"
#include "classic/preview/PreviewChildObject.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/filtering/Thumbnail.h"
#include "classic/preview/navigator/Navigator.h"
#include "plugin/rinmoor/dialog/Rinmoor2Dialog.h"
#include "plugin/rinmoor/dialog/art/CursorPin.xpm"

namespace {

// Whether `rest` starts with the component `name` (followed by "." or its end).
bool StartsWithComponent(const wxString& rest, const char* name) {
    // Compares a whole component, so "Pin" and "Pin.x" match "Pin" but "Pinned" doesn't; without a
    // dot, BeforeFirst returns the full string.
    return rest.BeforeFirst('.') == name;
}

}  // namespace

void Rinmoor2Dialog::HandleRinmoor(wxCommandEvent& event, const wxString& prefix,
                                   const wxString& rest) {
    if (StartsWithComponent(rest, "Ctrl")) {
        HandleCtrl(event, prefix + ".Ctrl", rest.AfterFirst('.'));
    }
}

void Rinmoor2Dialog::HandleCtrl(wxCommandEvent& event, const wxString& prefix,
                                const wxString& rest) {
    if (StartsWithComponent(rest, "NR")) {
        HandleNoiseReduction(event, prefix + ".NR", rest.AfterFirst('.'));
    } else if (StartsWithComponent(rest, "View")) {
        HandleView(event, prefix + ".View", rest.AfterFirst('.'));
    }
}

// Serves two senders that share one name: the button, and the tool armed below, whose events
// arrive with the id IdPreview. The id alone tells them apart.
void Rinmoor2Dialog::HandleView(wxCommandEvent& event, const wxString& prefix,
                                const wxString& rest) {
    if (!m_preview || !m_navigator) {
        return;
    }
    if (event.GetId() != IdPreview) {
        if (!StartsWithComponent(rest, "Pin")) {
            return;
        }
        // The pin button: ends a pin tool, unpins a pinned loupe, or arms the
        // tool whose release pins the loupe.
        if (m_navigator->IsInPinMode()) {
            m_navigator->EndPinMode(true);
            if (m_previewPanel) {
                m_previewPanel->SelectTool();
            }
        } else if (m_navigator->IsPinned()) {
            m_navigator->EndPinMode(true);
        } else {
            // SwitchToolMode runs with keepPin set, or it would end the pin mode started here.
            // SelectTool gets -1, the value OnToolChanged ignores for the same reason.
            m_navigator->SetMouseModeStd();
            m_navigator->StartPinMode();
            m_preview->SetMouseModeTool(prefix + ".Pin", CursorPin_xpm, nullptr, 4, 11, -1, -1);
            if (m_previewPanel) {
                m_previewPanel->SelectTool(-1);
            }
            SwitchToolMode(false, false, true, false);
        }
        return;
    }
    // OnPreview and OnNavigator also forward kinds 4 and 5; the pin tool acts on 6 alone.
    if (event.GetInt() != 6) {
        return;
    }
    if (m_previewPanel) {
        m_previewPanel->SelectTool();
    }
    const auto* point = static_cast<const wxPoint*>(event.GetClientData());
    if (event.GetExtraLong() != 0 && point) {
        // Released over the image: the loupe stays pinned there.
        m_navigator->SetLoupeCenter(m_preview, *point);
        m_navigator->EndPinMode(false);
    } else {
        m_navigator->EndPinMode(true);
    }
}

void Rinmoor2Dialog::HandleNoiseReduction(wxCommandEvent& event, const wxString& prefix,
                                          const wxString& rest) {
    if (StartsWithComponent(rest, "msr")) {
        HandleMeasure(event, prefix + ".msr", rest.AfterFirst('.'));
    } else if (StartsWithComponent(rest, "rmv")) {
        HandleRemove(event, prefix + ".rmv", rest.AfterFirst('.'));
    } else if (StartsWithComponent(rest, "stp")) {
        const int page = event.GetInt();
        // A repeat of the current page, or a page other than 0 and 1, changes nothing.
        if (page == m_step || page < 0 || page > 1) {
            return;
        }
        m_step = page;
        if (m_step == 1) {
            m_rectList->Hide();
            long method = 0;
            m_params->GetIntParam("Rinmoor_2_0.Ctrl.NR.rmv.method", &method);
            // Control points belong to method 0 and need a profile; OnKeyDelete and SelectRects
            // test the same condition.
            if (method == 0 && m_hasProfile) {
                m_cpList->Show(true);
            }
        } else {
            m_cpList->Hide();
            m_rectList->Show(true);
        }
        if (m_preview) {
            m_preview->Refresh(true);
        }
    }
}

// A caller that starts a tool passes true for that tool and false for those to end. The unfinished
// rectangle is only forgotten here, not deleted.
void Rinmoor2Dialog::SwitchToolMode(bool keepRectTool, bool keepCpTools, bool keepPin,
                                    bool keepNavigatorMode) {
    if (!keepRectTool) {
        if (m_addRectButton && m_addRectButton->IsHeldDown()) {
            m_addRectButton->SetState(false);
        }
        m_rectToolActive = false;
        m_newRect = nullptr;
    }
    if (!keepCpTools) {
        for (BigIconicButton* button : {m_addCp0Button, m_addCp100Button}) {
            if (button && button->IsHeldDown()) {
                button->SetState(false);
            }
        }
    }
    if (m_navigator) {
        if (!keepPin && m_navigator->IsInPinMode()) {
            m_navigator->EndPinMode(true);
        }
        if (!keepNavigatorMode) {
            m_navigator->SetMouseModeStd();
        }
    }
}

// The flag reaches the preview alone.
void Rinmoor2Dialog::ParamChange(bool flag) {
    if (m_thumbnail) {
        m_thumbnail->ParamChange();
    }
    if (m_navigator) {
        m_navigator->ParamChange();
    }
    if (m_preview) {
        m_preview->ParamChange(flag);
    }
}

// Touches the rectangles now in the list; ones added later need their own call.
void Rinmoor2Dialog::SetRectAutoHide(bool autoHide) {
    for (PreviewChildObject* object : *m_rectList) {
        object->SetAutoHide(autoHide);
    }
}

void Rinmoor2Dialog::SetCPAutoHide(bool autoHide) {
    for (PreviewChildObject* object : *m_cpList) {
        object->SetAutoHide(autoHide);
    }
}

void Rinmoor2Dialog::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    // With both sizes at -1 there is nothing to clamp.
    if (width == -1 && height == -1) {
        if ((sizeFlags & wxSIZE_ALLOW_MINUS_ONE) != 0) {
            return;
        }
        DialogBase::DoSetSize(x, y, width, height, sizeFlags);
        return;
    }
    wxSize minimum = GetMinSize();
    if (wxSizer* sizer = GetSizer()) {
        // The sizer's minimum covers the client area, so the frame is added: 800x600 with a frame
        // of 16x39 gives 816x639. A single -1 is then raised to the minimum of its axis.
        minimum = sizer->GetMinSize() + (GetSize() - GetClientSize());
    }
    DialogBase::DoSetSize(x, y, std::max(width, minimum.x), std::max(height, minimum.y), sizeFlags);
}
