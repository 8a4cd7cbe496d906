// S0 / (S1 + 1e-5) channel by channel, alpha included, limited to 0 .. 1; a quotient that is
// not a number becomes 0.
uniform sampler2D S0;
uniform sampler2D S1;
uniform vec2 source_scale[SOURCECOUNT];
uniform vec2 source_trans[SOURCECOUNT];

float unit(float v) {
    return v > 0.0 ? min(v, 1.0) : 0.0;
}

void main() {
    vec2 pos = floor(gl_TexCoord[0].xy) + 0.5;
    vec4 n = texture2D(S0, pos * source_scale[0] + source_trans[0]);
    vec4 d = texture2D(S1, pos * source_scale[1] + source_trans[1]) + 1e-5;
    vec4 q = n / d;
    gl_FragColor = vec4(unit(q.r), unit(q.g), unit(q.b), unit(q.a));
}
