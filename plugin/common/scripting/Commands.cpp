#include "plugin/common/scripting/Commands.h"

#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "plugin/common/base/app/BaseApplicationController.h"
#include "plugin/common/gui/PreviewMode.h"
#include "plugin/common/gui/ScreenScaledImage.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControl.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControlButtons.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"
#include "plugin/common/io/ScriptLines.h"
#include "plugin/common/scripting/FilterModuleFunctions.h"
#include "plugin/common/stylebrowser/PresetDataController.h"
#include "plugin/common/stylebrowser/PresetDialogs.h"

namespace lumo::plugin_common::scripting {

namespace {

using String = text::FastString<char>;
using ControllerPtr = util::SharedPtr<BaseApplicationController>;

std::string plain(const String& text) {
    return std::string(text.data(), text.length());
}

void writeLine(const std::string& text) {
    std::cout << text << '\n' << std::flush;
}

// The selected image's name becomes `file`, in the image handler as in the image list.
void renameSelectedImage(BaseApplicationController& controller, const String& file) {
    if (const util::SharedPtr<BaseImageHandler> handler = controller.imageHandler.get()) {
        handler->setFileName(file);
    }
    controller.setImageFileName(controller.currentImageIndex.get(), file);
}

util::SharedPtr<ZoomAndPanControlButtonInterface> zoomButtons() {
    const util::SharedPtr<ZoomAndPanControlInterface> zoom = ZoomAndPanControlInterface::instance();
    return zoom ? zoom->buttons() : util::SharedPtr<ZoomAndPanControlButtonInterface>();
}

// A command whose effect is done on the spot: it reports as soon as the effect has run.
class ImmediateCommand : public Command {
public:
    using Command::Command;
    void execute(uint64_t sequence) override {
        if (const ControllerPtr controller = BaseApplicationController::getInstance()) {
            perform(*controller);
        }
        reportExecuted(sequence);
    }

private:
    virtual void perform(BaseApplicationController& controller) = 0;
};

class ScreenShotCommand : public ImmediateCommand {
    using ImmediateCommand::ImmediateCommand;
    void perform(BaseApplicationController& controller) override {
        controller.takeScreenshot(stringParam(0));
    }
};

class QuitCommand : public ImmediateCommand {
    using ImmediateCommand::ImmediateCommand;
    void perform(BaseApplicationController& controller) override { controller.finish(); }
};

class OpenFileCommand : public ImmediateCommand {
    using ImmediateCommand::ImmediateCommand;
    void perform(BaseApplicationController& controller) override {
        std::vector<String> files;
        for (size_t i = 0; i < paramCount(); ++i) {
            files.push_back(stringParam(i));
        }
        controller.addImageFiles(files);
        controller.currentImageIndex.set(0);
    }
};

class SaveFileAsCommand : public ImmediateCommand {
    using ImmediateCommand::ImmediateCommand;
    void perform(BaseApplicationController& controller) override {
        const String file = stringParam(0);
        if (!file.empty()) {
            renameSelectedImage(controller, file);
        }
        controller.saveImage(controller.currentImageIndex.get(), -1);
    }
};

class SetFileSaveNameCommand : public ImmediateCommand {
    using ImmediateCommand::ImmediateCommand;
    void perform(BaseApplicationController& controller) override {
        renameSelectedImage(controller, stringParam(0));
    }
};

class TimeStampCommand : public ImmediateCommand {
    using ImmediateCommand::ImmediateCommand;
    void perform(BaseApplicationController&) override {
        writeLine(std::to_string(static_cast<long long>(std::time(nullptr))));
    }
};

class LogoutputCommand : public ImmediateCommand {
    using ImmediateCommand::ImmediateCommand;
    void perform(BaseApplicationController&) override {
        const String text = stringParam(0);
        LUMO_LOGF(INFO, "Scripting says LOGOUTPUT: %*") % text;
        writeLine(plain(text));
    }
};

class SaveAndQuitCommand : public ImmediateCommand {
    using ImmediateCommand::ImmediateCommand;
    void perform(BaseApplicationController& controller) override { controller.onOk(); }
};

class SetZoomLevelCommand : public ImmediateCommand {
    using ImmediateCommand::ImmediateCommand;
    void perform(BaseApplicationController&) override {
        if (const auto buttons = zoomButtons()) {
            buttons->setZoomState(intParam(0));
        }
    }
};

class ToggleZoomCommand : public ImmediateCommand {
    using ImmediateCommand::ImmediateCommand;
    void perform(BaseApplicationController&) override {
        if (const auto buttons = zoomButtons()) {
            buttons->toggleZoom();
        }
    }
};

class SelectImageCommand : public ImmediateCommand {
    using ImmediateCommand::ImmediateCommand;
    void perform(BaseApplicationController& controller) override {
        // Counted from 1: 0 selects no image.
        controller.currentImageIndex.set(static_cast<uint64_t>(int64_t(intParam(0)) - 1));
    }
};

class SetZoomCenterCommand : public ImmediateCommand {
    using ImmediateCommand::ImmediateCommand;
    void perform(BaseApplicationController& controller) override {
        controller.zoomCenter.set(ApplicationController::Vec(floatParam(0), floatParam(1)));
    }
};

class SetZoomFactorCommand : public ImmediateCommand {
    using ImmediateCommand::ImmediateCommand;
    void perform(BaseApplicationController& controller) override {
        controller.zoomFactor.set(floatParam(0));
    }
};

class SetPreviewModeCommand : public ImmediateCommand {
    using ImmediateCommand::ImmediateCommand;
    void perform(BaseApplicationController& controller) override {
        int kind = intParam(0);
        if (kind < PreviewMode::HorizontalDivide || kind > PreviewMode::VerticalSideBySide) {
            kind = PreviewMode::Single;
        }
        const PreviewMode::Ptr previous = controller.previewMode.get();
        controller.previewMode.set(PreviewMode::fromKindCode(
            previous ? *previous : *PreviewMode::defaultPreviewMode(), kind));
    }
};

class SetSliderValueCommand : public ImmediateCommand {
    using ImmediateCommand::ImmediateCommand;
    void perform(BaseApplicationController&) override {
        SetSliderValue(stringParam(0), floatParam(1));
    }
};

class SetComboboxValueCommand : public ImmediateCommand {
    using ImmediateCommand::ImmediateCommand;
    void perform(BaseApplicationController&) override {
        SetComboboxValue(stringParam(0), intParam(1) - 1);
    }
};

class AddCPCommand : public ImmediateCommand {
    using ImmediateCommand::ImmediateCommand;
    void perform(BaseApplicationController&) override {
        AddControlPoint(floatParam(0), floatParam(1), floatParam(2));
    }
};

class SetCPSliderValueCommand : public ImmediateCommand {
    using ImmediateCommand::ImmediateCommand;
    void perform(BaseApplicationController&) override {
        SetCPSliderValue(stringParam(0), floatParam(1));
    }
};

// SETPRESET and SETSTYLE: one preset name, looked up among the run's presets.
template <void (*apply)(const Preset::Ptr&, bool)>
class PresetCommand : public ImmediateCommand {
public:
    PresetCommand(const String& line, const char* countError, const char* notFound)
        : ImmediateCommand(line), _countError(countError), _notFound(notFound) {}

private:
    void perform(BaseApplicationController& controller) override {
        if (paramCount() != 1) {
            LUMO_LOGF(ERROR, _countError);
            return;
        }
        const String name = stringParam(0);
        const util::SharedPtr<PresetDataController> presets = controller.presetDataController;
        const Preset::Ptr preset = presets ? presets->findPreset(name) : Preset::Ptr();
        if (!preset) {
            LUMO_LOGF(ERROR, _notFound) % name;
            return;
        }
        apply(preset, false);
    }

    const char* _countError;
    const char* _notFound;
};

util::SharedPtr<Command> setPreset(const String& line) {
    return util::SharedPtr<Command>(new PresetCommand<&applyPreset>(
        line, "Wrong Parameter count for SETPRESET", "SETPRESET: Preset %* not found"));
}

util::SharedPtr<Command> setStyle(const String& line) {
    return util::SharedPtr<Command>(new PresetCommand<&applyStyle>(
        line, "Wrong Parameter count for SETSTYLE", "SETSTYLE: Preset %* not found"));
}

template <class C>
util::SharedPtr<Command> make(const String& line) {
    return util::SharedPtr<Command>(new C(line));
}

struct Keyword {
    const char* name;
    util::SharedPtr<Command> (*make)(const String& line);
};

const Keyword kKeywords[] = {
    {"SCREENSHOT", &make<ScreenShotCommand>},
    {"QUIT", &make<QuitCommand>},
    {"OPENFILE", &make<OpenFileCommand>},
    {"SAVEFILEAS", &make<SaveFileAsCommand>},
    {"SETFILESAVENAME", &make<SetFileSaveNameCommand>},
    {"TIMESTAMP", &make<TimeStampCommand>},
    {"LOGOUTPUT", &make<LogoutputCommand>},
    {"SAVEANDQUIT", &make<SaveAndQuitCommand>},
    {"SETZOOMLEVEL", &make<SetZoomLevelCommand>},
    {"TOGGLEZOOM", &make<ToggleZoomCommand>},
    {"SELECTIMAGE", &make<SelectImageCommand>},
    {"WAITFORFINISH", &make<WaitForFinishCommand>},
    {"WAIT", &make<WaitCommand>},
    {"SETZOOMCENTER", &make<SetZoomCenterCommand>},
    {"SETZOOMFACTOR", &make<SetZoomFactorCommand>},
    {"SETPREVIEWMODE", &make<SetPreviewModeCommand>},
    {"SETSLIDERVALUE", &make<SetSliderValueCommand>},
    {"SETCOMBOBOXVALUE", &make<SetComboboxValueCommand>},
    {"ADDCP", &make<AddCPCommand>},
    {"SETCPSLIDERVALUE", &make<SetCPSliderValueCommand>},
    {"SETPRESET", &setPreset},
    {"SETSTYLE", &setStyle},
};

}  // namespace

util::SharedPtr<Command> createCommand(const String& line) {
    const String trimmed = text::trim(line);
    if (!isValidCommandLine(trimmed)) {
        throw CommandNotFoundException();
    }
    const String keyword = commandKeyword(trimmed);
    if (keyword.empty()) {
        return make<EmptyCommand>(trimmed);
    }
    for (const Keyword& known : kKeywords) {
        if (keyword == known.name) {
            return known.make(trimmed);
        }
    }
    throw CommandNotFoundException();
}

void WaitForFinishCommand::execute(uint64_t sequence) {
    const util::SharedPtr<ApplicationController> controller = ApplicationController::getInstance();
    const util::SharedPtr<BaseImageHandler> handler =
        controller ? controller->imageHandler.get() : util::SharedPtr<BaseImageHandler>();
    if (!handler) {
        reportExecuted(sequence);
        return;
    }
    handler->screenScaledImage()->runWhenIdle([sequence] { reportExecuted(sequence); });
}

void WaitCommand::execute(uint64_t sequence) {
    reportExecuted(sequence);
}

void EmptyCommand::execute(uint64_t sequence) {
    reportExecuted(sequence);
}

}  // namespace lumo::plugin_common::scripting
