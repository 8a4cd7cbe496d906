// Brilliance/warmth. S0: the image; S1: the warmth tables, 256 x 2 RGB, pixel i of row 0 the
// red, green and blue tables at the 11-bit value of the 8-bit step i, in 8 bits (row 1, the
// tables below 0, is black and not read). Each pixel in the 11-bit domain passes the tables,
// has its channels' distance from its grey scaled by the brilliance, and passes them again;
// the tables are read linearly between the two nearest pixels.
uniform sampler2D S0;
uniform sampler2D S1;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform float saturation;

vec3 texel(float i) {
    return texture2D(S1, (vec2(i, 0.0) + 0.5) * source_scale[1] + source_trans[1]).rgb;
}

// The tables at the 11-bit values v, in the 11-bit domain. They are ramps through 0: below 0
// they give 0, and beyond 2047 they go on from their last pixel until they reach white.
vec3 warm(vec3 v) {
    vec3 p = max(v * (255.0 / 2047.0), 0.0);
    vec3 i = min(floor(p), 254.0);
    vec3 f = p - i;
    vec3 a = vec3(texel(i.r).r, texel(i.g).g, texel(i.b).b);
    vec3 b = vec3(texel(i.r + 1.0).r, texel(i.g + 1.0).g, texel(i.b + 1.0).b);
    vec3 beyond = texel(255.0) * (p / 255.0);
    vec3 r = vec3(p.r > 255.0 ? beyond.r : mix(a.r, b.r, f.r),
                  p.g > 255.0 ? beyond.g : mix(a.g, b.g, f.g),
                  p.b > 255.0 ? beyond.b : mix(a.b, b.b, f.b));
    return min(r, 1.0) * 2047.0;
}

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy) + 0.5;
    vec4 o = texture2D(S0, pos * source_scale[0] + source_trans[0]);
    float w = floor(clamp(saturation, 0.0, 1.0) * 100.0);
    vec3 t = warm(floor(clamp(o.rgb, 0.0, 1.0) * 2047.0 + 0.5));
    float a = (t.r + 2.0 * t.g + t.b) * 0.25;
    vec3 v = warm(a + (t - a) * (w / 50.0));
    gl_FragColor = vec4(clamp(v / 2047.0, 0.0, 1.0), 1.0);
}
