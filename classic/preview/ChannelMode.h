#pragma once

// How a preview buffer is shown: the composite, one channel or a signal derived
// from the pixels as grey, or the difference between a filtered buffer and its
// original. Values 19 and 20 have no name and show the composite.
enum ChannelMode {
    ChannelModeAll = 0,
    ChannelModeRed = 1,
    ChannelModeGreen = 2,
    ChannelModeBlue = 3,
    ChannelModeCyan = 4,
    ChannelModeMagenta = 5,
    ChannelModeYellow = 6,
    ChannelModeBlack = 7,
    ChannelModeLabL = 8,
    ChannelModeLabA = 9,
    ChannelModeLabB = 10,
    ChannelModeLuminance = 11,
    ChannelModeChromaA = 12,
    ChannelModeChromaB = 13,
    ChannelModeChromaAB = 14,
    ChannelModeAux0 = 15,
    ChannelModeAux1 = 16,
    ChannelModeAux2 = 17,
    ChannelModeEffectOverlay = 18,
    ChannelModeDiff = 21,
    ChannelModeDiffOverlayOrig = 22,
    ChannelModeDiffOverlayFilt = 23,
};
