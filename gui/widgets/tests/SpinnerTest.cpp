/*
 * Checks a spinner that joins a text field and two step buttons to a value sequence. Counter
 * stands in for the sequence: the spinner steps it or offers it typed text, and the sequence's
 * changed signal brings the new value back to the field. Typed text stays pending until Return, a
 * step or setText() commits it, and the sequence may refuse it. The fixture counts valueChanged,
 * which tells commits and steps apart from mere typing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gui/widgets/Spinner.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace spinner_test {

using lumo::gui::KeyEvent;
using lumo::gui::Spinner;
using widgets_testing::str;
using widgets_testing::String;
using widgets_testing::text;
using widgets_testing::Vec;

// Whole numbers from `min` to `max`; a typed text is taken when it is a number in range.
class Counter : public lumo::gui::SpinnerSequence {
public:
    Counter(int min, int max, int value) : _min(min), _max(max), _value(value) {}

    // The copy takes over range and value; its saved value and decimal places start at 0.
    SpinnerSequence* clone() const override { return new Counter(_min, _max, _value); }
    // Steps stop at the bounds. At a maximum of 10 another increment sets 10 again, and set() then
    // emits nothing.
    void increment() override { set(std::min(_value + 1, _max)); }
    void decrement() override { set(std::max(_value - 1, _min)); }
    void setToMinimum() override { set(_min); }
    void setToMaximum() override { set(_max); }
    bool isAtMinimum() const override { return _value == _min; }
    bool isAtMaximum() const override { return _value == _max; }
    void saveValue() override { _saved = _value; }
    void restoreValue() override { set(_saved); }
    String text() const override { return str(std::to_string(_value).c_str()); }
    int decimalPlaces() const override { return _decimals; }
    // Looks at characters only, so "4-2" and the empty string pass here although setFromText()
    // refuses them.
    bool isValidText(const String& t) const override {
        return text(t).find_first_not_of("-0123456789") == std::string::npos;
    }
    bool setFromText(const String& t) override {
        const std::string s = text(t);
        char* end = nullptr;
        const long v = std::strtol(s.c_str(), &end, 10);
        // The whole text must be consumed: "4-2" stops at the second sign and fails. Text too long
        // for a long is clamped by strtol and so falls outside a range such as -3 to 10. The range
        // check also makes the cast to int lossless.
        if (s.empty() || *end != 0 || v < _min || v > _max) {
            return false;
        }
        set(int(v));
        // True means the text was accepted, even when it equals the current value and no changed
        // signal goes out.
        return true;
    }

    int value() const { return _value; }
    int _decimals = 0;

private:
    // The member named text hides the helper of that name inside this class, so this overload
    // forwards to it.
    static std::string text(const String& t) { return widgets_testing::text(t); }
    // Emits only on a real change, after _value is stored, so listeners read the new value.
    void set(int v) {
        if (v != _value) {
            _value = v;
            changed.emit();
        }
    }

    int _min, _max, _value, _saved = 0;
};

class SpinnerTest : public widgets_testing::WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // Set before updateStyle() below, so the spinner picks up the button width that the layout
        // test relies on.
        style->metrics["SpinBoxLarge/ButtonWidth"] = 12;
        spinner = new Spinner(str("SpinBoxLarge"), str("EVSpinnerDown"), str("EVSpinnerUp"),
                              str("EVSpinnerTextField"));
        root->addChild(spinner);
        spinner->updateStyle();
        spinner->valueChanged.connect([this] { ++changes; });
    }
    void TearDown() override {
        // The spinner goes before the base class takes down the fixture, and before counter, a
        // member that lives until the fixture is destroyed.
        delete spinner;
        WidgetsTest::TearDown();
    }
    // Sends the key to the field's inner pane and returns whether it was handled.
    bool key(int code) { return spinner->textField().pane()->onKeyDown(KeyEvent(code, 0, false)); }
    // Passing true makes the field report an edit as if the user had typed. Nothing is committed
    // yet.
    void type(const char* t) { spinner->textField().setText(str(t), true); }

    // Outlives the spinner, as the owner of a real sequence does.
    Counter counter{-3, 10, 0};
    Spinner* spinner = nullptr;
    int changes = 0;
};

TEST_F(SpinnerTest, WithoutASequenceNothingSteps) {
    spinner->upButton().OnRepeat.emit(true, 1.0);
    spinner->downButton().OnRepeat.emit(false, 1.0);
    // The arrow keys count as handled even with nothing to step.
    EXPECT_TRUE(key(lumo::gui::KcUp));
    EXPECT_TRUE(key(lumo::gui::KcDown));
    type("5");
    key(lumo::gui::KcReturn);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(spinner->text().empty());
    EXPECT_FALSE(spinner->setText(str("5")));
}

TEST_F(SpinnerTest, ButtonsAndArrowKeysStepAfterCommittingTheTypedText) {
    counter.setFromText(str("2"));
    spinner->setSequence(&counter);
    EXPECT_EQ(text(spinner->editText()), "2");
    spinner->upButton().OnRepeat.emit(true, 1.0);
    EXPECT_EQ(counter.value(), 3);
    spinner->downButton().OnRepeat.emit(false, 1.0);
    spinner->downButton().OnRepeat.emit(false, 1.0);
    EXPECT_EQ(counter.value(), 1);
    // Each step first commits the field's text, which the sequence takes again.
    EXPECT_EQ(changes, 6);
    // The typed 7 is taken first, then the arrow steps from it.
    type("7");
    EXPECT_TRUE(key(lumo::gui::KcUp));
    EXPECT_EQ(counter.value(), 8);
    EXPECT_EQ(text(spinner->editText()), "8");
    EXPECT_EQ(changes, 8);
    EXPECT_TRUE(key(lumo::gui::KcDown));
    EXPECT_EQ(counter.value(), 7);
    // A change of the sequence from elsewhere reaches the field.
    counter.setToMaximum();
    EXPECT_EQ(text(spinner->editText()), "10");
    EXPECT_EQ(text(spinner->text()), "10");
}

TEST_F(SpinnerTest, RejectedTextLeavesTheValueAndTheField) {
    counter.setFromText(str("4"));
    spinner->setSequence(&counter);
    int edits = 0;
    spinner->textEdited.connect([&] { ++edits; });
    type("42");  // out of range
    EXPECT_EQ(edits, 1);
    key(lumo::gui::KcReturn);
    EXPECT_EQ(counter.value(), 4);
    EXPECT_EQ(changes, 0);
    // The refused text stays in the field, so it can be corrected instead of being lost.
    EXPECT_EQ(text(spinner->editText()), "42");
    type("-2");
    key(lumo::gui::KcReturn);
    EXPECT_EQ(counter.value(), -2);
    // Return commits without stepping, so this adds one change, not two.
    EXPECT_EQ(changes, 1);
    // The field refuses characters the sequence cannot read.
    EXPECT_FALSE(spinner->isEditTextEmpty());
    EXPECT_TRUE(spinner->setText(str("9")));
    EXPECT_FALSE(spinner->setText(str("nine")));
    EXPECT_EQ(counter.value(), 9);
}

TEST_F(SpinnerTest, LaysOutItsButtonsBesideOrAboveEachOther) {
    struct Case {
        bool horizontal;
        Vec down, up, field;
        double buttonHeight;
    };
    for (const Case& c :
         {Case{false, {48, 9}, {48, 0}, {0, 0}, 9}, Case{true, {0, 0}, {48, 0}, {12, 0}, 19}}) {
        SCOPED_TRACE(c.horizontal);
        style->metrics["SpinBoxLarge/Horizontal"] = c.horizontal ? 1 : 0;
        // Set before setSequence(), because the one decimal place is part of the widest text the
        // field is measured for.
        counter._decimals = 1;
        Spinner s(str("SpinBoxLarge"), str("EVSpinnerDown"), str("EVSpinnerUp"),
                  str("EVSpinnerTextField"));
        root->addChild(&s);
        s.updateStyle();
        s.setSequence(&counter);
        s.setAutoResize(false);
        s.resize(60, 19);
        EXPECT_EQ(s.downButton().position(), c.down);
        EXPECT_EQ(s.upButton().position(), c.up);
        EXPECT_EQ(s.textField().position(), c.field);
        EXPECT_EQ(s.upButton().size(), Vec(12, c.buttonHeight));
        EXPECT_EQ(s.downButton().size(), Vec(12, c.buttonHeight));
        // The field is as wide as the widest text, "10.8", and shows the value again.
        lumo::gui::SpinnerLineEdit probe(str("EVSpinnerTextField"));
        root->addChild(&probe);
        probe.updateStyle();
        probe.setText(str("10.8"), false);
        EXPECT_EQ(s.textField().size().x, probe.preferredSize().x);
        // Side by side both buttons add their width, 2 * 12 = 24; stacked they share one column of
        // 12.
        EXPECT_EQ(s.preferredSize().x, probe.preferredSize().x + (c.horizontal ? 24 : 12));
        EXPECT_EQ(text(s.editText()), "0");
        root->removeChild(&probe);
        root->removeChild(&s);
    }
}

}  // namespace spinner_test
