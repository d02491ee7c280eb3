// SPDX-License-Identifier: MIT
// Where a school's learning record store is, and how to reach it: the learner's own settings,
// and over them the machine's policy, which the school's IT sets for every computer at once.
#pragma once

#include <QSet>
#include <QString>
#include <QUrl>
#include <memory>

class QSettings;

namespace window {

struct ClassConfig {
    QString endpoint;  // the LRS's xAPI address, such as https://lrs.school.bg/xAPI/
    QString key;       // HTTP Basic: the LRS's key
    QString secret;    // and its secret
    QString school;    // the school's address, the learners' accounts' homePage
    QString authority; // a PEM file with the school's own certificate authority, or empty
    bool allowHttp = false;
    // Whether "Кой учи?" is asked at each start where statements are sent; the machine's
    // policy turns it off for a computer that one pupil uses.
    bool askLearner = true;

    // Whether anything is to be sent: an address is set.
    [[nodiscard]] bool Configured() const { return !endpoint.trimmed().isEmpty(); }
    // The address ending in "/", so that "statements" and "about" go below it.
    [[nodiscard]] QUrl Endpoint() const;
    // Empty when the address may be used; else why not, in Bulgarian.
    [[nodiscard]] QString Fault() const;
    [[nodiscard]] bool Unencrypted() const;
};

// The keys, as both settings files and the registry keep them.
namespace classkeys {
inline constexpr const char* kEndpoint = "Class/Endpoint";
inline constexpr const char* kKey = "Class/Key";
inline constexpr const char* kSecret = "Class/Secret";
inline constexpr const char* kSchool = "Class/School";
inline constexpr const char* kAuthority = "Class/Authority";
inline constexpr const char* kAllowHttp = "Class/AllowHttp";
inline constexpr const char* kAskLearner = "Class/AskLearner";
} // namespace classkeys

// The learner's settings (QSettings' user scope, "Trevika"), and the policy: on Linux
// /etc/xdg/Trevika/Trevika.conf, on Windows HKLM\Software\Policies\Trevika. A value the policy
// sets holds, and is shown read-only. The secret the user types is kept in the keyring, never
// here; Config() gives the policy's secret (a key that may only write, which the school's IT
// put there), or one an earlier version wrote in the user's file, until it is moved to the
// keyring. The user's file is readable by its owner alone.
class ClassSettings {
public:
    // The program's own; a test names its files.
    ClassSettings();
    ClassSettings(std::unique_ptr<QSettings> user, std::unique_ptr<QSettings> policy);
    ~ClassSettings();
    ClassSettings(const ClassSettings&) = delete;
    ClassSettings& operator=(const ClassSettings&) = delete;

    [[nodiscard]] ClassConfig Config() const;
    // The keys (classkeys) the policy sets.
    [[nodiscard]] QSet<QString> Fixed() const;
    // Whether the secret comes from here (the policy, or the user's file of an earlier
    // version) rather than from the keyring.
    [[nodiscard]] bool SecretHere() const;
    // Saves what the policy does not set, the secret never; false, with the reason, when it
    // cannot be written.
    bool Save(const ClassConfig& config, QString* fault);
    // Takes an earlier version's secret out of the user's file, once the keyring keeps it.
    void ForgetUserSecret();

private:
    bool Sync(QString* fault);

    std::unique_ptr<QSettings> m_user;
    std::unique_ptr<QSettings> m_policy;
};

// The machine's policy, as the platform keeps it (ClassPolicyPosix.cpp, ClassPolicyWindows.cpp).
[[nodiscard]] std::unique_ptr<QSettings> PolicySettings();

} // namespace window
