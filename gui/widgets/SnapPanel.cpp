/*
 * Arranges a header and one client inside a panel that folds along one axis. The header toggle's
 * checked state drives the fold: a click or setCollapsed changes it, onHeaderChecked turns the
 * change into a new panel size, and the resize leads through onResize to relayout, which places
 * both children. Sizes come from preferredSizeFor, fed by the margins that styleChanged reads.
 * Removals made by the panel itself run under _detaching, so that childRemoved reacts just to
 * children taken out from outside.
 */
#include "gui/widgets/SnapPanel.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/LinearFadeAnimation.h"
#include "gui/Style.h"

namespace lumo::gui {

namespace {

Widget::String name(const char* s) {
    return Widget::String(s, text::MrmStatic);
}

// The minimum wins over the maximum when they cross.
double clampExtent(double v, double minimum, double maximum) {
    return minimum > v ? minimum : std::min(maximum, v);
}

GuiTransform at(double x, double y) {
    return GuiTransform::fromTranslation(Widget::Vec(x, y));
}

}  // namespace

SnapPanel::SnapPanel(int side, const String& stylePart, const String& headerPart,
                     const String& metricsName)
    : Control(false, true),
      _toggle(String(), headerPart, name("Button"), true),
      _side(side),
      _metricsName(metricsName),
      _header(&_toggle) {
    if (!stylePart.empty()) {
        setStylePart(stylePart);
    }
    setAutoResize(true);
    // Checked means expanded, which matches the initial _collapsed of false. This comes before the
    // handler is connected, because _animation is still null here.
    _toggle.setChecked(true);
    addChild(&_toggle);
    _toggle.OnCheckedChanged.connect([this](bool checked) { onHeaderChecked(checked); });
    _animation = new LinearFadeAnimation(0.3);
}

SnapPanel::~SnapPanel() {
    // Set before the deletes, so that a removal they report is not taken for an outside one and
    // answered with a new layout.
    _detaching = true;
    _client = nullptr;
    delete _animation;
    delete _ownedClient;
    delete _ownedHeader;
    // The toggle is a member, so it leaves the child list before it is destroyed. It may have no
    // parent here, since setHeader takes it out when a custom header replaces it.
    if (_toggle.parent() == this) {
        removeChild(&_toggle);
    }
}

void SnapPanel::setCaption(const String& caption) {
    _toggle.setCaption(caption);
    updateAutoSize();
}

void SnapPanel::setHeader(Widget* header) {
    if (_header->parent() == this) {
        // Without the flag childRemoved would answer the removal of a custom header by putting the
        // toggle back.
        _detaching = true;
        removeChild(_header);
        _detaching = false;
    }
    if (header) {
        _header = header;
        _toggle.hide(nullptr, WamMerge, 0);
    } else {
        _header = &_toggle;
        _toggle.show(nullptr, WamMerge, 0);
    }
    addChild(_header);
    // Giving the owned header again keeps it.
    if (_ownedHeader != header) {
        delete _ownedHeader;
    }
    // Ownership ends here even when the same header was passed in again; setOwnedHeader claims it
    // anew afterwards.
    _ownedHeader = nullptr;
    updateAutoSize();
}

void SnapPanel::setOwnedHeader(Widget* header) {
    setHeader(header);
    // Must follow setHeader, which clears _ownedHeader.
    _ownedHeader = header;
}

void SnapPanel::setClient(Widget* client) {
    if (_client) {
        _detaching = true;
        removeChild(_client);
        _detaching = false;
        _client = nullptr;
    }
    if (_ownedClient != client) {
        delete _ownedClient;
    }
    _ownedClient = nullptr;
    _client = client;
    if (client) {
        addChild(client);
        client->sendToBack();
        // A client given to a collapsed panel starts hidden and appears at the next expansion.
        client->setVisible(!_collapsed);
    }
    if (!_collapsed) {
        setCollapsed(false, false);
    }
    updateAutoSize();
}

void SnapPanel::setOwnedClient(Widget* client) {
    setClient(client);
    // As with the header, ownership is recorded last because setClient resets it.
    _ownedClient = client;
}

// Works through the toggle, so the button and the panel cannot disagree. _animateNext carries the
// animate argument to onHeaderChecked for this one call and then returns to true, so that later
// header clicks animate again.
void SnapPanel::setCollapsed(bool collapsed, bool animate) {
    _animateNext = animate;
    _toggle.setChecked(!collapsed);
    _animateNext = true;
}

void SnapPanel::setAnimation(WidgetAnimation* prototype) {
    LUMO_ASSERT(prototype);
    // Passing the current prototype must not reach the delete below, which would leave _animation
    // dangling. A null keeps the old prototype.
    if (!prototype || prototype == _animation) {
        return;
    }
    delete _animation;
    _animation = prototype;
}

void SnapPanel::onHeaderChecked(bool checked) {
    const bool collapsed = !checked;
    if (collapsed == _collapsed) {
        return;
    }
    _collapsed = collapsed;
    const bool animated = _animated && _animateNext;
    if (_client) {
        if (!collapsed) {
            _client->show(nullptr, WamMerge, 0);
        } else if (!animated) {
            // An animated collapse hides the client once the panel has shrunk.
            _client->hide(nullptr, WamMerge, 0);
        }
    }
    // _collapsed is already updated, so this is the size to end at. Just the folding axis changes:
    // side headers keep the current height, top and bottom headers the current width.
    Vec target = preferredSize();
    if (sideHeader()) {
        target.y = height();
    } else {
        target.x = width();
    }
    // Each run gets a clone, and the prototype stays with the panel for the next one. The signals
    // below are emitted right after the resize is requested, so listeners may still see an
    // intermediate size.
    resize(target, animated ? _animation->clone() : nullptr, WamMerge, 0);
    OnExpandedChanged.emit(!collapsed);
    if (!collapsed) {
        OnExpanded.emit();
    }
}

void SnapPanel::onAnimationEnded(const WidgetAnimationEvent& event) {
    // Another animation has taken over, so the client must not be hidden yet; the closing steps
    // are left to the animation that really ends.
    if (event.replacement) {
        return;
    }
    if (_collapsed && _client) {
        _client->hide(nullptr, WamMerge, 0);
    }
    // Catches up with client size changes that childResized ignored while the animation ran.
    updateAutoSize();
    Control::onAnimationEnded(event);
}

// The header's size along the folding axis. A negative _buttonSize, as before any style is
// applied, asks the header itself; zero means that no room is kept for a header.
double SnapPanel::headerExtent() const {
    if (_buttonSize >= 0) {
        return _buttonSize;
    }
    const Vec p = _header->preferredSize();
    return sideHeader() ? p.x : p.y;
}

// Adds header and client along the folding axis and takes the larger of the two across it. With a
// top header 20 high, no margins, bounds 200 wide and a fixed client of 200 by 80 within its
// limits, the result is 200 by 100 expanded and 200 by 20 collapsed. A collapsed client still
// counts across the axis, so folding does not change that extent.
Widget::Vec SnapPanel::preferredSizeFor(const Vec& bounds) {
    const double hSum = _clientMargins[0] + _clientMargins[2];
    const double vSum = _clientMargins[1] + _clientMargins[3];
    Vec t(0, 0);
    if (_client) {
        const Vec content = _client->autoResize()
                                ? _client->preferredSizeFor(Vec(bounds.x - hSum, bounds.y - vSum))
                                : _client->size();
        t = Vec(clampExtent(content.x + hSum, _client->minimumSize().x, _client->maximumSize().x),
                clampExtent(content.y + vSum, _client->minimumSize().y, _client->maximumSize().y));
    }
    Vec result(0, 0);
    if (sideHeader()) {
        if (_buttonSize != 0) {
            result = Vec(_buttonMargins[0] + _buttonMargins[2] + headerExtent(), height());
        }
        if (_client) {
            result.y = std::max(result.y, t.y);
            if (!_collapsed) {
                result.x += t.x;
            }
        }
    } else {
        if (_buttonSize != 0) {
            result = Vec(bounds.x, _buttonMargins[1] + _buttonMargins[3] + headerExtent());
        }
        if (_client) {
            result.x = std::max(result.x, t.x);
            if (!_collapsed) {
                result.y += t.y;
            }
        }
    }
    return result;
}

void SnapPanel::relayout() {
    ++_layoutDepth;
    layoutPass();
    --_layoutDepth;
}

void SnapPanel::layoutPass() {
    // Resizing a child can change the panel's size and call relayout again. Depth 1 is the outer
    // pass and depth 2 a pass set off by it; deeper calls return, which ends the recursion.
    if (_layoutDepth > 2) {
        return;
    }
    const double W = width();
    const double H = height();
    const double bl = _buttonMargins[0], bt = _buttonMargins[1], br = _buttonMargins[2],
                 bb = _buttonMargins[3];
    const double cl = _clientMargins[0], ct = _clientMargins[1], cr = _clientMargins[2],
                 cb = _clientMargins[3];
    Vec header = sideHeader() ? Vec(headerExtent(), H - bt - bb) : Vec(W - bl - br, headerExtent());
    Vec client(0, 0);
    if (_fillClient) {
        client = Vec(W - cl - cr, H - ct - cb);
    } else if (_client) {
        const Vec bounds(std::max(_client->width(), W), std::max(_client->height(), H));
        client = _client->autoResize() ? _client->preferredSizeFor(bounds) : _client->size();
    }
    // A filling client gives up the header strip along the folding axis: 100 high with a 20 high
    // top header and no margins leaves 80. Otherwise the client is stretched only across that axis
    // and keeps its own size along it, so an animated fold does not squeeze it.
    if (sideHeader()) {
        if (_fillClient) {
            client.x -= bl + header.x + br;
        } else {
            client.y = H - ct - cb;
        }
    } else if (_fillClient) {
        client.y -= bt + header.y + bb;
    } else {
        client.x = W - cl - cr;
    }
    // Places the client against the right and bottom edges. When a top-header panel has shrunk to
    // 60 and the client is 80 high without margins, y is -20, so the content moves with the
    // panel's edge. The switch uses this for sides 0 and 2 only.
    const Vec anchored(W - cr - client.x, H - cb - client.y);
    Vec headerAt(0, 0);
    Vec clientAt(0, 0);
    switch (_side) {
        case 0:
            headerAt = Vec(bl, bt);
            clientAt = _clientAnchoredToEnd ? anchored : Vec(bl + header.x + br + cl, ct);
            break;
        case 1:
            headerAt = Vec(W - br - header.x, bt);
            clientAt = Vec(cl, ct);
            break;
        case 2:
            headerAt = Vec(bl, bt);
            clientAt = _clientAnchoredToEnd ? anchored : Vec(cl, bt + header.y + bb + ct);
            break;
        case 3:
            headerAt = Vec(bl, H - bb - header.y);
            clientAt = Vec(cl, ct);
            break;
        default:
            break;
    }
    _header->resize(header, nullptr, WamMerge, 0);
    _header->setTransform(at(headerAt.x, headerAt.y), nullptr, WamMerge, 0);
    if (_client) {
        _client->resize(client, nullptr, WamMerge, 0);
        _client->setTransform(at(clientAt.x, clientAt.y), nullptr, WamMerge, 0);
    }
}

void SnapPanel::childRemoved(Widget* w) {
    if (_detaching) {
        return;
    }
    if (w == _client) {
        // Taken out or deleted by someone else: forgotten, and no longer ours to delete.
        _client = nullptr;
        if (w == _ownedClient) {
            _ownedClient = nullptr;
        }
        updateAutoSize();
    } else if (w == _header && w != &_toggle) {
        // The header has left the panel, so the destructor must not delete it.
        if (w == _ownedHeader) {
            _ownedHeader = nullptr;
        }
        _header = &_toggle;
        _toggle.show(nullptr, WamMerge, 0);
        addChild(&_toggle);
        updateAutoSize();
    }
}

void SnapPanel::childResized(Widget* w) {
    // During an animation the panel's size belongs to the animation, and resizing here would
    // interfere with it.
    if (w == _client && !isAnimating()) {
        updateAutoSize();
    }
}

void SnapPanel::styleChanged() {
    if (style()) {
        Style& s = *style();
        const auto metric = [&](const char* n) { return s.metric(_metricsName, name(n), 0.0); };
        _buttonSize = metric("ButtonSize");
        if (_buttonSize == 0) {
            _toggle.hide(nullptr, WamMerge, 0);
        } else {
            _buttonMargins[0] = metric("ButtonLeftMargin");
            _buttonMargins[1] = metric("ButtonTopMargin");
            _buttonMargins[2] = metric("ButtonRightMargin");
            _buttonMargins[3] = metric("ButtonBottomMargin");
        }
        _clientMargins[0] = metric("ClientLeftMargin");
        _clientMargins[1] = metric("ClientTopMargin");
        _clientMargins[2] = metric("ClientRightMargin");
        _clientMargins[3] = metric("ClientBottomMargin");
    }
    updateAutoSize();
    // New margins can leave the panel's size unchanged, in which case no resize would move the
    // children.
    relayout();
}

DraggableSnapPanel::DraggableSnapPanel(const String& stylePart, const String& headerPart,
                                       const String& metricsName)
    : SnapPanel(2, stylePart, headerPart, metricsName) {
    ToggleButton& t = headerToggle();
    _relays[0] =
        t.OnMouseDragStartEvent.connect([this](const MouseEvent& e) { OnHeaderDragStart.emit(e); });
    _relays[1] = t.OnMouseDragEvent.connect([this](const MouseEvent& e) { OnHeaderDrag.emit(e); });
    _relays[2] = t.OnMouseDragFinishEvent.connect(
        [this](const MouseEvent& e) { OnHeaderDragFinish.emit(e); });
}

DraggableSnapPanel::~DraggableSnapPanel() {
    // The toggle lives in the base class and outlasts this class's signals, so the relays are cut
    // before those signals are destroyed.
    for (util::Connection& c : _relays) {
        c.disconnect();
    }
}

}  // namespace lumo::gui
