// SPDX-License-Identifier: MIT
#include "class/WhoIsLearning.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace window {
namespace {

constexpr const char* kTitle = "Кой учи?";
constexpr const char* kIntro =
    "Резултатите от този компютър отиват при учителя под името, което изберете.";
constexpr const char* kNamesLabel = "&Ученици на този компютър:";
constexpr const char* kNewLabel = "&Име (от 1 до %1 знака):";
constexpr const char* kGoOn = "&Напред";

} // namespace

WhoIsLearning::WhoIsLearning(const QStringList& names, const QString& last, int longest,
                             QWidget* parent)
    : QDialog(parent), m_names(new QListWidget(this)), m_name(new QLineEdit(this)) {
    setObjectName(QStringLiteral("WhoIsLearning"));
    setWindowTitle(QString::fromUtf8(kTitle));
    m_names->setObjectName(QStringLiteral("LearnerNames"));
    m_name->setObjectName(QStringLiteral("LearnerName"));
    // The field refuses a name longer than longest, the same number the label shows.
    m_name->setMaxLength(longest);
    m_names->addItems(names);
    auto* intro = new QLabel(QString::fromUtf8(kIntro));
    intro->setWordWrap(true);
    auto* namesLabel = new QLabel(QString::fromUtf8(kNamesLabel));
    namesLabel->setBuddy(m_names);
    auto* nameLabel = new QLabel(QString::fromUtf8(kNewLabel).arg(longest));
    nameLabel->setBuddy(m_name);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QPushButton* goOn = buttons->button(QDialogButtonBox::Ok);
    goOn->setText(QString::fromUtf8(kGoOn));
    goOn->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(namesLabel);
    layout->addWidget(m_names);
    layout->addWidget(nameLabel);
    layout->addWidget(m_name);
    layout->addWidget(buttons);
    // Choosing a name in the list fills the field, so Name reads only the field, whether a name
    // was chosen or typed.
    connect(m_names, &QListWidget::currentTextChanged, m_name, &QLineEdit::setText);
    // Activating a name accepts the dialog at once.
    connect(m_names, &QListWidget::itemActivated, this, &QDialog::accept);
    // Go on is enabled only for a name that is not blank once spaces are trimmed.
    connect(m_name, &QLineEdit::textChanged, this,
            [goOn](const QString& text) { goOn->setEnabled(!text.trimmed().isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // With the last name in the list, it is selected; the selection fills the field, which enables
    // Go on, so Enter goes on at once.
    const auto at = names.indexOf(last);
    if (at >= 0) {
        m_names->setCurrentRow(static_cast<int>(at));
        m_names->setFocus();
    } else {
        // No name is filled when the last one is not found, so the button starts disabled and
        // typing begins in the field.
        goOn->setEnabled(false);
        m_name->setFocus();
    }
    // With no names kept, the list and its label are hidden, leaving only the field.
    m_names->setVisible(!names.isEmpty());
    namesLabel->setVisible(!names.isEmpty());
}

QString WhoIsLearning::Name() const {
    // The name is trimmed, as it was when checked for the button.
    return m_name->text().trimmed();
}

} // namespace window
