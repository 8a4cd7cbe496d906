/*
 * Swaps between two child widgets, a caption and a line edit, and carries the text from one to the
 * other. The visibility of the line edit is itself the editing state; there is no separate flag.
 * Starting an edit shows the field and watches presses in the viewport, and finishing it stops the
 * watch, settles the text, hides the field and then reports. Because the field is hidden before
 * the focus moves to the caption, the focus loss this causes finds no edit to finish.
 */
#include "gui/widgets/EditableLabel.h"

#include <algorithm>

#include "gui/GenericViewport.h"
#include "gui/widgets/HyperlinkCtrl.h"

namespace lumo::gui {

namespace {

Widget::String literal(const char* s) {
    return Widget::String(s, text::MrmStatic);
}

}  // namespace

EditableLabel::EditableLabel(CaptionControl* caption, LineEdit* lineEdit)
    : _lineEdit(lineEdit ? lineEdit
                         : new LineEdit(literal("LineEdit"), String(), literal("Default"),
                                        literal("DialogText"), String(), false)),
      _caption(caption ? caption : new StaticWidget(literal("StaticWidget"), false, true)) {
    setAutoResize(true);
    attachParts();
    _lineEdit->setAutoResize(false);
    _lineEdit->hide();
    _caption->show();
}

EditableLabel::EditableLabel(const String& captionPart, const String& lineEditPart,
                             const String& fontName)
    : _lineEdit(
          new LineEdit(lineEditPart, String(), fontName, literal("DialogText"), String(), false)),
      _caption(new StaticWidget(captionPart, false, true)) {
    attachParts();
    _lineEdit->hide();
    _caption->show();
}

EditableLabel::~EditableLabel() {
    // The watch's callback holds a pointer to this label, and the viewport may outlive it.
    stopWatchingPresses();
}

void EditableLabel::attachParts() {
    addChild(_caption.get());
    addChild(_lineEdit.get());
    // One edit can trigger several of these, for instance Return followed by the focus loss.
    // finishEditing() acts on the first and ignores the rest, since the field is hidden by then.
    _lineEdit->OnReturn.connect([this] { finishEditing(true); });
    _lineEdit->OnEscape.connect([this] { finishEditing(false); });
    _lineEdit->OnFocusOut.connect([this] { finishEditing(true); });
    _lineEdit->OnTextChanged.connect([this](const String&) {
        updateAutoSize();
        OnEditTextChanged.emit();
    });
}

Widget::String EditableLabel::text() const {
    return isEditing() ? _lineEdit->text() : _caption->caption();
}

void EditableLabel::setText(const String& text, bool notify) {
    if (text == this->text()) {
        return;
    }
    // Both parts take the text, even during an edit, so a later Escape brings back this text and
    // not the caption from before the call.
    _caption->setCaption(text);
    _lineEdit->setText(text, notify);
    updateAutoSize();
}

bool EditableLabel::isEditing() const {
    return _lineEdit->currentState().visible;
}

void EditableLabel::setLabelState(const String& state) {
    // Other kinds of caption have no such state, and the call then does nothing.
    if (auto* face = dynamic_cast<StaticWidget*>(_caption.get())) {
        face->state = state;
        face->repaint();
    }
}

Widget::String EditableLabel::labelState() const {
    const auto* face = dynamic_cast<const StaticWidget*>(_caption.get());
    return face ? face->state : String();
}

void EditableLabel::startEditing() {
    if (isEditing()) {
        return;
    }
    stopWatchingPresses();
    // Without a viewport the edit still works, but presses elsewhere cannot end it.
    if (viewport()) {
        _pressWatch = viewport()->OnMouseDown.connect(
            [this](const MouseEvent& event) { onViewportMouseDown(event); });
    }
    // Shown before it is focused: a hidden field cannot take the focus, which would go to
    // another widget meanwhile.
    _lineEdit->show();
    _caption->hide();
    // The caret at the end, counted in characters, brings the end of a long text into view.
    _lineEdit->setCaretPosition(_lineEdit->pane()->wideText().length());
    _lineEdit->setFocus();
    _lineEdit->selectAll();
    OnEditStarted.emit();
}

void EditableLabel::finishEditing(bool commitEdit) {
    if (!isEditing()) {
        return;
    }
    if (commitEdit) {
        commit();
    } else {
        cancel();
    }
}

void EditableLabel::commit() {
    // Compared before the caption is overwritten; afterwards the two texts would no longer tell
    // whether the edit changed something.
    const bool changed = _lineEdit->text() != _caption->caption();
    stopWatchingPresses();
    _caption->setCaption(_lineEdit->text());
    showCaption();
    OnEditFinished.emit(changed);
    // Checked after the signal because a listener may have moved the focus elsewhere, and it
    // should not be pulled back to the caption.
    if (_lineEdit->containsFocus()) {
        _caption->setFocus();
    }
}

void EditableLabel::cancel() {
    stopWatchingPresses();
    // Puts the caption's text back into the field, so the next edit does not start from the
    // discarded one.
    _lineEdit->setText(_caption->caption(), true);
    showCaption();
    OnEditFinished.emit(false);
    if (_lineEdit->containsFocus()) {
        _caption->setFocus();
    }
}

void EditableLabel::showCaption() {
    _caption->show();
    _lineEdit->hide();
}

void EditableLabel::stopWatchingPresses() {
    if (_pressWatch.connected()) {
        _pressWatch.disconnect();
    }
}

void EditableLabel::onViewportMouseDown(const MouseEvent& event) {
    // The label itself counts as inside: the press on its margin that opened the editor
    // arrives here too, and must not close it again.
    const Widget* w = event.targetWidget;
    if (w && (w == this || isAncestorOf(w))) {
        return;
    }
    // A press that has no target widget also ends up here and commits the edit.
    finishEditing(true);
}

bool EditableLabel::onMouseDown(const MouseButtonEvent& event) {
    if (_editOnClick && event.button == MbLeft) {
        startEditing();
        return true;
    }
    return false;
}

void EditableLabel::onFocusOut() {
    finishEditing(true);
}

void EditableLabel::viewportChanged(GenericViewport*) {
    // Called while the viewport left is still alive.
    stopWatchingPresses();
}

Widget::Vec EditableLabel::preferredSize() {
    // The field's size counts even while the caption is shown, so switching between the two does
    // not by itself change the size asked for.
    return _lineEdit->preferredSize();
}

void EditableLabel::onResize() {
    const Margins& m = _lineEdit->margins();
    _lineEdit->resize(size());
    // The caption gets the area inside the field's margins: a label 100 wide with side margins of
    // 4 gives it 92. Together with the shift in styleChanged() this places it within the field's
    // inner area.
    _caption->resize(size() - Vec(m.left + m.right, m.top + m.bottom));
}

void EditableLabel::styleChanged() {
    updateAutoSize();
    // Called directly because new margins change the caption's size even when the label keeps its
    // own.
    onResize();
    const Margins& m = _lineEdit->margins();
    _caption->setTransform(GuiTransform::fromTranslation(Vec(m.left, m.top)));
}

void SizeCappedEditableLabel::onResize() {
    const Vec preferred = preferredSize();
    // The smaller value wins in either direction: a label of 200 by 40 with a preferred size of
    // 120 by 20 gives both parts 120 by 20. No margins are taken off here, unlike in the base
    // class.
    const Vec capped(std::min(width(), preferred.x), std::min(height(), preferred.y));
    lineEdit()->resize(capped);
    caption()->resize(capped);
}

bool SizeCappedEditableLabel::onMouseDown(const MouseButtonEvent& event) {
    // Both rectangles are tested, whichever part is visible. A press on the empty remainder of the
    // label returns false and starts no edit.
    if (!lineEdit()->rectInParent().contains(event.position) &&
        !caption()->rectInParent().contains(event.position)) {
        return false;
    }
    return EditableLabel::onMouseDown(event);
}

}  // namespace lumo::gui
