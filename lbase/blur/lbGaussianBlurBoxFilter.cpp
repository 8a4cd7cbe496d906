/*
 * Approximates a Gaussian blur by three box means in a row, each taken from an integral image so
 * that its cost does not depend on the box size. One step sums a source into a double-precision
 * integral image, and the next reads box sums from it and writes their means. The second step must
 * be given the very rectangle the first one summed over, because that rectangle's corner is where
 * the sums start from zero. The combined blur works in place on an image and needs a
 * caller-supplied work set for the sums.
 */
#include "lbase/blur/lbGaussianBlurBoxFilter.h"

#include <vector>

#include "lbase/blur/lbRowAccess.h"
#include "lbase/lbTile.h"
#include "lbase/lbTileView.h"

namespace {

lbRect rectOf(const lbTile& tile) {
    return tile.rect;
}
lbRect rectOf(const lbTileSet& set) {
    return set.rect;
}

// The callback is asked only in rows whose image coordinate is a multiple of 256, so a region that
// crosses no such row is never interrupted. A null callback means the work cannot be cancelled.
bool cancelled(lbCancelCallback cancel, void* context, int32_t y) {
    return cancel && (y & 0xff) == 0 && cancel(context);
}

int32_t radiusFor(double sigma) {
    // The box width is about 1.88 * sigma and the cast cuts its half down. Sigma 10 gives (18.80 +
    // 0.5) * 0.5 = 9.65, so 9; sigma 0.5 gives 0.
    return int32_t(((sigma * 0.75) * 2.5066282746310002 + 0.5) * 0.5);
}

// Each output value is the sum of the source from q's top left corner to that pixel, inclusive.
// The pixels 1 2 over 3 4 become 1 3 over 4 10. Sums start at the corner of the overlap, not of
// the source, and values outside the overlap are not written.
template <int N, typename Source, typename Integral>
lbError integral(Source* source, Integral* out, lbCancelCallback cancel, void* context) {
    lbRect q;
    const lbRect s = rectOf(*source);
    const lbRect i = rectOf(*out);
    lbIntersect2(&s, &i, &q);
    if (q.width <= 0 || q.height <= 0) {
        return LB_ERROR_EMPTY_REGION;
    }
    const size_t width = size_t(q.width);
    // Running sum of each column over the rows done so far. It carries over from row to row, so
    // rows have to be visited from top to bottom without gaps.
    std::vector<double> columns(N * width, 0.0);
    std::vector<double> values(N * width);
    double* lines[N];
    for (int c = 0; c < N; ++c) {
        lines[c] = values.data() + c * width;
    }
    lbPixel in(LB_PIXEL_LOCK_ROW);
    in.attach(source, LB_LOCKMODE_READ);
    lbPixel writer(LB_PIXEL_LOCK_TILE);
    writer.attach(out, LB_LOCKMODE_WRITE);
    if (in.error != LB_ERROR_NONE || writer.error != LB_ERROR_NONE) {
        return in.error != LB_ERROR_NONE ? in.error : writer.error;
    }
    for (int32_t y = q.y; y < q.y + q.height; ++y) {
        if (cancelled(cancel, context, y)) {
            // Rows finished before the cancellation stay in the output, which is then only partly
            // an integral image.
            return LB_ERROR_CANCELLED;
        }
        lbError rc = lbblur::readRow<float, double, N>(in, y, q.x, q.x + q.width - 1, lines);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
        for (int c = 0; c < N; ++c) {
            double* column = columns.data() + c * width;
            double row = 0;
            for (size_t x = 0; x < width; ++x) {
                // The column sum takes in this pixel first, then the row sum adds up the columns
                // to its left and its own. The line buffer is overwritten in place, which works
                // because each input is used before its slot is replaced.
                column[x] += lines[c][x];
                row += column[x];
                lines[c][x] = row;
            }
        }
        const double* written[N];
        for (int c = 0; c < N; ++c) {
            written[c] = lines[c];
        }
        rc = lbblur::writeRow<double, double, N>(writer, y, q.x, q.x + q.width - 1, written);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
    }
    return LB_ERROR_NONE;
}

// Box means of one destination tile from an integral image built over q.
template <int N, typename Integral>
lbError boxMeans(Integral* integralImage, const lbRect& q, int32_t a, int32_t b,
                 lbTile* destination, lbCancelCallback cancel, void* context) {
    // Each pixel becomes the mean of the box reaching a columns to either side and b rows up and
    // down, cut to q. The box sum comes from four integral values: bottom right, minus bottom
    // left, minus top right, plus top left.
    const lbRect& d = destination->rect;
    const int32_t qRight = q.x + q.width - 1;
    const int32_t qBottom = q.y + q.height - 1;
    // Integral columns read for the row: from the column left of the first box on.
    const int32_t from = d.x - a - 1 > q.x ? d.x - a - 1 : q.x;
    // Nothing right of the last box or of q is needed. If the boxes miss q sideways, to falls
    // below from and span becomes 0.
    const int32_t to = d.x + d.width - 1 + a < qRight ? d.x + d.width - 1 + a : qRight;
    const size_t span = to >= from ? size_t(to - from + 1) : 0;
    // One more entry than span for each line leaves room for the zero column. The pointers below
    // skip it, so index -1 is valid and reads 0.
    std::vector<double> rows(2 * N * (span + 1), 0.0);
    double* top[N];
    double* bottom[N];
    for (int c = 0; c < N; ++c) {
        // Index 0 is the zero column left of q.
        top[c] = rows.data() + (2 * c) * (span + 1) + 1;
        bottom[c] = rows.data() + (2 * c + 1) * (span + 1) + 1;
    }
    std::vector<float> means(N * size_t(d.width));
    const float* lines[N];
    for (int c = 0; c < N; ++c) {
        lines[c] = means.data() + c * size_t(d.width);
    }
    lbPixel reader(LB_PIXEL_LOCK_ROW);
    reader.attach(integralImage, LB_LOCKMODE_READ);
    lbPixel writer(LB_PIXEL_LOCK_TILE);
    writer.attach(destination, LB_LOCKMODE_WRITE);
    if (reader.error != LB_ERROR_NONE || writer.error != LB_ERROR_NONE) {
        return reader.error != LB_ERROR_NONE ? reader.error : writer.error;
    }
    for (int32_t y = d.y; y < d.y + d.height; ++y) {
        if (cancelled(cancel, context, y)) {
            return LB_ERROR_CANCELLED;
        }
        // The box's rows are cut to q. A destination row more than b rows away from q gets y1 > y2
        // and counts as empty.
        const int32_t y1 = y - b > q.y ? y - b : q.y;
        const int32_t y2 = y + b < qBottom ? y + b : qBottom;
        const bool empty = y1 > y2 || span == 0;
        if (!empty) {
            lbError rc = lbblur::readRow<double, double, N>(reader, y2, from, to, bottom);
            if (rc != LB_ERROR_NONE) {
                return rc;
            }
            if (y1 > q.y) {
                // The sums above the box end in row y1 - 1. When the box starts at q's first row
                // there is no such row, and zeros take its place.
                rc = lbblur::readRow<double, double, N>(reader, y1 - 1, from, to, top);
                if (rc != LB_ERROR_NONE) {
                    return rc;
                }
            } else {
                for (int c = 0; c < N; ++c) {
                    std::fill(top[c], top[c] + span, 0.0);
                }
            }
        }
        for (int32_t x = d.x; x < d.x + d.width; ++x) {
            const int32_t x1 = x - a > q.x ? x - a : q.x;
            const int32_t x2 = x + a < qRight ? x + a : qRight;
            // Only pixels inside q count, so the mean does not get darker at the edges: with q
            // starting at 0, a = 2 and x = 1, the box covers columns 0..3 and its width is 4, not
            // 5. A box without pixels gives 0.
            const int64_t count = empty || x1 > x2 ? 0 : int64_t(x2 - x1 + 1) * (y2 - y1 + 1);
            // Column x of q sits at index x - from; x1 - 1 may be the zero column.
            const int32_t right = x2 - from;
            // This is -1 exactly when the box starts at q's first column, as from equals q.x in
            // that case. For later boxes x1 - 1 is never left of from.
            const int32_t left = x1 - 1 - from;
            for (int c = 0; c < N; ++c) {
                float mean = 0.0f;
                if (count > 0) {
                    const double l2 = left < 0 && x1 == q.x ? 0.0 : bottom[c][left];
                    const double l1 = left < 0 && x1 == q.x ? 0.0 : top[c][left];
                    // The differences are taken in double and only the box sum is narrowed, since
                    // integral values grow far larger than the sum of one box.
                    const float sum = float(((bottom[c][right] - l2) - top[c][right]) + l1);
                    // Division and multiplication by a reciprocal can differ in the last bit of a
                    // float, so merging the two forms would change results slightly.
                    mean = N == 1 ? sum / float(count) : sum * (1.0f / float(count));
                }
                const_cast<float*>(lines[c])[x - d.x] = mean;
            }
        }
        const lbError rc =
            lbblur::writeRow<float, float, N>(writer, y, d.x, d.x + d.width - 1, lines);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
    }
    return LB_ERROR_NONE;
}

// Gives the common channel count when both layouts have 1 or both have 3, otherwise 0, which sends
// the callers to their unsupported-channels error.
int32_t channelsOf(lbChannelDetails a, lbChannelDetails b) {
    const int32_t n = lbGetChannelCount(a);
    return n == lbGetChannelCount(b) && (n == 1 || n == 3) ? n : 0;
}

template <typename Source, typename Integral>
lbError buildIntegral(Source* source, Integral* out, lbCancelCallback cancel, void* context) {
    switch (channelsOf(source->channelDetails, out->channelDetails)) {
        case 1:
            return integral<1>(source, out, cancel, context);
        case 3:
            return integral<3>(source, out, cancel, context);
        default:
            return LB_ERROR_UNSUPPORTED_CHANNELS;
    }
}

template <typename Integral>
lbError meansIntoTile(Integral* integralImage, const lbRect& q, int32_t a, int32_t b,
                      lbTile* destination, lbCancelCallback cancel, void* context) {
    switch (channelsOf(integralImage->channelDetails, destination->channelDetails)) {
        case 1:
            return boxMeans<1>(integralImage, q, a, b, destination, cancel, context);
        case 3:
            return boxMeans<3>(integralImage, q, a, b, destination, cancel, context);
        default:
            return LB_ERROR_UNSUPPORTED_CHANNELS;
    }
}

// Every destination tile is computed separately from the shared integral image, so boxes reach
// across tile borders without a seam. The channels are checked up front, so a mismatch is reported
// even for a set with no tiles. On an error, the tiles already done keep their new values.
template <typename Integral>
lbError meansIntoSet(Integral* integralImage, const lbRect& q, int32_t a, int32_t b,
                     lbTileSet* destination, lbCancelCallback cancel, void* context) {
    if (!channelsOf(integralImage->channelDetails, destination->channelDetails)) {
        return LB_ERROR_UNSUPPORTED_CHANNELS;
    }
    for (int64_t i = 0; i < lbGetTileCount(*destination); ++i) {
        const lbError rc =
            meansIntoTile(integralImage, q, a, b, &destination->tiles[i], cancel, context);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
    }
    return LB_ERROR_NONE;
}

// The type is tested before the channels, so a model wrong in both respects reports the conversion
// error.
bool validModel(lbSampleType type, lbChannelDetails details, lbError& rc) {
    const int32_t n = lbGetChannelCount(details);
    rc = type != LB_SAMPLE_FLOAT32 ? LB_ERROR_UNSUPPORTED_CONVERSION
         : (n != 1 && n != 3)      ? LB_ERROR_UNSUPPORTED_CHANNELS
                                   : LB_ERROR_NONE;
    return rc == LB_ERROR_NONE;
}

// Relies on validModel() having passed: a count other than 1 can then only be 3.
lbChannelDetails workLayout(lbChannelDetails details) {
    return lbGetChannelCount(details) == 1 ? LB_CHANNELS_1 : LB_CHANNELS_3;
}

}  // namespace

lbError lbGaussianBlurGetRequiredBorderBoxFilter(int32_t* border, double sigma) {
    // Also refuses NaN and sigmas whose border would not fit the coordinates.
    if (!(sigma > 0) || !(sigma < 1e8)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    *border = 3 * radiusFor(sigma) + 3;
    return LB_ERROR_NONE;
}

// The integral image covers the model's rectangle and channels but holds doubles, since its sums
// run over the whole area.
lbError lbCreateIntegralImageTile(const lbTile* model, lbTile** out) {
    lbError rc;
    if (!validModel(model->sampleType, model->channelDetails, rc)) {
        return rc;
    }
    return lbCreateTile(&model->rect, LB_SAMPLE_FLOAT64, workLayout(model->channelDetails),
                        LB_BITMAP_INTERLEAVED, out, 32);
}

lbError lbCreateIntegralImageTileSet(const lbTileSet* model, int32_t tileWidth, int32_t tileHeight,
                                     lbTileSet** out) {
    lbError rc;
    if (!validModel(model->sampleType, model->channelDetails, rc)) {
        return rc;
    }
    return lbCreateTileSet(&model->rect, LB_SAMPLE_FLOAT64, workLayout(model->channelDetails),
                           LB_BITMAP_INTERLEAVED, tileWidth, tileHeight, out, 32);
}

lbError lbIntegralImageTile2Tile(lbTile* source, lbTile* out, lbCancelCallback cancel,
                                 void* context) {
    return buildIntegral(source, out, cancel, context);
}

lbError lbIntegralImageTileSet2Tile(lbTileSet* source, lbTile* out, lbCancelCallback cancel,
                                    void* context) {
    return buildIntegral(source, out, cancel, context);
}

lbError lbIntegralImageTileSet2TileSet(lbTileSet* source, lbTileSet* out, lbCancelCallback cancel,
                                       void* context) {
    return buildIntegral(source, out, cancel, context);
}

// This form and the other three without a region take the integral image's whole rectangle as the
// summed area. That fits only if the source covered all of it when the sums were built; for a
// smaller area use the form with a region.
lbError lbBoxMeanTile2Tile(lbTile* integralImage, int32_t a, int32_t b, lbTile* destination,
                           lbCancelCallback cancel, void* context) {
    return meansIntoTile(integralImage, integralImage->rect, a, b, destination, cancel, context);
}

lbError lbBoxMeanTile2TileSet(lbTile* integralImage, int32_t a, int32_t b, lbTileSet* destination,
                              lbCancelCallback cancel, void* context) {
    return meansIntoSet(integralImage, integralImage->rect, a, b, destination, cancel, context);
}

lbError lbBoxMeanTileSet2Tile(lbTileSet* integralImage, int32_t a, int32_t b, lbTile* destination,
                              lbCancelCallback cancel, void* context) {
    return meansIntoTile(integralImage, integralImage->rect, a, b, destination, cancel, context);
}

lbError lbBoxMeanTileSet2TileSet(lbTileSet* integralImage, int32_t a, int32_t b,
                                 lbTileSet* destination, lbCancelCallback cancel, void* context) {
    return meansIntoSet(integralImage, integralImage->rect, a, b, destination, cancel, context);
}

// The region must be the overlap the sums were built over. With a larger one, boxes would read
// values the last build did not write.
lbError lbBoxMeanTileSet2TileSet(lbTileSet* integralImage, const lbRect* region, int32_t a,
                                 int32_t b, lbTileSet* destination, lbCancelCallback cancel,
                                 void* context) {
    return meansIntoSet(integralImage, *region, a, b, destination, cancel, context);
}

lbError lbGaussianBlurTileSetBoxFilter(const lbRect* rect, lbTileSet* image, lbTileSet* work,
                                       lbCancelCallback cancel, void* context, double sigma) {
    if (!rect) {
        return LB_ERROR_NULL_ARGUMENT;
    }
    int32_t border = 0;
    lbError rc = lbGaussianBlurGetRequiredBorderBoxFilter(&border, sigma);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    if (!image || !work) {
        return LB_ERROR_NULL_ARGUMENT;
    }
    // The integral image must hold every value the passes form.
    if (image->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    if (!channelsOf(image->channelDetails, image->channelDetails)) {
        return LB_ERROR_UNSUPPORTED_CHANNELS;
    }
    // The sums need doubles and a work set covering the whole image, so that cutting a view to the
    // work rectangle later takes nothing away from it.
    if (work->sampleType != LB_SAMPLE_FLOAT64 ||
        !channelsOf(image->channelDetails, work->channelDetails) ||
        !lbFirstRectContainedInSecond(&image->rect, &work->rect)) {
        return LB_ERROR_ARGUMENT_MISMATCH;
    }
    rc = lbCheckTileSet(work);
    if (rc == LB_ERROR_NONE) {
        rc = lbCheckTileSet(image);
    }
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    // This is one more than radiusFor() gives, so that three passes use up the border exactly: for
    // sigma 10 the border is 30, r is 10 and each box is 21 pixels wide.
    const int32_t r = border / 3;
    lbTileSet* views[4] = {};
    lbRect regions[4];
    for (int k = 0; k < 4; ++k) {
        // Every pass needs r good pixels around its output, so the views shrink by r each time:
        // for sigma 10 they exceed rect by 30, 20, 10 and 0. They are cut from the image itself,
        // so pixels up to 2 * r outside rect also receive values of the earlier passes.
        const int64_t g = k == 0 ? border : int64_t(3 - k) * r;
        const lbRect grown = {int32_t(rect->x - g), int32_t(rect->y - g),
                              int32_t(rect->width + 2 * g), int32_t(rect->height + 2 * g)};
        lbRect inImage;
        lbIntersect2(&image->rect, &grown, &inImage);
        lbIntersect2(&work->rect, &inImage, &regions[k]);
        // A rectangle that lies outside the image ends here, before a tile is locked or a pixel
        // changed.
        rc = regions[k].width > 0 && regions[k].height > 0
                 ? lbGetTileSetCutout(image, &regions[k], &views[k])
                 : LB_ERROR_EMPTY_REGION;
        if (rc != LB_ERROR_NONE) {
            break;
        }
    }
    int64_t locked = 0;
    const int64_t count = lbGetTileCount(*work);
    while (rc == LB_ERROR_NONE && locked < count) {
        // The work tiles stay locked through all three passes. The counter grows only on success,
        // so the cleanup below unlocks just the tiles that were locked.
        rc = lbLockTile(&work->tiles[locked], LB_LOCKMODE_WRITE);
        locked += rc == LB_ERROR_NONE;
    }
    for (int pass = 0; pass < 3 && rc == LB_ERROR_NONE; ++pass) {
        // The sums over the whole view are finished before any mean is written, which is what lets
        // a pass write over its own input. An error or a cancellation ends the loop and leaves the
        // image with whatever passes it has received.
        rc = lbIntegralImageTileSet2TileSet(views[pass], work, cancel, context);
        if (rc == LB_ERROR_NONE) {
            // The means read only the integral values of the view they were built over.
            rc = lbBoxMeanTileSet2TileSet(work, &regions[pass], r, r, views[pass + 1], cancel,
                                          context);
        }
    }
    for (int64_t i = 0; i < locked; ++i) {
        const lbError unlock = lbUnlockTile(&work->tiles[i]);
        if (unlock != LB_ERROR_NONE) {
            // An unlock error is reported only if nothing failed earlier.
            rc = rc != LB_ERROR_NONE ? rc : unlock;
            break;
        }
    }
    // The views belong to this function and are given back on success and on failure alike.
    for (lbTileSet* view : views) {
        lbDestroyTileSet(view);
    }
    return rc;
}
