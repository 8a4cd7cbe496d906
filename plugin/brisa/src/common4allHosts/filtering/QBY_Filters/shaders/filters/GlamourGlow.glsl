// Glamour glow. S0: the image; S1: its glow (a wide blur); S2: the curves, 256 x 4, row r
// for curve r (0 the base, 1 to 3 the red, green and blue warmth), texel i the curve at
// i * 2047 / 255 divided by 8. The pixel in the 11-bit domain is lightened by a glow channel
// brighter than middle grey and darkened by a darker one, as the CPU computes it; the curves
// are read linearly between the two nearest texels.
uniform sampler2D S0;
uniform sampler2D S1;
uniform sampler2D S2;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform float glow;
uniform float saturation;
uniform float protect_shadows;
uniform float protect_hilights;

// q / d truncated toward zero, safe from a quotient a hair below an integer.
float quotient(float q, float d) {
    float a = floor((abs(q) + 0.5) / d);
    return q < 0.0 ? -a : a;
}

// Below 0 the curves fall to 0 at -50 (the tables' head-room), which the texture does not hold.
float curve(float v, float row) {
    float p = clamp(v, 0.0, 2047.0) * 255.0 / 2047.0;
    float i = min(floor(p), 254.0);
    vec2 scale = source_scale[2];
    float a = texture2D(S2, (vec2(i, row) + 0.5) * scale + source_trans[2]).r;
    float b = texture2D(S2, (vec2(i + 1.0, row) + 0.5) * scale + source_trans[2]).r;
    float t = floor(mix(a, b, p - i) * 255.0 + 0.5) * 8.0;
    return v < 0.0 ? floor(t * max(v + 50.0, 0.0) / 50.0) : t;
}

float luma(vec3 c) {
    return floor((c.r + c.b + 2.0 * c.g) / 4.0);
}

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy) + 0.5;
    vec4 o = texture2D(S0, pos * source_scale[0] + source_trans[0]);
    vec3 blurred = texture2D(S1, pos * source_scale[1] + source_trans[1]).rgb;
    float gp = floor(clamp(glow, 0.0, 1.0) * 100.0);
    float sat = floor((clamp(saturation, -1.0, 1.0) + 1.0) * 50.0);
    float shadowKeep = 128.0 - floor(clamp(protect_shadows, 0.0, 1.0) * 100.0);
    float lightKeep = 128.0 - floor(clamp(protect_hilights, 0.0, 1.0) * 100.0);
    vec3 b = floor(clamp(blurred, 0.0, 1.0) * 2047.0 + 0.5);
    vec3 g = vec3(curve(b.r, 0.0), curve(b.g, 0.0), curve(b.b, 0.0));
    float gl = luma(g);
    vec3 tinted = gl + vec3(quotient((g.r - gl) * sat, 64.0), quotient((g.g - gl) * sat, 64.0),
                            quotient((g.b - gl) * sat, 64.0));
    vec3 strength =
        (vec3(curve(tinted.r, 1.0), curve(tinted.g, 2.0), curve(tinted.b, 3.0)) - 1024.0) * gp;
    vec3 v = floor(clamp(o.rgb, 0.0, 1.0) * 2047.0 + 0.5);
    float il = luma(v);
    vec3 result;
    for (int c = 0; c < 3; ++c) {
        float s = il + quotient((v[c] - il) * (sat + 80.0), 128.0);
        float headroom = strength[c] >= 33.0 ? (2048.0 - s) * lightKeep : s * shadowKeep;
        float lifted =
            s + quotient(quotient(strength[c], 33.0) * quotient(headroom, 128.0), 2048.0);
        result[c] = curve(lifted, 0.0) / 2047.0;
    }
    gl_FragColor = vec4(clamp(result, 0.0, 1.0), 1.0);
}
