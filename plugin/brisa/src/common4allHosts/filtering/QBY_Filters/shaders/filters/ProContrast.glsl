// Pro Contrast. S0: the image; S1: the statistics (the curves are built from them on the CPU);
// S2: the curves, 256 x 3, row c for channel c, texel i the curve at i * 2047 / 255 in 8 bits.
// Each pixel in the 11-bit domain is drawn towards its grey by the share the contrast
// correction keeps, as the CPU computes it, then read from its channel's curve, linearly
// between the two nearest texels.
uniform sampler2D S0;
uniform sampler2D S1;
uniform sampler2D S2;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform float correctContrast;

// q / d of integers q and d > 0 truncated toward zero, safe from a quotient a hair below an
// integer.
float quotient(float q, float d) {
    float a = floor((abs(q) + 0.5) / d);
    return q < 0.0 ? -a : a;
}

float curve(float v, float row) {
    float p = v * 255.0 / 2047.0;
    float i = min(floor(p), 254.0);
    vec2 scale = source_scale[2];
    float a = texture2D(S2, (vec2(i, row) + 0.5) * scale + source_trans[2]).r;
    float b = texture2D(S2, (vec2(i + 1.0, row) + 0.5) * scale + source_trans[2]).r;
    return mix(a, b, p - i);
}

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy) + 0.5;
    vec4 o = texture2D(S0, pos * source_scale[0] + source_trans[0]);
    float cc = floor(clamp(correctContrast, 0.0, 1.0) * 100.0);
    float keep = 100.0 - quotient(cc, 8.0);
    vec3 v = floor(clamp(o.rgb, 0.0, 1.0) * 2047.0 + 0.5);
    float m = quotient(v.r + v.g + v.b, 3.0);
    vec3 d = vec3(m + quotient((v.r - m) * keep, 100.0), m + quotient((v.g - m) * keep, 100.0),
                  m + quotient((v.b - m) * keep, 100.0));
    gl_FragColor = vec4(curve(d.r, 0.0), curve(d.g, 1.0), curve(d.b, 2.0), o.a);
}
