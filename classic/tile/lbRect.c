/* Rectangle operations and the colour-role tests of channel details. */
#include "classic/tile/lbTile.h"

/* Passes the four red-green-blue orders by exact value, so LB_CHANNELS_3 and LB_CHANNELS_4 fail
   although they hold as many channels. */
int lbHasRGB(lbChannelDetails channelDetails) {
    return channelDetails == LB_CHANNELS_RGB || channelDetails == LB_CHANNELS_BGR ||
           channelDetails == LB_CHANNELS_RGBA || channelDetails == LB_CHANNELS_BGRA;
}

int lbHasAlpha(lbChannelDetails channelDetails) {
    return channelDetails == LB_CHANNELS_RGBA || channelDetails == LB_CHANNELS_BGRA;
}

static int64_t maxOf(int64_t a, int64_t b) {
    return a > b ? a : b;
}
static int64_t minOf(int64_t a, int64_t b) {
    return a < b ? a : b;
}

/* Edges are formed in 64 bits so that rectangles near the ends of the 32-bit range
 * do not overflow; the extents of disjoint inputs come out 0 or negative. */
static void intersect(int64_t ax, int64_t ay, int64_t aw, int64_t ah, const lbRect* b,
                      lbRect* out) {
    int64_t x = maxOf(ax, b->x);
    int64_t y = maxOf(ay, b->y);
    int64_t right = minOf(ax + aw, (int64_t)b->x + b->width);
    int64_t bottom = minOf(ay + ah, (int64_t)b->y + b->height);
    out->x = (int32_t)x;
    out->y = (int32_t)y;
    /* No clamping to 0: columns 0 to 9 against a rectangle at x 20 give x = 20, right = 10 and a
       width of -10. */
    out->width = (int32_t)(right - x);
    out->height = (int32_t)(bottom - y);
}

void lbIntersect1(int x, int y, int width, int height, lbRect* rect) {
    /* `rect` is both operand and result; this works because intersect reads every field of `b`
       into locals before it writes `out`. */
    intersect(x, y, width, height, rect, rect);
}

void lbIntersect2(const lbRect* a, const lbRect* b, lbRect* out) {
    intersect(a->x, a->y, a->width, a->height, b, out);
}

void lbUnionTwoRects(const lbRect* a, const lbRect* b, lbRect* out) {
    /* An operand with a zero extent is dropped so that its position cannot stretch the result.
       When both are empty, `b` is returned. */
    if (a->width == 0 || a->height == 0) {
        *out = *b;
        return;
    }
    if (b->width == 0 || b->height == 0) {
        *out = *a;
        return;
    }
    int64_t x = minOf(a->x, b->x);
    int64_t y = minOf(a->y, b->y);
    /* Edges here are the last covered column and row, hence the + 1 below: x 0 width 4 and x 6
       width 2 end at 3 and 7, giving width 8 with the gap included. */
    int64_t right = maxOf((int64_t)a->x + a->width - 1, (int64_t)b->x + b->width - 1);
    int64_t bottom = maxOf((int64_t)a->y + a->height - 1, (int64_t)b->y + b->height - 1);
    out->x = (int32_t)x;
    out->y = (int32_t)y;
    out->width = (int32_t)(right - x + 1);
    out->height = (int32_t)(bottom - y + 1);
}
