// White Neutralizer. S0: the image; S1: the curves, 256 x 4 in one 8-bit channel, row 0 the
// protection curve and rows 1 to 3 the red, green and blue gain curves, pixel i of a row the
// curve at the 11-bit value of the 8-bit step i. Each pixel in the 11-bit domain is protected
// and lifted by the curves (read linearly between the two nearest pixels, then rounded), and
// pulled towards its grey by how close its colour lies to the named white, as on the CPU.
uniform sampler2D S0;
uniform sampler2D S1;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform float neutralize;
uniform float advanced_color_red;
uniform float advanced_color_green;
uniform float advanced_color_blue;
uniform float protect_shadows;
uniform float protect_hilights;

// q / d of integers q and d > 0 truncated toward zero, safe from a quotient a hair below an
// integer.
float quotient(float q, float d) {
    float a = floor((abs(q) + 0.5) / d);
    return q < 0.0 ? -a : a;
}

float texel(float i, float row) {
    return texture2D(S1, (vec2(i, row) + 0.5) * source_scale[1] + source_trans[1]).r;
}

float curve(float v, float row) {
    float p = clamp(v * (255.0 / 2047.0), 0.0, 255.0);
    float i = min(floor(p), 254.0);
    return floor(mix(texel(i, row), texel(i + 1.0, row), p - i) * 2047.0 + 0.5);
}

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy) + 0.5;
    vec4 o = texture2D(S0, pos * source_scale[0] + source_trans[0]);
    vec3 v = floor(clamp(o.rgb, 0.0, 1.0) * 2047.0 + 0.5);
    vec3 t = vec3(curve(v.r, 0.0), curve(v.g, 0.0), curve(v.b, 0.0));
    vec3 a = vec3(curve(t.r, 1.0), curve(t.g, 2.0), curve(t.b, 3.0));
    float avg = quotient(a.r + a.g + a.b, 3.0);

    float n = floor(clamp(neutralize, 0.0, 1.0) * 100.0);
    float most = min(2.0 * n, quotient(n, 2.0) + 50.0);
    vec3 white = floor(clamp(vec3(advanced_color_red, advanced_color_green, advanced_color_blue),
                             0.0, 1.0) * 255.0);
    float mean = quotient(white.r + white.g + white.b, 3.0);
    float e1 = quotient(t.r + t.g + t.b, 224.0) - mean;
    float e2 = quotient(t.r - t.g, 8.0) + white.g - white.r;
    float e3 = quotient(t.r - t.b, 8.0) + white.b - white.r;
    float s = abs(e1) + 2.0 * abs(e2) + 2.0 * abs(e3);
    float weight = min(max(120.0 - quotient(40.0 * s, n + 50.0), 0.0), most);
    vec3 r = max((avg * weight + a * (100.0 - weight)) / 100.0, 0.0);
    gl_FragColor = vec4(clamp(r / 2047.0, 0.0, 1.0), 1.0);
}
