// Gradient diffusion, one pass of a sweep along rows (HORIZONTAL) or columns (VERTICAL). Each
// line's implicit step is a tridiagonal system, solved by cyclic reduction with every row kept
// normalised to a unit diagonal: a work texel holds (a, c, d) of a x[i - s] + x[i] + c x[i + s]
// = d. So that the 16-bit work tiles keep the rows precise, a texel holds a and c as their
// difference from the value every row away from the line's ends shares at that span, and d split
// into a half-float head and the rest: (a - ai, c - ai, d_head, d_rest). The set-up pass forms the rows from the current value u and the input's luminance g, each
// step pass folds in the rows one "span" away on either side, and the final pass reads x = d,
// clamped to 0 .. 1. Lines run over the image positions x_min .. x_max, y_min .. y_max
// (inclusive) with no flux past their ends.
uniform sampler2D S0;
uniform sampler2D S1;
uniform sampler2D S2;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform float span;
uniform float x_min;
uniform float x_max;
uniform float y_min;
uniform float y_max;
uniform float finalOutput;
uniform float initialPass;
uniform float strength;
uniform float deltaT;
uniform float sharpenStrength;
uniform float equalizeKappa;
uniform float equalizeGamma;
#if GradfixModifierMode == 3
uniform float modifier_A;
uniform float modifier_B;
uniform float modifier_C;
uniform float modifier_D;
#endif

#if HORIZONTAL
const vec2 kAxis = vec2(1.0, 0.0);
#define LINE_POS(p) (p).x
#define LINE_MIN x_min
#define LINE_MAX x_max
#else
const vec2 kAxis = vec2(0.0, 1.0);
#define LINE_POS(p) (p).y
#define LINE_MIN y_min
#define LINE_MAX y_max
#endif

float lumaOf(vec3 c) {
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

// 0 .. 1, and 0 for a value that is not a number.
float unit(float v) {
    return v > 0.0 ? min(v, 1.0) : 0.0;
}

vec4 fetch0(vec2 p) {
    return texture2D(S0, (p + 0.5) * source_scale[0] + source_trans[0]);
}

vec4 fetch1(vec2 p) {
    return texture2D(S1, (p + 0.5) * source_scale[1] + source_trans[1]);
}

vec4 fetch2(vec2 p) {
    return texture2D(S2, (p + 0.5) * source_scale[2] + source_trans[2]);
}

// v rounded to the 11 significant bits a half float holds.
float halfHead(float v) {
    if (v == 0.0) {
        return 0.0;
    }
    float e = exp2(floor(log2(abs(v))) - 10.0);
    return floor(v / e + 0.5) * e;
}

vec4 packRow(float a, float c, float d, float interior) {
    float head = halfHead(d);
    return vec4(a - interior, c - interior, head, d - head);
}

// The off-diagonal of a row one reduction further, when its neighbours share its own a.
float reduced(float a) {
    return -a * a / (1.0 - a * a - a * a);
}

// The off-diagonal that rows away from the line's ends share once the rows `span` apart are
// coupled: the set-up's value reduced once per doubling below `span`.
float interiorOffDiagonal(float span) {
    float a = -deltaT / (1.0 + deltaT + deltaT);
    float s = 1.0;
    for (int k = 0; k < 16; ++k) {
        if (s >= span) {
            break;
        }
        a = reduced(a);
        s *= 2.0;
    }
    return a;
}

// A work texel's row as (a, c, d), its off-diagonals held relative to `interior`.
vec3 row(vec2 p, float interior) {
    vec4 t = fetch2(p);
    return vec3(t.x + interior, t.y + interior, t.z + t.w);
}

#if SETUPPHASE
float guide(vec2 p) {
    return lumaOf(fetch0(p).rgb);
}

// The current value: the processed image's luminance (or its one channel) on the first pass,
// afterwards the value a final pass wrote as (head, rest).
float current(vec2 p) {
    vec4 t = fetch2(p);
    if (initialPass < 0.5) {
        return t.x + t.y;
    }
#if GradfixChannelMode == 0
    return lumaOf(t.rgb);
#else
    return t.r;
#endif
}

// The target difference between neighbours whose differences are dg in the input and du in
// the current value.
float target(float dg, float du) {
#if GradfixModifierMode == 0
    return abs(dg) > abs(du) || dg * du < 0.0 ? du + 1.5 * (dg - du) : du;
#elif GradfixModifierMode == 1
    return dg * (1.0 + sharpenStrength);
#elif GradfixModifierMode == 2
    float e = abs(dg) + 0.0025;
    float v = e / equalizeKappa;
    return v < 1.0 ? dg * (equalizeKappa / e) * pow(v, equalizeGamma) : dg;
#elif GradfixModifierMode == 3
    float adg = abs(dg);
    float h = min(modifier_C * adg, modifier_D);
    float l = min(min(modifier_A * adg, modifier_B), h);
    float adu = abs(du);
    float magnitude = adu < l ? l : min(adu, h);
    return dg >= 0.0 ? magnitude : -magnitude;
#else
    return 0.0;
#endif
}
#endif

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy);
    float i = LINE_POS(pos);
#if SETUPPHASE
    float u = current(pos);
    float g = guide(pos);
    float tin = 0.0;
    float tout = 0.0;
    float a = 0.0;
    float c = 0.0;
    if (i > LINE_MIN) {
        vec2 q = pos - kAxis;
        tin = target(g - guide(q), u - current(q));
        a = -deltaT;
    }
    if (i < LINE_MAX) {
        vec2 q = pos + kAxis;
        tout = target(guide(q) - g, current(q) - u);
        c = -deltaT;
    }
    float b = 1.0 - a - c;
    gl_FragColor = packRow(a / b, c / b, (u + deltaT * (tin - tout)) / b,
                           -deltaT / (1.0 + deltaT + deltaT));
#elif STEPPHASE
    float interior = interiorOffDiagonal(span);
    vec3 own = row(pos, interior);
    vec3 lower = i - span >= LINE_MIN ? row(pos - span * kAxis, interior) : vec3(0.0);
    vec3 upper = i + span <= LINE_MAX ? row(pos + span * kAxis, interior) : vec3(0.0);
    float b = 1.0 - own.x * lower.y - own.y * upper.x;
    gl_FragColor = packRow(-own.x * lower.x / b, -own.y * upper.y / b,
                           (own.z - own.x * lower.z - own.y * upper.z) / b, reduced(interior));
#else
    float x = unit(row(pos, 0.0).z);
#if GradfixChannelMode == 0
    if (finalOutput > 0.5) {
        // The processed colours around the new luminance, as the CPU filter rebuilds them.
        vec3 p = fetch1(pos).rgb;
        float lum = unit(lumaOf(p));
        float k = min((0.29 - (x - 0.5) * (x - 0.5)) / (0.29 - (lum - 0.5) * (lum - 0.5)), 5.0);
        vec3 q = clamp((p - lum) * k + x, 0.0, 1.0);
        gl_FragColor = vec4(q * strength + p * (1.0 - strength), 1.0);
    } else {
        float head = halfHead(x);
        gl_FragColor = vec4(head, x - head, 0.0, 1.0);
    }
#else
    if (finalOutput > 0.5) {
        gl_FragColor = vec4(x, x, x, 1.0);
    } else {
        float head = halfHead(x);
        gl_FragColor = vec4(head, x - head, 0.0, 1.0);
    }
#endif
#endif
}
