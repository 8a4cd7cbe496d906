/* Work spread over the engine's thread pool (started on first use, one worker per
 * processor, kept for the rest of the process) in a fixed partition: the ranges of a call
 * are the same whatever the number of threads, and each is worked on by one thread as a
 * whole, so results never depend on the thread count or on which thread ran what. */
#ifndef PLUGIN_RINMOOR_ENGINE_RINMOOR2_PARALLEL_H
#define PLUGIN_RINMOOR_ENGINE_RINMOOR2_PARALLEL_H

#ifdef __cplusplus
extern "C" {
#endif

/* Works on items `begin` to `end` (exclusive). Ranges of one call run at the same time and
 * must not write what another range reads or writes. */
typedef void (*rinmoor2_RangeWork)(void* context, int begin, int end);
/* Told on the calling thread that items `begin` to `end` are done; 0 stops the call: ranges
 * not yet begun are skipped and not reported. */
typedef int (*rinmoor2_RangeEnded)(void* context, int begin, int end);

/* Runs `work` over items 0 to `count` in consecutive ranges of `grain` items (the last one
 * shorter), on the calling thread and the pool's workers; returns once every range is
 * done. A call from inside a range is allowed: the caller works on its own ranges, so it
 * never waits on workers that are busy. */
void rinmoor2_forEachRange(int count, int grain, rinmoor2_RangeWork work, void* context);

/* The same on the pool's workers alone, while the calling thread hands each range to
 * `ended` as it ends (in the order they end); returns once every range has ended or was
 * skipped. Not to be called from inside a range. */
void rinmoor2_forEachRangeReporting(int count, int grain, rinmoor2_RangeWork work,
                                    rinmoor2_RangeEnded ended, void* context);

/* The rows of `width` pixels in a range of a row-by-row job: enough for the range to
 * outweigh handing it out. */
static inline int rinmoor2_rowsPerRange(int width) {
    return width > 0 && width < 16384 ? 16384 / width : 1;
}

#ifdef __cplusplus
}
#endif

#endif
