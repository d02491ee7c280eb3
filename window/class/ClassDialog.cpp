// SPDX-License-Identifier: MIT
#include "class/ClassDialog.h"

#include "class/ClassSettings.h"
#include "class/Keyring.h"
#include "class/Outbox.h"
#include "class/Sender.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace window {
namespace {

constexpr const char* kTitle = "Клас";
constexpr const char* kIntro =
    "Резултатите от всеки компютър отиват в хранилището за учебни записи (LRS) на училището. "
    "Без адрес нищо не се изпраща.";
constexpr const char* kEndpointLabel = "&Адрес на хранилището:";
constexpr const char* kUnencrypted = "(без шифроване)";
constexpr const char* kKeyLabel = "&Ключ:";
constexpr const char* kSecretLabel = "&Тайна:";
constexpr const char* kSchoolLabel = "Адрес на &училището:";
constexpr const char* kAuthorityLabel = "Удостоверителен &орган (PEM):";
constexpr const char* kAuthorityTitle = "Удостоверителен орган на училището";
constexpr const char* kAuthorityFilters = "Сертификати (*.pem *.crt)";
constexpr const char* kAllowHttpCaption = "Разреши адрес с http:// (без &шифроване)";
constexpr const char* kFixed = "Зададено от училището за всички компютри.";
constexpr const char* kTry = "&Провери връзката";
constexpr const char* kTrying = "Проверява…";
constexpr const char* kExport = "&Изнеси резултатите…";
// %1 is the count waiting and %2 one of the two sentences that follow.
constexpr const char* kWaiting = "Чакат за изпращане: %1. %2";
constexpr const char* kLastSent = "Последно изпратени: %1.";
constexpr const char* kNeverSent = "Нищо не е изпратено досега.";
// The id, local time and answer of one refused statement.
constexpr const char* kRefusedLine = "%1 (%2): %3";
constexpr const char* kRefusedLabel = "Отказани от хранилището (пазят се, не се изпращат пак):";
constexpr const char* kNotSaved = "Настройките не са записани във файла „%1“.";
constexpr const char* kSendAgain = "Изпрати &отказаните отново";
constexpr const char* kNotRequeued = "Отказаните изявления не могат да бъдат върнати за изпращане: "
                                     "напредъкът на този компютър не се записва.";

// Milliseconds since the epoch, shown in local time as day.month.year hours:minutes.
QString When(progress::TimeMs time) {
    return QDateTime::fromMSecsSinceEpoch(time).toLocalTime().toString(
        QStringLiteral("dd.MM.yyyy HH:mm"));
}

} // namespace

ClassDialog::ClassDialog(ClassSettings& settings, Sender& sender, Outbox& outbox, Keyring& keyring,
                         QWidget* parent)
    : QDialog(parent), m_settings(settings), m_sender(sender), m_outbox(outbox), m_keyring(keyring),
      m_message(kTitle, "ClassDialogMessage", [this] { return this; }),
      m_endpoint(new QLineEdit(this)), m_unencrypted(new QLabel(QString::fromUtf8(kUnencrypted))),
      m_key(new QLineEdit(this)), m_secret(new QLineEdit(this)), m_school(new QLineEdit(this)),
      m_authority(new QLineEdit(this)),
      m_allowHttp(new QCheckBox(QString::fromUtf8(kAllowHttpCaption))),
      m_connection(new QLabel(this)), m_waiting(new QLabel(this)), m_state(new QLabel(this)),
      m_refused(new QListWidget(this)),
      m_sendAgain(new QPushButton(QString::fromUtf8(kSendAgain))) {
    setObjectName(QStringLiteral("ClassDialog"));
    setWindowTitle(QString::fromUtf8(kTitle));
    m_endpoint->setObjectName(QStringLiteral("Endpoint"));
    m_unencrypted->setObjectName(QStringLiteral("Unencrypted"));
    m_key->setObjectName(QStringLiteral("Key"));
    m_secret->setObjectName(QStringLiteral("Secret"));
    m_secret->setEchoMode(QLineEdit::Password);
    m_school->setObjectName(QStringLiteral("School"));
    m_school->setPlaceholderText(QStringLiteral("https://"));
    m_endpoint->setPlaceholderText(QStringLiteral("https://"));
    m_authority->setObjectName(QStringLiteral("Authority"));
    m_allowHttp->setObjectName(QStringLiteral("AllowHttp"));
    m_connection->setObjectName(QStringLiteral("ConnectionResult"));
    m_waiting->setObjectName(QStringLiteral("Waiting"));
    m_state->setObjectName(QStringLiteral("SendingState"));
    m_refused->setObjectName(QStringLiteral("Refused"));
    m_sendAgain->setObjectName(QStringLiteral("SendRefusedAgain"));
    // These labels show the connection result, the waiting count and the sending state; they wrap
    // and can be selected, so long answers stay readable and can be copied.
    for (QLabel* label : {m_connection, m_waiting, m_state}) {
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }

    const ClassConfig config = m_settings.Config();
    m_endpoint->setText(config.endpoint);
    m_key->setText(config.key);
    m_secret->setText(config.secret);
    // When the settings do not hold the secret, it is asked of the keyring; the answer comes later
    // and fills the field only if the field still exists and is still empty, so nothing typed
    // meanwhile is overwritten. The field is the dialog's child, so a live field also means this
    // is alive.
    if (!m_settings.SecretHere()) {
        QPointer<QLineEdit> secret = m_secret;
        m_keyring.Read(Keyring::kSending, [this, secret](const QString& kept) {
            if (secret != nullptr && secret->text().isEmpty()) {
                // Remembered so Save can tell an unchanged secret from a new one.
                m_keptSecret = kept;
                secret->setText(kept);
            }
        });
    }
    m_school->setText(config.school);
    m_authority->setText(config.authority);
    m_allowHttp->setChecked(config.allowHttp);
    const QSet<QString> fixed = m_settings.Fixed();
    using namespace classkeys;
    // Pairs each settings key with its field; a key the school has fixed disables the field and
    // says so in its tooltip and accessible description.
    const std::pair<const char*, QWidget*> fields[] = {
        {kEndpoint, m_endpoint},   {kKey, m_key},
        {kSecret, m_secret},       {kSchool, m_school},
        {kAuthority, m_authority}, {kAllowHttp, m_allowHttp}};
    for (const auto& [key, field] : fields) {
        if (fixed.contains(QString::fromLatin1(key))) {
            field->setEnabled(false);
            field->setToolTip(QString::fromUtf8(kFixed));
            field->setAccessibleDescription(QString::fromUtf8(kFixed));
        }
    }

    auto* intro = new QLabel(QString::fromUtf8(kIntro));
    intro->setWordWrap(true);
    auto* form = new QFormLayout;
    auto* endpointRow = new QHBoxLayout;
    endpointRow->addWidget(m_endpoint, 1);
    endpointRow->addWidget(m_unencrypted);
    form->addRow(QString::fromUtf8(kEndpointLabel), endpointRow);
    form->addRow(QString::fromUtf8(kKeyLabel), m_key);
    form->addRow(QString::fromUtf8(kSecretLabel), m_secret);
    form->addRow(QString::fromUtf8(kSchoolLabel), m_school);
    auto* authorityRow = new QHBoxLayout;
    auto* browse = new QToolButton;
    browse->setText(QStringLiteral("…"));
    browse->setAccessibleName(QString::fromUtf8(kAuthorityTitle));
    // Follows the authority field as the loop above left it, so a fixed authority cannot be
    // changed through the file dialog either.
    browse->setEnabled(m_authority->isEnabled());
    authorityRow->addWidget(m_authority, 1);
    authorityRow->addWidget(browse);
    form->addRow(QString::fromUtf8(kAuthorityLabel), authorityRow);
    form->addRow(QString(), m_allowHttp);
    // A label of a row that holds a layout names its first field.
    for (QLineEdit* field : {m_endpoint, m_authority}) {
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(
                field == m_endpoint ? static_cast<QLayout*>(endpointRow) : authorityRow))) {
            label->setBuddy(field);
        }
    }

    auto* tryButton = new QPushButton(QString::fromUtf8(kTry));
    tryButton->setObjectName(QStringLiteral("TryConnection"));
    auto* exportButton = new QPushButton(QString::fromUtf8(kExport));
    exportButton->setObjectName(QStringLiteral("ExportResults"));
    auto* actions = new QHBoxLayout;
    actions->addWidget(tryButton);
    actions->addWidget(exportButton);
    actions->addStretch();

    // Save runs Save(), which leaves the dialog open; Close rejects it.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Close);
    auto* refusedLabel = new QLabel(QString::fromUtf8(kRefusedLabel));
    refusedLabel->setBuddy(m_refused);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addLayout(actions);
    layout->addWidget(m_connection);
    layout->addWidget(m_waiting);
    layout->addWidget(m_state);
    layout->addWidget(refusedLabel);
    layout->addWidget(m_refused);
    layout->addWidget(m_sendAgain, 0, Qt::AlignLeft);
    layout->addWidget(buttons);

    // The unencrypted note is redone on each edit of the address.
    connect(m_endpoint, &QLineEdit::textChanged, this, &ClassDialog::ShowUnencrypted);
    connect(browse, &QToolButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, QString::fromUtf8(kAuthorityTitle),
                                         m_authority->text(), QString::fromUtf8(kAuthorityFilters));
        if (!path.isEmpty()) {
            m_authority->setText(path);
        }
    });
    // Shows the checking text first; the sender's answer replaces it later and is dropped if the
    // label is gone. The fields are tried as entered, not as saved.
    connect(tryButton, &QPushButton::clicked, this, [this] {
        m_connection->setText(QString::fromUtf8(kTrying));
        QPointer<QLabel> shown = m_connection;
        m_sender.TryConnection(Entered(), [shown](const QString& told) {
            if (shown != nullptr) {
                shown->setText(told);
            }
        });
    });
    connect(exportButton, &QPushButton::clicked, this, &ClassDialog::exportAsked);
    connect(m_sendAgain, &QPushButton::clicked, this, &ClassDialog::SendRefusedAgain);
    connect(buttons, &QDialogButtonBox::accepted, this, &ClassDialog::Save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Each change of the sender's state refreshes the outbox lines.
    connect(&m_sender, &Sender::stateChanged, this, &ClassDialog::ShowOutbox);
    // Sets the note and asks for the outbox once at opening, before any signal comes.
    ShowUnencrypted();
    ShowOutbox();
}

ClassConfig ClassDialog::Entered() const {
    ClassConfig config;
    // Address, school and authority are trimmed; key and secret stay exactly as typed.
    config.endpoint = m_endpoint->text().trimmed();
    config.key = m_key->text();
    config.secret = m_secret->text();
    config.school = m_school->text().trimmed();
    config.authority = m_authority->text().trimmed();
    config.allowHttp = m_allowHttp->isChecked();
    return config;
}

void ClassDialog::ShowUnencrypted() {
    // The note shows only for an address that ClassConfig finds both configured and unencrypted.
    m_unencrypted->setVisible(Entered().Configured() && Entered().Unencrypted());
}

void ClassDialog::ShowOutbox() {
    // The sender's state shows at once; the counts and refused list come later from the outbox,
    // and the QPointer drops them if the dialog is gone.
    m_state->setText(m_sender.State());
    QPointer<ClassDialog> shown = this;
    m_outbox.AskState([shown](const progress::OutboxState& outbox) {
        if (shown == nullptr) {
            return;
        }
        // A lastSent above zero is shown as a local time; zero or less shows that nothing was
        // sent.
        shown->m_waiting->setText(QString::fromUtf8(kWaiting).arg(
            QString::number(outbox.waiting),
            outbox.lastSent > 0 ? QString::fromUtf8(kLastSent).arg(When(outbox.lastSent))
                                : QString::fromUtf8(kNeverSent)));
        shown->m_refused->clear();
        for (const progress::RefusedStatement& refused : outbox.refused) {
            shown->m_refused->addItem(QString::fromUtf8(kRefusedLine)
                                          .arg(QString::fromStdString(refused.id),
                                               When(refused.time),
                                               QString::fromStdString(refused.answer)));
        }
        // The refused list and its button show only while something is refused.
        shown->m_refused->setVisible(!outbox.refused.empty());
        shown->m_sendAgain->setVisible(!outbox.refused.empty());
        // Emitted after each refresh, so a waiter knows the lines are current.
        emit shown->outboxShown();
    });
}

void ClassDialog::SendRefusedAgain() {
    QPointer<ClassDialog> shown = this;
    // Whatever the requeue reports, the sender is woken and the outbox shown anew; a refusal is
    // also told in a message box.
    m_outbox.Requeue([this, shown](bool made) {
        if (shown == nullptr) {
            return;
        }
        if (!made) {
            m_message.Tell(QString::fromUtf8(kNotRequeued));
        }
        m_sender.Wake();
        ShowOutbox();
    });
}

void ClassDialog::Save() {
    QString fault;
    const ClassConfig entered = Entered();
    // A failed save tells the fault and stops: saved() is not emitted and the keyring is not
    // written.
    if (!m_settings.Save(entered, &fault)) {
        m_message.Tell(QString::fromUtf8(kNotSaved).arg(fault));
        return;
    }
    const bool fixed = m_settings.Fixed().contains(QString::fromLatin1(classkeys::kSecret));
    // No keyring write when the school fixed the secret or it equals what the keyring gave. Where
    // the keyring was never read, m_keptSecret stays empty, so a secret such as "abc" differs from
    // it and goes on to the keyring.
    if (fixed || entered.secret == m_keptSecret) {
        emit saved();
        ShowOutbox();
        return;
    }
    // The secret goes to the keyring, and the settings are applied once it is there.
    QPointer<ClassDialog> shown = this;
    // saved() waits for the keyring's answer; the captured copy of entered keeps the secret for
    // the callback, which is skipped if the dialog is gone.
    m_keyring.Write(Keyring::kSending, entered.secret, [this, shown, entered](bool) {
        if (shown == nullptr) {
            return;
        }
        // Updating the kept secret lets a second Save with the same secret skip the keyring;
        // ForgetUserSecret is called on the settings before saved() is emitted.
        m_keptSecret = entered.secret;
        m_settings.ForgetUserSecret();
        emit saved();
        ShowOutbox();
    });
}

} // namespace window
