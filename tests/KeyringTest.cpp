// SPDX-License-Identifier: MIT
// The sending secret in the desktop's real keyring, which tests/check_keyring.sh starts in a
// D-Bus session of its own (gnome-keyring's Secret Service) and reads back with secret-tool:
// an earlier version's secret is moved out of the settings file, the secret typed in "Клас…"
// goes to the keyring and never to the file, which its owner alone may read, and another run
// reads it from the keyring. Under Wine the same, against Wine's Credential Manager, in one
// run. The settings are in TREVIKA_KEYRING_WORK, or a folder of the run's own.
#include "class/Keyring.h"

#include "WindowTestHelpers.h"
#include "class/ClassDialog.h"
#include "class/ClassFlow.h"
#include "class/ClassSettings.h"
#include "progress/Progress.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString Work(const QString& name) {
    static const QTemporaryDir own;
    const QString folder = qEnvironmentVariable("TREVIKA_KEYRING_WORK", own.path());
    return folder + u'/' + name;
}

// What a new Keyring, with nothing kept for its run, reads from the keyring.
QString Kept(const char* name) {
    window::Keyring keyring(nullptr);
    return windowtest::Asked<QString>([&](const auto& answer) {
        keyring.Read(name, [answer](const QString& value) { answer(value); });
    });
}

QByteArray FileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class KeyringTest : public QObject {
    Q_OBJECT
private slots:
    void aTypedSecretGoesToTheKeyringAndNeverToTheFile() {
        const QString user = Work(QStringLiteral("user.conf"));
        {
            QSettings earlier(user, QSettings::IniFormat);
            earlier.setValue(QString::fromLatin1(window::classkeys::kEndpoint),
                             QStringLiteral("https://lrs.school.bg/xAPI/"));
            earlier.setValue(QString::fromLatin1(window::classkeys::kKey),
                             QStringLiteral("trevika"));
            earlier.setValue(QString::fromLatin1(window::classkeys::kSecret),
                             QStringLiteral("earlier-s3cret"));
        }
        QVERIFY(FileText(user).contains("earlier-s3cret"));
        const auto trevika = windowtest::ShowWindow();
        QVERIFY(trevika);
        trevika->UseProgress(Work(QStringLiteral("progress.sqlite")));
        trevika->ProgressFlow()->Open();
        trevika->Class()->UseSettings(std::make_unique<window::ClassSettings>(
            std::make_unique<QSettings>(user, QSettings::IniFormat), nullptr));

        // The earlier version's secret, once the store is open: into the keyring, out of the file.
        QTRY_VERIFY_WITH_TIMEOUT(!FileText(user).contains("earlier-s3cret"), 20000);
        QCOMPARE(Kept(window::Keyring::kSending), QStringLiteral("earlier-s3cret"));

        trevika->findChild<QAction*>(QStringLiteral("ClassAction"))->trigger();
        QTRY_VERIFY(trevika->Class()->Dialog() != nullptr);
        window::ClassDialog* dialog = trevika->Class()->Dialog();
        auto* secret = dialog->findChild<QLineEdit*>(QStringLiteral("Secret"));
        QTRY_COMPARE(secret->text(), QStringLiteral("earlier-s3cret"));
        secret->setText(QStringLiteral("typed-s3cret"));
        QSignalSpy saved(dialog, &window::ClassDialog::saved);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        QVERIFY(saved.wait(20000));

        const QByteArray text = FileText(user);
        QVERIFY(text.contains("lrs.school.bg"));
        QVERIFY2(!text.contains("s3cret"), text.constData());
#ifndef Q_OS_WIN
        // Its owner's alone (Windows keeps the program's own settings in the user's registry).
        QCOMPARE(QFile::permissions(user) &
                     ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
                 QFile::Permissions());
#endif
        QCOMPARE(Kept(window::Keyring::kSending), QStringLiteral("typed-s3cret"));
    }

    void anotherRunReadsTheSecretFromTheKeyring() {
        QCOMPARE(Kept(window::Keyring::kSending), QStringLiteral("typed-s3cret"));
        QCOMPARE(Kept(window::Keyring::kTeacher), QString());
    }
};

QTEST_MAIN(KeyringTest)
#include "KeyringTest.moc"
