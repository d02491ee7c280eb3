// SPDX-License-Identifier: MIT
#include "class/TeacherKeyDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace window {
namespace {

constexpr const char* kTitle = "Ключ на учителя";
constexpr const char* kIntro =
    "Резултатите на класа се четат с ключа на учителя, който може да чете хранилището. Ключът "
    "на компютрите на учениците само изпраща и не може да чете резултатите на други ученици.";
constexpr const char* kKept =
    "Ключът се пази в ключодържателя на системата, а ако няма такъв — докато програмата работи. "
    "Никога не се записва във файл с настройки.";
constexpr const char* kKeyLabel = "&Ключ:";
constexpr const char* kSecretLabel = "&Тайна:";
constexpr const char* kRead = "&Чети";

} // namespace

// Both fields are created with the dialog as their parent.
TeacherKeyDialog::TeacherKeyDialog(const QString& why, QWidget* parent)
    : QDialog(parent), m_key(new QLineEdit(this)), m_secret(new QLineEdit(this)) {
    setObjectName(QStringLiteral("TeacherKeyDialog"));
    setWindowTitle(QString::fromUtf8(kTitle));
    m_key->setObjectName(QStringLiteral("TeacherKey"));
    m_secret->setObjectName(QStringLiteral("TeacherSecret"));
    // The secret is masked as it is typed.
    m_secret->setEchoMode(QLineEdit::Password);
    auto* layout = new QVBoxLayout(this);
    // The reason comes first and is left out when empty, so a first ask shows only the two notes
    // about the key.
    for (const QString& text : {why, QString::fromUtf8(kIntro), QString::fromUtf8(kKept)}) {
        if (text.isEmpty()) {
            continue;
        }
        auto* label = new QLabel(text);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8(kKeyLabel), m_key);
    form->addRow(QString::fromUtf8(kSecretLabel), m_secret);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8(kRead));
    layout->addWidget(buttons);
    // Read is enabled only with both fields filled; the key is trimmed, the secret is not, so a
    // key of only spaces counts as empty, a secret of spaces does not.
    const auto filled = [this, buttons] {
        buttons->button(QDialogButtonBox::Ok)
            ->setEnabled(!Key().isEmpty() && !m_secret->text().isEmpty());
    };
    connect(m_key, &QLineEdit::textChanged, this, filled);
    connect(m_secret, &QLineEdit::textChanged, this, filled);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Run once at the start, so Read begins disabled while both fields are empty.
    filled();
    // 480 pixels wide, and as tall as the layout asks.
    resize(480, sizeHint().height());
}

QString TeacherKeyDialog::Key() const {
    // Leading and trailing spaces are dropped from the key only; Secret returns the text exactly
    // as typed.
    return m_key->text().trimmed();
}

QString TeacherKeyDialog::Secret() const {
    return m_secret->text();
}

} // namespace window
