// Blends the textured photo with the photo by the control points' weighted "strength".
// S0: the photo; S1: the textured photo; S2: the denoised photo; S3: the control-point
// parameter image, 8 x 64, one row per point. Gives the CPU kernel's result; the photo's alpha
// is kept.
uniform sampler2D S0;
uniform sampler2D S1;
uniform sampler2D S2;
uniform sampler2D S3;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform float handleCount;

vec4 parameterPixel(float column, float row) {
    return texture2D(S3, vec2(column + 0.5, row + 0.5) * source_scale[3] + source_trans[3]);
}

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy) + 0.5;
    vec4 photo = texture2D(S0, pos * source_scale[0] + source_trans[0]);
    vec4 textured = texture2D(S1, pos * source_scale[1] + source_trans[1]);
    vec3 rgb = texture2D(S2, pos * source_scale[2] + source_trans[2]).rgb;
    vec3 f = vec3(1.4691 * rgb.r + 0.63115 * rgb.g + 0.3348 * rgb.b,
                  -0.6856 * rgb.g - 4.2318 * rgb.b,
                  -2.1159 * rgb.g - 0.7152 * rgb.b);
    vec2 pixel = floor(gl_TexCoord[0].xy);
    float num = 0.0000013;
    float den = 0.0000013;
    int count = int(clamp(handleCount, 0.0, 64.0));
    int active = 0;
    for (int i = 0; i < 64; ++i) {
        if (i >= count) {
            break;
        }
        float row = float(i);
        if (parameterPixel(2.0, row).r == 0.0) {
            continue;
        }
        active += 1;
        vec4 place = parameterPixel(3.0, row);
        vec3 d = abs(f - parameterPixel(4.0, row).rgb);
        float X = 156.0 * d.x + 208.0 * d.y + 208.0 * d.z + length(place.xy - pixel) * place.z +
                  place.w;
        float w = 1.0 / (X * X * X);
        den += w;
        num += w * parameterPixel(0.0, row).r;
    }
    float h = active == 0 ? 1.0 : num / den;
    vec3 blended = clamp(textured.rgb * h + photo.rgb * (1.0 - h), 0.0, 1.0);
    gl_FragColor = vec4(blended, photo.a);
}
