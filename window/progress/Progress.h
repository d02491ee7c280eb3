// SPDX-License-Identifier: MIT
// The learner's progress beside the quiz: the store, the learner, each check recorded, the
// review of what is due, the progress window and the teacher's report.
#pragma once

#include "app/MessageSlot.h"
#include "progress/ProgressWindow.h"

#include <Fsrs.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

class QAction;

namespace quiz {
class Quiz;
}

namespace window {

class ActionGuard;
class CheckRecorder;
class DueReview;
class LearnerChoice;
class ProgressReport;
class ProgressStore;
class ReviewDialog;

// Owns the flow's parts, each with one job, and the progress window. Whatever goes wrong with
// the file, the quiz plays on, and the learner is told once per start, in a message box that
// begins "Напредъкът". Nothing here waits for the store: every figure is asked, and shown
// when it comes.
class Progress final : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<progress::TimeMs()>;
    // The file in the user's application data folder, where start-up keeps it.
    [[nodiscard]] static QString DefaultFile();

    // What the learner does here runs through the window's guard.
    Progress(QWidget* window, const quiz::Quiz& quiz, ActionGuard& guard, QString file,
             Clock clock = {});
    ~Progress() override;

    void Open();
    // "Повторение за днес (N)" and "Напредък…", for the window's context menu.
    [[nodiscard]] QList<QAction*> Actions() const;

    [[nodiscard]] ProgressStore& Store() { return *m_store; }
    [[nodiscard]] LearnerChoice& Learners() { return *m_learners; }
    [[nodiscard]] CheckRecorder& Checks() { return *m_checks; }
    [[nodiscard]] DueReview& Due() { return *m_due; }
    [[nodiscard]] ProgressReport& Report() { return *m_report; }

    // The store's key and the title of the table in play.
    [[nodiscard]] std::string TableKey() const;
    [[nodiscard]] QString TableTitle() const;
    // The learner as known now, and the choice of another (false, telling why, if refused).
    [[nodiscard]] QString Learner() const;
    bool ChooseLearner(const QString& name);
    // The progress window's figures, asked of the store.
    void AskSummary(std::function<void(const ProgressSummary&)> answer);

    // While open.
    [[nodiscard]] ProgressWindow* Window() const { return m_progressWindow; }
    [[nodiscard]] QMessageBox* Message() const { return m_message.Shown(); }

signals:
    // A review round of these rows of the table in play is asked for.
    void dueReviewAsked(const std::vector<std::size_t>& rows);
    // A check or a round and its statement have been written (or failed to be).
    void statementsRecorded();
    // The store has opened (or failed to), or a write failed.
    void storeOpened();

private:
    void ShowWindow();
    void AskOtherLearner();
    void AskReportFile();
    // What the store says went wrong, once per start.
    void TellOnce();

    QWidget* m_window;
    const quiz::Quiz& m_quiz;
    ActionGuard& m_guard;
    MessageSlot m_message;
    ProgressStore* m_store;
    LearnerChoice* m_learners;
    CheckRecorder* m_checks;
    DueReview* m_due;
    ProgressReport* m_report;
    QAction* m_open;
    bool m_told = false;
    QPointer<ProgressWindow> m_progressWindow;
};

} // namespace window
