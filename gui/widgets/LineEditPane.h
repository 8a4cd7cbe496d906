#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/libs/stdlib/math/GenColor.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/EditInterfaces.h"
#include "gui/Event.h"
#include "gui/Font.h"
#include "gui/ITextInput.h"
#include "gui/widgets/Caret.h"
#include "gui/widgets/Control.h"

namespace lumo::gui {

class TimerHandleObj;

// One underlined run of the text an input method composes; its location counts characters from
// the start of the composed text.
struct MarkedTextSegment {
    uint64_t location = 0;
    uint64_t length = 0;
    bool underline = true;
    math::GenColorRGBA<float> color{0.0f, 0.0f, 0.0f, 1.0f};
};

// The editing core of a single-line text field: it owns the text (UCS-4, every index counts
// characters), the caret index and the selection, turns keys, characters and mouse events into
// edits, measures and draws the text with a style font and places a blinking caret. It is
// exactly as wide as its text; the line edit that hosts it clips and scrolls it. The clipboard
// commands, the selection commands and composed input are in LineEditPaneCommands.cpp.
class LineEditPane : public Control,
                     public ICutCopyPaste,
                     public IDelete,
                     public ISelectAll,
                     public ITextInput {
public:
    using WString = text::FastString<unsigned int>;
    using TextColor = math::GenColorRGBA<float>;
    using Validator = util::Function1<bool, String>;
    // May rewrite the candidate text; answers true when it did.
    using InputFilter = util::Function1<bool, String&>;
    using KeyHandler = util::Function1<bool, KeyEvent>;

    // The anchor (`_markerPos`) and the end that moves with the caret (`_currentPos`); the
    // selected characters are [start, end).
    struct Selection {
        Selection(uint64_t current, uint64_t marker);
        uint64_t start() const { return _currentPos < _markerPos ? _currentPos : _markerPos; }
        uint64_t end() const { return _currentPos < _markerPos ? _markerPos : _currentPos; }
        bool empty() const { return _currentPos == _markerPos; }

        uint64_t _currentPos;
        uint64_t _markerPos;
    };

    LineEditPane(const String& fontName, const String& colorName);
    ~LineEditPane() override;

    util::Signal0 OnTextChanged;
    util::Signal0 OnTextEdited;
    util::Signal0 OnReturn;
    util::Signal1<KeyEvent> OnKey;
    util::Signal0 OnEscape;
    util::Signal0 OnFocusIn;
    util::Signal0 OnFocusOut;
    util::Signal0 OnCaretMoved;
    // A drag selection reached the visible edge: true to show more of the end.
    util::Signal1<bool> OnAutoScroll;
    util::Signal0 OnFull;
    util::Signal0 OnAtStart;

    void setFontName(const String& name);
    const String& fontName() const { return _fontName; }
    void setColorName(const String& name);
    String text() const;
    // Cut to the maximum length; neither validator nor filter runs.
    void setText(const String& text, bool notify);
    const WString& wideText() const { return _wText; }
    // The selection becomes {current, anchor}, the caret is hidden; the caret index stays.
    void select(size_t anchor, size_t current);
    const Selection& selection() const { return _selection; }
    void setCaretPosition(size_t index);
    size_t caretPosition() const { return _caretPos; }
    void setMaxLength(size_t length) { _maxLength = length; }
    size_t maxLength() const { return _maxLength; }
    bool isFull() const { return _maxLength == _wText.length(); }
    void setMasked(bool masked) { _masked = masked; }
    bool isMasked() const { return _masked; }
    void setTabInsertsTab(bool on) { _tabInsertsTab = on; }
    void setIgnoreTab(bool on) { _ignoreTab = on; }
    void setKeepSelectionOnClick(bool on) { _keepSelectionOnClick = on; }
    void setValidator(const Validator& validator) { _validator = validator; }
    void setInputFilter(const InputFilter& filter) { _inputFilter = filter; }
    void setKeyHandler(const KeyHandler& handler) { _keyHandler = handler; }
    Font::Ref font() const { return _font; }
    Caret& caret() { return _caret; }
    uint64_t markedStart() const { return _markedStart; }
    uint64_t markedLength() const { return _markedLength; }
    // The process-wide fallback for keys no pane handles; an empty callable clears it.
    static void setGlobalKeyHandler(const KeyHandler& handler);

    void paint(Canvas& canvas) override;
    bool onKeyDown(const KeyEvent& event) override;
    bool onKeyUp(const KeyEvent& event) override;
    bool onChar(unsigned codePoint) override;
    void onMouseEnter(const MouseEvent& event) override;
    bool onMouseDown(const MouseButtonEvent& event) override;
    bool onDragStart(const MouseEvent& event) override;
    bool onDrag(const MouseEvent& event) override;
    bool onDragEnd(const MouseEvent& event) override;
    void onFocusIn() override;
    void onFocusOut() override;
    void styleChanged() override;

    // Clipboard and selection commands.
    void cut() override;
    bool canCut() override;
    void copy() override;
    bool canCopy() override;
    void paste() override;
    bool canPaste() override;
    void selectAll() override;
    bool canSelectAll() override;
    void deselect() override;
    bool canDeselect() override;
    void deleteSelection() override;
    bool canDelete() override;
    // Composed text from the input method.
    virtual void insertText(const WString& text);
    virtual void setMarkedText(const WString& text, const std::vector<MarkedTextSegment>& segments,
                               size_t selectionEnd);
    virtual Rect firstRectForCharacterRange(size_t location, size_t length);

    // The platform view's text-input entries, forwarded to the three above.
    void insertText(const std::u32string& text) override;
    void setComposition(const std::u32string& text,
                        const std::vector<CompositionUnderline>& underlines, int cursor) override;
    math::GenRect<double> characterRect(int position, int length) override;

private:
    enum RangeResult { RangeRefused, RangeCut, RangeAccepted };

    WString displayText() const;
    void updateSize();
    void placeCaret();
    void expectFocus() const;
    // False when the validator refused the edit.
    bool insertAt(const WString& text, uint64_t pos);
    bool replaceSelection(const WString& text);
    bool removeSelection();
    RangeResult replaceRange(const WString& text, uint64_t start, uint64_t length,
                             uint64_t caretLimit);
    void markedRange(uint64_t& start, uint64_t& length);
    void applyInputFilter(WString& candidate);
    bool isAcceptable(const WString& candidate) const;
    uint64_t boundaryAt(double x) const;
    void cancelAutoScroll();
    void paintMarkedSegments(Canvas& canvas, const std::vector<Font::Point>& positions,
                             size_t length);
    bool handleFallbackKey(const KeyEvent& event);

    Validator _validator;
    InputFilter _inputFilter;
    KeyHandler _keyHandler;
    bool _tabInsertsTab = false;
    bool _ignoreTab = false;
    WString _wText;
    Selection _selection{0, 0};
    uint64_t _caretPos = 0;
    uint64_t _maxLength = 0;
    Caret _caret;
    Font::Ref _font;
    String _fontName;
    String _colorName;
    TextColor _textColor;
    TextColor _selectedTextColor;
    util::SharedPtr<TimerHandleObj> _autoScrollCall;
    bool _masked = false;
    bool _focused = false;
    uint64_t _markedStart = 0;
    uint64_t _markedLength = 0;
    std::vector<MarkedTextSegment> _markedSegments;
    bool _keepSelectionOnClick = false;
};

// Clipboard text made fit for a single line: every run of carriage returns and line feeds
// becomes one space, and every byte sequence that is not UTF-8 becomes U+FFFD.
LineEditPane::WString singleLineText(const std::string& utf8);

}  // namespace lumo::gui
