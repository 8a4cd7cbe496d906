// The grain image (the grain precalculation's GPU half). S0: the image; S1: the binomial lookup
// image, one row per luminance level; S2: the uniform lookup image, (hash & 0xFFFF) / 65535 of
// each position. The column of the binomial row is the low nine bits of the uniform value at the
// pixel's position modulo 256, so the first 256 rows and columns pick what the CPU picks.
uniform sampler2D S0;
uniform sampler2D S1;
uniform sampler2D S2;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy);
    vec4 c = texture2D(S0, (pos + 0.5) * source_scale[0] + source_trans[0]);
    float luminance = ((0.0 + c.r * 0.299) + c.g * 0.587) + c.b * 0.114;
    float scaled = floor(luminance * 511.0 + 0.5);
    // A NaN compares false and takes row 0.
    float row = scaled > 0.0 ? min(scaled, 511.0) : 0.0;
    vec2 cell = mod(pos, 256.0);
    float hash = texture2D(S2, (cell + 0.5) * source_scale[2] + source_trans[2]).r;
    float column = mod(floor(hash * 65535.0 + 0.5), 512.0);
    float grain = texture2D(S1, (vec2(column, row) + 0.5) * source_scale[1] + source_trans[1]).r;
    gl_FragColor = vec4(c.rgb, grain);
}
