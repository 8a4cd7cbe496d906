// The structure blur, one pass per STEP: step 1 converts its taps from RGB to Y, Cb and Cr,
// steps 2 and 3 read the Y, Cb and Cr of the step before. Every pixel becomes the mean of its 17
// taps, each pulled towards the centre by how far it differs from it. Taps are clamped to the
// image positions x_min .. x_max, y_min .. y_max (inclusive) that the input holds.
uniform sampler2D S0;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform float x_min;
uniform float x_max;
uniform float y_min;
uniform float y_max;

// 0 .. 1, and 0 for a value that is not a number.
float unit(float v) {
    return v > 0.0 ? min(v, 1.0) : 0.0;
}

vec3 stage(vec2 p) {
    vec2 q = clamp(p, vec2(x_min, y_min), vec2(x_max, y_max));
    vec3 c = texture2D(S0, (q + 0.5) * source_scale[0] + source_trans[0]).rgb;
#if STEP == 1
    return vec3(unit(0.299 * c.r + 0.587 * c.g + 0.114 * c.b),
                unit(-0.169 * c.r - 0.331 * c.g + 0.5 * c.b + 0.5),
                unit(0.5 * c.r - 0.419 * c.g - 0.081 * c.b + 0.5));
#else
    return c;
#endif
}

vec3 tap(vec3 acc, vec3 centre, vec2 p) {
    vec3 s = stage(p);
    vec3 d = s - centre;
    float w = min(8.33333 * (abs(d.x) + abs(d.y) + abs(d.z)), 1.0);
    return acc + (s - w * d);
}

#define TAP(dx, dy) acc = tap(acc, centre, pos + vec2(dx, dy))

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy);
    vec3 centre = stage(pos);
    vec3 acc = centre;
#if STEP == 1
    TAP(-7.0, 4.0);
    TAP(27.0, -7.0);
    TAP(-21.0, -4.0);
    TAP(5.0, -28.0);
    TAP(-14.0, 1.0);
    TAP(10.0, 26.0);
    TAP(16.0, 10.0);
    TAP(15.0, 13.0);
    TAP(11.0, -7.0);
    TAP(7.0, 25.0);
    TAP(6.0, 28.0);
    TAP(-20.0, 27.0);
    TAP(-28.0, 24.0);
    TAP(-15.0, -23.0);
    TAP(-6.0, 27.0);
    TAP(2.0, 26.0);
#elif STEP == 2
    TAP(-10.0, 28.0);
    TAP(-3.0, -16.0);
    TAP(-18.0, 2.0);
    TAP(28.0, -8.0);
    TAP(5.0, -7.0);
    TAP(-13.0, -19.0);
    TAP(-7.0, -6.0);
    TAP(-11.0, -4.0);
    TAP(-24.0, -21.0);
    TAP(0.0, -16.0);
    TAP(-16.0, -5.0);
    TAP(7.0, 16.0);
    TAP(18.0, 24.0);
    TAP(-5.0, -26.0);
    TAP(-24.0, -9.0);
    TAP(22.0, -21.0);
#else
    TAP(-13.0, -11.0);
    TAP(-26.0, 25.0);
    TAP(-23.0, 8.0);
    TAP(-7.0, 12.0);
    TAP(16.0, -15.0);
    TAP(20.0, -6.0);
    TAP(20.0, 28.0);
    TAP(20.0, -22.0);
    TAP(-2.0, 15.0);
    TAP(-7.0, -6.0);
    TAP(25.0, 11.0);
    TAP(-17.0, 13.0);
    TAP(0.0, 23.0);
    TAP(-3.0, 21.0);
    TAP(15.0, 5.0);
    TAP(-22.0, -18.0);
#endif
    gl_FragColor = vec4(acc * 0.05882353, 1.0);
}
