// SPDX-License-Identifier: MIT
// "Кой учи?": the learner's name, asked as the window opens where the class's results are
// sent, so that no statement leaves under a name the learner did not choose.
#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;

namespace window {

// The names kept on this computer, the last one chosen current, so that Enter goes on; a
// field for a new name, which a typed name fills.
class WhoIsLearning final : public QDialog {
    Q_OBJECT
public:
    WhoIsLearning(const QStringList& names, const QString& last, int longest, QWidget* parent);

    [[nodiscard]] QString Name() const;

private:
    QListWidget* m_names;
    QLineEdit* m_name;
};

} // namespace window
