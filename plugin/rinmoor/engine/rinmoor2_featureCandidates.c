/* Ranking and merging of the candidate windows. */
#include "plugin/rinmoor/engine/rinmoor2_featureCandidates.h"

#include <math.h>

#include "plugin/rinmoor/engine/rinmoor2_tileAccess.h"

/* Keeps, for each colour cell, the window position with the lowest deviation, then merges three
   such lists, one per window size, into one list of at most 150 entries. presort fills a list,
   mergesort takes the best size of a cell and lets it replace the worst merged entry, and the
   remaining functions help a caller choose from the result. The state field links the steps:
   mergesort turns empty slots into candidates, while distscore and intersectsAnyTaken look only at
   windows since marked as taken. */
static const double RECTSCORE_LUT[4] = {1.875, 1.5, 1.3, 1.0};
static const int FEATURECOUNT_LUT[40] = {4,  4,  5,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 16,
                                         18, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64, 64,
                                         64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64};

/* The score 1e38 doubles as the mark for "no window": presort replaces it with the first lower
   deviation, and rectscore turns it into 1e308. */
static void reset(FeatureCandidate* c, int width, int height) {
    c->x = c->y = 0;
    c->width = width;
    c->height = height;
    c->score = 1e38f;
    c->Y = c->Cb = c->Cr = -1.0f;
    c->state = FEATURE_EMPTY;
}

/* Without either tile the list stays entirely empty. Positions are stored in the coordinates of
   the reduced tiles; mergesort scales them up later. */
void presort(const lbTile* closest, const lbTile* deviation, FeatureCandidate list[RINMOOR2_CELLS],
             int width, int height) {
    for (int i = 0; i < RINMOOR2_CELLS; ++i) {
        reset(&list[i], width, height);
    }
    if (!closest || !deviation) {
        return;
    }
    for (int y = closest->rect.y; y < closest->rect.y + closest->rect.height; ++y) {
        for (int x = closest->rect.x; x < closest->rect.x + closest->rect.width; ++x) {
            int cell = *lbGetPixelAddress(closest, x, y);
            float score = *rinmoor2_floatAt(deviation, 0, x, y);
            /* The strict comparison keeps the first position in row order when deviations tie. */
            if (score < list[cell].score) {
                list[cell].x = x;
                list[cell].y = y;
                list[cell].score = score;
            }
        }
    }
}

double rectscore(const FeatureCandidate* c) {
    if (!(c->score < 1e38f)) {
        return 1e308;
    }
    /* k is the base-2 logarithm of the area, and the factor favours larger windows. A 64x64 window
       has area 4096, so k is 12, the index 2 and the factor 1.3; 32x32 gets 1.5 and 128x128 gets
       1.0. */
    int k = (int)(log((double)c->width * c->height) / 0.6931471805599453);
    int index = k / 2 - 4;
    index = index < 0 ? 0 : index > 3 ? 3 : index;
    return c->score * RECTSCORE_LUT[index];
}

void completeFeatureCandidate(FeatureCandidate* c, const lbTile* means) {
    if (!means) {
        c->Y = c->Cb = c->Cr = 0.0f;
        return;
    }
    c->Y = *rinmoor2_floatAt(means, 0, c->x, c->y);
    c->Cb = *rinmoor2_floatAt(means, 1, c->x, c->y);
    c->Cr = *rinmoor2_floatAt(means, 2, c->x, c->y);
}

/* An empty slot counts as worst and the first one wins, so slots fill in order from 0 before any
   real entry is replaced. */
static int worstSlot(const FeatureCandidate merged[FEATURE_MERGED]) {
    int slot = 0;
    double worst = -1.0;
    for (int i = 0; i < FEATURE_MERGED; ++i) {
        double s = merged[i].state == FEATURE_EMPTY ? 1e308 : rectscore(&merged[i]);
        if (s > worst) {
            worst = s;
            slot = i;
        }
    }
    return slot;
}

void mergesort(FeatureCandidate* const lists[3], const lbTile* const means[3],
               FeatureCandidate merged[FEATURE_MERGED]) {
    for (int i = 0; i < FEATURE_MERGED; ++i) {
        reset(&merged[i], 1, 1);
    }
    int slot = 0;
    for (int i = 0; i < RINMOOR2_CELLS; ++i) {
        double e = rectscore(&merged[slot]);
        double s32 = rectscore(&lists[0][i]), s64 = rectscore(&lists[1][i]);
        double s128 = rectscore(&lists[2][i]);
        int level = -1;
        /* Equal scores prefer list 2, then list 1. A cell without any window scores 1e308 in all
           three lists, which is never below e, so it is skipped. */
        if (s128 <= s64 && s128 <= s32 && s128 < e) {
            level = 2;
        } else if (s64 <= s128 && s64 <= s32 && s64 < e) {
            level = 1;
        } else if (s32 <= s128 && s32 <= s64 && s32 < e) {
            level = 0;
        }
        if (level < 0) {
            continue;
        }
        FeatureCandidate chosen = lists[level][i];
        /* Must run before the scaling below, because it reads the means at the reduced
           coordinates. */
        completeFeatureCandidate(&chosen, means[level]);
        if (means[level]) {
            /* Distances from the tile origin grow by 8 while the origin stays: with rect.x 16, a
               position of 21 becomes 16 + 8 * 5 = 56. */
            chosen.x = means[level]->rect.x + 8 * (chosen.x - means[level]->rect.x);
            chosen.y = means[level]->rect.y + 8 * (chosen.y - means[level]->rect.y);
        }
        chosen.state = FEATURE_CANDIDATE;
        merged[slot] = chosen;
        slot = worstSlot(merged);
    }
}

int upperBound4FeatureCount(const lbTile* closest) {
    if (!closest) {
        return 4;
    }
    int seen[RINMOOR2_CELLS] = {0};
    int count = 0;
    for (int y = closest->rect.y; y < closest->rect.y + closest->rect.height; ++y) {
        const unsigned char* row = lbGetPixelAddress(closest, closest->rect.x, y);
        for (int x = 0; x < closest->rect.width; ++x) {
            int cell = row[(ptrdiff_t)x * closest->pixelStride];
            count += !seen[cell];
            seen[cell] = 1;
        }
    }
    /* The factor 39.999 keeps the index at 39 even when all 216 cells occur. With 108 cells the
       index is 19 and the limit 36. */
    return FEATURECOUNT_LUT[(int)floor(count * 39.999 / 216.0)];
}

/* Counts only the unbroken run from slot 0, so it gives the full number only before entries are
   marked taken or rejected. */
int getCandidateCount(const FeatureCandidate merged[FEATURE_MERGED]) {
    int count = 0;
    while (count < FEATURE_MERGED && merged[count].state == FEATURE_CANDIDATE) {
        ++count;
    }
    return count;
}

/* A fourth-power mean of the similarity to the taken windows, so the closest ones dominate. The
   result runs from 0 with none taken to 1 for the same centre and colour; one taken window of
   equal colour half an image width away gives exp(-0.5), about 0.61. width and height must not be
   zero. */
double distscore(const FeatureCandidate merged[FEATURE_MERGED], int pick, int width, int height) {
    const FeatureCandidate* p = &merged[pick];
    double cx = p->x + 0.5 * p->width, cy = p->y + 0.5 * p->height;
    double sum = 0.0;
    int taken = 0;
    for (int i = 0; i < FEATURE_MERGED; ++i) {
        const FeatureCandidate* t = &merged[i];
        if (i == pick || t->state != FEATURE_TAKEN) {
            continue;
        }
        double dx = (t->x + 0.5 * t->width - cx) / width;
        double dy = (t->y + 0.5 * t->height - cy) / height;
        double ds = sqrt(dx * dx + dy * dy);
        double dc2 = ((double)t->Y - p->Y) * ((double)t->Y - p->Y) +
                     ((double)t->Cb - p->Cb) * ((double)t->Cb - p->Cb) +
                     ((double)t->Cr - p->Cr) * ((double)t->Cr - p->Cr);
        sum += pow(exp(-(ds + 3.0 * sqrt(dc2 / 3.0))), 4.0);
        ++taken;
    }
    return taken ? pow(sum / taken, 0.25) : 0.0;
}

int intersectsAnyTaken(const FeatureCandidate merged[FEATURE_MERGED], int pick) {
    const FeatureCandidate* p = &merged[pick];
    for (int i = 0; i < FEATURE_MERGED; ++i) {
        const FeatureCandidate* t = &merged[i];
        if (i == pick || t->state != FEATURE_TAKEN) {
            continue;
        }
        lbRect r = {p->x, p->y, p->width, p->height};
        lbIntersect1(t->x, t->y, t->width, t->height, &r);
        if (r.width > 0 && r.height > 0) {
            return 1;
        }
    }
    return 0;
}

void intersect(int x, int y, int width, int height, const lbRect* other, int* outX, int* outY,
               int* outWidth, int* outHeight) {
    lbRect r = {x, y, width, height};
    lbIntersect1(other->x, other->y, other->width, other->height, &r);
    *outX = r.x;
    *outY = r.y;
    *outWidth = r.width;
    *outHeight = r.height;
}
