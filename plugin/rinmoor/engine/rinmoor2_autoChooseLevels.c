/* Window levels of the automatic choice, built from the level below by subsampled
 * views. */
#include <math.h>

#include "classic/tile/lbTileSet.h"
#include "classic/wavelet/lwave_boundedCopy.h"
#include "plugin/rinmoor/engine/rinmoor2_autoChoose.h"
#include "plugin/rinmoor/engine/rinmoor2_parallel.h"
#include "plugin/rinmoor/engine/rinmoor2_statistics.h"
#include "plugin/rinmoor/engine/rinmoor2_tileAccess.h"

/* Builds the statistics of every n x n block window from those of the step x step windows one
   level below. The level is allocated first, then filled in ranges of rows; for each window, views
   that skip step - 1 rows and columns pick the smaller windows that cover it without overlap, and
   their averages become its mean and mean of squares. The deviation combines these with the worst
   deviation found below. Outputs share the origin of the input tiles, so a window is stored at the
   position of its top left block. */
lbError rinmoor2_getScaledCutout(const lbTile* source, const lbRect* rect, int step, lbTile* view) {
    lbTile cut;
    cut.releaseMemory = NULL;
    lbError error = lbGetTileCutout(source, rect, &cut);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    view->releaseMemory = NULL;
    error = lwave_image_getScaledCutout(&cut, step, step, view);
    view->flags = LB_FLAG_VIEW;
    return error;
}

/* The deviation of a window from its subsampled means, its mean and mean of squares
 * and the level-below deviations it spans; 1e38 when it holds an unfilled block. */
static float windowDeviation(const lbTile* meanView, const double mean[3],
                             const double squareMean[3], const lbTile* deviation,
                             const lbRect* reach) {
    lbTile deviationView;
    deviationView.releaseMemory = NULL;
    lbGetTileCutout(deviation, reach, &deviationView);
    double largest[3], smallest[3], worst[3];
    rinmoor2_statistics_getMaximum(meanView, largest);
    rinmoor2_statistics_getMinimum(meanView, smallest);
    rinmoor2_statistics_getMaximum(&deviationView, worst);
    /* The unfilled mark was stored as a float, and 1e38f is slightly below the double 1e38, so a
       comparison with the plain double would miss it. Returning the mark again carries it up to
       the next level. */
    if (worst[0] >= (double)1e38f) {
        return 1e38f;
    }
    double range = 0.5 * (largest[0] - smallest[0]) + 0.25 * (largest[1] - smallest[1]) +
                   0.25 * (largest[2] - smallest[2]);
    /* Two flat halves of different colour have small deviations of their own; the range of the
       means is what exposes the step between them. */
    double m = worst[0] > range ? worst[0] : range;
    double v = 0.5 * (squareMean[0] - mean[0] * mean[0]) +
               0.25 * (squareMean[1] - mean[1] * mean[1]) +
               0.25 * (squareMean[2] - mean[2] * mean[2]);
    /* The larger measure counts twice against the variance of the window: m = 0.03 and v = 0.0003
       give sqrt(0.0021 / 3), about 0.026. */
    return (float)sqrt((2.0 * m * m + v) / 3.0);
}

/* The windows of one level, row by row; each row writes only its own outputs. */
typedef struct WindowRows {
    const lbTile *means, *squares, *deviation;
    lbTile *outMeans, *outSquares, *outDeviation;
    lbRect r;
    int n, step;
} WindowRows;

static void windowRows(void* context, int begin, int end) {
    const WindowRows* w = context;
    const int n = w->n, step = w->step;
    for (int py = w->r.y + begin; py < w->r.y + end; ++py) {
        for (int px = w->r.x; px < w->r.x + w->r.width; ++px) {
            const lbRect area = {px, py, n, n};
            lbTile meanView, squareView;
            /* With step 4 and factor 2, n is 8 and the view holds the positions 0 and 4 in each
               direction: four 4x4 windows that fill the 8x8 one exactly. */
            rinmoor2_getScaledCutout(w->means, &area, step, &meanView);
            rinmoor2_getScaledCutout(w->squares, &area, step, &squareView);
            double mean[3], squareMean[3];
            rinmoor2_statistics_getMean(&meanView, mean);
            rinmoor2_statistics_getMean(&squareView, squareMean);
            for (int k = 0; k < 3; ++k) {
                *rinmoor2_floatAt(w->outMeans, k, px, py) = (float)mean[k];
                *rinmoor2_floatAt(w->outSquares, k, px, py) = (float)squareMean[k];
            }
            /* Takes in every smaller window that fits, not just the subsampled ones. For n = 8 and
               step 4 the starts run from 0 to 4, hence 5 positions; one more would reach outside
               the window. */
            const lbRect reach = {px, py, n - step + 1, n - step + 1};
            *rinmoor2_floatAt(w->outDeviation, 0, px, py) =
                windowDeviation(&meanView, mean, squareMean, w->deviation, &reach);
        }
    }
}

lbError rinmoor2_createResolution(int width, int height, const lbTile* means, const lbTile* squares,
                                  const lbTile* deviation, int step, int factor, lbTile** outMeans,
                                  lbTile** outSquares, lbTile** outDeviation) {
    *outMeans = *outSquares = *outDeviation = NULL;
    const int n = step * factor;
    /* width and height count base blocks, not the windows of the level below: 20 blocks and n = 8
       leave 13 positions. A caller has to test the output pointers, since this case reports no
       error. */
    if (!means || width - n + 1 <= 0 || height - n + 1 <= 0) {
        return LB_ERROR_NONE;
    }
    const lbRect r = {means->rect.x, means->rect.y, width - n + 1, height - n + 1};
    lbError error =
        lbCreateTile(&r, LB_SAMPLE_FLOAT32, means->channelDetails, LB_BITMAP_INTERLEAVED, outMeans);
    if (error == LB_ERROR_NONE) {
        error = lbCreateTile(&r, LB_SAMPLE_FLOAT32, means->channelDetails, LB_BITMAP_INTERLEAVED,
                             outSquares);
    }
    if (error == LB_ERROR_NONE) {
        error =
            lbCreateTile(&r, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_INTERLEAVED, outDeviation);
    }
    /* The deviation tile is created last, so a failure leaves only the other two to release. They
       are nulled so that the caller cannot destroy them again. */
    if (error != LB_ERROR_NONE) {
        lbDestroyTile(*outMeans);
        lbDestroyTile(*outSquares);
        *outMeans = *outSquares = NULL;
        return error;
    }
    WindowRows rows = {means,         squares, deviation, *outMeans, *outSquares,
                       *outDeviation, r,       n,         step};
    rinmoor2_forEachRange(r.height, rinmoor2_rowsPerRange(r.width * n * n), windowRows, &rows);
    return LB_ERROR_NONE;
}
