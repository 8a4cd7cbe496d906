#pragma once

#include <memory>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/widgets/Control.h"
#include "gui/widgets/LineEdit.h"

namespace lumo::gui {

// A caption that turns into a line edit when clicked (or when asked): Return, a press elsewhere
// in the window or a focus loss commits the edit, Escape cancels it. It owns both parts.
class EditableLabel : public Control {
public:
    // Null parts are replaced by a "StaticWidget" caption and a "LineEdit" field.
    EditableLabel(CaptionControl* caption, LineEdit* lineEdit);
    EditableLabel(const String& captionPart, const String& lineEditPart, const String& fontName);
    ~EditableLabel() override;

    util::Signal0 OnEditStarted;
    // After the label resized itself to the edited text.
    util::Signal0 OnEditTextChanged;
    // True when a commit changed the caption.
    util::Signal1<bool> OnEditFinished;

    // While editing the line edit's text, otherwise the caption.
    String text() const;
    void setText(const String& text, bool notify);
    void setEditOnClick(bool on) { _editOnClick = on; }
    bool isEditing() const;
    void startEditing();
    void finishEditing(bool commit);
    void setMaxLength(size_t length) { _lineEdit->setMaxLength(length); }
    void setValidator(const LineEditPane::Validator& v) { _lineEdit->setValidator(v); }
    void setInputFilter(const LineEditPane::InputFilter& f) { _lineEdit->setInputFilter(f); }
    const Margins& margins() const { return _lineEdit->margins(); }
    // The caption's state when it is a static widget; empty otherwise.
    void setLabelState(const String& state);
    String labelState() const;
    LineEdit* lineEdit() const { return _lineEdit.get(); }
    CaptionControl* caption() const { return _caption.get(); }

    Vec preferredSize() override;
    void onResize() override;
    bool onMouseDown(const MouseButtonEvent& event) override;
    void onFocusOut() override;
    void viewportChanged(GenericViewport* viewport) override;
    void styleChanged() override;

protected:
    // A press anywhere in the window, after it was delivered.
    virtual void onViewportMouseDown(const MouseEvent& event);

private:
    void attachParts();
    void commit();
    void cancel();
    void stopWatchingPresses();
    void showCaption();

    std::unique_ptr<LineEdit> _lineEdit;
    std::unique_ptr<CaptionControl> _caption;
    bool _editOnClick = false;
    util::Connection _pressWatch;
};

// An editable label whose parts never grow beyond their preferred size and that reacts only to
// presses on the parts themselves.
class SizeCappedEditableLabel : public EditableLabel {
public:
    using EditableLabel::EditableLabel;

    void onResize() override;
    bool onMouseDown(const MouseButtonEvent& event) override;
};

}  // namespace lumo::gui
