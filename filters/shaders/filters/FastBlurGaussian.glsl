// The fast blur's Gaussian along rows, or along columns when `vertical` is 1. S0: the level; S1: the kernel, weight j in texel j of
// its kernelsize texels (absent without blur, when the level passes through). Taps beyond the
// image's edges are mirrored with the edge pixel repeated, as on the CPU.
uniform sampler2D S0;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform vec2 image_res[SOURCECOUNT];
uniform float kernelsize;
uniform float vertical;
#if SOURCECOUNT > 1
uniform sampler2D S1;
#endif

float mirrored(float v, float n) {
    float m = mod(v, 2.0 * n);
    return m < n ? m : 2.0 * n - 1.0 - m;
}

vec4 texel(vec2 p) {
    return texture2D(S0, (p + 0.5) * source_scale[0] + source_trans[0]);
}

vec4 tap(vec2 pos, float j) {
    if (vertical > 0.5) {
        return texel(vec2(pos.x, mirrored(pos.y + j, image_res[0].y)));
    }
    return texel(vec2(mirrored(pos.x + j, image_res[0].x), pos.y));
}

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy);
    vec4 acc = texel(pos);
#if SOURCECOUNT > 1
    acc *= texture2D(S1, vec2(0.5, 0.5) * source_scale[1] + source_trans[1]).r;
    for (float j = 1.0; j < kernelsize; j += 1.0) {
        float w = texture2D(S1, vec2(j + 0.5, 0.5) * source_scale[1] + source_trans[1]).r;
        acc = (tap(pos, -j) + tap(pos, j)) * w + acc;
    }
#endif
    gl_FragColor = acc;
}
