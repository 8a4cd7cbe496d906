#include <gtest/gtest.h>

#include <stdexcept>

#include "common/libs/stdlib/util/Bind.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"

using lumo::util::bind;
using lumo::util::Function0;
using lumo::util::Function1;
using lumo::util::Function2;

namespace {

int s_calls = 0;
int countCall() {
    return ++s_calls;
}
int twice(int v) {
    return 2 * v;
}
int sum3(int a, int b, int c) {
    return 100 * a + 10 * b + c;
}
int sum4(int a, int b, int c, int d) {
    return 1000 * a + 100 * b + 10 * c + d;
}

struct Base {
    virtual ~Base() = default;
    virtual int name() { return 1; }
    int add(int v) const { return v + 1; }
};
struct Derived : Base {
    int name() override { return 2; }
};

// Counts live instances and can be told to throw on the next copy.
struct Tracked {
    static int s_live;
    static bool s_throwOnCopy;
    Tracked() { ++s_live; }
    Tracked(const Tracked&) {
        if (s_throwOnCopy) {
            throw std::runtime_error("copy");
        }
        ++s_live;
    }
    ~Tracked() { --s_live; }
    int operator()() const { return 7; }
};
int Tracked::s_live = 0;
int callTwice(const Function0<int>& f) {
    return f() + f();
}
bool Tracked::s_throwOnCopy = false;

}  // namespace

TEST(Function, EmptyCallableReturnsValueInitialisedResult) {
    Function0<int> f;
    EXPECT_FALSE(f);
    EXPECT_EQ(f(), 0);
    Function1<Base*, int> g;
    EXPECT_EQ(g(3), nullptr);
    EXPECT_EQ(sizeof(f), 4 * sizeof(void*));
}

TEST(Function, PlainFunctionPointerIsSharedNotCloned) {
    s_calls = 0;
    Function0<int> f(&countCall);
    {
        Function0<int> copy(f);
        EXPECT_EQ(copy(), 1);
    }
    EXPECT_EQ(f(), 2);
    Function1<int, int> g = &twice;
    EXPECT_EQ(g(21), 42);
}

TEST(Function, CopiesOfABindingAreIndependent) {
    Tracked::s_live = 0;
    {
        Function0<int> f = Tracked();
        EXPECT_EQ(Tracked::s_live, 1);
        {
            Function0<int> copy = f;
            EXPECT_EQ(Tracked::s_live, 2);
            copy = copy;
            EXPECT_EQ(copy(), 7);
        }
        EXPECT_EQ(Tracked::s_live, 1);
        EXPECT_EQ(f(), 7);
        Function0<int> moved = std::move(f);
        EXPECT_FALSE(f);
        EXPECT_EQ(moved(), 7);
    }
    EXPECT_EQ(Tracked::s_live, 0);
}

TEST(Function, ThrowingCloneLeavesTargetEmptyAndLeaksNothing) {
    Tracked::s_live = 0;
    {
        Function0<int> f = Tracked();
        Tracked::s_throwOnCopy = true;
        EXPECT_THROW(Function0<int> copy(f), std::runtime_error);
        Function0<int> target = &countCall;
        EXPECT_THROW(target = f, std::runtime_error);
        Tracked::s_throwOnCopy = false;
        EXPECT_FALSE(target);
        EXPECT_EQ(Tracked::s_live, 1);

        // A clone failing inside a nested binding frees the half-built outer copy.
        Function0<int> nested = bind(&callTwice, f);
        EXPECT_EQ(nested(), 14);
        Tracked::s_throwOnCopy = true;
        EXPECT_THROW(Function0<int> copy(nested), std::runtime_error);
        Tracked::s_throwOnCopy = false;
        EXPECT_EQ(Tracked::s_live, 2);
    }
    EXPECT_EQ(Tracked::s_live, 0);
}

TEST(Function, BindPutsBoundValuesBeforeCallArguments) {
    Function0<int> f0 = bind(&twice, 4);
    EXPECT_EQ(f0(), 8);
    Function1<int, int> f1 = bind(&sum3, 1, 2);
    EXPECT_EQ(f1(3), 123);
    Function2<int, int, int> f2 = bind(&sum4, 1, 2);
    EXPECT_EQ(f2(3, 4), 1234);
    Function2<int, int, int> f3 = bind(&sum4, 1, bind(&twice, 1)());
    EXPECT_EQ(f3(5, 6), 1256);
}

TEST(Function, MemberBindingDispatchesOnDynamicType) {
    Derived d;
    Base* b = &d;
    Function0<int> f = bind(&Base::name, b);
    EXPECT_EQ(f(), 2);
    Function1<int, int> g = bind(&Base::add, b);
    EXPECT_EQ(g(4), 5);
    Function0<int> h = bind(&Base::add, b, 9);
    EXPECT_EQ(h(), 10);
}

TEST(Function, IgnoringBinderDropsCallArguments) {
    s_calls = 0;
    Function2<void, int, double> slot = lumo::util::bind_t{bind(&countCall)};
    slot(1, 2.0);
    slot(3, 4.0);
    EXPECT_EQ(s_calls, 2);
}

TEST(Function, BoundSharedPtrKeepsObjectAliveUntilLastCopyGoes) {
    Tracked::s_live = 0;
    Function0<int> f;
    {
        lumo::util::SharedPtr<Tracked> p(new Tracked);
        f = bind(&Tracked::operator(), p);
    }
    EXPECT_EQ(Tracked::s_live, 1);
    Function0<int> copy = f;
    f = Function0<int>();
    EXPECT_EQ(Tracked::s_live, 1);
    EXPECT_EQ(copy(), 7);
    copy = Function0<int>();
    EXPECT_EQ(Tracked::s_live, 0);
}

TEST(Function, CallableBoundIntoMemberCallIsClonedForTheCall) {
    struct Runner {
        int run(Function0<int> body) { return body(); }
    } runner;
    Tracked::s_live = 0;
    {
        Function0<int> body = Tracked();
        Function0<int> f = bind(&Runner::run, &runner, body);
        EXPECT_EQ(Tracked::s_live, 2);
        EXPECT_EQ(f(), 7);
        EXPECT_EQ(Tracked::s_live, 2);
    }
    EXPECT_EQ(Tracked::s_live, 0);
}
