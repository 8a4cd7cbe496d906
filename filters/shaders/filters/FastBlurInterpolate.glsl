// The fast blur's resampling of a blurred level to the level it stands for. Destination pixel
// x reads the level at (x + 0.5) * scaleFactor - 0.5 (nearest: x * scaleFactor, truncated),
// nearest (interpolationMethod 0), bilinear (1) or Catmull-Rom (2), rows first, then columns.
// Taps are clamped to the level's pixels.
uniform sampler2D S0;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform vec2 image_res[SOURCECOUNT];
uniform float interpolationMethod;
uniform float scaleFactor;

vec4 texel(float x, float y) {
    vec2 q = clamp(vec2(x, y), vec2(0.0), image_res[0] - 1.0);
    return texture2D(S0, (q + 0.5) * source_scale[0] + source_trans[0]);
}

vec4 cubic(vec4 p0, vec4 p1, vec4 p2, vec4 p3, float t) {
    vec4 a = p2 - p0;
    vec4 b = ((2.0 * p0 - 5.0 * p1) + 4.0 * p2) - p3;
    vec4 c = (3.0 * (p1 - p2) + p3) - p0;
    return p1 + (0.5 * t) * (a + t * (b + c * t));
}

vec4 across(float y, float x0, float t) {
    if (interpolationMethod < 1.5) {
        return texel(x0, y) * (1.0 - t) + texel(x0 + 1.0, y) * t;
    }
    return cubic(texel(x0 - 1.0, y), texel(x0, y), texel(x0 + 1.0, y), texel(x0 + 2.0, y), t);
}

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy);
    if (interpolationMethod < 0.5) {
        vec2 p = floor(pos * scaleFactor);
        gl_FragColor = texel(p.x, p.y);
        return;
    }
    vec2 u = (pos + 0.5) * scaleFactor - 0.5;
    vec2 f = floor(u);
    vec2 t = u - f;
    if (interpolationMethod < 1.5) {
        gl_FragColor = across(f.y, f.x, t.x) * (1.0 - t.y) + across(f.y + 1.0, f.x, t.x) * t.y;
        return;
    }
    gl_FragColor = cubic(across(f.y - 1.0, f.x, t.x), across(f.y, f.x, t.x),
                         across(f.y + 1.0, f.x, t.x), across(f.y + 2.0, f.x, t.x), t.y);
}
