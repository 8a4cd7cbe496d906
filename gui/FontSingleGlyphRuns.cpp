#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Canvas.h"
#include "gui/FontSingleGlyph.h"

namespace lumo::gui {

namespace {

const CornerColors kRunWhite = {CanvasColor(1, 1, 1, 1), CanvasColor(1, 1, 1, 1),
                                CanvasColor(1, 1, 1, 1), CanvasColor(1, 1, 1, 1)};

}  // namespace

void FontSingleGlyph::layoutGlyphRuns(const Utf32& text,
                                      const util::Function1<void, std::vector<GlyphRun>>& done,
                                      const Point* origin) {
    int32_t spaceId = 0;
    if (!glyphIdForCodePoint(' ', spaceId)) {
        spaceId = 0;
    }
    const Point start = origin ? *origin : Point(0, 0);
    Point pen = start;
    size_t lineStart = 0;
    std::vector<GlyphRun> runs;
    const float spacing = float(_size) * _letterSpacing;
    for (size_t i = 0; i <= text.length(); ++i) {
        if (i < text.length() && text[i] != 10) {
            continue;
        }
        const Utf32 line(text, lineStart, i - lineStart);
        std::vector<int32_t> ids, indices;
        std::vector<Point> advances, positions;
        if (!shapeLine(line, ids, advances, positions, indices) || ids.size() != advances.size() ||
            ids.size() != positions.size() || ids.size() != indices.size()) {
            LUMO_FAIL("shapeLine");
            lineStart = i + 1;
            continue;
        }
        GlyphRun run;
        for (size_t k = 0; k < ids.size(); ++k) {
            const bool tab = indices[k] >= 0 && size_t(indices[k]) < line.length() &&
                             line[size_t(indices[k])] == 9;
            const int32_t id = tab ? spaceId : ids[k];
            const Point advance = tab ? Point(16.0, advances[k].y) : advances[k];
            const Point offset = tab ? Point(0, 0) : positions[k];
            const GlyphRef glyph = glyphById(id, 0.0);
            if (!glyph) {
                continue;
            }
            run.push_back(RunGlyph{int32_t(lineStart) + indices[k], id,
                                   Point(pen.x + offset.x, pen.y + offset.y), glyph});
            pen = Point(pen.x + advance.x + double(spacing), pen.y + advance.y);
        }
        runs.push_back(run);
        pen = Point(start.x, pen.y + _ascent + _descent + _leading);
        lineStart = i + 1;
    }
    done(runs);
}

std::vector<std::vector<size_t>> FontSingleGlyph::groupOverlapping(const std::vector<int>& starts,
                                                                   const std::vector<int>& ends) {
    std::vector<std::pair<int, size_t>> opened;
    for (size_t i = 0; i < starts.size(); ++i) {
        opened.emplace_back(starts[i], i);
    }
    std::sort(opened.begin(), opened.end());
    std::vector<int> closed = ends;
    std::sort(closed.begin(), closed.end());
    std::vector<std::vector<size_t>> groups;
    std::vector<size_t> current;
    int open = 0;
    size_t s = 0, e = 0;
    while (s < opened.size() || e < closed.size()) {
        if (e >= closed.size()) {
            LUMO_FAIL("ends used up before starts");
            break;
        }
        if (s >= opened.size() || !(opened[s].first < closed[e])) {
            ++e;
            if (--open < 0) {
                LUMO_FAIL("open >= 0");
                open = 0;
            }
            if (open == 0 && !current.empty()) {
                groups.push_back(current);
                current.clear();
            }
        } else {
            current.push_back(opened[s].second);
            ++s;
            ++open;
        }
    }
    if (open != 0) {
        LUMO_FAIL("open == 0");
    }
    if (!current.empty()) {
        groups.push_back(current);
    }
    return groups;
}

void FontSingleGlyph::drawGlyphRuns(const std::vector<GlyphRun>& runs, Canvas& canvas,
                                    const Color& color, int32_t blendMode) {
    const GuiTransform t = canvas.transform();
    const GuiTransform back = t.inverse();
    for (const GlyphRun& run : runs) {
        // The glyphs at their device positions, with their sub-pixel variants.
        struct Placed {
            GlyphRef glyph;
            math::Recti rect;
        };
        std::vector<Placed> placed;
        std::vector<int> starts, ends;
        for (const RunGlyph& g : run) {
            const Point d = t.map(g.position);
            const GlyphRef glyph = glyphById(g.glyphId, d.x - std::floor(d.x));
            if (!glyph || glyph->info().width == 0) {
                continue;
            }
            const GlyphInfo& info = glyph->info();
            const int x = int(std::floor(d.x)) + info.bearingX;
            const int y = int(std::floor(d.y)) - info.bearingY;
            placed.push_back(Placed{
                glyph,
                math::Recti(math::Vec2i(x, y), math::Vec2i(x + info.width, y + info.height))});
            starts.push_back(x);
            ends.push_back(x + info.width);
        }
        // Several glyphs into the scratch image, the larger coverage winning per channel.
        auto compose = [&](const std::vector<size_t>& group, const math::Recti& rect) {
            const math::Vec2i size = rect.size();
            if (!_scratch || _scratch->width() != size.x || _scratch->height() != size.y) {
                _scratch = imaging::ImageData<uint8_t, 4>::create(size.x, size.y);
            }
            for (int y = 0; y < size.y; ++y) {
                std::fill(_scratch->pixel(0, y), _scratch->pixel(0, y) + 4 * size.x, uint8_t(0));
            }
            _scratchRect = rect;
            for (size_t i : group) {
                const imaging::Image::Ptr image = placed[i].glyph->image();
                if (!image) {
                    continue;
                }
                if (!(image->tileLayout().tileCount == math::Vec2i(1, 1))) {
                    LUMO_FAIL("imageSource->tileLayout().tileCount == Vec2i(1, 1)");
                    continue;
                }
                const auto tile = image->getTile(0, 0, false);
                const auto pixels =
                    tile ? tile->getDataRGBA8() : imaging::ImageTile::DataPtr<imaging::PfRGBA8>();
                if (!pixels) {
                    continue;
                }
                const math::Vec2i at = image->tileRect(0, 0).mins;
                const math::Recti& r = placed[i].rect;
                const math::Vec2i glyphSize = image->size();
                for (int y = 0; y < glyphSize.y; ++y) {
                    for (int x = 0; x < glyphSize.x; ++x) {
                        const uint8_t* from = pixels->pixel(x - at.x, y - at.y);
                        uint8_t* to =
                            _scratch->pixel(r.mins.x - rect.mins.x + x, r.mins.y - rect.mins.y + y);
                        for (int c = 0; c < 4; ++c) {
                            to[c] = std::max(to[c], from[c]);
                        }
                    }
                }
            }
            return imaging::Image::create(_scratch);
        };
        for (const std::vector<size_t>& group : groupOverlapping(starts, ends)) {
            imaging::Image::Ptr image;
            math::Recti rect = placed[group[0]].rect;
            if (group.size() == 1) {
                image = placed[group[0]].glyph->image();
            } else {
                for (size_t i : group) {
                    const math::Recti& r = placed[i].rect;
                    rect = math::Recti(math::Vec2i(std::min(rect.mins.x, r.mins.x),
                                                   std::min(rect.mins.y, r.mins.y)),
                                       math::Vec2i(std::max(rect.maxs.x, r.maxs.x),
                                                   std::max(rect.maxs.y, r.maxs.y)));
                }
                image = compose(group, rect);
            }
            if (!image) {
                continue;
            }
            const Rect quad(back.map(Point(rect.mins.x, rect.mins.y)),
                            back.map(Point(rect.maxs.x, rect.maxs.y)));
            const int32_t saved = canvas.blendMode();
            canvas.setBlendMode(blendMode);
            canvas.pushColor(color);
            canvas.drawImageTiles(image, quad, false, kRunWhite, 1);
            canvas.popColor();
            canvas.setBlendMode(saved);
        }
        if ((_flags & FontUnderline) && !run.empty()) {
            Pen pen;
            pen.color = color;
            pen.width = _underlineThickness;
            const RunGlyph& last = run.back();
            Point from = run.front().position;
            Point to(last.position.x + last.glyph->info().advance.x,
                     last.position.y + last.glyph->info().advance.y);
            from.y = std::floor(from.y + _underlinePosition) + 0.5;
            to.y = std::floor(to.y + _underlinePosition) + 0.5;
            const int32_t saved = canvas.blendMode();
            canvas.setBlendMode(blendMode);
            canvas.drawLine(pen, from, to);
            canvas.setBlendMode(saved);
        }
    }
}

}  // namespace lumo::gui
