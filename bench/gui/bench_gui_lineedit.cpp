// Times one typed key in a line edit that holds 10,000 characters: the pane's edit, its new size
// and caret place and the field's scrolling to the caret, per key (p50 and p95 of 2,000 keys at
// the end of the text, each undone untimed by a Backspace). Beside it, in the same run and key by
// key in turn, the peer: the font the field draws with laying out the same 10,001 characters
// directly, the bounding box and the advance up to the caret that one edit needs.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/libs/stdlib/text/utf.h"
#include "gui/FontManager.h"
#include "gui/XmlStyle.h"
#include "gui/mac/FontMac.h"
#include "gui/mac/testing/FontTestSupport.h"
#include "gui/testing/FakeViewport.h"
#include "gui/widgets/LineEdit.h"

namespace {

using Clock = std::chrono::steady_clock;
using String = lumo::text::FastString<char>;
using WString = lumo::gui::LineEditPane::WString;

// Also the length and caret position that main checks after the last key, so typing and Backspace
// must cancel out exactly.
const size_t kCharacters = 10000;
const int kKeys = 2000;
// Warm-up keys get the indices -100 to -1: they run like the others, but their times are not kept.
const int kWarmUp = 100;

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Takes its own copy, so sorting leaves the caller's samples in key order. The rank is cut to an
// index: of 2,000 values, 0.5 picks index 1000 and 0.95 index 1900, and the clamp makes p = 1 the
// last value. `values` must not be empty.
double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

// Words of a few letters, as typed prose: a real mix of glyph widths and kerning pairs.
std::string prose(size_t characters) {
    static const char* const words[] = {"quick", "brown", "fox",  "jumps", "over", "the",
                                        "lazy",  "dog",   "Wavy", "To",    "AV",   "filter"};
    std::string out;
    // The last round may overshoot by part of a word and its space, so the resize below cuts to
    // the exact length. The words are ASCII, so bytes and characters count the same.
    for (size_t i = 0; out.size() < characters; ++i) {
        out += words[i % 12];
        out += ' ';
    }
    out.resize(characters);
    return out;
}

}  // namespace

int main() {
    lumo::gui::testing::usePrivateFontConfig();
    lumo::gui::releaseFontManager();
    lumo::gui::installFontBackEnd();
    // The skin below names this family, so the file is added before the style is built.
    if (!lumo::gui::fontManager()->includeFontFile(
            String(lumo::gui::testing::dejaVuFile("DejaVuSans.ttf")))) {
        std::fprintf(stderr, "DejaVu Sans is missing (fonts-dejavu-core)\n");
        return 1;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("orvane-bench-lineedit-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path skin = folder / "skin.xml";
    // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
    // closed before XmlStyle reads it.
    std::ofstream(skin) << "<skin><font name=\"Default\" family=\"DejaVu Sans\" size=\"11\"/>"
                           "<color name=\"DialogText\" value=\"0;0;0;1\"/></skin>\n";

    // Declared outside the block so that the results outlive it, while the widgets, the style and
    // the font reference are gone before the font manager is released.
    double oursP50 = 0, oursP95 = 0, peerP50 = 0, peerP95 = 0;
    {
        lumo::gui::testing::FakeViewport viewport;
        viewport.currentStyle =
            lumo::util::SharedPtr<lumo::gui::Style>(new lumo::gui::XmlStyle(String(skin.string())));
        viewport.resize(lumo::gui::GenericViewport::Size(400, 100));
        lumo::gui::Widget root(false, false);
        viewport.rootWidget()->addChild(&root);
        lumo::gui::LineEdit edit(String("LineEdit", lumo::text::MrmStatic), String(),
                                 String("Default", lumo::text::MrmStatic),
                                 String("DialogText", lumo::text::MrmStatic), String(), false);
        root.addChild(&edit);
        edit.updateStyle();
        edit.setGeometry(10, 10, 300, 24);
        const std::string text = prose(kCharacters);
        edit.setText(String(text), true);
        edit.setFocus();
        lumo::gui::LineEditPane* pane = edit.pane();
        pane->setCaretPosition(kCharacters);
        pane->deselect();
        const lumo::gui::Font::Ref font = pane->font();
        if (!font) {
            std::fprintf(stderr, "the skin's font did not load\n");
            return 1;
        }
        // Converted once, outside the timing: the peer is charged for layout alone.
        const WString typed = lumo::text::utf8_to_ucs4(String(text + "x"));

        std::vector<double> ours, peer;
        double sink = 0;
        for (int key = -kWarmUp; key < kKeys; ++key) {
            // The clock stops before the Backspace, which brings the text back to 10,000
            // characters for the next key. Clearing the viewport's lists keeps one key's requests
            // from piling up on the next.
            const auto typeKey = [&] {
                const Clock::time_point start = Clock::now();
                pane->onChar('x');
                const double t = seconds(start);
                pane->onKeyDown(lumo::gui::KeyEvent(lumo::gui::KcBackspace, 0, false));
                viewport.redrawRects.clear();
                viewport.timers.clear();
                return t;
            };
            const auto layOut = [&] {
                const Clock::time_point start = Clock::now();
                const lumo::gui::Font::Rect box = font->boundingBox(typed);
                const double advance = font->textAdvance(typed).x;
                const double t = seconds(start);
                // Using both results keeps the compiler from dropping the layout calls; the sum is
                // also checked after the loop.
                sink += box.maxs.x + advance;
                return t;
            };
            double a, b;
            // The side that goes first changes with each key, so warm caches and clock drift
            // favour neither. Negative odd keys give -1 here and take the else branch.
            if (key % 2 == 0) {
                a = typeKey();
                b = layOut();
            } else {
                b = layOut();
                a = typeKey();
            }
            if (key >= 0) {
                ours.push_back(a);
                peer.push_back(b);
            }
        }
        // Guards against timing a field that ignored its keys: length and caret must be back at
        // 10,000, and a negative x shows that the pane has scrolled left to reach the caret.
        if (pane->wideText().length() != kCharacters || pane->caretPosition() != kCharacters ||
            edit.pane()->position().x >= 0 || sink <= 0) {
            std::fprintf(stderr, "the field does not hold its text\n");
            return 1;
        }
        oursP50 = percentile(ours, 0.5);
        oursP95 = percentile(ours, 0.95);
        peerP50 = percentile(peer, 0.5);
        peerP95 = percentile(peer, 0.95);
    }
    std::filesystem::remove_all(folder);
    lumo::gui::releaseFontManager();

    double load[1] = {0};
    getloadavg(load, 1);
    // Seconds become microseconds, and the ratio is peer over ours: 2.00 means the field took half
    // the font's time.
    std::printf(
        "typed key, %zu chars  ours p50 %8.1f us p95 %8.1f us  font alone p50 %8.1f us p95 "
        "%8.1f us  ratio p50 %5.2f p95 %5.2f  load %.1f\n",
        kCharacters, oursP50 * 1e6, oursP95 * 1e6, peerP50 * 1e6, peerP95 * 1e6, peerP50 / oursP50,
        peerP95 / oursP95, load[0]);
    return 0;
}
