// SPDX-License-Identifier: MIT
// The class: sending each learner's statements to the school's learning record store, the
// settings "Клас…", the learner's name where results are sent, exporting the results to a
// file, and the teacher's view of the class.
#pragma once

#include "app/MessageSlot.h"
#include "class/ClassSettings.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

class QAction;
class QWidget;

namespace window {

class ActionGuard;
class ClassDialog;
class ClassView;
class Keyring;
class Outbox;
class Progress;
class Sender;

// Owns the settings, the keyring's secrets, the outbox and the Sender. Sending starts once the
// progress store is open (after the first frame), and wakes at each statement recorded;
// nothing is sent, and no network object made, with no store's address set. Where results are
// sent, "Кой учи?" asks the learner's name as the store opens (unless the policy turns it off
// and a name was chosen before).
class ClassFlow final : public QObject {
    Q_OBJECT
public:
    ClassFlow(QWidget* window, Progress& progress, ActionGuard& guard,
              std::unique_ptr<ClassSettings> settings = std::make_unique<ClassSettings>());
    ~ClassFlow() override;

    // "Клас…", "Изнеси резултатите…", "Резултати на класа…", for the window's menu.
    [[nodiscard]] QList<QAction*> Actions() const { return {m_settingsAction, m_export, m_view}; }
    [[nodiscard]] ClassSettings& Settings() { return *m_settings; }
    // Other settings (a test's files), applied at once.
    void UseSettings(std::unique_ptr<ClassSettings> settings);
    [[nodiscard]] Sender& Sending() { return *m_sender; }
    [[nodiscard]] Outbox& Statements() { return *m_outbox; }
    [[nodiscard]] Keyring& Secrets() { return *m_keyring; }
    // Applies the settings as they now stand, with the secret from where it is kept.
    void Configure();
    // Writes the learner's statements (every learner's for an empty name) as one JSON array,
    // off the window's thread, then emits exported. Marks nothing as sent.
    void ExportResults(const QString& learner, const QString& path);

    // While open.
    [[nodiscard]] ClassDialog* Dialog() const;
    [[nodiscard]] ClassView* View() const;
    [[nodiscard]] QMessageBox* Message() const { return m_message.Shown(); }

signals:
    // The results are written, or not (and why was told).
    void exported(bool written);
    // The learner was asked who is learning, and answered (or closed the question).
    void learnerAsked();

private:
    void AskLearner();
    void ShowDialog();
    void AskExport();
    void ShowView();

    QWidget* m_window;
    Progress& m_progress;
    ActionGuard& m_guard;
    std::unique_ptr<ClassSettings> m_settings;
    MessageSlot m_message;
    Keyring* m_keyring;
    Outbox* m_outbox;
    Sender* m_sender;
    QAction* m_settingsAction;
    QAction* m_export;
    QAction* m_view;
    bool m_toldRefusal = false;
    bool m_askedLearner = false;
    QPointer<ClassDialog> m_dialog;
    QPointer<ClassView> m_classView;
};

} // namespace window
