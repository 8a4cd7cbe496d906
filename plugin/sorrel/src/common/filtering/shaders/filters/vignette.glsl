// The vignette. S0: the image. Gives the CPU kernel's result without its dither (a faint
// integer hash that this program's language level cannot form): the superellipse distance
// from vigVignetteCenter over vigDiameters in the norm vigShape, faded in over vigSize, drives a
// gamma-like curve of the luma with the chroma rescaled, shifted by brightness.
uniform sampler2D S0;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];
uniform float originalWidth;
uniform float originalHeight;
uniform float vigStrength;
uniform float vigShape;
uniform float vigSize;
uniform float vigNorm;
uniform vec2 vigDiameters;
uniform vec2 vigVignetteCenter;
uniform float brightness;

float falloff(float u) {
    if (u < 0.684) {
        return u * u / 0.684;
    }
    float v = 1.0 - (u - 0.684) / 0.316;
    return (1.0 - v * v) * 0.316 + 0.684;
}

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy) + 0.5;
    vec4 c = texture2D(S0, pos * source_scale[0] + source_trans[0]);
    vec2 pixel = floor(gl_TexCoord[0].xy);
    float m = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    float t = 0.0;
    if (vigStrength != 0.0) {
        vec2 q = abs(pixel - vigVignetteCenter) / max(vigDiameters, vec2(0.00002));
        float sum = pow(q.x, vigShape) + pow(q.y, vigShape);
        // vigNorm is the corner's norm over 2^(1/p): the distance is normalised to 1 there.
        float r = sum > 0.0 ? pow(0.5 * sum, 1.0 / vigShape) / vigNorm : 0.0;
        float z = vigSize == 0.0 ? 0.00002 : vigSize;
        float u = r > 1.0 - z ? min((r - (1.0 - z)) / z, 1.0) : 0.0;
        t = -falloff(u) * vigStrength;
    }
    t -= brightness;
    float L = t > 0.0 ? (t * -0.1 + 1.0) * m : (t < 0.0 ? m + t * -0.05 : m);
    float g = exp2(2.0 * t);
    float e = clamp(g, 0.0625, 16.0);
    float lowest = g > 8.0 ? 0.01 : 0.00002;
    float d = pow(clamp(L, lowest, 1.0), e);
    float Z = min((0.275 - (d - 0.5) * (d - 0.5)) / (0.275 - (m - 0.5) * (m - 0.5)), 5.0);
    gl_FragColor = vec4(clamp(d + (c.rgb - m) * Z, 0.0, 1.0), c.a);
}
