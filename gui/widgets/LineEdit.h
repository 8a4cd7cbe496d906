#pragma once

#include <memory>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/Style.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Control.h"
#include "gui/widgets/LineEditPane.h"

namespace lumo::gui {

// The single-line text field: a framed background from its style part, margins from the style,
// a greyed placeholder while it is empty and unfocused, an optional clear button at its right
// end, and one editing pane inside a clipping inner widget. The pane is as wide as its text, so
// a long text is scrolled by moving the pane; most operations forward to the pane.
class LineEdit : public Control {
public:
    enum Alignment : int { AlignPaneLeft = 1, AlignPaneRight = 2, AlignPaneCentre = 15 };

    // Without a clear-button part there is no clear button.
    LineEdit(const String& partName, const String& placeholder, const String& fontName,
             const String& colorName, const String& clearButtonPart, bool masked);
    ~LineEdit() override;

    util::Signal0 OnFocusIn;
    util::Signal0 OnFocusOut;
    util::Signal1<String> OnTextEdited;
    util::Signal1<String> OnTextChanged;
    util::Signal0 OnReturn;
    util::Signal0 OnEscape;
    // After the field scrolled the caret into view.
    util::Signal0 OnCaretMoved;
    util::Signal0 OnCleared;
    util::Signal0 OnFull;
    util::Signal0 OnAtStart;
    util::Signal1<KeyEvent> OnKey;

    String text() const { return _pane->text(); }
    virtual void setText(const String& text, bool notify);
    void setFontName(const String& name);
    const String& fontName() const { return _pane->fontName(); }
    void setColorName(const String& name);
    String placeholder() const;
    void setPlaceholder(const String& placeholder);
    void setAlignment(int alignment);
    int alignment() const { return _alignment; }
    void selectAll() { _pane->selectAll(); }
    void select(size_t anchor, size_t current) { _pane->select(anchor, current); }
    size_t caretPosition() const { return _pane->caretPosition(); }
    // Focuses the field first.
    void setCaretPosition(size_t index);
    void setMaxLength(size_t length) { _pane->setMaxLength(length); }
    bool isFull() const { return _pane->isFull(); }
    Font::Ref font() const { return _pane->font(); }
    void setValidator(const LineEditPane::Validator& v) { _pane->setValidator(v); }
    void setInputFilter(const LineEditPane::InputFilter& f) { _pane->setInputFilter(f); }
    void setMasked(bool masked) { _pane->setMasked(masked); }
    bool isMasked() const { return _pane->isMasked(); }
    void setKeepSelectionOnClick(bool on) { _pane->setKeepSelectionOnClick(on); }
    void setTabInsertsTab(bool on) { _pane->setTabInsertsTab(on); }
    void setIgnoreTab(bool on) { _pane->setIgnoreTab(on); }
    static void setGlobalKeyHandler(const LineEditPane::KeyHandler& handler) {
        LineEditPane::setGlobalKeyHandler(handler);
    }
    const Margins& margins() const { return _margins; }
    // Keeps `state` through focus changes until cleared.
    void setStateOverride(const String& state);
    void clearStateOverride();
    LineEditPane* pane() const { return _pane.get(); }
    Pusher* clearButton() const { return _clearButton.get(); }
    const Widget& innerWidget() const { return _inner; }

    void setFocus() override;
    Vec preferredSize() override;
    void paint(Canvas& canvas) override;
    void onResize() override;
    bool onMouseDown(const MouseButtonEvent& event) override;
    bool onMouseUp(const MouseButtonEvent& event) override;
    bool onDragStart(const MouseEvent& event) override;
    bool onDrag(const MouseEvent& event) override;
    bool onDragEnd(const MouseEvent& event) override;
    void onFocusIn() override;
    void styleChanged() override;

protected:
    virtual void onPaneFocusIn();
    virtual void onPaneFocusOut();
    virtual void layoutPane();
    // Keys the pane leaves: every one is taken except Command shortcuts, which go on to the
    // class-wide handler and then up the tree.
    virtual bool handleKey(const KeyEvent& event);

private:
    void alignPane();
    void movePane(double x);
    void scrollToCaret();
    void nudge(bool towardsEnd);
    void textChanged();
    void clear();
    template <class E>
    E inPane(const E& event) const;

    Widget _inner;
    Margins _margins;
    String _partName;
    String _fontName;
    String _colorName;
    LineEditPane::WString _placeholder;
    std::unique_ptr<LineEditPane> _pane;
    std::unique_ptr<Pusher> _clearButton;
    int _alignment = AlignPaneLeft;
    bool _stateOverride = false;
};

}  // namespace lumo::gui
