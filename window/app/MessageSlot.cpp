// SPDX-License-Identifier: MIT
#include "app/MessageSlot.h"

namespace window {

// over is only stored; it is called at each Tell, so the box's parent is whatever window it
// returns then.
MessageSlot::MessageSlot(const char* title, const char* objectName, std::function<QWidget*()> over)
    : m_title(QString::fromUtf8(title)), m_objectName(QString::fromLatin1(objectName)),
      m_over(std::move(over)) {}

QMessageBox* MessageSlot::Tell(const QString& text, QMessageBox::Icon icon) {
    if (m_box != nullptr) {
        // The earlier box is closed first and, with WA_DeleteOnClose, deletes itself, so one box
        // is up at a time.
        m_box->close();
    }
    m_box = new QMessageBox(icon, m_title, text, QMessageBox::Ok, m_over());
    m_box->setObjectName(m_objectName);
    m_box->setAttribute(Qt::WA_DeleteOnClose);
    m_box->setWindowModality(Qt::WindowModal);
    m_box->show();
    return m_box;
}

QMessageBox* MessageSlot::Shown() const {
    // The QPointer turns null once a box is deleted; a hidden box also counts as not shown.
    return m_box != nullptr && m_box->isVisible() ? m_box.data() : nullptr;
}

} // namespace window
