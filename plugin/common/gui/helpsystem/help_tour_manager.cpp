/*
 * Runs guided tours as sequences of bubbles shown through one dialog. The manager looks tours up
 * by id, checks that a start is allowed and owns the caption and body containers, while each
 * tour's bubbles only point to them. Once started, a tour is driven by the dialog's signals: a
 * click on continue advances it, and closing the bubble stops it. A dialog must be set before a
 * tour can start, and a stop still calls that dialog, so it has to outlive a running tour.
 */
#include "plugin/common/gui/helpsystem/help_tour_manager.h"

#include "common/libs/stdlib/debug/Log.h"
#include "plugin/common/gui/helpsystem/help_bubble_dialog.h"
#include "plugin/common/gui/helpsystem/user_info_provider.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"

namespace lumo::plugin_common {

using String = HelpTour::String;

// Both slots capture this, so the connections are dropped before the other members are destroyed.
HelpTour::~HelpTour() {
    _continue = ScopedConnection();
    _closed = ScopedConnection();
}

// The tour keeps a plain pointer and does not own the dialog; passing null makes the tour
// uninitialized again, and start then refuses to run.
void HelpTour::setBubbleDialog(HelpBubbleDialogInterface* dialog) {
    _dialog = dialog;
    _initialized = dialog != nullptr;
}

bool HelpTour::addBubble(const String& bubbleId, UserInfoContainer* caption,
                         UserInfoContainer* body, int32_t side) {
    LUMO_ASSERT(caption);
    LUMO_ASSERT(body);
    // Refusing a known id before anything is stored keeps the map and the order list equal in
    // size, with each id once in both.
    if (_bubbles.count(bubbleId) != 0) {
        return false;
    }
    std::unique_ptr<HelpBubble> bubble(new HelpBubble);
    bubble->caption = caption;
    bubble->body = body;
    bubble->side = side;
    _bubbles.emplace(bubbleId, std::move(bubble));
    // The map sorts by id, so the sequence in which bubbles were added, which is the order of the
    // steps, is kept only here.
    _order.push_back(bubbleId);
    return true;
}

bool HelpTour::connectBubble(const String& bubbleId, const String& widgetId) {
    const auto it = _bubbles.find(bubbleId);
    if (it == _bubbles.end()) {
        LUMO_LOGF(ERROR,
                  "Can not connect bubble with id '%*' to widget '%*': Bubble id does not "
                  "exist.") %
            bubbleId % widgetId;
        return false;
    }
    it->second->widgetId = widgetId;
    return true;
}

bool HelpTour::setRequiredUiState(const String& bubbleId, RequiredUiState* state) {
    const auto it = _bubbles.find(bubbleId);
    if (it == _bubbles.end()) {
        LUMO_LOGF(ERROR,
                  "Can not set required gui state for bubble '%*': Bubble id does not exist.") %
            bubbleId;
        return false;
    }
    if (!state) {
        LUMO_FAIL("state");
        return false;
    }
    // Ownership passes only at this point, so after each false return above the state still
    // belongs to the caller. A state set earlier for the same bubble is deleted.
    it->second->requiredUiState.reset(state);
    return true;
}

bool HelpTour::isPossible() const {
    if (_order.empty()) {
        return false;
    }
    const auto registry = widgetRegistry();
    if (!registry) {
        return false;
    }
    for (const auto& entry : _bubbles) {
        if (!registry->getWidget(entry.second->widgetId)) {
            return false;
        }
    }
    return true;
}

const HelpBubble* HelpTour::bubble(const String& bubbleId) const {
    const auto it = _bubbles.find(bubbleId);
    return it == _bubbles.end() ? nullptr : it->second.get();
}

void HelpTour::start() {
    if (!_initialized) {
        LUMO_FAIL("false");
        return;
    }
    // Set before the first bubble is shown, because showNext may call stop at once, and stop has
    // to be the last to write this flag.
    _running = true;
    LUMO_ASSERT(_dialog != nullptr);
    _continue = scoped(_dialog->continueClicked.connect([this] { showNext(); }));
    _closed = scoped(_dialog->bubbleClosed.connect([this] { stop(); }));
    // showNext increments before it shows, so the index has to rest at -1 for the tour to begin
    // with step 0.
    LUMO_ASSERT(_current == -1);
    showNext();
}

// With three bubbles the index goes from -1 through 0, 1 and 2; the next call makes it 3, which
// equals the step count, and the tour stops. A bubble that the dialog can't show ends the tour as
// well instead of being skipped.
void HelpTour::showNext() {
    ++_current;
    if (_current >= int(_order.size())) {
        stop();
        return;
    }
    if (!showAt(_current)) {
        LUMO_LOGF(ERROR, "Canceling help tour because a bubble could not be shown.");
        stop();
    }
}

// Does nothing on the first step or while the tour is stopped, since the index is then 0 or -1.
void HelpTour::showPrevious() {
    if (_current > 0) {
        --_current;
        showAt(_current);
    }
}

void HelpTour::stop() {
    LUMO_ASSERT(_dialog != nullptr);
    if (_dialog) {
        _dialog->hideBubble();
    }
    _continue = ScopedConnection();
    _closed = ScopedConnection();
    // Back to the resting value that start asserts, so the same tour can be started again.
    _current = -1;
    _running = false;
}

bool HelpTour::showAt(int index) {
    if (!_initialized || !_dialog || index < 0 || index >= int(_order.size())) {
        LUMO_FAIL("false");
        return false;
    }
    const HelpBubble* step = bubble(_order[size_t(index)]);
    if (!step) {
        LUMO_FAIL("false");
        return false;
    }
    // The dialog gets the zero-based index and the total, for example 0 and 3 for the first of
    // three steps.
    return _dialog->showBubble(*step, uint64_t(index), uint64_t(_order.size()));
}

HelpTourManager::~HelpTourManager() {
    // Stopping calls the dialog through the tours, so it comes first; the containers go last
    // because the bubbles inside the tours point to them.
    stopRunningTours();
    _tours.clear();
    _owned.clear();
}

void HelpTourManager::stopRunningTours() {
    int stopped = 0;
    for (auto& entry : _tours) {
        if (entry.second->isRunning()) {
            entry.second->stop();
            ++stopped;
        }
    }
    // startTour refuses while another tour is running, so more than one stopped here means that
    // rule was bypassed.
    LUMO_ASSERT(stopped <= 1);
}

bool HelpTourManager::setBubbleDialog(HelpBubbleDialogInterface* dialog) {
    if (!dialog) {
        return false;
    }
    // Reaches the tours that already exist; those added later get the dialog in addTour.
    for (auto& entry : _tours) {
        entry.second->setBubbleDialog(dialog);
    }
    _dialog = dialog;
    _initialized = true;
    return true;
}

bool HelpTourManager::addTour(const String& tourId, const String& title) {
    std::unique_ptr<HelpTour> tour(new HelpTour(title));
    if (_initialized && _dialog) {
        tour->setBubbleDialog(_dialog);
    }
    // For an id already in use, emplace keeps the existing tour, the new one is deleted and the
    // result is false.
    return _tours.emplace(tourId, std::move(tour)).second;
}

bool HelpTourManager::addBubble(const String& tourId, const String& bubbleId,
                                UserInfoContainer* caption, UserInfoContainer* body, int32_t side) {
    if (!caption || !body) {
        LUMO_LOGF(ERROR,
                  "Can not add bubble '%*' to help tour '%*': one or more content containers are "
                  "nullptr.") %
            bubbleId % tourId;
        return false;
    }
    const auto it = _tours.find(tourId);
    if (it == _tours.end()) {
        LUMO_LOGF(ERROR, "Can not add bubble '%*' to help tour '%*': Tour id does not exist.") %
            bubbleId % tourId;
        return false;
    }
    _owned.insert(std::unique_ptr<UserInfoContainer>(caption));
    _owned.insert(std::unique_ptr<UserInfoContainer>(body));
    return it->second->addBubble(bubbleId, caption, body, side);
}

bool HelpTourManager::connectBubble(const String& tourId, const String& bubbleId,
                                    const String& widgetId) {
    const auto it = _tours.find(tourId);
    return it != _tours.end() && it->second->connectBubble(bubbleId, widgetId);
}

bool HelpTourManager::setRequiredUiState(const String& tourId, const String& bubbleId,
                                         RequiredUiState* state) {
    const auto it = _tours.find(tourId);
    if (it == _tours.end()) {
        LUMO_LOGF(ERROR,
                  "Could not set required gui state for bubble '%*' in tour '%*':tour id does not "
                  "exist.") %
            bubbleId % tourId;
        return false;
    }
    return it->second->setRequiredUiState(bubbleId, state);
}

bool HelpTourManager::startTour(const String& tourId) {
    if (!_initialized) {
        LUMO_LOGF(ERROR, "Help tour manager not intialized, can not star tour with id '%*'.") %
            tourId;
        return false;
    }
    // This also covers a second start of the same tour, which would otherwise break the resting
    // index that start relies on.
    for (const auto& entry : _tours) {
        if (entry.second->isRunning()) {
            LUMO_LOGF(ERROR,
                      "Can not start helpt tour with id '%*' because another tour is already "
                      "running.") %
                tourId;
            return false;
        }
    }
    const auto it = _tours.find(tourId);
    if (it == _tours.end()) {
        LUMO_LOGF(ERROR, "Can not start help tour with id '%*'. Help tour does not exist.") %
            tourId;
        return false;
    }
    if (!it->second->isPossible()) {
        LUMO_LOGF(WARNING,
                  "Can not start help tour with id '%*'. Not all bubbles are connected to a "
                  "widget, or some widgets are not visible.") %
            tourId;
        return false;
    }
    it->second->start();
    return true;
}

bool HelpTourManager::isTourPossible(const String& tourId) const {
    const auto it = _tours.find(tourId);
    if (it == _tours.end()) {
        LUMO_LOGF(ERROR,
                  "Help tour with id '%*' does not exist. Can not check if tour is possible") %
            tourId;
        return false;
    }
    return it->second->isPossible();
}

// The index follows the map's key order, not the order of adding, so a tour added later can shift
// the indexes of others; use it for listing and keep the id for lookup.
String HelpTourManager::tourId(size_t index) const {
    if (index >= _tours.size()) {
        LUMO_LOGF(ERROR, "Help tour index %* out of range.") % index;
        return String();
    }
    auto it = _tours.begin();
    std::advance(it, long(index));
    return it->first;
}

String HelpTourManager::tourTitle(const String& tourId) const {
    const auto it = _tours.find(tourId);
    if (it == _tours.end()) {
        LUMO_LOGF(ERROR, "Help tour with id '%*' does not exist. Can not return title.") % tourId;
        return String();
    }
    return it->second->title();
}

const HelpTour* HelpTourManager::tour(const String& tourId) const {
    const auto it = _tours.find(tourId);
    return it == _tours.end() ? nullptr : it->second.get();
}

}  // namespace lumo::plugin_common
