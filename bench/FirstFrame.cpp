// SPDX-License-Identifier: MIT
#include "FirstFrame.h"

#include "ProcessClock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace startupbench {
namespace {

// Taken when the program is loaded, before main() runs.
const auto kLoaded = std::chrono::steady_clock::now();

// What the first frame does not need, each loaded when it is first asked for: the network,
// printing and the keyring, and the libraries they bring.
const std::vector<std::string> kNotBeforeTheFirstFrame = {
    "libQt6Network", "libQt6PrintSupport", "libqt6keychain", "libsecret",
    "trevika-http",  "trevika-print",      "trevika-keyring"};

class FirstFrameFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Queued, so that the frame is drawn and flushed before the measurement.
            QTimer::singleShot(0, this, [] {
                const auto sinceLoad = std::chrono::duration<double, std::milli>(
                    std::chrono::steady_clock::now() - kLoaded);
                const std::vector<std::string> early = MappedOf(kNotBeforeTheFirstFrame);
                for (const std::string& name : early) {
                    std::printf("mapped before the first frame: %s\n", name.c_str());
                }
                std::printf("first frame %.1f ms after exec, %.2f ms after load; "
                            "peak memory %ld KiB\n",
                            MillisecondsSinceExec(), sinceLoad.count(), PeakMemoryKiB());
                std::fflush(stdout);
                // Where the memory is, mapping by mapping, for the README's account of it.
                if (const char* smaps = std::getenv("TREVIKA_SMAPS")) {
                    std::ofstream(smaps) << std::ifstream("/proc/self/smaps").rdbuf();
                }
                // Start-up ends here: what the program queued for after its first frame (the
                // progress store's opening, a question to the learner) is not start-up, and
                // does not run.
                QCoreApplication::removePostedEvents(nullptr);
                QCoreApplication::exit(early.empty() ? 0 : 1);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

void ExitAfterFirstFrame(QWidget& window) {
    window.installEventFilter(new FirstFrameFilter(&window));
}

} // namespace startupbench
