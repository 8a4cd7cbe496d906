/*
 * Checks the order in which score functions make tile jobs start, without running a job. A
 * PatternSource creates the compute and notify jobs for chosen tiles, a score function puts them
 * on a heap, and order() pops the heap into a plain list to compare. A tile's notification depends
 * on its computation, so the pair must come out in that order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/ImageSourceJobs.h"
#include "imaging/TileOrderScoreFunctions.h"
#include "imaging/tests/PatternSource.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::thread::DependentJobList;
using lumo::util::SharedPtr;
using testing::PatternSource;

// The jobs in the order the executor would start them, as (kind tag, column, row).
struct Started {
    std::string kind;
    Vec2i pos;
    bool operator==(const Started& o) const { return kind == o.kind && pos == o.pos; }
};

// Drains the heap as an executor would, but only records each job. Jobs of other kinds are
// skipped, so the result can be shorter than the heap was.
std::vector<Started> order(lumo::thread::JobScoreFunction& score, const DependentJobList& jobs) {
    lumo::thread::JobHeap heap;
    score.score(jobs, heap);
    std::vector<Started> started;
    while (!heap.empty()) {
        const SharedPtr<lumo::thread::DependentJob> job = lumo::thread::popScoredJob(heap).job;
        if (const TileNotifyJob* n = dynamic_cast<const TileNotifyJob*>(job.get())) {
            started.push_back({"notify", n->pos});
        } else if (const TileComputationJob* c =
                       dynamic_cast<const TileComputationJob*>(job.get())) {
            started.push_back({"compute", Vec2i(c->column, c->row)});
        }
    }
    return started;
}

class TileOrderScoreFunctionsTest : public ::testing::Test {
protected:
    // Creates the jobs for the given tiles against the current version of the source; nothing is
    // executed here.
    DependentJobList jobsFor(const std::vector<Vec2i>& tiles) {
        DependentJobList jobs;
        lumo::thread::JobSet existing;
        bool outOfDate = false;
        source->createJobs(tiles, jobs, existing, source->version(), &outOfDate);
        return jobs;
    }

    // The grid has 4 x 3 tiles, with a partial last column and row.
    SharedPtr<PatternSource> source = PatternSource::create(Vec2i(1000, 600), Vec2i(256, 256));
};

TEST_F(TileOrderScoreFunctionsTest, NearestTileFirstWithWhatItNeeds) {
    DFSCenteredScoreFunction score(Vec2i(600, 400));
    // Tile (2, 1) is centred at (640, 384), about 43 pixels from (600, 400); (1, 1) is about 217
    // away and (0, 0) about 545. The request lists them in another order, so the result must come
    // from the distances.
    const std::vector<Started> expected = {{"compute", Vec2i(2, 1)}, {"notify", Vec2i(2, 1)},
                                           {"compute", Vec2i(1, 1)}, {"notify", Vec2i(1, 1)},
                                           {"compute", Vec2i(0, 0)}, {"notify", Vec2i(0, 0)}};
    EXPECT_EQ(order(score, jobsFor({Vec2i(0, 0), Vec2i(2, 1), Vec2i(1, 1)})), expected);
    // The clipped last column (768 to 1000) is centred at 884.
    DFSCenteredScoreFunction right(Vec2i(884, 100));
    EXPECT_EQ(order(right, jobsFor({Vec2i(2, 0), Vec2i(3, 0)})).front(),
              (Started{"compute", Vec2i(3, 0)}));
}

TEST_F(TileOrderScoreFunctionsTest, LineOrderCompletesRowsFromTheTop) {
    LineOrderScoreFunction score;
    const std::vector<Started> started =
        order(score, jobsFor({Vec2i(0, 1), Vec2i(3, 0), Vec2i(1, 0), Vec2i(2, 2)}));
    // Four tiles with a compute and a notify job each.
    ASSERT_EQ(started.size(), 8u);
    std::vector<int> rows;
    for (const Started& s : started) {
        rows.push_back(s.pos.y);
    }
    // Only the rows are compared, so the order of columns within a row is left open.
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
}

TEST_F(TileOrderScoreFunctionsTest, TargetTilesRunBeforeTheJobsAboveThem) {
    const DependentJobList jobs = jobsFor({Vec2i(0, 0), Vec2i(3, 2)});
    // The centre is the bottom right corner of the image, so tile (3, 2) must win although (0, 0)
    // is requested first.
    GeneralCenteredDFSScoreFunction mine(source, Vec2i(1000, 600));
    const std::vector<Started> started = order(mine, jobs);
    ASSERT_EQ(started.size(), 4u);
    EXPECT_EQ(started[0], (Started{"compute", Vec2i(3, 2)}));
    EXPECT_EQ(started[1], (Started{"notify", Vec2i(3, 2)}));

    // The score function targets a source that owns none of these jobs. They must still all reach
    // the heap, or the request would never finish.
    const SharedPtr<PatternSource> other = PatternSource::create(Vec2i(8, 8), Vec2i(8, 8));
    GeneralCenteredDFSScoreFunction foreign(other, Vec2i(0, 0));
    EXPECT_EQ(order(foreign, jobs).size(), 4u) << "every job scored as it is reached";
    lumo::thread::JobHeap empty;
    // An empty job list must be accepted and leave the heap empty.
    foreign.score(DependentJobList(), empty);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
