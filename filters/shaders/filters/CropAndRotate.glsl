// Crops a rotated image: output pixel p takes the input bilinearly at
// mat2(rotation1, rotation2) p + translation, the same position as the CPU filter, with taps
// outside the image mirrored back into it (the edge pixel repeated) and then held inside the
// source region bound for this tile.
uniform sampler2D S0;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform vec2 rotation1;
uniform vec2 rotation2;
uniform vec2 translation;
uniform vec2 imageSize;
uniform vec4 region;

vec2 fold(vec2 v) {
    vec2 period = 2.0 * imageSize;
    vec2 m = v - period * floor(v / period);
    return mix(m, period - 1.0 - m, step(imageSize, m));
}

vec4 tap(vec2 v) {
    vec2 p = clamp(fold(v), region.xy, region.zw);
    return texture2D(S0, (p + 0.5) * source_scale[0] + source_trans[0]);
}

void main() {
    vec2 p = floor(gl_TexCoord[0].xy);
    vec2 s = mat2(rotation1, rotation2) * p + translation;
    vec2 base = floor(s);
    vec2 f = s - base;
    vec4 a = tap(base);
    vec4 b = tap(base + vec2(1.0, 0.0));
    vec4 c = tap(base + vec2(0.0, 1.0));
    vec4 d = tap(base + vec2(1.0, 1.0));
    gl_FragColor = mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}
