/* Helpers shared by the host's test bundles. */
#ifndef ORVANE_HOST_TESTS_BUNDLES_BUNDLESUPPORT_H
#define ORVANE_HOST_TESTS_BUNDLES_BUNDLESUPPORT_H

#include "platform/hostapi/Entry.h"

/* The integer under `key` in the record's descriptor, or `fallback`. */
static inline int32 descriptorInteger(FilterRecord* record, DescriptorKeyID key, int32 fallback) {
    PIDescriptorParameters* params = record->descriptorParameters;
    /* A record without parameters, reading procs or a descriptor is an ordinary case that gives
       the fallback. */
    if (!params || !params->readDescriptorProcs || !params->descriptor) {
        return fallback;
    }
    ReadDescriptorProcs* procs = params->readDescriptorProcs;
    PIReadDescriptor token = procs->openReadDescriptorProc(params->descriptor, NULL);
    DescriptorKeyID found;
    DescType type;
    int32 flags;
    int32 value = fallback;
    /* Reads through to the last key instead of stopping at a match, so a later duplicate wins. A
       matching key of another type is passed over and leaves the fallback in place. */
    while (token && procs->getKeyProc(token, &found, &type, &flags)) {
        if (found == key && type == typeInteger) {
            procs->getIntegerProc(token, &value);
        }
    }
    procs->closeReadDescriptorProc(token);
    return value;
}

/* Replaces the record's descriptor with one holding `key` = `value`. */
static inline void recordInteger(FilterRecord* record, DescriptorKeyID key, int32 value) {
    PIDescriptorParameters* params = record->descriptorParameters;
    if (!params || !params->writeDescriptorProcs) {
        return;
    }
    WriteDescriptorProcs* procs = params->writeDescriptorProcs;
    PIWriteDescriptor token = procs->openWriteDescriptorProc();
    procs->putIntegerProc(token, key, value);
    if (params->descriptor) {
        record->handleProcs->disposeProc(params->descriptor);
    }
    /* The old handle has just been disposed of, so it is cleared before the close call puts the
       new one in its place. */
    params->descriptor = NULL;
    procs->closeWriteDescriptorProc(token, &params->descriptor);
}

/* Inverts planes [0, planes) of a w x h buffer with the host's strides. */
static inline void invertBuffer(const void* in, int32 inRow, int32 inColumn, int32 inPlane,
                                void* out, int32 outRow, int32 outColumn, int32 outPlane, int32 w,
                                int32 h, int planes, int deep) {
    for (int p = 0; p < planes; ++p) {
        for (int32 y = 0; y < h; ++y) {
            /* Widening to intptr_t before multiplying keeps the offsets of large images from
               overflowing 32 bits. Strides are in bytes, so interleaved and planar layouts both
               work. */
            const uint8* from = (const uint8*)in + (intptr_t)y * inRow + (intptr_t)p * inPlane;
            uint8* to = (uint8*)out + (intptr_t)y * outRow + (intptr_t)p * outPlane;
            for (int32 x = 0; x < w; ++x, from += inColumn, to += outColumn) {
                /* 16-bit samples run from 0 to 32768, not 65535: 0 becomes 32768 and 32768 becomes
                   0, while 8-bit 0 becomes 255. */
                if (deep) {
                    *(uint16*)to = (uint16)(32768 - *(const uint16*)from);
                } else {
                    *to = (uint8)(255 - *from);
                }
            }
        }
    }
}

/* A range test: it counts on the 16-bit modes having consecutive numbers from Gray16 to CMYK64.
   The answer picks the sample size in invertBuffer. */
static inline int isDeep(const FilterRecord* record) {
    return record->imageMode >= plugInModeGray16 && record->imageMode <= plugInModeCMYK64;
}

/* Colour planes: every plane but the transparency. */
static inline int colourPlanes(const FilterRecord* record) {
    /* With 4 planes of which 1 is transparency this gives 3, so a loop from plane 0 leaves the
       last one alone. */
    return record->planes - record->inTransparencyMask;
}

/* Arguments go left, top, right, bottom; right and bottom are exclusive, so a single pixel at (x,
   y) is x, y, x + 1, y + 1. */
static inline void setRect32(VRect* r, int32 left, int32 top, int32 right, int32 bottom) {
    r->left = left;
    r->top = top;
    r->right = right;
    r->bottom = bottom;
}

#endif
