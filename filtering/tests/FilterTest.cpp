/*
 * Tests the parameters, handles, change notifications and pyramid building of a filter. A change
 * is reported in two ways: virtual hooks run inside the changing call, while signals are queued
 * and reach their listeners when a write lock is released with nobody else on the lock. A
 * recording filter logs the hooks and a listener logs the signals as short strings, so a test can
 * compare both content and order. The pyramid tests use the same recording filter to see which
 * images each level was computed from.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtering/Filter.h"
#include "filtering/tests/TestFilters.h"
#include "imaging/ImagePyramid.h"

namespace lumo {
namespace filtering {
namespace {

using lumo::imaging::ImagePyramid;
using lumo::math::Vec2i;
using lumo::util::Function0;
using lumo::util::Function1;
using lumo::util::Function2;
using lumo::util::SharedPtr;
using testing::InvertFilter;
using testing::PatternImage;
using testing::S;

// Records what the filter is told, and answers createResultImage with a fixed-size image or the
// first input.
class RecordingFilter : public Filter {
public:
    // Plain and handle parameters are numbered separately, each from 0 in the order added: "a" is
    // 0 and "b" is 1, and likewise "x" is 0 and "y" is 1. The tests rely on these indices in the
    // recorded strings.
    RecordingFilter(uint64_t maxHandles, uint32_t sources) : Filter(maxHandles, true) {
        for (uint32_t i = 0; i < sources; ++i) {
            addSource(S("in"));
        }
        const float zero[2] = {0, 0};
        const float one[2] = {1, 1};
        addParameter(S("a"), 1, zero, zero, one);
        addParameter(S("b"), 2, zero, zero, one);
        addHandleParameter(S("x"), 1, zero, zero, one);
        addHandleParameter(S("y"), 1, zero, zero, one);
    }

    // The call is recorded before the branch, so both outcomes are counted. Returning the first
    // input makes the result size follow the pyramid level, while the fixed image has the same
    // size at each level.
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override {
        calls.push_back(sources);
        if (fixedSize || sources.empty()) {
            return PatternImage::create(Vec2i(16, 16), Vec2i(16, 16));
        }
        return sources.front();
    }
    // This and the two hooks below pass the call on to the base class, so recording does not
    // change how the filter behaves.
    void* handleAdded(int64_t id) override {
        events.push_back("added " + std::to_string(id));
        return Filter::handleAdded(id);
    }
    void parameterChanged(int32_t pidx) override {
        events.push_back("parameter " + std::to_string(pidx));
        Filter::parameterChanged(pidx);
    }
    void handleParameterChanged(int64_t id, int32_t pidx) override {
        events.push_back("handle " + std::to_string(id) + " " + std::to_string(pidx));
        Filter::handleParameterChanged(id, pidx);
    }

    bool fixedSize = false;
    std::vector<std::vector<ImagePtr>> calls;
    std::vector<std::string> events;
};

// The connected functions keep the address of this object, so it must neither move nor go away
// while the signals can still fire.
struct Listener {
    // Entries read "p0" for parameter 0, "handles" for a change in the set of handles, and "h1.1"
    // for parameter 1 of handle 1.
    void connect(Filter& filter) {
        Listener* self = this;
        filter.parameterChangedSignal().connect(Function1<void, int32_t>(
            [self](const int32_t& p) { self->heard.push_back("p" + std::to_string(p)); }));
        filter.handlesChangedSignal().connect(
            Function0<void>([self] { self->heard.push_back("handles"); }));
        filter.handleParameterChangedSignal().connect(
            Function2<void, int64_t, int32_t>([self](const int64_t& id, const int32_t& p) {
                self->heard.push_back("h" + std::to_string(id) + "." + std::to_string(p));
            }));
    }
    std::vector<std::string> heard;
};

typedef std::vector<std::string> Lines;

TEST(Filter, EqualValuesChangeNothingAndNotifyNobody) {
    const SharedFilter holder = Filter::makeSharedFilter(new RecordingFilter(0, 0));
    auto* filter = static_cast<RecordingFilter*>(holder->unsafeGet());
    Listener listener;
    listener.connect(*filter);
    const float zero[1] = {0};
    // Zero is the value the parameter already has, so the call reports no change. The temporary
    // lock is gone by the next line, which means a queued signal would already have been heard.
    EXPECT_FALSE(holder->writeLock()->setParameter(0, 1, zero));
    EXPECT_TRUE(filter->events.empty());
    EXPECT_TRUE(listener.heard.empty());
}

TEST(Filter, ListenersHearChangesInOrderOnlyAfterTheWriteLockGoes) {
    const SharedFilter holder = Filter::makeSharedFilter(new InvertFilter(true));
    Filter* filter = holder->unsafeGet();
    Listener listener;
    listener.connect(*filter);
    const ImagePtr output =
        filter->createResultImage({PatternImage::create(Vec2i(40, 30), Vec2i(16, 16))});
    const uint64_t before = output->version();
    {
        // The inner block sets the moment of delivery: both changes happen under one lock, and the
        // signals go out when it closes.
        const SharedPtr<Filter> locked = holder->writeLock();
        locked->setParameter(S("strength"), 0.5f);
        EXPECT_EQ(before + 1, output->version()) << "the source is told during the call";
        // This overload takes index, value count and values, and reaches the same parameter as the
        // name "strength" above.
        const float v[1] = {0.25f};
        locked->setParameter(0, 1, v);
        EXPECT_EQ(before + 2, output->version());
        EXPECT_TRUE(listener.heard.empty());
    }
    // Two changes of one parameter are delivered as two entries; they are not merged into one.
    EXPECT_EQ((Lines{"p0", "p0"}), listener.heard);
    EXPECT_EQ(
        0.25f,
        output->source().dynamic_cast_to<FilterImageSource>()->filterData()->parameterValues(0)[0]);
}

// The writer changes a value, a reader queues up behind it, and the writer lets go. Since the lock
// is still in demand, the change stays queued until a later write lock is released.
TEST(Filter, AWaitingReaderDefersDeliveryToTheNextWrite) {
    const SharedFilter holder = Filter::makeSharedFilter(new RecordingFilter(0, 0));
    Listener listener;
    listener.connect(*holder->unsafeGet());
    SharedPtr<Filter> writer = holder->writeLock();
    writer->setParameter(S("a"), 0.5f);
    // Keeps the reader inside its lock until the main thread has looked at the listener.
    std::atomic<bool> release{false};
    std::thread reader([&] {
        const SharedPtr<Filter> locked = holder->readLock();
        while (!release) {
            std::this_thread::yield();
        }
    });
    // Waits until the reader is counted. Without this the writer could let go before the reader
    // arrived, and the change would be delivered at once.
    while (holder->lockCount() < 2) {
        std::this_thread::yield();
    }
    // Assigning an empty pointer drops the write lock.
    writer = SharedPtr<Filter>();
    EXPECT_TRUE(listener.heard.empty()) << "the reader still holds or waits for the lock";
    release = true;
    // The read lock ends with the thread's function, so after the join it is certain to be
    // released.
    reader.join();
    EXPECT_TRUE(listener.heard.empty()) << "releasing a read lock delivers nothing";
    holder->writeLock()->setParameter(S("a"), 0.75f);
    // The first entry is the deferred change to 0.5, the second the change to 0.75.
    EXPECT_EQ((Lines{"p0", "p0"}), listener.heard);
}

TEST(Filter, HandlesAreAnnouncedWithEveryHandleParameter) {
    const SharedFilter holder = Filter::makeSharedFilter(new RecordingFilter(1, 0));
    auto* filter = static_cast<RecordingFilter*>(holder->unsafeGet());
    Listener listener;
    listener.connect(*filter);
    {
        const SharedPtr<Filter> locked = holder->writeLock();
        EXPECT_EQ(1, locked->addHandle());
        // Created after the first, successful addHandle, so it captures the rejected add and the
        // removal of an unknown id; the latter is silent.
        LogCapture log;
        EXPECT_EQ(-1, locked->addHandle());
        locked->removeHandle(42);
        EXPECT_EQ(1u, log.lines.size()) << "only the handle limit is reported";
        EXPECT_TRUE(locked->setHandleParameter(1, S("y"), 0.5f));
    }
    // Adding handle 1 runs the hook once for each of its two parameters, and setting "y" runs it
    // again for index 1. The rejected add and the unknown id leave no entry.
    EXPECT_EQ((Lines{"added 1", "handle 1 0", "handle 1 1", "handle 1 1"}), filter->events);
    // Listeners get one "handles" entry for the new handle instead of one per initial parameter
    // value; just the explicit change of "y" is announced by itself.
    EXPECT_EQ((Lines{"handles", "h1.1"}), listener.heard);
}

// The target starts with three handles and the source has two, so copying also has to remove one.
// The third filter allows one handle and cannot take over two.
TEST(Filter, CopyParametersFollowsTheOtherFilter) {
    const SharedFilter a = Filter::makeSharedFilter(new RecordingFilter(3, 0));
    const SharedFilter b = Filter::makeSharedFilter(new RecordingFilter(3, 0));
    const SharedFilter small = Filter::makeSharedFilter(new RecordingFilter(1, 0));
    {
        const SharedPtr<Filter> other = b->writeLock();
        other->addHandle();
        other->addHandle();
        other->setParameter(S("b"), 0.25f, 0.5f);
        other->setHandleParameter(2, S("x"), 0.75f);
    }
    const SharedPtr<Filter> mine = a->writeLock();
    mine->addHandle();
    mine->addHandle();
    mine->addHandle();
    EXPECT_TRUE(mine->copyParameters(*b->unsafeGet()));
    EXPECT_EQ(2u, mine->handleCount());
    EXPECT_EQ(0.5f, mine->parameterValues(1)[1]);
    // The second handle in iteration order receives the value set on id 2, at index 0, which is
    // "x".
    EXPECT_EQ(0.75f, mine->handleParameterValues(*(++mine->handlesBegin()), 0)[0]);
    EXPECT_FALSE(small->writeLock()->copyParameters(*b->unsafeGet()));
    // The refused copy adds no handle at all, not even the one that would have fit.
    EXPECT_EQ(0u, small->unsafeGet()->handleCount());
}

// This filter lives on the stack without a shared holder, so no write lock release exists to
// trigger delivery, and the explicit call delivers nothing either.
TEST(Filter, AnUnwrappedFilterNeverDelivers) {
    RecordingFilter filter(0, 0);
    Listener listener;
    listener.connect(filter);
    filter.setParameter(S("a"), 0.5f);
    filter.deliverNotifications();
    EXPECT_TRUE(listener.heard.empty());
}

// Delivery runs inside the release of a write lock; a throwing listener must neither end the
// process nor keep the later ones from running.
TEST(Filter, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    const SharedFilter holder = Filter::makeSharedFilter(new RecordingFilter(0, 0));
    Filter* filter = holder->unsafeGet();
    Listener listener;
    listener.connect(*filter);
    filter->parameterChangedSignal().connect(Function1<void, int32_t>(
        [](const int32_t&) { throw std::runtime_error("listener failed"); }));
    // Declared outside the block, because the error lines are written while the lock is being
    // released at its end.
    LogCapture log;
    {
        const SharedPtr<Filter> locked = holder->writeLock();
        locked->setParameter(S("a"), 0.5f);
        locked->setParameter(S("a"), 0.25f);
    }
    EXPECT_EQ((Lines{"p0", "p0"}), listener.heard);
    // Matches level and text, so other log lines do not disturb the count. The listener throws
    // once per change, which gives two errors.
    int errors = 0;
    for (const LogCapture::Line& line : log.lines) {
        if (line.level == lumo::debug::ERROR &&
            line.text.find("listener failed") != std::string::npos) {
            ++errors;
        }
    }
    EXPECT_EQ(2, errors);
}

// With no input there are no levels to walk, so the filter is asked once with an empty list and
// its answer becomes the whole pyramid.
TEST(Filter, PyramidWithoutSourcesIsOneCall) {
    const SharedFilter holder = Filter::makeSharedFilter(new RecordingFilter(0, 0));
    auto* filter = static_cast<RecordingFilter*>(holder->unsafeGet());
    const ImagePyramidPtr result = filter->createResultImagePyramid({});
    EXPECT_EQ(1u, filter->calls.size());
    EXPECT_TRUE(filter->calls.front().empty());
    EXPECT_TRUE(result->isSingleImage());
}

TEST(Filter, PyramidLevelsReuseASingleImageAndStopAtAFixedSize) {
    std::vector<ImagePtr> levels;
    // Sizes 16, 8, 4, 2 and 1 make the five levels.
    for (int size = 16; size >= 1; size /= 2) {
        levels.push_back(PatternImage::create(Vec2i(size, size), Vec2i(8, 8)));
    }
    const ImagePyramidPtr five = ImagePyramid::create(levels);
    const ImagePtr mask = PatternImage::create(Vec2i(16, 16), Vec2i(8, 8));
    const ImagePyramidPtr single = ImagePyramid::createSingle(mask);

    const SharedFilter holder = Filter::makeSharedFilter(new RecordingFilter(0, 2));
    auto* filter = static_cast<RecordingFilter*>(holder->unsafeGet());
    const ImagePyramidPtr result = filter->createResultImagePyramid({five, single});
    // Must hold before the loop, which indexes the recorded calls.
    ASSERT_EQ(5u, filter->calls.size());
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(levels[i], filter->calls[i][0]);
        // The single image has no smaller levels, so the same object is passed at each one.
        EXPECT_EQ(mask, filter->calls[i][1]);
    }
    EXPECT_EQ(5, result->levelCount());
    EXPECT_FALSE(result->isSingleImage());

    filter->calls.clear();
    filter->fixedSize = true;
    const ImagePyramidPtr fixed = filter->createResultImagePyramid({five, single});
    // Level 0 and level 1 both return 16x16. The second call is what reveals that the size no
    // longer follows the level, and the result is then reduced to a single image.
    EXPECT_EQ(2u, filter->calls.size());
    EXPECT_TRUE(fixed->isSingleImage());
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
