// SPDX-License-Identifier: MIT
#include "tables/TableMenu.h"

#include "app/ActionGuard.h"
#include "quiz/WindowDefinition.h"
#include "tables/TableFileReader.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QStandardPaths>
#include <Quiz.h>
#include <TableFile.h>

namespace window {
namespace {

// The one local file that a drag brings, if it brings just that.
QString DroppedFile(const QMimeData* data) {
    // Returns an empty string unless exactly one URL came and it is local; dragging two files, for
    // example, gives an empty string and the drop is refused.
    const QList<QUrl> urls = data->urls();
    return urls.size() == 1 && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
}

} // namespace

// The actions are children of the window, so they live as long as it does; the message slot is
// given the window through a lambda.
TableMenu::TableMenu(QWidget* window, const quiz::Quiz& quiz, ActionGuard& guard)
    : QObject(window), m_window(window), m_quiz(quiz), m_guard(guard),
      m_open(new QAction(QString::fromUtf8(kOpenTableCaption), window)),
      m_builtIn(new QAction(QString::fromUtf8(kBuiltInTableCaption), window)),
      m_save(new QAction(QString::fromUtf8(kSaveTableCaption), window)),
      m_message(kCaption, "TableMessage", [window] { return window; }) {
    m_open->setShortcut(QKeySequence::Open);
    m_save->setShortcut(QKeySequence::Save);
    // The shortcuts work wherever the focus is in the window, with no menu open.
    window->addAction(m_open);
    window->addAction(m_save);
    connect(m_open, &QAction::triggered, this, &TableMenu::ChooseAndOpen);
    connect(m_builtIn, &QAction::triggered, this, &TableMenu::builtInChosen);
    connect(m_save, &QAction::triggered, this, &TableMenu::ChooseAndSave);
    // Drops are enabled on the window, and this object filters its events, so a file dropped
    // anywhere on it reaches eventFilter.
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

QList<QAction*> TableMenu::Actions() const {
    return {m_open, m_builtIn, m_save};
}

// opened starts false, so false comes back unless Read ran and succeeded.
bool TableMenu::Open(const QString& path) {
    bool opened = false;
    m_guard.Run([this, &path, &opened] { opened = Read(path); });
    return opened;
}

bool TableMenu::Save(const QString& path) {
    bool saved = false;
    m_guard.Run([this, &path, &saved] { saved = Write(path); });
    return saved;
}

// The reader returns either a TableError or an ImportedTable; on an error the message names the
// file, and nothing else changes.
bool TableMenu::Read(const QString& path) {
    auto reading = TableFileReader::Read(path);
    if (const auto* error = std::get_if<quiz::TableError>(&reading)) {
        m_message.Tell(TableFileReader::Message(path, *error));
        return false;
    }
    // The folder is remembered only once a file has been read successfully.
    m_folder = QFileInfo(path).absolutePath();
    auto& imported = std::get<exchange::ImportedTable>(reading);
    // The table is moved into a shared const object, so receivers can keep it without copying it.
    emit tableChosen(std::make_shared<const quiz::PairTable>(std::move(imported.table)));
    // Questions left out are reported after the table is already in play, as information rather
    // than as an error.
    if (imported.skipped > 0) {
        m_message.Tell(QString::fromUtf8(kQuestionsSkipped)
                           .arg(QDir::toNativeSeparators(path),
                                QString::fromStdString(exchange::SkippedText(imported.skipped))),
                       QMessageBox::Information);
    }
    return true;
}

bool TableMenu::Write(const QString& path) {
    // The whole table in play is written; an empty error text means it was saved.
    const QString error = TableFileReader::WriteWhole(path, quiz::WriteTable(m_quiz.Table()));
    if (!error.isEmpty()) {
        m_message.Tell(
            QString::fromUtf8(kTableNotSaved).arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    // As with opening, the folder changes only after a write succeeds.
    m_folder = QFileInfo(path).absolutePath();
    return true;
}

QString TableMenu::Folder() const {
    // Looked up only when a dialog opens: start-up need not read the desktop's folder settings.
    return m_folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                              : m_folder;
}

QMessageBox* TableMenu::Message() const {
    return m_message.Shown();
}

// Only the window's events are handled; anything else is left to its normal handlers.
bool TableMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window) {
        return false;
    }
    if (event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        // A drag is accepted only for one local file, so any other drag shows as refused before it
        // is dropped.
        if (!DroppedFile(enter->mimeData()).isEmpty()) {
            enter->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedFile(drop->mimeData());
        if (!path.isEmpty()) {
            drop->acceptProposedAction();
            // The result is not needed here: a bad file is already reported in a message by Read.
            Open(path);
            return true;
        }
    }
    return false;
}

void TableMenu::ChooseAndOpen() {
    // A cancelled dialog gives an empty path, and nothing is opened.
    const QString path =
        QFileDialog::getOpenFileName(m_window, QString::fromUtf8(kOpenTableTitle), Folder(),
                                     QString::fromUtf8(kOpenTableFilters));
    if (!path.isEmpty()) {
        Open(path);
    }
}

void TableMenu::ChooseAndSave() {
    // The built-in table is offered under the first list's caption, and a teacher's table under
    // its own title; a title T is offered as T.csv.
    const QString name = m_quiz.BuiltIn() ? QString::fromUtf8(kLabel1Captions[0])
                                          : QString::fromStdString(m_quiz.Table().title);
    QFileDialog dialog(m_window, QString::fromUtf8(kSaveTableTitle), Folder(),
                       QString::fromUtf8(kSaveTableFilters));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the suffix to a name without one itself, so that the question whether to
    // replace a file is asked of the file that will be written.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(name + QStringLiteral(".csv"));
    // The selected files are checked for being non-empty before the first one is taken.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        Save(dialog.selectedFiles().constFirst());
    }
}

} // namespace window
