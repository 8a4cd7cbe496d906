#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/helpsystem/help_bubble.h"

namespace lumo::plugin_common {

class HelpBubbleDialogInterface;
class UserInfoContainer;

// A named sequence of bubbles, each pointing at one registered control. It only goes forward:
// continue shows the next step, closing the bubble ends the tour.
class HelpTour {
public:
    using String = text::FastString<char>;

    explicit HelpTour(const String& title) : _title(title) {}
    ~HelpTour();
    HelpTour(const HelpTour&) = delete;
    HelpTour& operator=(const HelpTour&) = delete;

    void setBubbleDialog(HelpBubbleDialogInterface* dialog);
    bool addBubble(const String& bubbleId, UserInfoContainer* caption, UserInfoContainer* body,
                   int32_t side);
    bool connectBubble(const String& bubbleId, const String& widgetId);
    // Takes the state when the result is true.
    bool setRequiredUiState(const String& bubbleId, RequiredUiState* state);
    // Every bubble's control is registered (visibility is tested when it is shown).
    bool isPossible() const;

    void start();
    void showNext();
    void showPrevious();
    void stop();
    bool showAt(int index);

    bool isRunning() const { return _running; }
    bool isInitialized() const { return _initialized; }
    int currentIndex() const { return _current; }
    const String& title() const { return _title; }
    size_t stepCount() const { return _order.size(); }
    const HelpBubble* bubble(const String& bubbleId) const;

private:
    std::map<String, std::unique_ptr<HelpBubble>> _bubbles;
    std::vector<String> _order;
    HelpBubbleDialogInterface* _dialog = nullptr;
    int _current = -1;
    bool _running = false;
    bool _initialized = false;
    ScopedConnection _continue;
    ScopedConnection _closed;
    String _title;
};

// Every tour of the product by id; at most one runs at a time.
class HelpTourManager {
public:
    using String = text::FastString<char>;

    HelpTourManager() = default;
    ~HelpTourManager();
    HelpTourManager(const HelpTourManager&) = delete;
    HelpTourManager& operator=(const HelpTourManager&) = delete;

    bool setBubbleDialog(HelpBubbleDialogInterface* dialog);
    // Stops the tour that runs, if any, while the bubble dialog is still there.
    void stopRunningTours();
    bool addTour(const String& tourId, const String& title);
    // Takes both containers when the result is true.
    bool addBubble(const String& tourId, const String& bubbleId, UserInfoContainer* caption,
                   UserInfoContainer* body, int32_t side);
    bool connectBubble(const String& tourId, const String& bubbleId, const String& widgetId);
    bool setRequiredUiState(const String& tourId, const String& bubbleId, RequiredUiState* state);
    bool startTour(const String& tourId);
    bool isTourPossible(const String& tourId) const;
    size_t tourCount() const { return _tours.size(); }
    String tourId(size_t index) const;
    String tourTitle(const String& tourId) const;
    const HelpTour* tour(const String& tourId) const;

private:
    std::map<String, std::unique_ptr<HelpTour>> _tours;
    std::set<std::unique_ptr<UserInfoContainer>> _owned;
    HelpBubbleDialogInterface* _dialog = nullptr;
    bool _initialized = false;
};

}  // namespace lumo::plugin_common
