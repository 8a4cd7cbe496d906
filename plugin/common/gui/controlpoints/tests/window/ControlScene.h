/*
 * Turns a case, which is a filter, its starting values and a module maker, into a live edit pane
 * with one on-image control. Loading a case builds a model over a new filter, wraps it in a module
 * that creates the control on demand, and hands image and module to the controller. Bindings made
 * at that moment tie the control to the model's parameters, and the undo history hangs on the same
 * controller. The current parameter values can then be rendered a second time apart from the pane,
 * to compare with the preview.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filtermodule/FilterGraphGenerator.h"
#include "filtermodule/FilterModel.h"
#include "filters/BokehBlur.h"
#include "filters/DirectionalBlurFronts.h"
#include "filters/Multilens.h"
#include "filters/TextureSamplerMultiscaleFront.h"
#include "gui/mac/GenericViewportMac.h"
#include "gui/mac/WindowMac.h"
#include "imaging/ImagePyramid.h"
#include "plugin/common/base/OverlayManagerImplementation.h"
#include "plugin/common/filtering/filterModule/plugin_filter_module.h"
#include "plugin/common/gui/KeyboardInteractionLayer.h"
#include "plugin/common/gui/base/tests/window/ImageAreaScene.h"
#include "plugin/common/gui/filter_ui_util.h"
#include "plugin/common/gui/overlay/BokehEllipseOverlay.h"
#include "plugin/common/gui/overlay/TiltShiftOverlay.h"
#include "plugin/common/gui/overlay/blur_zoom_rotate_overlay.h"
#include "plugin/common/gui/overlay/multi_lens_simple_overlay.h"
#include "plugin/common/gui/overlay/oic_util.h"
#include "plugin/common/gui/overlay/tests/ControllerWithFactory.h"
#include "plugin/common/gui/overlay/texture_move_overlay.h"
#include "plugin/common/undo/FilterModuleUndoAdapter.h"

// The edit pane over a textured 3000 x 2000 image with one of the library's filters, driven by
// a test model whose module shows the filter's on-image control as a product's module does:
// made by the application's factory, bound to the model's parameters, its drags recorded by the
// undo adapter and undone by Command Z. The window tests, the gallery and the drag benchmark
// share it.
namespace control_scene {

using namespace image_area_scene;
namespace fm = lumo::filtermodule;
using lumo::imaging::Image;
using lumo::imaging::ImagePyramid;
using lumo::math::Vec2i;

// A checkerboard of 48-pixel cells in four colours, so that every blur and every shift shows.
inline const int* checkerColourAt(int x, int y) {
    static constexpr int kCells[4][3] = {
        {230, 230, 225}, {40, 50, 60}, {210, 60, 40}, {40, 120, 210}};
    // Column parity gives bit 0 and row parity bit 1. At (50, 100) the column is 1 and the row 2,
    // so the cell is 1 + 2 * 0 = 1.
    const int cell = ((x / 48) & 1) + 2 * ((y / 48) & 1);
    // The table is static, so the pointer stays valid after the return; it addresses three
    // channels, without alpha.
    return kCells[cell];
}

// The texture the texture sampler lays over the image, the same at every scale: opaque
// horizontal bands of 16 pixels.
inline ImagePyramid::Ptr bandTexture() {
    auto data = lumo::imaging::ImageData<uint8_t, 4>::create(512, 512);
    for (int y = 0; y < 512; ++y) {
        // Rows 0 to 15 get 20 and rows 16 to 31 get 240. Green is the inverse, 235 and 15, so
        // neighbouring bands differ in hue as well as in brightness.
        const uint8_t v = ((y / 16) & 1) ? 240 : 20;
        for (int x = 0; x < 512; ++x) {
            uint8_t* p = data->pixel(x, y);
            p[0] = v;
            p[1] = uint8_t(255 - v);
            p[2] = v;
            p[3] = 255;
        }
    }
    return ImagePyramid::createSingle(Image::create(data));
}

inline Vec scaled(const Vec& v, double s) {
    return Vec(v.x * s, v.y * s);
}

// The window's controller with the control factory, the history, the overlay stack, the filter
// list the undo adapter records and the keys that undo.
class ControlsController : public overlay_test_kit::ControllerWithFactory {
public:
    ControlsController() {
        // Both helpers are built on the controller itself, so they are created in the body, once
        // the base class is complete.
        overlayManager = pc::OverlayManagerImplementation::create(*this);
        undoAdapter.reset(new pc::FilterModuleUndoAdapter(*this));
    }
    // The adapter was built on this controller, so it goes first, while the controller is still
    // whole.
    ~ControlsController() override { undoAdapter.reset(); }

    std::unique_ptr<pc::FilterModuleUndoAdapter> undoAdapter;
};

// A model over `filter` whose listed parameters mirror the filter's, with the filter's ranges
// and defaults, then set to the given starting values.
class TestModel : public fm::FilterModel {
public:
    TestModel(const SharedFilter& filter,
              const std::vector<std::pair<std::string, float>>& parameters)
        : FilterModel(filter, true) {
        for (const auto& [name, value] : parameters) {
            // A name for which no parameter comes back is skipped without an error; a later
            // `value` call for it then gives NaN unless the model lists it otherwise.
            fm::ParameterBase* p = pc::addFilterFloatParameter(this, filter, String(name.c_str()));
            if (!p) {
                continue;
            }
            addParameter(p);
            // The cast relies on the helper above making float parameters. The starting value is
            // set on the parameter alone, so the default taken from the filter stays apart from
            // it.
            static_cast<fm::FloatParameter*>(p)->value()->set(value);
        }
    }
    // Reads the value as it is now, after drags and undo steps. An unknown name gives NaN, which
    // equals nothing, so a misspelt name cannot pass for a real zero in an equality check.
    float value(const std::string& name) {
        auto* p = pc::findFloatParameter(this, String(name.c_str()));
        return p ? p->value()->get() : std::nanf("");
    }
};

// A module of one on-image control, shown as its filter's standard control: `make` gives the
// control for the module's model.
template <class Control>
class ControlModule : public pc::PluginFilterModule {
public:
    using Make = std::function<std::unique_ptr<Control>(fm::FilterModel*)>;

    ControlModule(const char* id, const lumo::util::SharedPtr<fm::FilterModel>& model,
                  const Make& make)
        : PluginFilterModule({String(id), String(id)}) {
        setModel(model);
        const String control(id);
        // The maker runs when the control is asked for, not here, and reads the model at that
        // time. It captures `this`, so it must not be run after the module is gone.
        registerOnImageControl(control, [this, make]() -> pc::OICInterface* {
            std::unique_ptr<Control> made = make(this->model().get());
            // Only a borrowed pointer is kept: `release` hands ownership to the caller. If the
            // maker runs again, the pointer moves on to the newer control.
            _control = made.get();
            return made.release();
        });
        // Has to name the control registered above; ControlScene::load shows the module's standard
        // controls and does not name one itself.
        addStandardBehaviorOnImageControl(control);
    }
    // Null until the control has been made, and of no use once its owner has destroyed it.
    Control* control() const { return _control; }

private:
    Control* _control = nullptr;
};

// A module of the application's control `controlId`, which `bind` ties to the model.
template <class Control>
fm::IFilterModule::Ptr factoryModule(const char* id, const lumo::util::SharedPtr<TestModel>& model,
                                     const char* controlId,
                                     const std::function<void(Control*, fm::FilterModel*)>& bind) {
    // Copied into a String because the lambda below keeps it and runs after this function has
    // returned; `bind` is captured by value for the same reason.
    const String name(controlId);
    return fm::IFilterModule::Ptr(
        new ControlModule<Control>(id, model, [name, bind](fm::FilterModel* m) {
            std::unique_ptr<Control> made = pc::createOnImageControl<Control>(name);
            // Without a control there is nothing to bind, and the null pointer is passed on as it
            // is.
            if (made) {
                bind(made.get(), m);
            }
            return made;
        }));
}

// A recipe, not a live object: filter and module come from functions, so one case can be loaded
// repeatedly without sharing state. ControlScene::previewAndHeadless also calls `makeFilter` again
// to get a second, independent filter.
struct Case {
    std::string name;
    std::function<SharedFilter()> makeFilter;
    // Starting values by the filter's parameter names. The same names decide which values are read
    // back for the headless render, so a parameter left out here keeps its default there.
    std::vector<std::pair<std::string, float>> parameters;
    // Makes the module over a fresh model of the case.
    std::function<fm::IFilterModule::Ptr(const lumo::util::SharedPtr<TestModel>&)> makeModule;
};

// One control for five parameters: the centre pair, two radii and an angle. The starting values
// are off centre and unequal, so a mixed-up binding would show.
inline Case zoomRotateCase() {
    return {
        "zoom-rotate",
        [] {
            return Filter::makeSharedFilter(new lumo::filtering::DirectionalBlurByParameters(true));
        },
        {{"centerX", 0.3f},
         {"centerY", 0.4f},
         {"protectCenter", 20.0f},
         {"zoomStrength", 30.0f},
         {"rotateStrength", 10.0f}},
        [](const lumo::util::SharedPtr<TestModel>& model) {
            return factoryModule<pc::BlurZoomRotateOverlay>(
                "zoomrotate", model, "ZoomRotateControl",
                [](pc::BlurZoomRotateOverlay* c, fm::FilterModel* m) {
                    // Each binding names the parameters, the setters for value and default, and
                    // the control's signals for the way back. The pair form hands x and y over as
                    // one Percentage2, so a centre move is handled as one change.
                    pc::bindParameterPairToOverlay(
                        String("centerX"), String("centerY"), c,
                        [c](const pc::Percentage2& v) { c->setCenterPosition(v); },
                        [c](const pc::Percentage2& v) { c->setCenterPositionDefault(v); },
                        c->centerPositionSignals(), m, String("ZOOM\tCenter"), false);
                    // The names differ on the two sides: `protectCenter` is the control's inner
                    // radius, 20 at the start.
                    pc::bindParameterToOverlay<float>(
                        String("protectCenter"), c, [c](float v) { c->setInnerRadius(v); },
                        [c](float v) { c->setInnerRadiusDefault(v); }, c->innerRadiusSignals(), m,
                        false);
                    // The outer radius carries `zoomStrength`, so the control opens with 30 there,
                    // outside the inner 20.
                    pc::bindParameterToOverlay<float>(
                        String("zoomStrength"), c, [c](float v) { c->setOuterRadius(v); },
                        [c](float v) { c->setOuterRadiusDefault(v); }, c->outerRadiusSignals(), m,
                        false);
                    pc::bindParameterToOverlay<float>(
                        String("rotateStrength"), c, [c](float v) { c->setRotateAngle(v); },
                        [c](float v) { c->setRotateAngleDefault(v); }, c->rotateAngleSignals(), m,
                        false);
                });
        }};
}

// Shared by the ellipse and the tilt-shift case, which pass 0 and 1 as `mode`. Both get the full
// list, so the values that belong to the other control's bindings are in the model too and simply
// keep their start.
inline std::vector<std::pair<std::string, float>> bokehParameters(float mode) {
    return {{"radius_mode", mode},
            {"radius", 0.05f},
            {"centerX", 0.5f},
            {"centerY", 0.5f},
            {"alpha", 0.0f},
            {"innerRadiusX", 0.15f},
            {"innerRadiusY", 0.1f},
            {"outerRadiusFactor", 2.0f},
            {"upperRadiusPositive", 0.2f},
            {"lowerRadiusPositive", 0.07f},
            {"upperRadiusNegative", 0.2f},
            {"lowerRadiusNegative", 0.07f}};
}

inline SharedFilter bokehFilter() {
    return Filter::makeSharedFilter(new lumo::filtering::BokehBlurByParameters(true));
}

inline Case ellipseCase() {
    return {"ellipse", bokehFilter, bokehParameters(0),
            [](const lumo::util::SharedPtr<TestModel>& model) {
                return factoryModule<pc::BokehEllipseOverlay>(
                    "bokeh", model, "EllipseControlRoundedGrab",
                    [](pc::BokehEllipseOverlay* c, fm::FilterModel* m) {
                        pc::bindParameterPairToOverlay(
                            String("centerX"), String("centerY"), c,
                            [c](const pc::Percentage2& v) { c->setCenterPosition(v); },
                            [c](const pc::Percentage2& v) { c->setCenterPositionDefault(v); },
                            c->centerPositionSignals(), m, String("BOKEH\tCenter"), false);
                        // Width and height travel together as one pair, starting at 0.15 and 0.1.
                        pc::bindParameterPairToOverlay(
                            String("innerRadiusX"), String("innerRadiusY"), c,
                            [c](const pc::Percentage2& v) { c->setRadii(v); },
                            [c](const pc::Percentage2& v) { c->setRadiiDefault(v); },
                            c->radiiSignals(), m, String("BOKEH\tSize"), false);
                        // The factor goes to the control as it stands, 2.0 at the start; it is not
                        // multiplied by the inner radii here.
                        pc::bindParameterToOverlay<float>(
                            String("outerRadiusFactor"), c, [c](float v) { c->setOuterRadius(v); },
                            [c](float v) { c->setOuterRadiusDefault(v); }, c->outerRadiusSignals(),
                            m, false);
                        pc::bindParameterToOverlay<float>(
                            String("alpha"), c, [c](float v) { c->setRotation(v); },
                            [c](float v) { c->setRotationDefault(v); }, c->rotationSignals(), m,
                            false);
                    });
            }};
}

inline Case tiltShiftCase() {
    return {
        "tilt-shift", bokehFilter, bokehParameters(1),
        [](const lumo::util::SharedPtr<TestModel>& model) {
            return factoryModule<pc::TiltShiftOverlay>(
                "tiltshift", model, "TiltShiftControl",
                [](pc::TiltShiftOverlay* c, fm::FilterModel* m) {
                    pc::bindParameterPairToOverlay(
                        String("centerX"), String("centerY"), c,
                        [c](const pc::Percentage2& v) { c->setCenter(v); },
                        [c](const pc::Percentage2& v) { c->setCenterDefault(v); },
                        c->centerConnector(), m, String("TILT-SHIFT\tCenter"), false);
                    // One distance of the control stands for two parameters. Both start at 0.07,
                    // so a single value describes them truthfully; unequal starts would leave the
                    // control unable to show both.
                    pc::bindParametersToOverlay(
                        {String("lowerRadiusPositive"), String("lowerRadiusNegative")}, c,
                        [c](float v) { c->setInnerDistance(v); },
                        [c](float v) { c->setInnerDistanceDefault(v); },
                        c->innerDistanceConnector(), m, String("TILT-SHIFT\tSharp Area"), false);
                    // The "upper" pair feeds the outer distance and the "lower" pair the inner
                    // one, so the words do not mean the two sides of the centre here. Both of
                    // these start at 0.2.
                    pc::bindParametersToOverlay(
                        {String("upperRadiusPositive"), String("upperRadiusNegative")}, c,
                        [c](float v) { c->setOuterDistance(v); },
                        [c](float v) { c->setOuterDistanceDefault(v); },
                        c->outerDistanceConnector(), m, String("TILT-SHIFT\tTransition"), false);
                    pc::bindParameterToOverlay<float>(
                        String("alpha"), c, [c](float v) { c->setRotation(v); },
                        [c](float v) { c->setRotationDefault(v); }, c->rotationConnector(), m,
                        false);
                });
        }};
}

// The multi-lens parameter of lens `lens` in layout `type` ("posX0_2").
inline std::string lensKey(const char* base, int lens, int type) {
    // Must spell the filter's own parameter name, since TestModel skips a name that yields no
    // parameter. Lens numbers start at 0, as the loops below use them.
    return std::string(base) + std::to_string(lens) + "_" + std::to_string(type);
}

// Layout 0 is used throughout: in the `type` value, the parameter names, the cells and the
// bindings. Changing the layout means changing all of them together, because only the position
// parameters of layout 0 are listed.
inline Case multilensCase() {
    // The layout of three frames side by side, each frame panned to its middle.
    std::vector<std::pair<std::string, float>> parameters = {{"type", 0.0f}};
    // The count comes from the filter, so the listed parameters and the bindings below cover the
    // same lenses.
    for (int lens = 0; lens < lumo::filtering::Multilens::lensCount(0); ++lens) {
        parameters.push_back({lensKey("posX", lens, 0), 0.5f});
        parameters.push_back({lensKey("posY", lens, 0), 0.5f});
    }
    return {
        "multi-lens", [] { return Filter::makeSharedFilter(new lumo::filtering::Multilens(true)); },
        parameters,
        [](const lumo::util::SharedPtr<TestModel>& model) {
            return factoryModule<pc::MultilensSimpleOverlay>(
                "multilens", model, "MultiLensControl",
                [](pc::MultilensSimpleOverlay* c, fm::FilterModel* m) {
                    std::vector<pc::MultilensSimpleOverlay::Rect> cells;
                    const lumo::math::Vec2f size = lumo::filtering::Multilens::lensSize(0);
                    for (int lens = 0; lens < lumo::filtering::Multilens::lensCount(0); ++lens) {
                        const lumo::math::Vec2f at =
                            lumo::filtering::Multilens::lensCenter(0, lens);
                        // Turns centre and size into two opposite corners. A lens centred at 0.5
                        // with a width of 0.3 spans 0.35 to 0.65.
                        cells.push_back(pc::MultilensSimpleOverlay::Rect(
                            Vec(at.x - size.x * 0.5, at.y - size.y * 0.5),
                            Vec(at.x + size.x * 0.5, at.y + size.y * 0.5)));
                    }
                    // The cells are in lens order, so a cell's index is the lens number used by
                    // the bindings below.
                    c->setSubimageRects(cells);
                    // Followed, not bound: no control signals are passed, so the layout goes from
                    // the parameter to the control and not back.
                    pc::followParameterWithOverlay<float>(
                        String("type"), c, [c](float v) { c->setLayout(v); }, m, false);
                    // The setters capture `lens` by value, because they are called after the loop
                    // has ended; a reference would dangle.
                    for (int lens = 0; lens < lumo::filtering::Multilens::lensCount(0); ++lens) {
                        pc::bindParameterPairToOverlay(
                            String(lensKey("posX", lens, 0).c_str()),
                            String(lensKey("posY", lens, 0).c_str()), c,
                            [c, lens](const pc::Percentage2& v) {
                                c->setSubimageCenter(0, lens, v);
                            },
                            [c, lens](const pc::Percentage2& v) {
                                c->setSubimageCenterDefault(0, lens, v);
                            },
                            c->subimageCenterSignals(0, lens), m, String("MULTI-LENS\tPosition"),
                            false);
                    }
                });
        }};
}

// Only the position has a handle. `strength` and `blendMode` are listed to give the filter fixed
// values, 60 and 0, and no binding changes them. The texture itself comes from
// ControlScene::textureInputs.
inline Case textureMoveCase() {
    return {
        "texture-move",
        [] {
            return Filter::makeSharedFilter(new lumo::filtering::TextureSamplerMultiscale(true));
        },
        {{"strength", 60.0f}, {"blendMode", 0.0f}, {"posX", 0.5f}, {"posY", 0.5f}},
        [](const lumo::util::SharedPtr<TestModel>& model) {
            return factoryModule<pc::TextureMoveOverlay>(
                "texture", model, "TextureMoveControl",
                [](pc::TextureMoveOverlay* c, fm::FilterModel* m) {
                    pc::bindParameterPairToOverlay(
                        String("posX"), String("posY"), c,
                        [c](const pc::Percentage2& v) { c->setKnobPosition(v); },
                        [c](const pc::Percentage2& v) { c->setKnobPositionDefault(v); },
                        c->knobPositionSignals(), m, String("TEXTURE\tPosition"), false);
                });
        }};
}

// The control points are not among these: their test builds its own case, since that module needs
// the test's point set and overlay.
inline std::vector<Case> allCases() {
    return {zoomRotateCase(), ellipseCase(), tiltShiftCase(), multilensCase(), textureMoveCase()};
}

// The image area in the window form over the controls' controller, showing one case.
class ControlScene {
public:
    ControlScene(gui::WindowMac& window, gui::Widget& root, const char* shaderFolder)
        : controller(new ControlsController),
          area(window, root, shaderFolder, false, controller),
          keys(&window.viewport()) {
        // The preview and the headless render compute alike, on the CPU.
        lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
        // The handler captures `this`, which is why the destructor disconnects it and why the
        // scene cannot be copied.
        _undo = keys.commandZPressed.connect([this] { controller->history->undo(); });
    }
    ~ControlScene() {
        // Disconnected before anything is taken apart, so a key press during the teardown cannot
        // reach the history.
        _undo.disconnect();
        // The reverse of loading: the image is declared unavailable before its handler is taken
        // away, so the flag does not stay up without an image behind it.
        controller->imageAvailable.set(false);
        controller->imageHandler.set(pc::BaseImageHandler::Ptr());
        controller->filterModuleList.set({});
        // Dropped only after the controller's list has let go of the module. The model follows the
        // module that was built over it.
        module = fm::IFilterModule::Ptr();
        model = lumo::util::SharedPtr<TestModel>();
    }
    ControlScene(const ControlScene&) = delete;
    ControlScene& operator=(const ControlScene&) = delete;

    // The textured image through the case's filter, with its control shown on the pane.
    void load(const Case& c, const Vec2i& size = Vec2i(kImageWidth, kImageHeight)) {
        // Kept as a copy, because the headless render later needs the filter maker and the
        // parameter names.
        shown = c;
        // A new filter and model on every load, so nothing dragged in an earlier case carries
        // over.
        model = lumo::util::SharedPtr<TestModel>(new TestModel(c.makeFilter(), c.parameters));
        module = c.makeModule(model);
        const pc::BaseImageHandler::Ptr handler = handlerOf(size, checkerColourAt);
        // The handler must already have its input pyramids, since the texture is filed under their
        // sizes. Texture and module are both in place before the controller gets the handler.
        handler->addInputImageData(textureInputs(*handler));
        handler->setFilterModules({module});
        controller->filterModuleList.set({module});
        controller->imageHandler.set(handler);
        // Raised last, when module list and handler are both set, so that whatever reacts to it
        // finds them ready.
        controller->imageAvailable.set(true);
        // The control is made and bound through this call, after the image is there. The cast
        // requires every case's `makeModule` to return a PluginFilterModule, as ControlModule is.
        static_cast<pc::PluginFilterModule&>(*module).showStandardOnImageControls();
    }

    // The texture under "texture" at every input size.
    pc::InputImageData textureInputs(const pc::BaseImageHandler& handler) const {
        pc::InputImageData data;
        for (const ImagePyramid::Ptr& input : handler.getInputPyramids()) {
            // The size of the base level is the key. Inputs of equal size would share one entry,
            // which does no harm as they get the same texture.
            const Vec2i size = input->level(0)->size();
            data[size]["texture"] = texture;
        }
        return data;
    }

    // The result the preview shows at the screen-scaled size, and the same filter rendered on
    // its own with the values the model holds now, both over the screen-scaled input.
    std::pair<Image::Ptr, Image::Ptr> previewAndHeadless() {
        const pc::BaseImageHandler::Ptr handler = controller->imageHandler.get();
        // Index 1 is the screen-scaled input, so the handler needs at least two input pyramids.
        const ImagePyramid::Ptr input = handler->getInputPyramids().at(1);
        const Vec2i size = input->level(0)->size();
        Image::Ptr preview;
        // The level is found by its size, not by a fixed index. If none matches, the preview stays
        // null, so callers have to test the first image before they read it.
        for (const Image::Ptr& level : handler->screenScaledImage()->images()) {
            if (level->size() == size) {
                preview = level;
                break;
            }
        }
        std::vector<std::pair<std::string, float>> values;
        for (const auto& [name, start] : shown.parameters) {
            // Current values, not the starting ones: if a drag moved `centerX` from 0.3 to 0.6,
            // the headless render uses 0.6 as well.
            values.push_back({name, model->value(name)});
        }
        // A separate filter and model, so the second render does not lean on anything the
        // preview's filter has stored.
        const lumo::util::SharedPtr<TestModel> fresh(new TestModel(shown.makeFilter(), values));
        const fm::IFilterModule::Ptr alone(new fm::modeltest::TestModule("headless", fresh));
        std::map<String, ImagePyramid::Ptr> named;
        const pc::InputImageData inputs = textureInputs(*handler);
        // The entry exists because `size` comes from one of the pyramids that textureInputs went
        // through. Only the texture for that size is passed on, under its own name.
        for (const auto& [name, pyramid] : inputs.at(size)) {
            named[String(name.c_str())] = pyramid;
        }
        // The original size goes along although the input is the smaller, screen-scaled one, so
        // the render knows both sizes.
        const ImagePyramid::Ptr result = fm::FilterGraphGenerator({alone}).createResultImagePyramid(
            input, handler->originalSize(), named, fm::IFilterModule::Ptr());
        return {preview, result->level(0)};
    }

    // Has to stay declared before `area`: members are initialised in this order, and the
    // constructor passes the pointer on to `area`. This class does not delete it itself.
    ControlsController* controller;
    ImagePyramid::Ptr texture = bandTexture();
    ImageAreaScene area;
    pc::KeyboardInteractionLayer keys;
    // The loaded case; empty until `load` has run, as are `model` and `module`, so
    // previewAndHeadless needs a load first.
    Case shown;
    lumo::util::SharedPtr<TestModel> model;
    fm::IFilterModule::Ptr module;

private:
    lumo::util::Connection _undo;
};

}  // namespace control_scene
