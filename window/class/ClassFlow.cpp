// SPDX-License-Identifier: MIT
#include "class/ClassFlow.h"

#include "app/ActionGuard.h"
#include "class/ClassDialog.h"
#include "class/ClassView.h"
#include "class/Keyring.h"
#include "class/Outbox.h"
#include "class/Sender.h"
#include "class/WhoIsLearning.h"
#include "progress/CheckRecorder.h"
#include "progress/LearnerChoice.h"
#include "progress/Progress.h"
#include "progress/ProgressStore.h"
#include "tables/RowsFile.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QStandardPaths>
#include <Statements.h>

namespace window {
namespace {

// Captions and messages are kept as UTF-8 literals and turned into QString with QString::fromUtf8
// where they are used; the %1 and %2 markers are filled by QString::arg.
constexpr const char* kSettingsCaption = "Клас…";
constexpr const char* kExportCaption = "Изнеси резултатите…";
constexpr const char* kViewCaption = "Резултати на класа…";
constexpr const char* kTitle = "Клас";
constexpr const char* kWhoseTitle = "Изнеси резултатите";
constexpr const char* kWhoseLabel = "Чии резултати:";
constexpr const char* kEveryLearner = "всички ученици на този компютър";
constexpr const char* kFileTitle = "Изнеси резултатите като JSON";
constexpr const char* kFileFilters = "Изявления xAPI (*.json)";
constexpr const char* kFileName = "Резултати - %1.json";
constexpr const char* kAllName = "всички";
constexpr const char* kNotWritten = "Резултатите не са записани във файла „%1“: %2";
constexpr const char* kNoProgressRead = "напредъкът не може да се прочете";

} // namespace

// The keyring, outbox and sender are created as QObject children of this flow and go with it. Each
// action runs through the guard's Guarded wrapper. The closing Configure() call only hands the
// school and the learner policy to progress, because the store is not open yet.
ClassFlow::ClassFlow(QWidget* window, Progress& progress, ActionGuard& guard,
                     std::unique_ptr<ClassSettings> settings)
    : QObject(window), m_window(window), m_progress(progress), m_guard(guard),
      m_settings(std::move(settings)),
      m_message(kTitle, "ClassMessage",
                [this]() -> QWidget* {
                    // A message is shown over the class dialog while it exists and over the window
                    // otherwise. m_dialog is a QPointer, so it reads as null once the dialog has
                    // deleted itself on close.
                    return m_dialog != nullptr ? static_cast<QWidget*>(m_dialog) : m_window;
                }),
      m_keyring(new Keyring(this)), m_outbox(new Outbox(progress.Store(), this)),
      m_sender(new Sender(*m_outbox, m_guard, this)),
      m_settingsAction(new QAction(QString::fromUtf8(kSettingsCaption), this)),
      m_export(new QAction(QString::fromUtf8(kExportCaption), this)),
      m_view(new QAction(QString::fromUtf8(kViewCaption), this)) {
    m_settingsAction->setObjectName(QStringLiteral("ClassAction"));
    m_export->setObjectName(QStringLiteral("ExportResultsAction"));
    m_view->setObjectName(QStringLiteral("ClassViewAction"));
    connect(m_settingsAction, &QAction::triggered, this, m_guard.Guarded([this] { ShowDialog(); }));
    connect(m_export, &QAction::triggered, this, m_guard.Guarded([this] { AskExport(); }));
    connect(m_view, &QAction::triggered, this, m_guard.Guarded([this] { ShowView(); }));
    // Every recorded statement wakes the sender, which then finds new work in the outbox.
    connect(&m_progress, &Progress::statementsRecorded, m_sender, &Sender::Wake);
    // The secret is read from the keyring, and the learner asked, once the store is open:
    // after the first frame, which neither delays.
    connect(&m_progress, &Progress::storeOpened, this, m_guard.Guarded([this] {
        // On the first storeOpened, Configure runs again and now gets past its Opened() check, so
        // the secret is fetched and the sender configured. AskLearner sets m_askedLearner, so a
        // later opening only wakes the sender.
        if (!m_askedLearner) {
            Configure();
            AskLearner();
        }
        m_sender->Wake();
    }));
    connect(m_sender, &Sender::refused, this, [this](const QString& why) {
        // Only the first refusal is shown, so a sender that keeps retrying does not stack
        // messages. Configure clears the flag, so after the settings change the next refusal is
        // shown again.
        if (!m_toldRefusal) {
            m_toldRefusal = true;
            m_message.Tell(why);
        }
    });
    Configure();
}

ClassFlow::~ClassFlow() = default;

// The new settings replace the old ones, and Configure applies them straight away.
void ClassFlow::UseSettings(std::unique_ptr<ClassSettings> settings) {
    m_settings = std::move(settings);
    Configure();
}

// The school is passed on trimmed. The name question is required at each start only when an
// address is set and the policy has not turned it off.
void ClassFlow::Configure() {
    ClassConfig config = m_settings->Config();
    m_progress.Checks().SetSchool(config.school.trimmed());
    m_progress.Learners().RequireChoiceEachStart(config.Configured() && config.askLearner);
    // The flag is cleared here so that a refusal under the new settings is shown once.
    m_toldRefusal = false;
    // Until the store is open, neither the keyring nor the sender is touched; the storeOpened
    // handler calls this again.
    if (!m_progress.Store().Opened()) {
        return;
    }
    // The secret is taken from the settings when the policy or the user's file holds it, or when
    // no address is set and nothing will be sent anyway.
    if (m_settings->SecretHere() || !config.Configured()) {
        // A non-empty secret that the policy does not fix must come from the user's file. It is
        // written to the keyring, and the user's copy is removed only when the keyring reports
        // that it kept it, so a keyring that fails leaves the file unchanged.
        if (!m_settings->Fixed().contains(QString::fromLatin1(classkeys::kSecret)) &&
            !config.secret.isEmpty()) {
            // An earlier version kept it in the user's file: into the keyring, if one answers.
            m_keyring->Write(Keyring::kSending, config.secret, [this](bool kept) {
                if (kept) {
                    m_settings->ForgetUserSecret();
                }
            });
        }
        // The sender gets the secret from the settings at once, without waiting for the keyring
        // write.
        m_sender->Configure(config);
        return;
    }
    // Otherwise the sender is configured only when the keyring answers. config is captured by
    // value and the lambda is mutable so that the secret can be set in that copy.
    m_keyring->Read(Keyring::kSending, [this, config](const QString& secret) mutable {
        config.secret = secret;
        m_sender->Configure(config);
    });
}

void ClassFlow::AskLearner() {
    // The flag is set before the early return, so a later storeOpened does not try again even when
    // no question was asked.
    m_askedLearner = true;
    const ClassConfig config = m_settings->Config();
    if (!config.Configured() || !config.Fault().isEmpty()) {
        return;
    }
    // Asked after the store has said whom it chose last: the answer comes after that one.
    m_progress.Learners().AskAll(
        [this, config](const QStringList& names) {
            // The lambda re-reads LearnerChoice when the list arrives, because a choice may have
            // been made in the meantime.
            LearnerChoice& learners = m_progress.Learners();
            // The question is skipped if a learner was already chosen in this run. It is also
            // skipped when the policy turns it off and a name is already known. With askLearner
            // on, it is asked at every start.
            if (learners.ChosenNow() || (!config.askLearner && !learners.Named().isEmpty())) {
                return;
            }
            // Only names chosen on this computer: the account's name is no learner's.
            auto* question =
                new WhoIsLearning(names, learners.Current(), LearnerChoice::kLongestName, m_window);
            // The question deletes itself on close. finished fires on both accept and cancel, so
            // learnerAsked is always emitted, but a learner is chosen only on Accepted.
            question->setAttribute(Qt::WA_DeleteOnClose);
            connect(question, &QDialog::finished, this, m_guard.Guarded([this, question] {
                if (question->result() == QDialog::Accepted) {
                    m_progress.ChooseLearner(question->Name());
                }
                emit learnerAsked();
            }));
            // open() shows the question window-modal and returns at once, so the flow goes on
            // while it waits.
            question->open();
        },
        false);
}

// Only one dialog exists at a time; a second trigger brings the open one to the front.
void ClassFlow::ShowDialog() {
    if (m_dialog != nullptr) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    // The dialog works on the flow's own settings, sender, outbox and keyring. Its saved signal
    // re-runs Configure so the sender takes up the new values.
    m_dialog = new ClassDialog(*m_settings, *m_sender, *m_outbox, *m_keyring, m_window);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_dialog, &ClassDialog::saved, this, m_guard.Guarded([this] { Configure(); }));
    connect(m_dialog, &ClassDialog::exportAsked, this, m_guard.Guarded([this] { AskExport(); }));
    m_dialog->open();
}

void ClassFlow::AskExport() {
    // The choices are the entry for every learner followed by the names LearnerChoice reports. The
    // current learner is preselected when listed.
    m_progress.Learners().AskAll([this](const QStringList& learners) {
        QWidget* parent = m_dialog != nullptr ? static_cast<QWidget*>(m_dialog) : m_window;
        QStringList choices(QString::fromUtf8(kEveryLearner));
        choices << learners;
        bool chosen = false;
        const QString whose = QInputDialog::getItem(
            parent, QString::fromUtf8(kWhoseTitle), QString::fromUtf8(kWhoseLabel), choices,
            static_cast<int>(choices.indexOf(m_progress.Learner())), false, &chosen);
        // Cancelling the choice ends the export with no file dialog and no exported signal.
        if (!chosen) {
            return;
        }
        // The first entry maps to an empty name, which means every learner. Choosing a learner
        // named Ana suggests "Резултати - Ana.json" in Documents; the first entry puts kAllName in
        // the file name.
        const QString learner = whose == choices.first() ? QString() : whose;
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString name = QString::fromUtf8(kFileName).arg(
            learner.isEmpty() ? QString::fromUtf8(kAllName) : learner);
        const QString path =
            QFileDialog::getSaveFileName(parent, QString::fromUtf8(kFileTitle),
                                         folder + u'/' + name, QString::fromUtf8(kFileFilters));
        // An empty path means the save dialog was cancelled.
        if (!path.isEmpty()) {
            ExportResults(learner, path);
        }
    });
}

void ClassFlow::ExportResults(const QString& learner, const QString& path) {
    // Every failure goes through this lambda: it shows the path in native form with the reason,
    // then emits exported(false).
    const auto failed = [this, path](const QString& why) {
        m_message.Tell(QString::fromUtf8(kNotWritten).arg(QDir::toNativeSeparators(path), why));
        emit exported(false);
    };
    // AskStatements answers with nullopt when the store cannot be read, which is told apart from
    // an empty list of statements.
    m_outbox->AskStatements(
        learner, [this, path, failed](std::optional<std::vector<std::string>> all) {
            // An empty file from a store that cannot be read would say there were no results.
            if (!all) {
                failed(QString::fromUtf8(kNoProgressRead));
                return;
            }
            // The statements are moved into the producer lambda, and the JSON array is built
            // inside it when SaveBytes runs it, not here.
            SaveBytes(
                this, m_guard, path, [all = std::move(*all)] { return statements::JsonArray(all); },
                [this, failed](const QString& fault) {
                    // An empty fault means the file was written.
                    fault.isEmpty() ? emit exported(true) : failed(fault);
                });
        });
}

// Only one view exists at a time. It gets a copy of the config as it stands when it opens, so
// settings saved later do not reach an open view.
void ClassFlow::ShowView() {
    if (m_classView != nullptr) {
        m_classView->raise();
        m_classView->activateWindow();
        return;
    }
    m_classView =
        new ClassView(m_settings->Config(), m_progress, *m_sender, *m_keyring, m_guard, m_window);
    m_classView->setAttribute(Qt::WA_DeleteOnClose);
    m_classView->open();
}

// Returns null while no dialog is open, since the QPointer clears when the dialog deletes itself.
ClassDialog* ClassFlow::Dialog() const {
    return m_dialog;
}

ClassView* ClassFlow::View() const {
    return m_classView;
}

} // namespace window
