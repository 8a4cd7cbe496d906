#pragma once

// Where the window bundle's dialog shows and where its OK button lies, so that a window test
// can find the button on the screen: a window at (kLeft, kTop) of kWidth x kHeight, titled
// kTitle, over a white panel, with the OK button at kOk* inside it.
namespace photoshop_test_graph::ok_dialog {

constexpr const char* kTitle = "Test graph";
constexpr int kLeft = 120;
constexpr int kTop = 90;
constexpr int kWidth = 240;
constexpr int kHeight = 80;
constexpr int kOkLeft = 150;
constexpr int kOkTop = 46;
constexpr int kOkWidth = 80;
constexpr int kOkHeight = 24;
// The button's face at rest, in 8-bit RGB (the widget skin's "PushButton", "normal").
constexpr int kOkFace[3] = {235, 235, 240};

}  // namespace photoshop_test_graph::ok_dialog
