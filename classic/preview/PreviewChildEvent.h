#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include "classic/preview/PreviewInfo.h"

// A change of an overlay object, handed to the listeners of its list for the
// duration of one call; a listener that keeps it takes a Copy().
class PreviewChildEvent : public wxObject {
public:
    enum EventType {
        EventNone = 0,
        EventChanged = 1,
        EventFinished = 2,
        EventAdded = 3,
        EventRemoved = 4,
        EventSelected = 5,
        EventDeselected = 6,
        EventValue = 7,
        EventSizeIndicatorShow = 8,
        EventSizeIndicatorHide = 9,
        EventPositionIndicator = 10,
        // Sent by on-image control points that can be super-selected and grouped; the
        // event's value says which slider, which state or which point.
        EventSuperSelected = 11,
        EventSliderDragStarted = 12,
        EventAdvancedToggled = 13,
        EventGroupHeadClicked = 14,
    };

    explicit PreviewChildEvent(EventType type = EventNone, long modifierKeys = 0, int value = 0)
        : m_modifierKeys(modifierKeys), m_value(value), m_type(type) {}

    virtual PreviewChildEvent* Copy() const { return new PreviewChildEvent(*this); }

    EventType GetType() const { return m_type; }
    // The number that belongs to the type: a slider's index (-1 the size slider), the
    // advanced part's new state (1 open) or a control point's number; else 0.
    int GetEventValue() const { return m_value; }
    void SetModifierKeys(long keys) { m_modifierKeys = keys; }
    long GetModifierKeys() const { return m_modifierKeys; }
    bool AltDown() const { return (m_modifierKeys & PreviewKeyAlt) != 0; }
    bool ShiftDown() const { return (m_modifierKeys & PreviewKeyShift) != 0; }
    bool CmdDown() const { return (m_modifierKeys & PreviewKeyCommand) != 0; }
    bool SpaceDown() const { return (m_modifierKeys & PreviewKeySpace) != 0; }

protected:
    long m_modifierKeys;
    int m_value;
    EventType m_type;

private:
    wxDECLARE_DYNAMIC_CLASS(PreviewChildEvent);
};

// The object changed or must be redrawn; ParChanged() tells whether a value
// the owner cares about changed.
class PreviewChildEventUpdate : public PreviewChildEvent {
public:
    explicit PreviewChildEventUpdate(bool parChanged = false, long modifierKeys = 0)
        : PreviewChildEvent(EventChanged, modifierKeys), m_parChanged(parChanged) {}

    PreviewChildEvent* Copy() const override { return new PreviewChildEventUpdate(*this); }
    bool ParChanged() const { return m_parChanged; }

private:
    bool m_parChanged;

    wxDECLARE_DYNAMIC_CLASS(PreviewChildEventUpdate);
};

// A named value of the object changed.
class PreviewChildEventUpdateVal : public PreviewChildEvent {
public:
    PreviewChildEventUpdateVal() : PreviewChildEvent(EventValue) {}
    PreviewChildEventUpdateVal(const wxString& name, double value, long modifierKeys)
        : PreviewChildEvent(EventValue, modifierKeys), m_value(value), m_paramName(name) {}

    PreviewChildEvent* Copy() const override { return new PreviewChildEventUpdateVal(*this); }
    double GetValue() const { return m_value; }
    const wxString& GetParamName() const { return m_paramName; }

private:
    double m_value = 0.0;
    wxString m_paramName;

    wxDECLARE_DYNAMIC_CLASS(PreviewChildEventUpdateVal);
};
