/*
 * Draws vertex arrays through legacy OpenGL and keeps GL's state predictable from one draw to the
 * next. The vertex-array draws share three steps: prepare() applies the draw state and points GL
 * at the caller's arrays, a glDraw call reads them, and finish() switches the arrays off and
 * applies a default state. beginDraw() has to come first, as prepare() reports a draw made outside
 * beginDraw() and endDraw(). The client array flags mirror the GL context rather than one drawer,
 * so code elsewhere that toggles these arrays would make them wrong.
 */
#include "gpu/gl2/DrawerGL.h"

#include "common/libs/stdlib/debug/Report.h"
#include "gpu/TextureAccess.h"
#include "gpu/gl2/ShaderGL.h"
#include "gpu/gl2/glw.h"

namespace lumo {
namespace gpu {

namespace {

// Which client arrays this class has switched on; shared by every drawer, as
// is the one context they draw in.
bool s_vertexArray = false;
bool s_colorArray = false;
bool s_texCoordArray = false;

GLenum primitive(PrimitiveType mode) {
    // Indexed by the enum's value, so the order here has to follow PrimitiveType from Points to
    // Quads; the range test keeps a stray value from reading past the table.
    static const GLenum kPrimitives[] = {GL_POINTS,         GL_LINES,        GL_LINE_STRIP,
                                         GL_LINE_LOOP,      GL_POLYGON,      GL_TRIANGLES,
                                         GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN, GL_QUADS};
    if (mode < Points || mode > Quads) {
        LUMO_FAIL("mode <= Quads");
        return GL_POINTS;
    }
    return kPrimitives[mode];
}

void setBlendColor(const ColorRGBA& c) {
    if (GLEW_EXT_blend_color) {
        glBlendColorEXT(c.r, c.g, c.b, c.a);
    } else if (GLEW_ARB_imaging) {
        glBlendColor(c.r, c.g, c.b, c.a);
    } else {
        LUMO_FAIL("GLEW_EXT_blend_color || GLEW_ARB_imaging");
    }
}

void applyBlending(int32_t mode, const ColorRGBA& color) {
    switch (mode) {
        case BlendConstantAlpha:
            // The weight is the alpha of the state's colour, not that of the source pixel: with
            // alpha 0.25, a source of 0.8 over 0.4 gives 0.2 + 0.3 = 0.5.
            setBlendColor(color);
            glwBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
            break;
        case BlendAlpha:
            // Alpha gets its own factors so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5
            // * 0.5 = 0.75, where GL_SRC_ALPHA for the alpha channel too would give 0.5.
            glwBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                 GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendPremultipliedAlpha:
            glwBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendAlphaInverseSrcColor:
            glwBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR, GL_ONE,
                                 GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMultiplyInverseSrcColor:
            glwBlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_SRC_COLOR, GL_ZERO, GL_ONE);
            break;
        case BlendAddConstantAlpha:
            setBlendColor(color);
            glwBlendFuncSeparate(GL_CONSTANT_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendInverseDstColor:
            glwBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ZERO);
            break;
        case BlendMultiply:
            glwBlendFunc(GL_DST_COLOR, GL_ZERO);
            break;
        case BlendScreen:
            // Source * (1 - destination) + destination: 0.5 on 0.5 gives 0.75, and inputs from 0
            // to 1 cannot push the result beyond 1.
            glwBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE);
            break;
        case BlendAddAlpha:
            glwBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case BlendAddSrcColor:
            glwBlendFunc(GL_SRC_COLOR, GL_ONE);
            break;
        default:
            // BlendDisabled and unknown modes end up here; with these factors the source replaces
            // the destination.
            glwBlendFunc(GL_ONE, GL_ZERO);
            break;
    }
}

void applyState(const DrawState& s) {
    // With a program the state's own texture is ignored. Without one, unit 0 takes that texture or
    // is emptied, and the units above it are emptied, so that no texture of an earlier program
    // stays bound.
    if (s.shader()) {
        util::SharedPtr<ShaderGL> shader = util::dynamic_ptr_cast<ShaderGL>(s.shader());
        if (shader) {
            shader->bind();
        } else {
            LUMO_FAIL("util::dynamic_ptr_cast<ShaderGL>(s.shader())");
        }
    } else {
        ShaderGL::unbind();
        glwUnbindTextures(1, kMaxTexUnits - 1);
        if (s.texture()) {
            if (!bindTexture(*s.texture(), 0)) {
                LUMO_FAIL("util::dynamic_ptr_cast<TextureGL>(s.texture())");
            }
        } else {
            glwUnbindTexture(0);
        }
    }
    const ColorRGBA& c = s.color();
    const GLfloat color[4] = {c.r, c.g, c.b, c.a};
    glColor4fv(color);
    applyBlending(s.blendMode(), c);
    glwLineWidth(static_cast<float>(s.lineWidth()));
    glwLineStipple(s.stippleFactor(), static_cast<uint16_t>(s.stipplePattern() & 0xFFFF));
}

}  // namespace

void DrawerGL::beginDraw() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A scissor rectangle left by an earlier drawing would clip this one; setScissor() turns the
    // test on again.
    glwEnableScissorTest(false);
    Drawer::beginDraw();
    _isRendering = true;
}

void DrawerGL::endDraw() {
    _isRendering = false;
}

void DrawerGL::setScissor(const math::Recti& r) {
    // GL takes an origin and a size: (10, 20) to (30, 60) becomes 10, 20, 20, 40.
    glwScissor(r.mins.x, r.mins.y, r.maxs.x - r.mins.x, r.maxs.y - r.mins.y);
    glwEnableScissorTest(true);
}

void DrawerGL::clear(const ColorRGBA& c) {
    glwClearColor(c.r, c.g, c.b, c.a);
    // glClear obeys the scissor test but not the viewport, so after setScissor() just that
    // rectangle is cleared.
    glClear(GL_COLOR_BUFFER_BIT);
}

void DrawerGL::setViewport(const math::Recti& r) {
    glwViewport(r.mins.x, r.mins.y, r.maxs.x - r.mins.x, r.maxs.y - r.mins.y);
}

void DrawerGL::setOrtho(float left, float right, float bottom, float top, float nearZ, float farZ) {
    glMatrixMode(GL_PROJECTION);
    // glOrtho multiplies the current matrix, so without this reset successive calls would pile up.
    glLoadIdentity();
    glOrtho(left, right, bottom, top, nearZ, farZ);
}

void DrawerGL::readPixels(const math::Recti& rect, RGBAImage& image) {
    const int32_t width = rect.maxs.x - rect.mins.x;
    const int32_t height = rect.maxs.y - rect.mins.y;
    if (image.width() < width || image.height() < height) {
        LUMO_FAIL("image.width() >= rect.width() && image.height() >= rect.height()");
        return;
    }
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // The row length counts pixels while the stride counts samples, four to a pixel: a stride of
    // 480 gives 120, and a rectangle 100 wide then leaves 20 pixels of each row untouched. The
    // push and pop around these settings keep them from affecting other transfers.
    glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(image.stride() / 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glwReadPixels(rect.mins.x, rect.mins.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    glPopClientAttrib();
}

void DrawerGL::prepare(PrimitiveType mode, const float* points, const ColorRGBA* pointColors,
                       const float* imgCoords, const DrawState& state, int components) {
    if (!_isRendering) {
        LUMO_FAIL("_isRendering");
    }
    const bool line = mode == Lines || mode == LineStrip || mode == LineLoop;
    if (line && !state.shader()) {
        glEnable(GL_LINE_SMOOTH);
    } else {
        glDisable(GL_LINE_SMOOTH);
    }
    applyState(state);

    if (!s_vertexArray) {
        glEnableClientState(GL_VERTEX_ARRAY);
    }
    // GL stores just the address and reads the memory at the draw call, so the arrays must live
    // until then. No buffer object may be bound to GL_ARRAY_BUFFER, or the address would be taken
    // as an offset into it.
    glVertexPointer(3, GL_FLOAT, 0, points);
    s_vertexArray = true;

    if (pointColors) {
        if (!s_colorArray) {
            glEnableClientState(GL_COLOR_ARRAY);
        }
        glColorPointer(4, GL_FLOAT, 0, pointColors);
    } else if (s_colorArray) {
        glDisableClientState(GL_COLOR_ARRAY);
    }
    s_colorArray = pointColors != nullptr;

    if (imgCoords && (state.texture() || state.shader())) {
        if (!s_texCoordArray) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        glTexCoordPointer(components, GL_FLOAT, 0, imgCoords);
        s_texCoordArray = true;
    } else {
        if (s_texCoordArray) {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        s_texCoordArray = false;
    }
}

void DrawerGL::finish() {
    if (s_vertexArray) {
        glDisableClientState(GL_VERTEX_ARRAY);
        s_vertexArray = false;
    }
    if (s_colorArray) {
        glDisableClientState(GL_COLOR_ARRAY);
        s_colorArray = false;
    }
    if (s_texCoordArray) {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        s_texCoordArray = false;
    }
    // Has to follow the draw: drawing with a colour array leaves GL's current colour undefined,
    // and the default state sets it afresh.
    applyState(DrawState());
}

void DrawerGL::drawTex2D(PrimitiveType mode, uint32_t vertexCount, const float* points,
                         const float* imgCoords, const ColorRGBA* pointColors,
                         const DrawState& state) {
    prepare(mode, points, pointColors, imgCoords, state, 2);
    glDrawArrays(primitive(mode), 0, static_cast<GLsizei>(vertexCount));
    finish();
}

void DrawerGL::drawIndexedTex2D(PrimitiveType mode, uint32_t indexCount, const uint32_t* indices,
                                uint32_t, const float* points, const float* imgCoords,
                                const ColorRGBA* pointColors, const DrawState& state) {
    prepare(mode, points, pointColors, imgCoords, state, 2);
    // The indices are read from client memory, so no buffer may be bound to
    // GL_ELEMENT_ARRAY_BUFFER here.
    glDrawElements(primitive(mode), static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, indices);
    finish();
}

void DrawerGL::drawTex4D(PrimitiveType mode, uint32_t vertexCount, const float* points,
                         const float* imgCoords, const ColorRGBA* pointColors,
                         const DrawState& state) {
    // Four components fill s, t, r and q of each vertex; the two-component draws leave r at 0 and
    // q at 1.
    prepare(mode, points, pointColors, imgCoords, state, 4);
    glDrawArrays(primitive(mode), 0, static_cast<GLsizei>(vertexCount));
    finish();
}

void DrawerGL::drawIndexedTex4D(PrimitiveType mode, uint32_t indexCount, const uint32_t* indices,
                                uint32_t, const float* points, const float* imgCoords,
                                const ColorRGBA* pointColors, const DrawState& state) {
    prepare(mode, points, pointColors, imgCoords, state, 4);
    glDrawElements(primitive(mode), static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, indices);
    finish();
}

}  // namespace gpu
}  // namespace lumo
