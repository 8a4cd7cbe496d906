/*
 * Builds filter pipelines from small counting filters and checks when they run and with which
 * rectangles. In an expression such as *a < *b < block, data flows from right to left: b filters
 * the block and a filters b's result. Assigning the expression to a composite stores the tree, and
 * filter() evaluates it, reusing results whose inputs have not changed. The shared run counters
 * tell a recomputation from a cached result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "plugin/rinmoor/src/kernel/Nodes.h"
#include "plugin/rinmoor/src/kernel/Syntax.h"
#include "plugin/rinmoor/src/kernel/TypedPixelBlocks.h"
#include "plugin/rinmoor/src/kernel/testing/MemoryHost.h"

using namespace KERNEL;

namespace {

// Adds `amount` to every first sample of the inner rectangle, counting its runs.
class AddPipe : public cPipe {
public:
    AddPipe(int amount, int margin, int* runs) : amount(amount), margin(margin), runs(runs) {}
    void GetParameters(__cFilterComponent__* node) override {
        // Registers the field by address, so reading a script writes straight into amount. The
        // margin is not registered and does not show up in the script text.
        node->AddScriptParameter(&amount, nullptr);
    }
    // Adds to the margin received instead of replacing it, which is how the margins of a chain
    // accumulate.
    void GetPlus(tPlus& plus) override { plus = plus + tPlus{margin, margin}; }
    void InitState() override {}
    bool On() override { return on; }
    void filter(cPixelBlock* in, cPixelBlock* out) override {
        ++*runs;
        // Taken during the run, because the rectangle is widened only for that time.
        seenInner = out->innerRect;
        for (int y = 0; y < in->Rows(); ++y) {
            for (int x = 0; x < in->Columns(); ++x) {
                // The addition is unsigned and wraps, so a negative amount subtracts: 19 with -4
                // gives 15. Only the first of a pixel's three samples is written.
                reinterpret_cast<std::uint32_t*>(out->Row(y))[x * 3] =
                    reinterpret_cast<std::uint32_t*>(in->Row(y))[x * 3] + amount;
            }
        }
    }
    int amount;
    int margin;
    int* runs;
    bool on = true;
    LUMO_STD::cRect seenInner;
};

// The sum of both inputs' first samples.
class SumBranch : public cBranch {
public:
    void GetParameters(__cFilterComponent__*) override {}
    void GetPlus(tPlus&) override {}
    void InitState() override {}
    void filter(cPixelBlock* a, cPixelBlock* b, cPixelBlock* out) override {
        // The loops follow the first input's size, so the second input and the output must cover
        // at least as much.
        for (int y = 0; y < a->Rows(); ++y) {
            for (int x = 0; x < a->Columns(); ++x) {
                reinterpret_cast<std::uint32_t*>(out->Row(y))[x * 3] =
                    reinterpret_cast<std::uint32_t*>(a->Row(y))[x * 3] +
                    reinterpret_cast<std::uint32_t*>(b->Row(y))[x * 3];
            }
        }
    }
};

std::uint32_t first(cPixelBlock* block) {
    // Reads the first stored sample, which is the one the filters change in the top left pixel.
    return *reinterpret_cast<std::uint32_t*>(block->data);
}

struct Fixture {
    // Twelve samples make 2 x 2 pixels of three, 12 bytes each and 24 per row. The members are
    // built in declaration order, so pixels must stay ahead of block, and host comes first so that
    // it outlives both.
    Fixture() : block(reinterpret_cast<unsigned char*>(pixels.data()), 2, 2, 12, 0, 1, 24, 0, 0) {
        block._wrap();  // the test keeps its block beyond the pipelines
    }
    kernel_testing::MemoryHost host;
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(12, 10);
    cRGB32PixelBlock block;
};

}  // namespace

TEST(ComponentTest, UnchangedInputsReturnTheCachedBlock) {
    Fixture f;
    int runs = 0;
    auto* add = new AddPipe(5, 0, &runs);
    auto* twice = new AddPipe(1, 0, &runs);
    cComposite composite;
    // twice runs first and add last: 10 + 1 + 5 = 16.
    composite = *add < *twice < f.block;
    cPixelBlock* out = composite.filter();
    EXPECT_EQ(first(out), 16u);
    EXPECT_EQ(composite.filter(), out);
    EXPECT_EQ(runs, 2);

    // The inner result of 11 is still valid, so only add runs again: 11 + 7 = 18, and the count
    // goes from 2 to 3.
    add->amount = 7;  // only the outer step recomputes
    EXPECT_EQ(first(composite.filter()), 18u);
    EXPECT_EQ(runs, 3);

    f.block.Move(4, 0);  // other geometry: everything recomputes
    composite.filter();
    EXPECT_EQ(runs, 5);
}

TEST(ComponentTest, AnOffPipePassesItsInputThrough) {
    Fixture f;
    int runs = 0;
    auto* add = new AddPipe(5, 0, &runs);
    add->on = false;
    cComposite composite;
    composite = *add < f.block;
    cPixelBlock* out = composite.filter();
    // The same data pointer shows that no copy was made.
    EXPECT_EQ(out->data, f.block.data);
    EXPECT_EQ(runs, 0);
}

TEST(ComponentTest, IdenticalSubTreesAreComputedOnce) {
    Fixture f;
    int runs = 0, otherRuns = 0;
    auto* p = new AddPipe(1, 0, &runs);
    auto* q = new AddPipe(100, 0, &otherRuns);
    auto* sum = new SumBranch;
    cComposite composite;
    __cFilterComponent__& left = *p < f.block;
    __cFilterComponent__& right = *q < (*p < f.block);
    // Feeds the sum from both sides. The six nodes are the sum, p and the block on the left, and
    // q, p and the block on the right.
    __cFilterComponent__& root = left > *sum < right;
    EXPECT_EQ(root.TreeSize(), 6);
    composite = root;
    // The left side gives 10 + 1 = 11 and the right 11 + 100 = 111. p stands in the tree twice but
    // must run once.
    EXPECT_EQ(first(composite.filter()), 11u + 111u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(otherRuns, 1);
}

TEST(ComponentTest, MarginsAddUpTowardsTheInput) {
    Fixture f;
    int runs = 0;
    auto* top = new AddPipe(0, 0, &runs);
    auto* step2 = new AddPipe(0, 20, &runs);
    auto* step1 = new AddPipe(0, 10, &runs);
    cComposite composite;
    composite = *top < *step2 < *step1 < f.block;
    composite.filter();
    // A step sees its own margin plus those of the steps after it: 20 + 0 here, and 10 + 20 = 30
    // for step1. The 2 x 2 area thus grows from 0..2 to -20..22 and -30..32.
    EXPECT_EQ(step2->seenInner, LUMO_STD::cRect(-20, 22, -20, 22));
    EXPECT_EQ(step1->seenInner, LUMO_STD::cRect(-30, 32, -30, 32));
    // The widening must be undone once the pipeline has run.
    EXPECT_EQ(f.block.innerRect, LUMO_STD::cRect(0, 2, 0, 2));
}

TEST(ComponentTest, PipelineTextsRoundTripAndAssignmentWritesTheInnerRectangle) {
    Fixture f;
    int runs = 0;
    auto* a = new AddPipe(-4, 0, &runs);
    auto* b = new AddPipe(9, 0, &runs);
    cComposite composite;
    composite = *a < *b < f.block;
    std::vector<char> text(256, 0);
    char* cursor = nullptr;
    int number = 0;
    composite.WriteScripting(text.data(), &cursor, number);
    // Parameters are numbered from the outermost filter inwards, starting at the number passed in.
    EXPECT_EQ(std::string(text.data()), " Parameter0 -4  Parameter1 9 ");
    // Cleared so that the values checked below can only come from the text; the number goes back
    // to 0 because the names start at Parameter0.
    a->amount = b->amount = 0;
    number = 0;
    composite.ReadScripting(text.data(), &cursor, number);
    EXPECT_EQ(a->amount, -4);
    EXPECT_EQ(b->amount, 9);

    std::vector<std::uint32_t> target(12, 0);
    cRGB32PixelBlock result(reinterpret_cast<unsigned char*>(target.data()), 2, 2, 12, 0, 1, 24, 0,
                            0);
    // Assigning a composite to a block evaluates the pipeline into that block's pixels.
    result = composite;
    EXPECT_EQ(target[0], 15u);
    // Index 3 is the first sample of the second pixel; both pixels hold 10 + 9 - 4 = 15.
    EXPECT_EQ(target[3], 15u);
}
