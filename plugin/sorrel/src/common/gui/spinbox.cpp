/*
 * Draws a picture over a line grid and turns clicks on the two buttons below it into the box's own
 * signals. An owner hears a signal, picks the next picture and passes it to setImage, which
 * repaints and resizes. Until the first picture arrives the box is just its two buttons: the
 * layout and paint steps return early, and the preferred size counts the buttons alone.
 */
#include "plugin/sorrel/src/common/gui/spinbox.h"

#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Canvas.h"
#include "gui/Style.h"
#include "gui/widgets/ScrollBar.h"

namespace lumo::sorrel {

namespace {

using String = text::FastString<char>;

// Each call here passes a string literal, directly or through stepButton, so the characters last
// as long as the program.
String literal(const char* s) {
    return String(s, text::MrmStatic);
}

// The caller owns the returned button; the constructor puts it straight into a unique_ptr.
gui::ScrollButton* stepButton(const char* skin, const char* icon, gui::Pusher::IconPosition at) {
    auto* button = new gui::ScrollButton(literal("IconicButton19"), false);
    button->setStyleName(literal(skin));
    button->setIcon(literal(icon), at, 0);
    button->setAutoResize(true);
    return button;
}

// Lines at s, 3s, 5s, ... below `extent`, with s a sixteenth of it.
template <class Draw>
void gridLines(double extent, const Draw& draw) {
    const double step = std::floor((extent + 0.5) * 0.0625 + 0.5);
    // An extent below 7.5 rounds the step to 0, and the loop below would then never advance.
    if (step <= 0) {
        return;
    }
    for (double at = step; at < extent; at += 2 * step) {
        draw(at);
    }
}

}  // namespace

OrlenSpinbox::OrlenSpinbox()
    : gui::Control(),
      _previous(stepButton("EVSpinnerUp", "back-small-standard", gui::Pusher::IconLeft)),
      _next(stepButton("EVSpinnerDown", "next-small-standard",
                       static_cast<gui::Pusher::IconPosition>(15))) {
    addChild(_previous.get());
    addChild(_next.get());
    _previous->OnClick.connect([this](const int&) { previousClicked.emit(); });
    _next->OnClick.connect([this](const int&) { nextClicked.emit(); });
    setAutoResize(true);
}

// Defined here because the header only forward declares ScrollButton, and deleting one needs the
// full type.
OrlenSpinbox::~OrlenSpinbox() {
    _next.reset();
    _previous.reset();
}

void OrlenSpinbox::setImage(const ImagePtr& image) {
    if (!image) {
        LUMO_FAIL("iconImage");
        return;
    }
    // Stored before updateAutoSize, since preferredSize chooses its branch by _image.
    _image = image;
    repaint();
    updateAutoSize();
}

OrlenSpinbox::Vec OrlenSpinbox::preferredSize() {
    if (_image) {
        return Vec(_imageSize.x, _next->height() + 5 + _imageSize.y);
    }
    return Vec(_previous->width() + _next->width(), _next->height());
}

// Puts the buttons at the left and right edges, 5 below the preview: with the 60 x 60 box, at (0,
// 65) and (38, 65).
void OrlenSpinbox::onResize() {
    if (!_image) {
        return;
    }
    const Vec button(22, 19);
    _previous->setGeometry(Rect(Vec(0, _imageSize.y + 5), Vec(0, _imageSize.y + 5) + button),
                           nullptr);
    const Vec nextAt(_imageSize.x - button.x, _imageSize.y + 5);
    _next->setGeometry(Rect(nextAt, nextAt + button), nullptr);
}

void OrlenSpinbox::paint(gui::Canvas& canvas) {
    if (!_image) {
        return;
    }
    const Rect box(Vec(0, 0), _imageSize);
    const gui::CanvasColor black(0, 0, 0, 1);
    canvas.fillRectGradient(box, gui::CornerColors{black, black, black, black});
    const gui::Pen grid{gui::CanvasColor(0.2f, 0.2f, 0.2f, 1.0f), 1.0, 0, 0};
    gridLines(_imageSize.x, [&](double x) {
        canvas.drawLine(grid, gui::CanvasPoint(x, 0), gui::CanvasPoint(x, _imageSize.y));
    });
    gridLines(_imageSize.y, [&](double y) {
        canvas.drawLine(grid, gui::CanvasPoint(0, y), gui::CanvasPoint(_imageSize.x, y));
    });
    const Vec size(_image->size().x, _image->size().y);
    // Centres the unscaled picture on whole pixels: one 21 wide starts at floor(30 - 10.5 + 0.5) =
    // 20.
    const Vec at(std::floor(_imageSize.x / 2 - size.x / 2 + 0.5),
                 std::floor(_imageSize.y / 2 - size.y / 2 + 0.5));
    const gui::CanvasColor white(1, 1, 1, 1);
    canvas.drawImage(Rect(at, at + size), gui::CornerColors{white, white, white, white}, 0, _image,
                     false, 1);
    if (const util::SharedPtr<gui::Style>& s = style()) {
        s->drawPart(canvas, box, literal("GridBorder"), styleState(), String());
    }
}

}  // namespace lumo::sorrel
