// The grey mask of the inked control points. S0: the processed image (sets the size only);
// S1: the denoised image; S2: the control-point parameter image, 8 x 64, one row per point.
// Gives the CPU kernel's mask: the inked points' share of the weights of all active points and
// a faint background.
uniform sampler2D S0;
uniform sampler2D S1;
uniform sampler2D S2;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform float handleCount;

vec4 parameterPixel(float column, float row) {
    return texture2D(S2, vec2(column + 0.5, row + 0.5) * source_scale[2] + source_trans[2]);
}

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy) + 0.5;
    vec3 rgb = texture2D(S1, pos * source_scale[1] + source_trans[1]).rgb;
    vec3 f = vec3(1.4691 * rgb.r + 0.63115 * rgb.g + 0.3348 * rgb.b,
                  -0.6856 * rgb.g - 4.2318 * rgb.b,
                  -2.1159 * rgb.g - 0.7152 * rgb.b);
    vec2 pixel = floor(gl_TexCoord[0].xy);
    float sum = 0.0000013;
    float inked = 0.0;
    int count = int(clamp(handleCount, 0.0, 64.0));
    for (int i = 0; i < 64; ++i) {
        if (i >= count) {
            break;
        }
        float row = float(i);
        vec4 state = parameterPixel(2.0, row);
        if (state.r == 0.0) {
            continue;
        }
        vec4 place = parameterPixel(3.0, row);
        vec3 c = parameterPixel(4.0, row).rgb;
        vec3 d = abs(f - c);
        float X = 156.0 * d.x + 208.0 * d.y + 208.0 * d.z + length(place.xy - pixel) * place.z +
                  place.w;
        float w = 1.0 / (X * X * X);
        sum += w;
        if (state.g != 0.0) {
            inked += w;
        }
    }
    float v = inked / sum;
    gl_FragColor = vec4(v, v, v, 1.0);
}
