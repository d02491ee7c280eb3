// SPDX-License-Identifier: MIT
// The teacher's key for reading the class's results: asked for, never taken from a pupil's
// computer's settings.
#pragma once

#include <QDialog>

class QLineEdit;

namespace window {

// "Ключ:" and "Тайна:", as the settings name them; the key that reads, which a pupil's
// computer never holds.
class TeacherKeyDialog final : public QDialog {
    Q_OBJECT
public:
    // Why the key is asked again (the store refused the last one), or empty.
    TeacherKeyDialog(const QString& why, QWidget* parent);

    [[nodiscard]] QString Key() const;
    [[nodiscard]] QString Secret() const;

private:
    QLineEdit* m_key;
    QLineEdit* m_secret;
};

} // namespace window
