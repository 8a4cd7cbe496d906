/*
 * Checks an observable value: when a new value counts as a change, in which order its four signals
 * fire, how it converts to and from text, and what it accepts from another value. The change tests
 * attach a recorder that joins the announcements into one string, so a comparison covers both
 * their number and their order. Conversion and type errors are checked through captured log
 * reports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/libs/stdlib/tests/util/Reports.h"
#include "common/libs/stdlib/util/Value.h"

using lumo::text::FastString;
using lumo::util::Function0;
using lumo::util::Function1;
using lumo::util::Value;

namespace {

FastString<char> text(const char* s) {
    return FastString<char>(std::string(s));
}

std::string str(const FastString<char>& s) {
    return std::string(s.data(), s.length());
}

// Records the order of the four announcements of a value.
template <class T>
struct Recorder {
    // The slots capture `this`, so the recorder must stay at its address and outlive every later
    // change of the value. The pieces are joined so that one full change reads "before changed
    // value after".
    explicit Recorder(Value<T>& value) {
        value.beforeChange().connect(Function0<void>([this] { log += "before "; }));
        value.changed().connect(Function0<void>([this] { log += "changed "; }));
        value.valueChanged().connect(Function1<void, T>([this](const T& v) {
            log += "value ";
            last = v;
        }));
        value.afterChange().connect(Function0<void>([this] { log += "after"; }));
    }
    std::string log;
    T last{};
};

enum class Mode { A, B };

}  // namespace

TEST(Value, RealChangesAreAnnouncedInOrderAndRepeatsAreNot) {
    Value<bool> flag;
    Recorder<bool> recorder(flag);
    // A default bool value is already false, so this is a repeat and stays silent.
    flag.set(false);
    EXPECT_EQ(recorder.log, "");
    flag.set(true);
    EXPECT_EQ(recorder.log, "before changed value after");
    EXPECT_TRUE(recorder.last);
    EXPECT_TRUE(flag.get());
}

TEST(Value, NaNToNaNCountsAsAChange) {
    Value<float> v(NAN);
    Recorder<float> recorder(v);
    // NaN is unequal to itself, so setting it again cannot be recognised as a repeat.
    v.set(NAN);
    EXPECT_EQ(recorder.log, "before changed value after");
}

TEST(Value, TextConversions) {
    Value<bool> flag;
    flag.fromString(text("true"));
    EXPECT_TRUE(flag.get());
    EXPECT_EQ(str(flag.toString()), "true");

    Value<int> number(-42);
    EXPECT_EQ(str(number.toString()), "-42");
    number.fromString(text("17"));
    EXPECT_EQ(number.get(), 17);

    Value<double> real(0.5);
    EXPECT_EQ(str(real.toString()), "0.5");

    Value<lumo::math::GenVec<double, 2>> position(lumo::math::GenVec<double, 2>(1.5, -2.0));
    // The components are joined by a colon, and -2.0 loses its fraction. The same form is read
    // back below.
    EXPECT_EQ(str(position.toString()), "1.5:-2");
    position.fromString(text("3:4"));
    EXPECT_EQ(position.get().x, 3.0);
    EXPECT_EQ(position.get().y, 4.0);
}

TEST(Value, TypesWithoutTextFormReportIt) {
    LogCapture capture;
    Value<Mode> mode(Mode::B);
    EXPECT_TRUE(mode.toString().empty());
    mode.fromString(text("B"));
    // The text is not used, yet the old value B is not kept either: the result is the zero value
    // of the enum.
    EXPECT_EQ(mode.get(), Mode::A);
    EXPECT_EQ(countReports(capture, "There is no implementation!"), 2);
}

TEST(Value, SetFromAcceptsOnlyTheSameType) {
    LogCapture capture;
    Value<int> source(5);
    Value<float> other(1.0f);
    // An int 5 is not converted to float: the call returns false, gives one report and keeps 1.0.
    EXPECT_FALSE(other.setFrom(source, false));
    EXPECT_EQ(countReports(capture, "val"), 1);
    EXPECT_EQ(other.get(), 1.0f);
    Value<int> target;
    EXPECT_TRUE(target.setFrom(source, false));
    EXPECT_EQ(target.get(), 5);
}

TEST(Value, PreviousSharedObjectOutlivesTheAnnouncements) {
    struct Tracked {
        explicit Tracked(bool* alive) : alive(alive) { *alive = true; }
        ~Tracked() { *alive = false; }
        bool* alive;
    };
    bool firstAlive = false;
    Value<lumo::util::SharedPtr<Tracked>> value(
        lumo::util::SharedPtr<Tracked>(new Tracked(&firstAlive)));
    // Starts as false, so the check below also proves that the slot ran.
    bool aliveDuringChange = false;
    value.changed().connect(Function0<void>([&] { aliveDuringChange = firstAlive; }));
    bool secondAlive = false;
    // The value holds the only reference to the first object. It must keep that reference until
    // the slots have run and drop it before set() returns.
    value.set(lumo::util::SharedPtr<Tracked>(new Tracked(&secondAlive)));
    EXPECT_TRUE(aliveDuringChange);
    EXPECT_FALSE(firstAlive);
    EXPECT_TRUE(secondAlive);
}
