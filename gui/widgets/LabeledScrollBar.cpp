#include "gui/widgets/LabeledScrollBar.h"

#include <cmath>

#include "gui/Canvas.h"

namespace lumo::gui {

namespace {

Widget::String name(const char* s) {
    return Widget::String(s, text::MrmStatic);
}

}  // namespace

void LabelTick::paint(Canvas& canvas) {
    const CanvasColor c(0.5f, 0.5f, 0.5f, 0.4f);
    canvas.fillRectGradient(Rect(Vec(0, 0), size()), CornerColors{c, c, c, c});
}

LabeledScrollBar::LabeledScrollBar(int orientation)
    : ScrollBar(orientation, name("ScrollBar"), name("VScrollBarButtonDown"),
                name("VScrollBarButtonUp"), name("VScrollBarBack"), name("VScrollBarThumb"),
                name("VScrollBarBackground"), name("HScrollBarButtonRight"),
                name("HScrollBarButtonLeft"), name("HScrollBarBack"), name("HScrollBarThumb"),
                name("HScrollBarBackground")) {}

LabeledScrollBar::~LabeledScrollBar() {
    for (Label* l : _labels) {
        delete l;
    }
    for (LabelTick* t : _ticks) {
        delete t;
    }
}

void LabeledScrollBar::setSections(const std::vector<Section>& sections) {
    if (&sections != &_sections) {
        _sections = sections;
    }
    const size_t n = _sections.size();
    while (_labels.size() < n) {
        _labels.push_back(new Label);
        _labels.back()->setColor(Label::TextColor(0.5f, 0.5f, 0.5f, 1.0f));
    }
    while (_ticks.size() < n) {
        _ticks.push_back(new LabelTick);
        _ticks.back()->resize(width() - 8, 2);
    }
    for (Label* l : _labels) {
        if (l->parent() == this) {
            removeChild(l);
        }
    }
    for (LabelTick* t : _ticks) {
        if (t->parent() == this) {
            removeChild(t);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        insertChildBefore(_labels[i], thumb());
        if (i + 1 < n) {
            insertChildBefore(_ticks[i], thumb());
        }
    }
    onResize();
}

void LabeledScrollBar::onResize() {
    layoutParts();
    const size_t n = _sections.size();
    if (n == 0) {
        return;
    }
    const double W = width();
    const double span = height() - (endButton()->height() + startButton()->height() + 20);
    const double offset = endButton()->height() + 10;
    for (size_t i = 0; i < n; ++i) {
        const double a = _sections[i].position * span + offset;
        const double b = (i + 1 < n ? _sections[i + 1].position * span : span) + offset;
        if (i + 1 < n) {
            LabelTick* tick = _ticks[i];
            tick->setTransform(GuiTransform::fromTranslation(
                Vec(std::floor(W * 0.5 - tick->width() * 0.5 + 0.5), std::floor(b + 0.5))));
        }
        Label* label = _labels[i];
        label->setCaption(_sections[i].text);
        const Vec s = label->size();
        if (b - a > s.x + 8) {
            label->show();
            GuiTransform t;
            t.postRotate(-M_PI / 2);
            t.postTranslate(W * 0.5 - s.y * 0.5, a + (b - a) * 0.5 + s.x * 0.5);
            label->setTransform(t);
        } else {
            label->hide();
        }
    }
}

}  // namespace lumo::gui
