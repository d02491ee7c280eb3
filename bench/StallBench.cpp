// SPDX-License-Identifier: MIT
// The window while another program holds the progress store's file for 5 s (Python's sqlite3,
// in a process of its own, in a write transaction), and while nothing does: meanwhile the menu
// opens, a whole round is played to its end, "Клас…" opens and the results are exported, each when
// the one before has been seen through. A timer ticks every millisecond; the longest gap between
// its ticks is the event loop's longest stall, the counter longest_stall_ms. The label names
// the event being handled when the window stalled longest, to say where to look.
#include "class/ClassDialog.h"
#include "class/ClassFlow.h"
#include "class/ClassSettings.h"
#include "progress/Progress.h"
#include "progress/ProgressStore.h"
#include "quiz/Trevika.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <SiteTable.h>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <string>

namespace {

// Holds the file in a write transaction for the seconds given, from a process of its own; says
// "held" once it does.
bool Hold(QProcess& holder, const QString& file, std::int64_t seconds) {
    holder.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sqlite3, sys, time\n"
                                 "db = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                 "db.execute('BEGIN IMMEDIATE')\n"
                                 "print('held', flush=True)\n"
                                 "time.sleep(%1)\n"
                                 "db.execute('COMMIT')\n")
                      .arg(seconds),
                  file});
    return holder.waitForReadyRead(10'000) && holder.readAll().startsWith("held");
}

// Runs the event loop until the condition holds or the time is out; whether it held. The loop
// sleeps between events, woken at least every 5 ms to look again: processEvents with a time
// limit would spin instead, and a window that shares its processor with a spinning loop
// stalls for the loop's sake, not its own.
bool Until(const std::function<bool()>& done, int milliseconds = 20'000) {
    QElapsedTimer waited;
    waited.start();
    QTimer wake;
    wake.start(5);
    while (!done() && waited.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return done();
}

// The processor time the calling thread has used, in milliseconds.
double ThreadBusyMs() {
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
}

// A menu or dialog that is up, closed as soon as it is seen; whether one was.
bool CloseShown() {
    QWidget* shown = QApplication::activePopupWidget();
    if (shown == nullptr) {
        shown = QApplication::activeModalWidget();
    }
    if (shown != nullptr) {
        shown->close();
    }
    return shown != nullptr;
}

// Notes each event as it is delivered: the time until the next one is that event's, as a 1 ms
// timer keeps the loop from idling longer. The longest is named by its receiver's class, its
// object's name and the event's type.
class EventTimes : public QObject {
public:
    explicit EventTimes(const QElapsedTimer& clock) : m_clock(clock) {
        QApplication::instance()->installEventFilter(this);
    }
    EventTimes(const EventTimes&) = delete;
    EventTimes& operator=(const EventTimes&) = delete;
    ~EventTimes() override { QApplication::instance()->removeEventFilter(this); }

    [[nodiscard]] std::string Longest() const {
        return QStringLiteral("%1 ms in %2 \"%3\", event %4")
            .arg(static_cast<double>(m_longestNs) / 1e6, 0, 'f', 1)
            .arg(QString::fromLatin1(m_longest.className), m_longest.name)
            .arg(m_longest.type)
            .toStdString();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const qint64 now = m_clock.nsecsElapsed();
        if (m_last.className != nullptr && now - m_lastNs > m_longestNs) {
            m_longestNs = now - m_lastNs;
            m_longest = m_last;
        }
        m_lastNs = now;
        m_last = {watched->metaObject()->className(), watched->objectName(), event->type()};
        return false;
    }

private:
    struct Delivery {
        const char* className = nullptr;
        QString name;
        int type = 0;
    };

    const QElapsedTimer& m_clock;
    Delivery m_last;
    Delivery m_longest;
    qint64 m_lastNs = 0;
    qint64 m_longestNs = 0;
};

bool Click(QListView* list, const QString& text) {
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        if (index.data().toString() == text) {
            list->scrollTo(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(index).center());
            return true;
        }
    }
    return false;
}

void BM_HeldStore(benchmark::State& state) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("store-%1.sqlite").arg(state.range(0)));
    double longest = 0;
    // How much of the longest stall the window's thread spent working; the rest it waited,
    // or waited to be given a processor.
    double longestBusy = 0;
    // The longest stall of each step, by its name.
    std::map<std::string, double> steps;
    std::string step = "menu";
    for (auto _ : state) {
        state.PauseTiming();
        window::Trevika trevika;
        trevika.show();
        trevika.activateWindow();
        if (!QTest::qWaitForWindowActive(&trevika)) {
            state.SkipWithError("the window did not become active");
            return;
        }
        trevika.UseProgress(file);
        trevika.ProgressFlow()->Open();
        auto settings = std::make_unique<QSettings>(folder.filePath(QStringLiteral("class.conf")),
                                                    QSettings::IniFormat);
        trevika.Class()->UseSettings(
            std::make_unique<window::ClassSettings>(std::move(settings), nullptr));
        if (!Until([&] { return trevika.ProgressFlow()->Store().Opened(); })) {
            state.SkipWithError("the store did not open");
            return;
        }
        QProcess holder;
        if (state.range(0) > 0 && !Hold(holder, file, state.range(0))) {
            state.SkipWithError("python3 did not hold the store");
            return;
        }
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        double lastBusy = ThreadBusyMs();
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            const double busy = ThreadBusyMs();
            const auto gap = static_cast<double>(now - last);
            if (gap > longest) {
                longest = gap;
                longestBusy = busy - lastBusy;
            }
            steps[step] = std::max(steps[step], gap);
            last = now;
            lastBusy = busy;
        });
        tick.start(1);
        const EventTimes events(clock);

        // The menu from its button, which asks how many pairs are due; it runs an event loop of
        // its own until it is closed, so a timer closes it.
        bool menuShown = false;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&menuShown] { menuShown |= CloseShown(); });
        closer.start(20);
        trevika.findChild<QToolButton*>(QStringLiteral("MenuButton"))->click();
        Until([&menuShown] { return menuShown; }, 5'000);
        if (!menuShown) {
            state.SkipWithError("no menu");
        }
        closer.stop();
        // A whole round: each verdict's message closed, then the review at its end.
        step = "round";
        for (const quiz::Pair& pair : quiz::BuiltInTable()->pairs) {
            Click(trevika.List1(0), QString::fromStdString(pair.left));
            Click(trevika.List1(1), QString::fromStdString(pair.right));
            QApplication::processEvents();
        }
        Until([&] { return trevika.Review() != nullptr; }, 5'000);
        CloseShown();
        // "Клас…", with the outbox's state asked of the held store.
        step = "class";
        trevika.findChild<QAction*>(QStringLiteral("ClassAction"))->trigger();
        Until([&] { return trevika.Class()->Dialog() != nullptr; }, 5'000);
        Until([] { return false; }, 300);
        if (trevika.Class()->Dialog() != nullptr) {
            trevika.Class()->Dialog()->close();
        }
        // The export, answered once the store is free again.
        step = "export";
        bool exported = false;
        QObject::connect(trevika.Class(), &window::ClassFlow::exported,
                         [&exported](bool) { exported = true; });
        trevika.Class()->ExportResults({}, folder.filePath(QStringLiteral("results.json")));
        Until([&] { return exported && holder.state() == QProcess::NotRunning; }, 30'000);
        state.counters["held_ms"] = static_cast<double>(clock.elapsed());
        state.SetLabel(events.Longest());
        if (!exported) {
            state.SkipWithError("the results were not exported");
        }
    }
    state.counters["longest_stall_ms"] = longest;
    state.counters["longest_stall_busy_ms"] = longestBusy;
    for (const auto& [name, stall] : steps) {
        state.counters[name + "_stall_ms"] = stall;
    }
}
// Held for 5 s, and, to compare, free: what the free store's run shows is the window's own.
BENCHMARK(BM_HeldStore)->Arg(5)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
