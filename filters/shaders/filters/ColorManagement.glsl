// Maps the input colour through a colour lookup image (the colour management filter's GPU half).
// S0: the image; S1: the lattice of cubesamples points per axis, red by row, green by block of
// cubesamples.z texels, blue within the block. Each of the eight lattice neighbours is fetched
// at its texel centre and blended with trilinear weights, so no fetch mixes two green blocks;
// both INTERPOLATION values sample this way. Alpha passes through.
uniform sampler2D S0;
uniform sampler2D S1;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform vec3 cubesamples;

vec3 lattice(float r, float g, float b) {
    vec2 texel = vec2(g * cubesamples.z + b + 0.5, r + 0.5);
    return texture2D(S1, texel * source_scale[1] + source_trans[1]).rgb;
}

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy);
    vec4 c = texture2D(S0, (pos + 0.5) * source_scale[0] + source_trans[0]);
    vec3 last = cubesamples - 1.0;
    // A NaN sample compares false and lands on the lattice's lower corner.
    vec3 unitColor = vec3(c.r > 0.0 ? min(c.r, 1.0) : 0.0, c.g > 0.0 ? min(c.g, 1.0) : 0.0,
                          c.b > 0.0 ? min(c.b, 1.0) : 0.0);
    vec3 p = unitColor * last;
    vec3 lo = floor(p);
    vec3 hi = min(lo + 1.0, last);
    vec3 f = p - lo;

    vec3 c00 = mix(lattice(lo.r, lo.g, lo.b), lattice(hi.r, lo.g, lo.b), f.r);
    vec3 c10 = mix(lattice(lo.r, hi.g, lo.b), lattice(hi.r, hi.g, lo.b), f.r);
    vec3 c01 = mix(lattice(lo.r, lo.g, hi.b), lattice(hi.r, lo.g, hi.b), f.r);
    vec3 c11 = mix(lattice(lo.r, hi.g, hi.b), lattice(hi.r, hi.g, hi.b), f.r);
    vec3 result = mix(mix(c00, c10, f.g), mix(c01, c11, f.g), f.b);
    gl_FragColor = vec4(result, c.a);
}
