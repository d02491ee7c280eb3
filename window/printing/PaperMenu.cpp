// SPDX-License-Identifier: MIT
#include "printing/PaperMenu.h"

#include "app/ActionGuard.h"
#include "printing/Printer.h"
#include "printing/SheetContents.h"
#include "progress/DueReview.h"
#include "progress/LearnerChoice.h"
#include "progress/Progress.h"
#include "quiz/WindowDefinition.h"
#include "tables/Headings.h"
#include "tables/TableFileReader.h"

#include <Pages.h>
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressDialog>
#include <QStandardPaths>
#include <Quiz.h>
#include <Regions.h>
#include <Sheets.h>

namespace window {
namespace {

constexpr const char* kPrintCaption = "Печат…";
constexpr const char* kSaveCaption = "Запиши като PDF…";
constexpr const char* kPrintButton = "Печат…";
constexpr const char* kSaveButton = "Запиши…";
constexpr const char* kSaveTitle = "Запиши листа като PDF";
constexpr const char* kPdfFilter = "PDF (*.pdf)";
// The suggested file name: the table's first heading, then the sheet's name, passed through
// FileNameOf.
constexpr const char* kPdfName = "%1 – %2.pdf";
constexpr const char* kPreparing = "Листът се подготвя: страница %1 от %2…";
constexpr const char* kCancel = "Отказ";
constexpr const char* kNotSaved = "Листът не е записан във файла „%1“:\n%2.";
constexpr const char* kNotPrinted = "Листът не е отпечатан:\n%1.";
constexpr const char* kNothingToReview = "%1 няма двойки за повторение от тази таблица.";
constexpr const char* kNoMap = "Областите на тази таблица не са от картата.";
// The language tag that paper::WithLanguage adds to the PDF's bytes before they are written.
constexpr const char* kLanguage = "bg";
// A page's progress is shown once a sheet takes longer than this to prepare.
constexpr int kProgressAfterMs = 1000;

// A name a file can have on every system: no folder separators or characters Windows refuses.
QString FileNameOf(QString name) {
    // Each refused character becomes '-', e.g. "7/8: карта" becomes "7-8- карта".
    for (const QChar refused : QStringLiteral("/\\:*?\"<>|")) {
        name.replace(refused, QLatin1Char('-'));
    }
    return name;
}

// "География - … – Работен лист, вариант 7": the PDF's title, and the print job's name.
QString DocumentTitle(const SheetContent& content) {
    return content.title + QStringLiteral(" – ") + content.subtitle;
}

} // namespace

// The print action gets the platform's print shortcut and is added to the window, so the shortcut
// works without a menu. Both actions run their slots through the guard.
PaperMenu::PaperMenu(QWidget* window, const quiz::Quiz& quiz, ActionGuard& guard,
                     Provinces provinces)
    : QObject(window), m_window(window), m_quiz(quiz), m_guard(guard),
      m_provinces(std::move(provinces)),
      m_print(new QAction(QString::fromUtf8(kPrintCaption), window)),
      m_save(new QAction(QString::fromUtf8(kSaveCaption), window)),
      m_progressDelay(kProgressAfterMs),
      m_message(kCaption, "PaperMessage", [window] { return window; }) {
    m_print->setShortcut(QKeySequence::Print);
    window->addAction(m_print);
    connect(m_print, &QAction::triggered, this, m_guard.Guarded([this] { AskAndPrint(); }));
    connect(m_save, &QAction::triggered, this, m_guard.Guarded([this] { AskAndSave(); }));
}

QMessageBox* PaperMenu::Message() const {
    return m_message.Shown();
}

// A blank map needs the table's regions to be the map's; otherwise the user is told,
// finished(false) is emitted, and then is never called. Otherwise finished carries then's result,
// or false when there is nothing to put on the sheet.
void PaperMenu::WithContent(const SheetChoice& choice,
                            std::function<bool(const SheetContent&)> then) {
    const map::ProvinceMap* provinces = nullptr;
    if (choice.kind == SheetKind::BlankMap) {
        provinces = &m_provinces();
        if (!map::HasRegions(m_quiz.Table())) {
            m_message.Tell(QString::fromUtf8(kNoMap));
            emit finished(false);
            return;
        }
    }
    const auto make = [this, choice, provinces,
                       then = std::move(then)](const std::vector<std::size_t>& rows) {
        // Only a review sheet with no rows is refused (nothing due or hard, or no store at all);
        // other kinds go ahead even with no rows.
        if (rows.empty() && choice.kind == SheetKind::Review) {
            m_message.Tell(QString::fromUtf8(kNothingToReview).arg(choice.learner),
                           QMessageBox::Information);
            emit finished(false);
            return;
        }
        emit finished(then(ContentOf(choice, m_quiz, rows, provinces)));
    };
    // Worksheets, keys and maps take every row at once. A review sheet gets no rows without a
    // store, and is then told as empty. With a store, make runs only when the store answers; it is
    // not run at all if another table was opened meanwhile.
    if (choice.kind != SheetKind::Review) {
        make(paper::AllRows(m_quiz.Table()));
    } else if (m_progress == nullptr) {
        make({});
    } else {
        m_progress->Due().AskReviewRows(choice.learner, make);
    }
}

// The dialog is window-modal and appears only after m_progressDelay. autoReset is off so reaching
// the last page does not reset the dialog before wasCanceled is read.
bool PaperMenu::Paint(QPagedPaintDevice& device, const SheetContent& content) {
    const SheetDocument document(content, device);
    QProgressDialog progress(QString(), QString::fromUtf8(kCancel), 0, document.Pages(), m_window);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(m_progressDelay);
    progress.setAutoReset(false);
    progress.setValue(0);
    QPainter painter(&device);
    for (int page = 0; page < document.Pages(); ++page) {
        progress.setLabelText(QString::fromUtf8(kPreparing).arg(page + 1).arg(document.Pages()));
        // Every page after the first starts a new device page; the first page is the one the
        // device opens with.
        if (page > 0) {
            device.newPage();
        }
        document.PaintPage(painter, page);
        progress.setValue(page + 1);
        // Cancelling is seen after the page in hand is painted and returns false at once. Only a
        // run that was not cancelled returns painter.end()'s result.
        if (progress.wasCanceled()) {
            return false;
        }
    }
    return painter.end();
}

void PaperMenu::SavePdf(const QString& path, const SheetChoice& choice) {
    WithContent(choice,
                [this, path](const SheetContent& content) { return WritePdf(path, content); });
}

// The PDF is built in memory, so a cancel or a failed paint writes no file at all. The inner scope
// ends the writer and its buffer before the bytes are used.
bool PaperMenu::WritePdf(const QString& path, const SheetContent& content) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(DocumentTitle(content));
        writer.setCreator(QString::fromUtf8(kCaption));
        writer.setPageLayout(SheetPageLayout());
        if (!Paint(writer, content)) {
            return false;
        }
    }
    // A non-empty error text from WriteWhole means the file was not written; it is told with the
    // path in native separators.
    const QString error =
        TableFileReader::WriteWhole(path, paper::WithLanguage(bytes.toStdString(), kLanguage));
    if (!error.isEmpty()) {
        m_message.Tell(QString::fromUtf8(kNotSaved).arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    // Only a successful save is remembered, as the folder the next save dialog opens in.
    m_folder = QFileInfo(path).absolutePath();
    return true;
}

void PaperMenu::Print(const SheetChoice& choice, const QString& printer) {
    WithContent(choice, [this, printer](const SheetContent& content) {
        return PrintContent(content, printer);
    });
}

// Any outcome other than Printed returns false, but only Failed shows a message, so a print
// cancelled in the dialog stays silent.
bool PaperMenu::PrintContent(const SheetContent& content, const QString& printer) {
    const PrintOutcome outcome =
        window::Print({m_window, DocumentTitle(content), printer, SheetPageLayout(),
                       [this, &content](QPagedPaintDevice& device) {
                           return Paint(device, content);
                       }});
    if (outcome.result == PrintOutcome::Result::Failed) {
        m_message.Tell(QString::fromUtf8(kNotPrinted).arg(outcome.fault));
    }
    return outcome.result == PrintOutcome::Result::Printed;
}

// The learner field is preset to the store's current learner only when none was chosen before and
// the store knows some learners. Rejecting the modal dialog leaves m_choice as it was and runs
// nothing. Accepting stores the choice first, because then reads m_choice.
void PaperMenu::Choose(const QString& accept, std::function<void()> then) {
    const auto ask = [this, accept, then = std::move(then)](const QStringList& learners) {
        if (m_choice.learner.isEmpty() && !learners.isEmpty()) {
            m_choice.learner = m_progress->Learner();
        }
        PaperDialog dialog(m_choice, map::HasRegions(m_quiz.Table()), learners, accept, m_window);
        if (dialog.exec() != QDialog::Accepted) {
            return;
        }
        m_choice = dialog.Choice();
        then();
    };
    // Without a store the dialog offers no learners, and the question is asked at once.
    if (m_progress == nullptr) {
        ask({});
        return;
    }
    m_progress->Learners().AskAll(ask);
}

void PaperMenu::AskAndPrint() {
    Choose(QString::fromUtf8(kPrintButton), [this] { Print(m_choice); });
}

void PaperMenu::AskAndSave() {
    Choose(QString::fromUtf8(kSaveButton), [this] { AskFileAndSave(); });
}

void PaperMenu::AskFileAndSave() {
    // The first save opens in the user's documents folder, and later ones in the folder last saved
    // to.
    const QString folder = m_folder.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : m_folder;
    const QString name =
        FileNameOf(QString::fromUtf8(kPdfName).arg(Headings(m_quiz).first(), SheetName(m_choice)));
    QFileDialog dialog(m_window, QString::fromUtf8(kSaveTitle), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QString::fromUtf8(kPdfFilter));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(name);
    // A cancelled dialog, or one with no file selected, saves nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    SavePdf(dialog.selectedFiles().constFirst(), m_choice);
}

} // namespace window
