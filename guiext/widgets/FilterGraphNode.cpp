/*
 * Draws one source of the filter graph as a box and keeps its place in that graph. The view links
 * nodes with addConsumer, which maintains the levels, and hands over jobs with addJob. Painting
 * then polls: countJobs sorts the weakly held jobs into categories, paintJobs turns the counts
 * into a bar and two indicator states, and paintTileMap asks the source for its tiles. setSelf
 * must come before addConsumer, which hands the node's own shared pointer to its neighbours.
 */
#include "guiext/widgets/FilterGraphNode.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/debug/StackTrace.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "common/libs/stdlib/thread/Task.h"
#include "filtering/FilterImageSource.h"
#include "filters/ShaderFilter.h"
#include "gui/Canvas.h"
#include "gui/Style.h"
#include "imaging/ImageProxy.h"
#include "imaging/PixelFormat.h"

namespace lumo::guiext {

namespace {

using lumo::gui::Canvas;
using lumo::gui::CanvasColor;
using lumo::gui::CanvasPoint;
using lumo::imaging::ImageProxy;
using lumo::imaging::ImageSource;
using String = FilterGraphNode::String;

Canvas::Rect box(double x0, double y0, double x1, double y1) {
    return Canvas::Rect(CanvasPoint(x0, y0), CanvasPoint(x1, y1));
}

void fill(Canvas& canvas, const Canvas::Rect& r, const CanvasColor& c) {
    canvas.fillRectGradient(r, {c, c, c, c});
}

// A black outline of `width` just inside the rectangle.
void outline(Canvas& canvas, const Canvas::Rect& r, double width,
             const CanvasColor& colour = CanvasColor(0, 0, 0, 1)) {
    lumo::gui::Pen pen;
    pen.color = colour;
    pen.width = width;
    canvas.drawRect(box(r.mins.x + 0.5, r.mins.y + 0.5, r.maxs.x - 0.5, r.maxs.y - 0.5), pen);
}

// The source a proxy embeds, or null for any other source.
lumo::util::SharedPtr<ImageSource> embeddedOf(const ImageSource& source) {
    const auto* proxy = dynamic_cast<const ImageProxy*>(&source);
    const lumo::imaging::Image::Ptr image = proxy ? proxy->embedded() : lumo::imaging::Image::Ptr();
    return image ? image->source() : lumo::util::SharedPtr<ImageSource>();
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

// Indexed by JobCategory, so the order must follow the enum: entry 1 is dark green for
// OpenGLWaiting and entry 3 bright green for OpenGLRunning.
const CanvasColor kCategoryColours[FilterGraphNode::CategoryCount] = {
    {0.7f, 0.8f, 1, 1}, {0, 0.5f, 0, 1},    {0.5f, 0, 0, 1}, {0, 0.95f, 0, 1},
    {0.95f, 0, 0, 1},   {1, 0.8f, 0.8f, 1}, {1, 1, 0.5f, 1}, {1, 1, 1, 1},
};

// An indicator square of colour `c` in state 0 (pale), 1 (half) or 2 (full).
void indicator(Canvas& canvas, const Canvas::Rect& r, const CanvasColor& c, int state) {
    // The weight mixes the colour with white. Pure green (0, 1, 0) becomes (0.9, 1, 0.9) in state
    // 0 and (0.5, 1, 0.5) in state 1, and is unchanged in state 2.
    const float weight = state == 0 ? 0.1f : state == 1 ? 0.5f : 1.0f;
    const CanvasColor f(c.r * weight + (1 - weight), c.g * weight + (1 - weight),
                        c.b * weight + (1 - weight), c.a * weight + (1 - weight));
    fill(canvas, r, f);
    outline(canvas, r, 1, CanvasColor(c.r * 0.2f, c.g * 0.2f, c.b * 0.2f, c.a));
}

}  // namespace

FilterGraphNode::FilterGraphNode(const lumo::util::SharedPtr<ImageSource>& source)
    : Widget(false, false), _source(source) {
    setAutoResize(true);
    resizeToPreferredSize();
}

// The set compares jobs by identity, so one added twice counts once. Holding it weakly lets a
// finished job be freed; it then counts as Gone until clearJobs.
void FilterGraphNode::addJob(const lumo::util::SharedPtr<Job>& job) {
    _jobs.insert(lumo::util::WeakSharedPtr<Job>(job));
    repaint();
}

void FilterGraphNode::clearJobs() {
    _jobs.clear();
    repaint();
}

// A node sits one level below its deepest consumer, and a rise is passed on to its inputs. In a
// chain of root, A and B, B first goes under A and gets level 1; when A goes under the root, A
// becomes 1 and pushes B to 2. The recursion relies on the graph having no cycles.
void FilterGraphNode::addConsumer(const Ptr& consumer) {
    if (consumer.get() == this) {
        LUMO_FAIL("p.get() != this");
        return;
    }
    if (_level < consumer->_level + 1) {
        _level = consumer->_level + 1;
        const Ptr self = _self.lock();
        // A copy, because each input's addConsumer call inserts into this node's _inputs.
        const std::set<Ptr> inputs = _inputs;
        for (const Ptr& input : inputs) {
            input->addConsumer(self);
        }
    }
    _consumers.insert(Weak(consumer));
    consumer->_inputs.insert(_self.lock());
}

// Prefixes are removed in the listed order, so "class lumo::filtering::Blur::ImageSource" loses
// both and then the suffix, leaving "Blur". The suffix stays when nothing precedes it.
String FilterGraphNode::sourceName(const ImageSource& source) {
    std::string name = lumo::debug::readableSymbolName(typeid(source).name());
    for (const char* prefix : {"class ", "lumo::filtering::"}) {
        if (startsWith(name, prefix)) {
            name.erase(0, std::char_traits<char>::length(prefix));
        }
    }
    const std::string suffix = "::ImageSource";
    if (name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        name.erase(name.size() - suffix.size());
    }
    String text(name);
    if (const auto* filtered = dynamic_cast<const lumo::filtering::FilterImageSource*>(&source)) {
        if (const lumo::filtering::SharedFilter& holder = filtered->filter()) {
            // Held until the program name has been copied, so the filter stays alive while it is
            // read.
            const lumo::util::SharedPtr<lumo::filtering::Filter> filter = holder->readLock();
            if (const auto* shader =
                    dynamic_cast<const lumo::filtering::ShaderFilterBase*>(filter.get())) {
                std::string program(shader->programName().data(), shader->programName().length());
                if (startsWith(program, "filters/")) {
                    program.erase(0, 8);
                }
                text += String("\n  : ") + String(program);
            }
        }
    }
    return text;
}

// Proxies are unwrapped from the outside in, each adding its name. Image and tile size come from
// the outer source, the pixel format from the innermost.
String FilterGraphNode::label() const {
    String text = sourceName(*_source);
    lumo::util::SharedPtr<ImageSource> inner = _source;
    while (lumo::util::SharedPtr<ImageSource> next = embeddedOf(*inner)) {
        inner = next;
        text += String("\n") + sourceName(*inner);
    }
    const lumo::imaging::TileLayout layout = _source->tileLayout();
    const String tail =
        (lumo::text::FormatStream("\nIS: %*x%*\nTS: %*x%* %*") % layout.imageSize.x %
         layout.imageSize.y % layout.tileSize.x % layout.tileSize.y %
         lumo::imaging::pixelFormatToString(inner->pixelFormat()))
            .string();
    return text + tail;
}

// Ten units of margin go on each side of the text, then the width grows by the height to make room
// for the square tile map. Text of 101 by 30 gives 121 by 50, then 171 by 50, rounded up to even
// numbers as 172 by 50. Without a font the result is 40 by 20.
FilterGraphNode::Vec FilterGraphNode::preferredSize() {
    double w = 0;
    double h = 0;
    if (style()) {
        if (const auto font = style()->font(String("Default", lumo::text::MrmStatic))) {
            const auto bounds = font->boundingBox(label());
            w = bounds.width();
            h = bounds.height();
        }
    }
    w += 20;
    h += 20;
    w += h;
    return Vec(std::ceil(w / 2) * 2, std::ceil(h / 2) * 2);
}

// A status past Running means Done whatever the run mode, which depends on the order of the Task
// states. Otherwise the run mode picks the kind of work, and the status tells running from
// waiting.
int FilterGraphNode::categoryOf(int runMode, int status) {
    if (status > lumo::thread::Task::Running) {
        return Done;
    }
    const bool dispatched = status == lumo::thread::Task::Running;
    switch (runMode) {
        case 0:
            return Unevaluated;
        case Job::NoRun:
            return Trivial;
        case Job::OpenGL:
            return dispatched ? OpenGLRunning : OpenGLWaiting;
        case Job::ThreadPool:
            return dispatched ? CpuRunning : CpuWaiting;
        default:
            return -1;
    }
}

FilterGraphNode::JobCounts FilterGraphNode::countJobs() const {
    JobCounts counts;
    for (const auto& weak : _jobs) {
        const lumo::util::SharedPtr<Job> job = weak.lock();
        if (!job) {
            ++counts.count[Gone];
            continue;
        }
        counts.memoryBytes += job->memorySize();
        const int category = categoryOf(job->runMode(), job->status());
        if (category < 0) {
            counts.valid = false;
            return counts;
        }
        ++counts.count[category];
    }
    return counts;
}

void FilterGraphNode::paint(Canvas& canvas) {
    const double W = width();
    const double H = height();
    const float c = _jobs.empty() ? 1.0f : 0.0f;
    fill(canvas, box(0, 0, W, H), CanvasColor(c, c, c, 0.25f));
    // Only the wrapped sources are asked. The strip is translucent, so the loop stops at the first
    // one that caches instead of laying several strips over each other.
    for (lumo::util::SharedPtr<ImageSource> inner = embeddedOf(*_source); inner;
         inner = embeddedOf(*inner)) {
        if (inner->cachingEnabled()) {
            fill(canvas, box(0, 0, 10, H), CanvasColor(1, 0.6f, 0, 0.5f));
            break;
        }
    }
    int gl = 0;
    int cpu = 0;
    if (!_jobs.empty()) {
        const JobCounts counts = countJobs();
        if (!counts.valid) {
            LUMO_FAIL("false");
            return;
        }
        paintJobs(canvas, counts, gl, cpu);
    }
    indicator(canvas, box(2, 12, 10, 20), CanvasColor(0, 1, 0, 1), gl);
    indicator(canvas, box(2, 20, 10, 28), CanvasColor(1, 0, 0, 1), cpu);
    lumo::gui::TextStyle text;
    if (style()) {
        text.font = style()->font(String("Default", lumo::text::MrmStatic));
    }
    if (text.font) {
        canvas.drawText(label(), text, box(10, 10, W - H - 10, 30));
    }
    paintTileMap(canvas);
    outline(canvas, box(0, 0, W, H), 1);
}

void FilterGraphNode::paintJobs(Canvas& canvas, const JobCounts& counts, int& gl, int& cpu) {
    const double W = width();
    const double total = static_cast<double>(_jobs.size());
    double x = 1;
    for (int i = 0; i < CategoryCount; ++i) {
        // Each category gets its share of the inner width, but at least one unit. At width 202
        // with 4 jobs, a single Done job takes 200 / 4 = 50 units. The caller has checked that
        // there are jobs, so total is not zero.
        const double w = std::max(1.0, counts.count[i] * (W - 2) / total);
        fill(canvas, box(x, 1, x + w, 11), kCategoryColours[i]);
        x += w;
    }
    if (style()) {
        lumo::gui::TextStyle text;
        text.font = style()->font(String("Default", lumo::text::MrmStatic));
        if (text.font) {
            // The first number counts jobs that have already been freed. The shift turns bytes
            // into whole MiB, rounding down.
            const String line = (lumo::text::FormatStream("%*/%* jobs, %* MiB memory") %
                                 counts.count[Gone] % _jobs.size() % (counts.memoryBytes >> 20))
                                    .string();
            canvas.drawText(line, text, box(0, 0, W, 12));
        }
    }
    outline(canvas, box(0, 0, W, 12), 1);
    gl = counts.count[OpenGLRunning] > 0 ? 2 : counts.count[OpenGLWaiting] > 0 ? 1 : 0;
    cpu = counts.count[CpuRunning] > 0 ? 2 : counts.count[CpuWaiting] > 0 ? 1 : 0;
}

// The map fills a square at the right end, of side H, or H - 12 when the job bar is above it. The
// axes scale separately, so the aspect ratio is not kept: for a 400 by 200 image in a square of
// 100, a tile at x 100 to 200 and y 0 to 100 is drawn at 25 to 50 and 0 to 50.
void FilterGraphNode::paintTileMap(Canvas& canvas) {
    const double W = width();
    const double H = height();
    CanvasPoint topLeft(W - H, 0);
    if (!_jobs.empty()) {
        topLeft = CanvasPoint(W - H + 12, 12);
    }
    const double areaW = W - topLeft.x;
    const double areaH = H - topLeft.y;
    const lumo::imaging::Vec2i& size = _source->size();
    // An empty image would divide by zero below.
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    const double sx = areaW / size.x;
    const double sy = areaH / size.y;
    const lumo::imaging::TileLayout layout = _source->tileLayout();
    for (int row = 0; row < layout.tileCount.y; ++row) {
        for (int column = 0; column < layout.tileCount.x; ++column) {
            const lumo::imaging::Recti r = _source->tileRect(column, row);
            const Canvas::Rect mapped = box(topLeft.x + r.mins.x * sx, topLeft.y + r.mins.y * sy,
                                            topLeft.x + r.maxs.x * sx, topLeft.y + r.maxs.y * sy);
            const auto tile = _source->getTile(column, row, true);
            fill(canvas, mapped,
                 !tile           ? CanvasColor(0, 0, 0, 0.25f)
                 : tile->valid() ? CanvasColor(0, 1, 0, 0.5f)
                                 : CanvasColor(1, 0, 0, 0.85f));
            outline(canvas, mapped, 0.5);
        }
    }
}

}  // namespace lumo::guiext
