#pragma once

#include <memory>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/thread/Condition.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/widgets/BoxLayout.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ProgressBar.h"

namespace lumo::gui {
class Window;
}

namespace lumo::guiext {

// The dialog a blocking performer waits in: a text, a progress bar and a modal run that ends
// when the work closes it. `close` may be called from any thread.
class IProgressDialog {
public:
    using String = lumo::text::FastString<char>;

    IProgressDialog() = default;
    IProgressDialog(const IProgressDialog&) = delete;
    IProgressDialog& operator=(const IProgressDialog&) = delete;
    virtual ~IProgressDialog() = default;

    lumo::util::Signal0 signal;

    virtual void update(int progress, const String& text) = 0;
    virtual void setTitle(const String& text) = 0;
    virtual void setText(const String& text) = 0;
    virtual void setProgress(int progress) = 0;
    virtual void setIndeterminate(int indeterminate) = 0;
    virtual void setOptionA(bool option) = 0;
    virtual void setOptionB(bool option) = 0;
    // Returns when the dialog was closed; at once when it was closed before.
    virtual void run() = 0;
    virtual void close() = 0;
};

// The default dialog: a window of 300 x 200 with a white text above a progress bar. Without a
// window (a headless application) it still waits for `close`.
class ProgressDialog : public IProgressDialog {
public:
    explicit ProgressDialog(lumo::gui::Window* parent, int styleFlags = 159);
    ~ProgressDialog() override;

    void update(int progress, const String& text) override;
    void setTitle(const String& text) override;
    void setText(const String& text) override { _label.setCaption(text); }
    void setProgress(int progress) override { _bar.setValue(progress); }
    void setIndeterminate(int) override {}
    void setOptionA(bool option) override { _optionA = option ? 1 : 0; }
    void setOptionB(bool) override {}
    void run() override;
    void close() override;

    lumo::gui::ProgressBar& bar() { return _bar; }
    lumo::gui::Label& label() { return _label; }
    lumo::gui::Window* window() const { return _window; }

private:
    // Lives as long as the dialog; a modal end posted from another thread checks it first.
    struct Liveness {};

    lumo::gui::Window* _window = nullptr;
    lumo::gui::Window* _parent;
    lumo::gui::ProgressBar _bar;
    lumo::gui::BoxLayout _layout;
    lumo::gui::Label _label;
    int _optionA = 0;
    lumo::thread::Mutex _mutex;
    lumo::thread::ConditionVariable _closedCondition;
    bool _closed = false;
    std::shared_ptr<Liveness> _alive{std::make_shared<Liveness>()};
};

}  // namespace lumo::guiext
