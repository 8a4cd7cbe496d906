// Maps the input colour through a colour lookup image (the colour management filter's GPU half).
// S0: the image; S1: the lattice of cubesamples points per axis, red by row, green by block of
// cubesamples.z texels, blue within the block, then two rows of per-channel curves over
// curvesamples texels: the input curves (device value to lattice coordinate) and the output
// curves over the square root of the lattice's value. Each of the eight lattice neighbours is
// fetched at its texel centre and blended with trilinear weights, so no fetch mixes two green
// blocks; both INTERPOLATION values sample this way. Alpha passes through.
uniform sampler2D S0;
uniform sampler2D S1;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform vec3 cubesamples;

const float curvesamples = 1024.0;

vec4 lookupTexel(float x, float y) {
    return texture2D(S1, vec2(x + 0.5, y + 0.5) * source_scale[1] + source_trans[1]);
}

vec3 lattice(float r, float g, float b) {
    return lookupTexel(g * cubesamples.z + b, r).rgb;
}

// Curve `channel` of row `row` at x in 0..1, linearly between its two nearest texels.
float curve(float row, int channel, float x) {
    float p = x * (curvesamples - 1.0);
    float lo = floor(p);
    float hi = min(lo + 1.0, curvesamples - 1.0);
    vec4 a = lookupTexel(lo, row);
    vec4 b = lookupTexel(hi, row);
    float va = channel == 0 ? a.r : (channel == 1 ? a.g : a.b);
    float vb = channel == 0 ? b.r : (channel == 1 ? b.g : b.b);
    return mix(va, vb, p - lo);
}

// Clamped into 0..1; a NaN sample compares false and becomes 0.
float unit(float v) {
    return v > 0.0 ? min(v, 1.0) : 0.0;
}

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy);
    vec4 c = texture2D(S0, (pos + 0.5) * source_scale[0] + source_trans[0]);
    vec3 last = cubesamples - 1.0;
    float inputRow = cubesamples.x;
    float outputRow = cubesamples.x + 1.0;
    vec3 unitColor = vec3(curve(inputRow, 0, unit(c.r)), curve(inputRow, 1, unit(c.g)),
                          curve(inputRow, 2, unit(c.b)));
    vec3 p = unitColor * last;
    vec3 lo = floor(p);
    vec3 hi = min(lo + 1.0, last);
    vec3 f = p - lo;

    vec3 c00 = mix(lattice(lo.r, lo.g, lo.b), lattice(hi.r, lo.g, lo.b), f.r);
    vec3 c10 = mix(lattice(lo.r, hi.g, lo.b), lattice(hi.r, hi.g, lo.b), f.r);
    vec3 c01 = mix(lattice(lo.r, lo.g, hi.b), lattice(hi.r, lo.g, hi.b), f.r);
    vec3 c11 = mix(lattice(lo.r, hi.g, hi.b), lattice(hi.r, hi.g, hi.b), f.r);
    vec3 shaped = mix(mix(c00, c10, f.g), mix(c01, c11, f.g), f.b);
    vec3 result = vec3(curve(outputRow, 0, sqrt(unit(shaped.r))),
                       curve(outputRow, 1, sqrt(unit(shaped.g))),
                       curve(outputRow, 2, sqrt(unit(shaped.b))));
    gl_FragColor = vec4(result, c.a);
}
