/*
 * Measures, chains, resamples and crops in one long align call, after setImages has checked the
 * input. Pool tasks measure the pairs, while the calling thread consumes their results outwards
 * from the reference and resamples an exposure as soon as its chain is complete. A PairJob carries
 * a result from the task to that thread. align lets go of the input images as it uses them, so
 * another align needs a new setImages.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/AlignmentControllerState.h"

#include <algorithm>
#include <cstdlib>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "filtering/ComputeImage.h"
#include "plugin/common/util/DistributableProgress.h"
#include "plugin/kelda/src/common4allHosts/backend/AlignmentMaster.h"
#include "plugin/kelda/src/common4allHosts/fgraph/LazyGrayTileSet.h"
#include "plugin/kelda/src/common4allHosts/fgraph/ResampleFilter.h"

namespace lumo::kelda {

namespace {

using Progress = plugin_common::DistributableProgress;
using ImagePtr = AlignmentControllerState::ImagePtr;

// One pair's job. The task's callable holds the record too, so that the task can always write
// its result; the controller also waits for running tasks before it lets go of the records.
struct PairJob {
    util::SharedPtr<thread::Task> task;
    // Kept with the task so that waiting and cancelling go to the pool that runs it.
    util::SharedPtr<thread::IThreadPool> pool;
    // The task writes code and transform, and consume reads them after waiting for the task, so
    // they have no lock of their own.
    int32_t code = 0;
    AlignmentTransform transform;
};
using PairJobPtr = util::SharedPtr<PairJob>;

int32_t alignPair(LazyGrayTileSet& reference, LazyGrayTileSet& floating,
                  const Progress::Ptr& progress, AlignmentTransform& out) {
    // A failure comes back as a nonzero code and is stored in the job; align turns it into an
    // exception on its own thread when it consumes the pair.
    const int32_t code = lbwrap::runGuarded(util::Function0<void>([&] {
        AlignmentMaster master(reference.grayTiles(), reference.index());
        out = master.align(floating.grayTiles(), Progress::asCallback(progress), floating.index());
    }));
    if (code != 0) {
        out = AlignmentTransform::identity();
        LUMO_LOGF(DEBUG, "{%* -> %*} Alignment failed. See error messages above.") %
            floating.index() % reference.index();
    }
    // Set after a failure too, so that this pair's share of the progress is complete either way.
    progress->setProgress(1.0);
    return code;
}

std::vector<PairJobPtr> startPairJobs(const std::vector<ImagePtr>& images, size_t ref,
                                      const Progress::Ptr& progress) {
    const size_t n = images.size();
    if (n < 2) {
        LUMO_FAIL("_inImgs.size() >= 2");
        return {};
    }
    std::vector<util::SharedPtr<LazyGrayTileSet>> lazy;
    for (size_t i = 0; i < n; ++i) {
        // Neighbouring pairs share the tile set of the image they have in common. The task
        // callables hold the pointers, which keeps the sets alive after this function returns.
        lazy.emplace_back(new LazyGrayTileSet(images[i], i));
    }
    const util::SharedPtr<thread::IThreadPool> pool =
        thread::defaultThreadPool(0, thread::ThreadPriorityNormal);
    std::vector<PairJobPtr> jobs(n - 1);
    size_t started = 0;
    // Submits the pairs near the reference first, because align needs them first. With n = 5 and
    // ref = 2, round d = 1 submits pairs 1, 2 and 3 with the value 25, and round d = 2 adds pair 0
    // with 24. A filled jobs[j] marks a pair from an earlier round.
    for (int64_t d = 1; started < n - 1; ++d) {
        for (size_t j = 0; j + 1 < n; ++j) {
            if (jobs[j] || std::llabs(int64_t(j) - int64_t(ref)) > d) {
                continue;
            }
            const PairJobPtr job(new PairJob);
            job->pool = pool;
            const Progress::Ptr child = Progress::createChild(progress, 1.0 / double(n - 1));
            // Pair j takes exposure j + 1 as its reference and j as the floating one, so its
            // transform leads from j into the frame of j + 1. The chaining in align depends on
            // this direction.
            const util::SharedPtr<LazyGrayTileSet> a = lazy[j + 1];
            const util::SharedPtr<LazyGrayTileSet> b = lazy[j];
            job->task = pool->addTask(util::Function0<void>([job, a, b, child] {
                                          job->code = alignPair(*a, *b, child, job->transform);
                                      }),
                                      int(26 - d), false, nullptr);
            jobs[j] = job;
            ++started;
        }
    }
    return jobs;
}

bool isReady(const PairJob& job) {
    const int status = job.task->status();
    // Failed and cancelled tasks count as ready too; otherwise align would wait for them forever
    // instead of letting consume report them.
    if (status == thread::Task::Finished || status == thread::Task::Failed ||
        status == thread::Task::Cancelled) {
        return true;
    }
    // A queued task gives false at once; a running one gets a short wait to finish.
    return status == thread::Task::Running && job.pool->waitTask(job.task, 0.2);
}

// Cancels what has not started and waits for what runs, so that no task outlives the
// controller's interest in it.
void settle(const std::vector<PairJobPtr>& jobs) {
    // All are cancelled before the first wait, so that queued jobs do not start while an earlier
    // one is waited for. Records already consumed are null.
    for (const PairJobPtr& job : jobs) {
        if (job) {
            job->pool->cancelTask(job->task);
        }
    }
    for (const PairJobPtr& job : jobs) {
        if (job) {
            job->pool->waitTask(job->task, 0);
        }
    }
}

int32_t consume(PairJobPtr& job, AlignmentTransform& transform) {
    job->pool->waitTask(job->task, 0);
    const int status = job->task->status();
    // A task that did not end as Finished has no valid code of its own and yields 3, which align
    // treats as an error.
    const int32_t code = status == thread::Task::Finished ? job->code : 3;
    transform = job->transform;
    // Clearing the caller's slot tells settle that this pair needs no more care.
    job = PairJobPtr();
    return code;
}

}  // namespace

void AlignmentControllerState::setImages(const std::vector<ImagePtr>& images) {
    if (images.size() < 2) {
        throw AlignmentError("Alignment is impossible for less than two images.");
    }
    _transforms.clear();
    _inImgSizes.clear();
    _inImgSizes.push_back(images[0]->size());
    for (size_t i = 1; i < images.size(); ++i) {
        if (images[i]->size() != images[0]->size()) {
            throw AlignmentError("Alignment is impossible for images with different sizes.");
        }
        _inImgSizes.push_back(images[i]->size());
    }
    // The sizes are equal by now, so the first one speaks for all. A shorter side of exactly 128
    // is accepted.
    if (std::min(_inImgSizes[0].x, _inImgSizes[0].y) < 128) {
        throw AlignmentError("Alignment is impossible for images smaller than 128 pixels.");
    }
    // Assigned last, so that a list which fails a check does not replace the images.
    _inImgs = images;
}

std::pair<ImagePtr, math::Recti> resampleImage(const AlignmentTransform& transform,
                                               const ImagePtr& image, const lbwrap::Rect& q) {
    const lbRect inner = transform.innerBounds(q);
    // Clips the inner bounds to the frame. For a frame of 1000 x 800 and inner bounds at (12, -5)
    // of the same size, s runs from 12 to 1000 in x and from 0 to 795 in y.
    const math::Recti s(math::Vec2i(std::max(inner.x, q.x), std::max(inner.y, q.y)),
                        math::Vec2i(std::min(inner.x + inner.width, q.x + q.width),
                                    std::min(inner.y + inner.height, q.y + q.height)));
    if (s.maxs.x <= s.mins.x || s.maxs.y <= s.mins.y) {
        throw AlignmentError("Alignment failed: The inscribed rect is empty");
    }
    // The transform leads from the image into the reference frame; the filter gets the inverse,
    // which leads from a pixel of s back to the image.
    const filtering::SharedFilter filter = ResampleFilter::create(transform.inverse(), s);
    const ImagePtr result = filter->unsafeGet()->createResultImage({image});
    return {filtering::computeImage(result), s};
}

void AlignmentControllerState::align(const util::Function1<void, const double&>& progress) {
    const Progress::Ptr root = Progress::create(progress);
    LUMO_LOGF(DEBUG, "Alignment and resampling started.");
    const size_t n = _inImgs.size();
    // The middle exposure, or the upper of the two middle ones: 2 for both n = 4 and n = 5.
    const size_t ref = n / 2;
    {
        const Progress::Ptr P = Progress::createChild(root, 0.98);
        _outImgs.assign(n, {});
        std::vector<PairJobPtr> jobs = startPairJobs(_inImgs, ref, Progress::createChild(P, 0.85));
        if (jobs.size() + 1 != n) {
            LUMO_FAIL("trfo.size() == _inImgs.size() - 1");
            throw AlignmentError("Alignment is impossible for less than two images.");
        }
        std::vector<AlignmentTransform> M(n, AlignmentTransform::identity());
        // The pair tasks take 0.85 of P and the resampling 0.15, split over n - 1 exposures:
        // 0.0375 each for n = 5. The 0.02 of root outside P is left for cropping.
        const double h = 0.15 / double(n - 1);
        try {
            size_t consumed = 0;
            size_t down = ref;  // pairs below `down` are still to be consumed downwards
            size_t up = ref;    // pairs from `up` on are still to be consumed upwards
            while (consumed < n - 1) {
                bool progressed = false;
                // Goes strictly outwards, since M[j] needs M[j + 1]. A distant pair that finishes
                // early waits until the pairs between it and the reference are consumed.
                while (down > 0 && isReady(*jobs[down - 1])) {
                    const size_t j = down - 1;
                    AlignmentTransform t;
                    const int32_t code = consume(jobs[j], t);
                    lbwrap::check(code);
                    // Exposure j reaches the reference through its pair (first) and then the
                    // chain of exposure j + 1.
                    M[j] = RigidTransform::then(M[j + 1], t);
                    _outImgs[j] = resampleImage(
                        M[j], _inImgs[j], lbwrap::Rect(0, 0, _inImgSizes[j].x, _inImgSizes[j].y));
                    _inImgs[j] = ImagePtr();
                    P->advance(h);
                    --down;
                    ++consumed;
                    progressed = true;
                }
                while (up + 1 < n && isReady(*jobs[up])) {
                    const size_t j = up;
                    AlignmentTransform t;
                    lbwrap::check(consume(jobs[j], t));
                    // Pair j leads from j to j + 1, but here the way goes back towards the
                    // reference, hence the inverse. With ref = 2, exposure 3 takes the inverse of
                    // pair 2 and exposure 4 the inverse of pair 3 followed by M[3].
                    M[j + 1] = RigidTransform::then(M[j], t.inverse());
                    _outImgs[j + 1] = resampleImage(
                        M[j + 1], _inImgs[j + 1],
                        lbwrap::Rect(0, 0, _inImgSizes[j + 1].x, _inImgSizes[j + 1].y));
                    _inImgs[j + 1] = ImagePtr();
                    P->advance(h);
                    ++up;
                    ++consumed;
                    progressed = true;
                }
                if (!progressed && consumed < n - 1) {
                    // Both next jobs are queued or still running: block on one of them instead
                    // of polling.
                    const PairJobPtr& next = down > 0 ? jobs[down - 1] : jobs[up];
                    // The wait is limited so that the loop looks at both sides again. If down is 0
                    // and pairs are left, up is below n - 1, so the index is valid.
                    next->pool->waitTask(next->task, 0.2);
                }
            }
        } catch (...) {
            settle(jobs);
            throw;
        }
        // The reference is passed through without resampling and covers its whole frame.
        _outImgs[ref] = {_inImgs[ref], math::Recti(_inImgs[ref]->size())};
        P->setProgress(1.0);
        _transforms = M;
    }
    LUMO_LOGF(DEBUG, "Alignment and resampling finished.");

    if (_transforms.empty() || _transforms.size() != _inImgSizes.size()) {
        LUMO_FAIL("_transforms.size() == _inImgSizes.size()");
    }
    lbwrap::Rect r;
    for (size_t i = 0; i < _transforms.size(); ++i) {
        const lbwrap::Rect inner =
            _transforms[i].innerBounds(lbwrap::Rect(0, 0, _inImgSizes[i].x, _inImgSizes[i].y));
        // The first rectangle starts the intersection. Spans of 12 to 1000 and 0 to 990, for
        // example, leave 12 to 990.
        r = i == 0 ? inner : lbwrap::intersectRects(r, inner);
        if (r.empty()) {
            throw AlignmentError("Alignment failed: The inscribed rect is empty");
        }
    }
    LUMO_LOGF(DEBUG, "Found inscribed rectangle: left=%*, top=%*, width=%*, height=%*.") % r.x %
        r.y % r.width % r.height;
    _outputRect = r;

    LUMO_LOGF(DEBUG, "Cropping started.");
    for (auto& entry : _outImgs) {
        const math::Recti out = _outputRect.toRecti();
        if (!entry.second.contains(out)) {
            LUMO_FAIL("it->second.contains(lbwrap::Rect(_outputRect))");
        }
        // Moves the common rectangle from the reference frame into the pixels of this image: if
        // the image covers the frame from x = 12 and the output starts at 20, the crop starts at
        // 8.
        const lbwrap::Rect c(
            math::Recti(out.mins - entry.second.mins, out.maxs - entry.second.mins));
        // From here on entry.second counts in the pixels of the image before the crop, no longer
        // in the reference frame.
        entry = resampleImage(AlignmentTransform::identity(), entry.first, c);
    }
    LUMO_LOGF(DEBUG, "cropping finished.");
    root->setProgress(1.0);
}

}  // namespace lumo::kelda
