// The vertex stage of every filter program: fixed-function transform, the
// first texture coordinate set and the vertex colour passed through.
void main() {
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
    gl_Position = ftransform();
}
