// SPDX-License-Identifier: MIT
// A flow's message box: one at a time, over the flow's window, never waiting.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <functional>

namespace window {

// Tells the learner something in a message box of the flow's title; a new one closes the one
// before. The box is modal to its window alone (the program may still be starting, with no
// event loop of its own) and shown without waiting for it to close.
class MessageSlot final {
public:
    // Over: the window the box is shown over at the time it is told.
    MessageSlot(const char* title, const char* objectName, std::function<QWidget*()> over);

    QMessageBox* Tell(const QString& text, QMessageBox::Icon icon = QMessageBox::Warning);
    // While it shows.
    [[nodiscard]] QMessageBox* Shown() const;

private:
    QString m_title;
    QString m_objectName;
    std::function<QWidget*()> m_over;
    QPointer<QMessageBox> m_box;
};

} // namespace window
