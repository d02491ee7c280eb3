// SPDX-License-Identifier: MIT
// "Клас…": where the school's learning record store is, a try of the connection, and what
// waits to be sent.
#pragma once

#include "app/MessageSlot.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace window {

class ClassSettings;
struct ClassConfig;
class Keyring;
class Outbox;
class Sender;

// The secret typed here goes to the keyring, never to the settings file; what waits and what
// was refused is asked of the store and shown when it comes.
class ClassDialog final : public QDialog {
    Q_OBJECT
public:
    ClassDialog(ClassSettings& settings, Sender& sender, Outbox& outbox, Keyring& keyring,
                QWidget* parent);

    // The fields as a configuration.
    [[nodiscard]] ClassConfig Entered() const;
    // Asks for the outbox's lines, shown when they come.
    void ShowOutbox();
    [[nodiscard]] QMessageBox* Message() const { return m_message.Shown(); }

signals:
    // The settings are saved: the flow applies them.
    void saved();
    void exportAsked();
    // The outbox's lines are shown anew.
    void outboxShown();

private:
    void Save();
    void ShowUnencrypted();

    void SendRefusedAgain();

    ClassSettings& m_settings;
    Sender& m_sender;
    Outbox& m_outbox;
    Keyring& m_keyring;
    MessageSlot m_message;
    // The secret as the keyring gave it, to tell whether it was changed.
    QString m_keptSecret;
    QLineEdit* m_endpoint;
    QLabel* m_unencrypted;
    QLineEdit* m_key;
    QLineEdit* m_secret;
    QLineEdit* m_school;
    QLineEdit* m_authority;
    QCheckBox* m_allowHttp;
    QLabel* m_connection;
    QLabel* m_waiting;
    QLabel* m_state;
    QListWidget* m_refused;
    QPushButton* m_sendAgain;
};

} // namespace window
