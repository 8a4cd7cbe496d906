/* The choice of the feature set from the block statistics. */
#include <stdlib.h>

#include "plugin/rinmoor/engine/rinmoor2_autoChoose.h"
#include "plugin/rinmoor/engine/rinmoor2_featureCandidates.h"

/* Chooses up to a limited number of image rectangles as measuring features from per-block means,
   squares and deviations. buildLevels combines the blocks into windows of three sizes, presort
   turns each size into per-cell candidates, mergesort joins them into one list, and choose takes
   the best from it greedily. The worker owns all intermediate memory and frees it on every path. */
enum { LEVELS = 3 };

/* Owns its tiles. An entry is null until it is made, and squares become null again once the next
   level has used them. */
typedef struct Levels {
    lbTile* means[LEVELS];
    lbTile* squares[LEVELS];
    lbTile* deviation[LEVELS];
    lbTile* closest[LEVELS];
} Levels;

static void destroyLevels(Levels* l) {
    for (int i = 0; i < LEVELS; ++i) {
        lbDestroyTile(l->means[i]);
        lbDestroyTile(l->squares[i]);
        lbDestroyTile(l->deviation[i]);
        lbDestroyTile(l->closest[i]);
    }
}

/* 32-pixel windows from the blocks, 64 from the 32s, 128 from the 64s. */
static lbError buildLevels(int blocksWide, int blocksHigh, const lbTile* means,
                           const lbTile* squares, const lbTile* deviation, Levels* l) {
    /* STEP is the width in blocks of the windows one level below, and FACTOR how many of them go
       side by side: 1 * 4, 4 * 2 and 8 * 2 give 4, 8 and 16 blocks, which at 8 pixels each are 32,
       64 and 128. */
    static const int STEP[LEVELS] = {1, 4, 8}, FACTOR[LEVELS] = {4, 2, 2};
    const lbTile* below[3] = {means, squares, deviation};
    for (int i = 0; i < LEVELS; ++i) {
        lbError error =
            rinmoor2_createResolution(blocksWide, blocksHigh, below[0], below[1], below[2], STEP[i],
                                      FACTOR[i], &l->means[i], &l->squares[i], &l->deviation[i]);
        /* A level may come out without means and without an error; its closest entry then stays
           null. */
        if (error == LB_ERROR_NONE && l->means[i]) {
            error = rinmoor2_createClosestColorImage(l->means[i], NULL, &l->closest[i]);
        }
        if (error != LB_ERROR_NONE) {
            /* Tiles made so far stay in l for the caller to destroy. */
            return error;
        }
        if (i > 0) {
            /* The squares below were needed only as input to this level. Setting the entry to null
               keeps destroyLevels from freeing it twice. Means and deviations stay, since
               mergesort and presort read them later. */
            lbDestroyTile(l->squares[i - 1]);
            l->squares[i - 1] = NULL;
        }
        below[0] = l->means[i];
        below[1] = l->squares[i];
        below[2] = l->deviation[i];
    }
    return LB_ERROR_NONE;
}

/* Returns the index of the lowest score still in the candidate state, the earlier one on a tie, or
   -1 when none is left. */
static int pickBest(const FeatureCandidate merged[FEATURE_MERGED]) {
    int pick = -1;
    double best = 1e308;
    for (int i = 0; i < FEATURE_MERGED; ++i) {
        double s = rectscore(&merged[i]);
        if (merged[i].state == FEATURE_CANDIDATE && s < best) {
            best = s;
            pick = i;
        }
    }
    return pick;
}

static void choose(FeatureCandidate merged[FEATURE_MERGED], int limit, int width, int height,
                   rinmoor2_FeatureSet* features) {
    const int candidates = getCandidateCount(merged);
    /* The shares limit when the score bound may be relaxed: a limit of 8 gives 4.8, so at most
       four features taken; 24 candidates give 14.4, so at most 14 examined. */
    const float limitShare = 0.6f * (float)limit, candidateShare = 0.6f * (float)candidates;
    const double similarityLimit = (double)0.44f;
    /* Until a reference is set, relax * reference exceeds every score, so nothing counts as too
       high. */
    double relax = 2.8, reference = 1e308;
    int referenceSet = 0, budget = 20, examined = 0;
    features->count = 0;
    for (;;) {
        int pick = pickBest(merged);
        if (pick < 0) {
            return;
        }
        FeatureCandidate* p = &merged[pick];
        const double score = rectscore(p);
        const double similarity = distscore(merged, pick, width, height);
        const int overlapping = intersectsAnyTaken(merged, pick);
        const int dark = p->Y < 0.02f, bright = 1.0f - p->Y < 0.02f;
        int tooHigh = score > relax * reference;
        /* Relaxing is reserved for a candidate whose score is its only obstacle, while the set is
           still short. */
        if (tooHigh && !dark && !bright && !overlapping && similarity <= similarityLimit &&
            limit >= 6 && limitShare > (float)features->count && candidates >= 19 &&
            candidateShare > (float)examined && budget > 0) {
            /* With reference 10 and score 40 the bound goes from 28 through 33 and 38 to 43, using
               three of the 20 steps. Both the wider bound and the spent budget carry over to later
               picks. */
            while (score > relax * reference && budget > 0) {
                relax += 0.5;
                --budget;
            }
            tooHigh = score > relax * reference;
        }
        /* This comes before the stop below, so an unsuitable candidate is passed over even when
           its score is too high. Every round that continues changes a state, which is why the loop
           ends. */
        if (dark || bright || overlapping || similarity > similarityLimit) {
            p->state = FEATURE_REJECTED;
            ++examined;
            continue;
        }
        /* Scores do not fall from pick to pick, so once one is too high the rest are too. */
        if (tooHigh || features->count >= limit || features->count >= RINMOOR2_MAX_FEATURES) {
            return;
        }
        lbRect rect = {p->x, p->y, p->width, p->height};
        features->rects[features->count++] = rect;
        p->state = FEATURE_TAKEN;
        ++examined;
        /* A score of zero cannot be the reference, because the bound would then be zero and reject
           every positive score. */
        if (!referenceSet && score > 0.0) {
            reference = score;
            referenceSet = 1;
        }
    }
}

lbError rinmoor2_autoChooseFeatureSetWorker(int width, int height, const lbTile* means,
                                            const lbTile* squares, const lbTile* deviation,
                                            rinmoor2_FeatureSet* features) {
    /* All entries start as null, so destroyLevels can also run after a failure in the first level. */
    Levels levels = {{NULL}, {NULL}, {NULL}, {NULL}};
    int blocksWide = means ? means->rect.width : 0, blocksHigh = means ? means->rect.height : 0;
    lbError error = buildLevels(blocksWide, blocksHigh, means, squares, deviation, &levels);
    if (error != LB_ERROR_NONE) {
        destroyLevels(&levels);
        return error;
    }
    /* One block holds three lists of RINMOOR2_CELLS and the merged list behind them, so a single
       free suffices. malloc leaves it unset; presort and mergesort have to fill it before choose
       reads it. */
    FeatureCandidate* lists =
        malloc(sizeof(FeatureCandidate) * (3 * RINMOOR2_CELLS + FEATURE_MERGED));
    if (!lists) {
        destroyLevels(&levels);
        return LB_ERROR_OUT_OF_MEMORY;
    }
    /* These must agree with the window sizes that STEP and FACTOR produce in buildLevels. */
    static const int SIZE[LEVELS] = {32, 64, 128};
    FeatureCandidate* perCell[3];
    for (int i = 0; i < LEVELS; ++i) {
        perCell[i] = lists + i * RINMOOR2_CELLS;
        presort(levels.closest[i], levels.deviation[i], perCell[i], SIZE[i], SIZE[i]);
    }
    FeatureCandidate* merged = lists + 3 * RINMOOR2_CELLS;
    const lbTile* levelMeans[3] = {levels.means[0], levels.means[1], levels.means[2]};
    mergesort(perCell, levelMeans, merged);
    /* Has to be read before the levels are destroyed; choose afterwards works from the merged list
       alone. */
    int limit = upperBound4FeatureCount(levels.closest[0]);
    destroyLevels(&levels);
    choose(merged, limit, width, height, features);
    free(lists);
    return LB_ERROR_NONE;
}
