// SPDX-License-Identifier: MIT
// "Клас": the teacher's view of the class for the table in play, from the school's learning
// record store, from folders of exported files, or both.
#pragma once

#include "app/MessageSlot.h"
#include "class/ClassSettings.h"

#include <ClassFigures.h>
#include <QDialog>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace window {

class ActionGuard;
class ClassReading;
class Keyring;
class Progress;
class Sender;

// The store is read with the teacher's key, asked for here and kept in the keyring (or for
// the run), never with the key of the computer it runs on, which may only write. Everything
// is read off the window's thread; the figures follow each reading.
class ClassView final : public QDialog {
    Q_OBJECT
public:
    ClassView(ClassConfig config, Progress& progress, Sender& sender, Keyring& keyring,
              ActionGuard& guard, QWidget* parent);
    ~ClassView() override;

    // Reads the statements of every *.json file in the folder; a file that cannot be read is
    // told, and what was read before it stays.
    void AddFolder(const QString& folder);
    // Reads the table's statements from the LRS with the teacher's key, asking for it first.
    void ReadStore();
    // Writes the table of learners as CSV for a gradebook, then emits saved.
    void SaveCsv(const QString& path);
    [[nodiscard]] const statements::ClassFigures& Figures() const { return m_figures; }
    [[nodiscard]] QMessageBox* Message() const { return m_message.Shown(); }

signals:
    // The figures are shown anew, after a reading (whole or not).
    void shown();
    void saved(bool written);

private:
    void ReadWithKey(const QString& teacherKey);
    void AskTeacherKey(const QString& why);
    void Finished(const QString& fault, int refused);
    void Show();
    void AskFolder();
    void AskCsv();

    ClassConfig m_config;
    ActionGuard& m_guard;
    Keyring& m_keyring;
    MessageSlot m_message;
    ClassReading* m_reading;
    QString m_table;
    QString m_tableTitle;
    std::vector<statements::Record> m_records;
    statements::ClassFigures m_figures;
    QLabel* m_source;
    QTableWidget* m_learners;
    QListWidget* m_hardest;
    QPushButton* m_fromStore;
};

} // namespace window
