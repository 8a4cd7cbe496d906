#pragma once

// What the window tests set up: a run folder of their own with the suite's first-run
// questions already answered (so no start-up screen waits for a user), the application's
// built-in texts,
// its image side (image memory, record, callbacks), its parameter store with the
// application's defaults, the tile cache and the filter object.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/plugin_common/base/BasePluginConstantsStore.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "plugin/keswick/app/KSW3Host.h"
#include "plugin/keswick/app/Localisation.h"
#include "plugin/keswick/app/ParameterTable.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/engine/TileCache.h"
#include "plugin/keswick/filter/KSW3FilterObjectPreview.h"

class WindowBench : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_RUNTIME_DIR", (_folder.path() + "/run").c_str(), 1);
        std::filesystem::create_directories(_folder.path() + "/run");
        // The presets' file goes to the run folder, never to the user's own.
        ::setenv("XDG_DATA_HOME", (_folder.path() + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (_folder.path() + "/config").c_str(), 1);
        WriteSuite(kStatisticsAnswered);
        _store = BasePluginConstantsStore::create();
        Translation::Cleanup();
        InitLocalization(wxString::FromUTF8(_folder.path()),
                         wxString::FromUTF8(_folder.path() + "/missing.cfg"));
        _host = std::make_unique<KSW3Host>();
        initParameters(_host->Record(), &_parameters);
        _cache.open();
        _filter = std::make_unique<KSW3FilterObjectPreview>(&_cache, &_parameters, wxSize(0, 0),
                                                            wxRect(), 1);
    }
    void TearDown() override {
        _filter.reset();
        _host.reset();
        _cache.close();
        Translation::Cleanup();
    }

    // The usage-statistics question answered: declined, not to be asked again.
    static constexpr const char* kStatisticsAnswered =
        "<group name=\"Instrumentation\"><key name=\"ShowInstrumentationScreen\" "
        "type=\"bool\" value=\"0\"/><key name=\"AllowSending\" type=\"bool\" "
        "value=\"0\"/></group>";
    // The suite configuration with the `groups` given.
    void WriteSuite(const std::string& groups) {
        const std::string folder = _folder.path() + "/config/Corvia/Orvane";
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/Orvane.cfg")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<configuration>\n"
            << groups << "</configuration>\n";
    }

    TempFolder _folder;
    // The product's constants, through which the suite configuration is found.
    lumo::util::SharedPtr<lumo::plugin_common::PluginConstantsStore> _store;
    DynamicParametersHostZUZ _parameters;
    keswick::TileCache _cache{512000};
    std::unique_ptr<KSW3Host> _host;
    std::unique_ptr<KSW3FilterObjectPreview> _filter;
};
