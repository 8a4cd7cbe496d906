// Tessel's brightness changes: the tone-mapped log2 luminance from the luminance (S0), the
// image statistics (S1: size, minima, maxima, mean and percentiles), the black-and-white point
// record (S2) and the ULF, blurred, local-contrast, structure and sinter images (S3 to S7),
// with the graduated filter over an image of gndImageWidth x gndImageHeight. It takes no
// control points: their masks count as neutral. The cubic base-2 logarithm and power of the
// CPU kernel are rebuilt from the exponent and mantissa.
uniform sampler2D S0;
uniform sampler2D S1;
uniform sampler2D S2;
uniform sampler2D S3;
uniform sampler2D S4;
uniform sampler2D S5;
uniform sampler2D S6;
uniform sampler2D S7;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];

uniform float tonemapStrength;
uniform float tonemapStrengthModifierDark;
uniform float tonemapStrengthModifierBright;
uniform float surreal;
uniform float structureStrength;
uniform float weightReflum;
uniform float ulfInfluence;
uniform float ec;
uniform float gndRotation;
uniform float gndBlend;
uniform float gndImageWidth;
uniform float gndImageHeight;
uniform float gndVerticalShift;
uniform float gndAlpha0;
uniform float gndAlpha1;
uniform float gndActive;
uniform float disableAllControlPoints;
uniform float debug;

const float kTiny = 1.1754944e-38;

float fastLog2(float x) {
    float a = abs(x);
    float e = -127.0;
    float m = a * 8.507059e37;
    if (a >= kTiny) {
        e = floor(log2(a));
        float p = exp2(e);
        if (p > a) {
            e -= 1.0;
            p *= 0.5;
        } else if (p * 2.0 <= a) {
            e += 1.0;
            p *= 2.0;
        }
        m = a / p - 1.0;
    }
    return ((0.164042473 * m - 0.606737614) * m + 1.44269502) * m + e;
}

float fastExp2(float v) {
    float n = floor(v);
    if (n < -126.0) {
        return 0.0;
    }
    float f = v - n;
    float p = ((0.0794415474 * f + 0.22741127) * f + 0.693147182) * f + 1.0;
    return p * exp2(n);
}

vec4 texel(sampler2D s, int i, vec2 pos) {
    return texture2D(s, pos * source_scale[i] + source_trans[i]);
}

vec4 record(sampler2D s, int i, float column) {
    return texel(s, i, vec2(column + 0.5, 0.5));
}

float guardedInverse(float d) {
    float a = abs(d);
    return a > 1e-30 && a < 3e38 ? 1.0 / d : 0.0;
}

float sCurve(float q) {
    float t = q - 0.5;
    return t < 0.0 ? 0.5 - 2.0 * t * t : 2.0 * t * t + 0.5;
}

float sideStrength(float v, float s) {
    if (v <= 0.5) {
        return 2.0 * v * s;
    }
    return s + (max(1.0 + (s - 0.75) * 0.19999981, 1.0) - s) * ((v - 0.5) * 2.0);
}

float toneMapReference(float a, float b) {
    float wr = weightReflum * 0.2 + 1e-6;
    float eb = fastExp2(b);
    float d = fastExp2(a) - eb;
    return fastLog2(eb + 0.3926991 * wr * d / (abs(d) + wr));
}

float graduated(vec2 pixel) {
    float g0 = fastExp2((gndAlpha0 - 0.5) * 6.0 / 1.8);
    float g1 = fastExp2((gndAlpha1 - 0.5) * 6.0 / 1.8);
    if (!(gndActive == 1.0) || (g0 == 1.0 && g1 - g0 == 0.0) || !(gndImageWidth > 0.0) ||
        !(gndImageHeight > 0.0)) {
        return 0.0;
    }
    float angle = (gndRotation - 0.5) * 3.1415927;
    float cosA = cos(angle);
    float sinA = sin(angle);
    float q = max(0.5 * pow(gndBlend, log(0.75) / log(0.5)), 0.05);
    float px = pixel.x * (1.0 / gndImageWidth) - 0.5;
    float py = pixel.y * (1.0 / gndImageHeight) - 0.5 + (gndVerticalShift - 0.5);
    float along = px * cosA + py * sinA;
    float side = px * sinA - py * cosA;
    float dy = py - along * sinA;
    float dx = px - along * cosA;
    float dist2 = dy * dy + dx * dx;
    float v;
    if (dist2 >= q * q) {
        v = side > 0.0 ? g0 : g1;
    } else {
        float t = sqrt(dist2) * 0.5 / q;
        t = side > 0.0 ? 0.5 - t : t + 0.5;
        v = g0 + (3.0 - 2.0 * t) * t * t * (g1 - g0);
    }
    return fastLog2(v) * 1.8;
}

void main() {
    vec2 pixel = floor(gl_TexCoord[0].xy);
    vec2 pos = pixel + 0.5;
    vec4 minima = record(S1, 1, 1.0);
    vec4 maxima = record(S1, 1, 2.0);
    vec4 levels = record(S1, 1, 3.0);
    float avg = levels.x;
    float blackOut = record(S2, 2, 1.0).r;
    float midOut = record(S2, 2, 2.0).r;
    float whiteOut = record(S2, 2, 3.0).r;
    float blackIn = record(S2, 2, 4.0).r;
    float midIn = record(S2, 2, 5.0).r;
    float whiteIn = record(S2, 2, 6.0).r;

    float s = tonemapStrength;
    float kBright = sideStrength(1.0 - tonemapStrengthModifierBright, s) - s;
    float kDark = sideStrength(tonemapStrengthModifierDark, s) - s;
    float iB = guardedInverse(levels.w - avg);
    float iD = guardedInverse(levels.y - avg);
    float b0 = fastExp2(blackOut / 3.0);
    float b1 = fastExp2(midOut / 3.0);
    float b2 = fastExp2(whiteOut / 3.0);
    float r = b2 - b0 + kTiny;
    float minl = minima.w;
    float rangeInverse = guardedInverse(maxima.w - minima.w + kTiny);
    float nb = (blackIn - minl) * rangeInverse;
    float c = guardedInverse((whiteIn - minl) * rangeInverse - nb + kTiny);
    float gamma = fastLog2((b1 - b0) * guardedInverse(r)) /
                  fastLog2(((midIn - minl) * rangeInverse - nb) * c);
    gamma = gamma == gamma && abs(gamma) <= 3.4028235e38 ? gamma : 1.0;
    float span = min(max(whiteOut - blackOut, 5.0), 10.0);

    // Neutral masks: exposure, drama and detail at 0.5, structure and contrast at 127 of 254.
    float l = texel(S0, 0, pos).r;
    float e = sCurve(0.5) * span + (ec - 1.0) * span;
    float delta = texel(S3, 3, pos).r * (ulfInfluence * 13.333333) + avg -
                  toneMapReference(texel(S4, 4, pos).r, texel(S5, 5, pos).r);
    float t = l - avg;
    float h;
    if (t >= 0.0) {
        float w = min(1.0, t * iB);
        h = (3.0 - 2.0 * w) * w * w * kBright;
    } else {
        float w = min(1.0, t * iD);
        h = (3.0 - 2.0 * w) * w * w * kDark;
    }
    float strength = h + s;
    float level = ((texel(S7, 7, pos).r - minl) * rangeInverse - nb) * c;
    if (level > 0.0) {
        level = fastExp2(fastLog2(level) * gamma);
    }
    float m = level * r + b0;
    m = m < 0.0 ? 0.0 : m;
    float target = 3.0 * fastLog2(m);
    float bo = surreal;
    float d = delta * (1.0 - bo) * strength;
    float a = 127.0 * 0.03937008 + (structureStrength - 1.0) * 10.0;
    a = a < 0.0 ? a * 0.5 : a;
    float z = clamp((127.0 * 0.007874016 - 1.0) * (l - avg), -0.5, 0.5);
    float result = e + ((target - (l + d)) * bo * strength + d +
                        (l - texel(S6, 6, pos).r) * a + l + z + graduated(pixel));
    gl_FragColor = vec4(result, 0.0, 0.0, 1.0);
}
