// SPDX-License-Identifier: MIT
// The table in play on paper: "Печат…" (Ctrl+P) and "Запиши като PDF…" ask which sheet (the
// worksheet of a variant, its answer key, the blank map, a learner's review sheet), then print
// it through the print dialog or write it as a PDF, whole or not at all. A sheet of many pages
// shows its progress after a second and can be cancelled; a failure is told in a message box.
#pragma once

#include "app/MessageSlot.h"
#include "printing/PaperDialog.h"
#include "printing/SheetDocument.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QAction;
class QMessageBox;
class QPagedPaintDevice;
class QWidget;

namespace quiz {
class Quiz;
}

namespace window {

class ActionGuard;
class Progress;

class PaperMenu final : public QObject {
    Q_OBJECT

public:
    using Provinces = std::function<const map::ProvinceMap&()>;
    PaperMenu(QWidget* window, const quiz::Quiz& quiz, ActionGuard& guard, Provinces provinces);

    // The learners and their review sheets come from the store, once there is one.
    void UseProgress(Progress* progress) { m_progress = progress; }
    [[nodiscard]] QList<QAction*> Actions() const { return {m_print, m_save}; }

    // Writes the sheet as a PDF, then emits finished. A learner's review sheet waits for the
    // learner's pairs from the store; the others are made at once.
    void SavePdf(const QString& path, const SheetChoice& choice);
    // Prints the sheet, then emits finished: to the printer named, or, with none, through the
    // print dialog.
    void Print(const SheetChoice& choice, const QString& printer = {});
    // How long a sheet may take before its progress is shown (a second, unless set).
    void SetProgressDelay(int milliseconds) { m_progressDelay = milliseconds; }
    // The latest message box, while it is open.
    [[nodiscard]] QMessageBox* Message() const;

signals:
    // A sheet asked for is written or printed, or not (and why, where it failed, was told).
    void finished(bool done);

private:
    // The sheet's content, handed to then; nothing, telling why, where there is nothing to
    // put on it.
    void WithContent(const SheetChoice& choice, std::function<bool(const SheetContent&)> then);
    bool WritePdf(const QString& path, const SheetContent& content);
    bool PrintContent(const SheetContent& content, const QString& printer);
    // Paints the sheet's pages onto the device; false once cancelled.
    bool Paint(QPagedPaintDevice& device, const SheetContent& content);
    // Asks which sheet, with the learners the store knows, then does the rest.
    void Choose(const QString& accept, std::function<void()> then);
    void AskAndPrint();
    void AskAndSave();
    void AskFileAndSave();

    QWidget* m_window;
    const quiz::Quiz& m_quiz;
    ActionGuard& m_guard;
    Provinces m_provinces;
    Progress* m_progress = nullptr;
    QAction* m_print;
    QAction* m_save;
    SheetChoice m_choice;
    int m_progressDelay;
    QString m_folder;
    MessageSlot m_message;
};

} // namespace window
