// SPDX-License-Identifier: MIT
#include "class/ClassSettings.h"

#include <QFile>
#include <QSettings>

namespace window {
namespace {

// These messages are what Fault returns, shown as they stand.
constexpr const char* kNoScheme = "Адресът на хранилището трябва да започва с https://.";
constexpr const char* kHttpNotAllowed =
    "Адресът на хранилището е http:// (без шифроване), а това не е разрешено в настройките.";
constexpr const char* kBadAddress = "Адресът на хранилището „%1“ не е правилен.";

// A key present in the policy wins even when its value is empty. Otherwise the user's value is
// used, and a missing key gives an empty string.
QString Value(const QSettings* policy, const QSettings& user, const char* key) {
    const QString name = QString::fromLatin1(key);
    if (policy != nullptr && policy->contains(name)) {
        return policy->value(name).toString();
    }
    return user.value(name).toString();
}

} // namespace

QUrl ClassConfig::Endpoint() const {
    QString text = endpoint.trimmed();
    if (!text.endsWith(u'/')) {
        text += u'/';
    }
    // StrictMode makes an ill-formed address come out invalid, which Fault reports.
    return {text, QUrl::StrictMode};
}

bool ClassConfig::Unencrypted() const {
    return Endpoint().scheme() == QStringLiteral("http");
}

QString ClassConfig::Fault() const {
    const QUrl url = Endpoint();
    // An address with no scheme, such as "lrs/xAPI", parses with an empty host and is reported as
    // a bad address.
    if (!url.isValid() || url.host().isEmpty()) {
        return QString::fromUtf8(kBadAddress).arg(endpoint.trimmed());
    }
    if (url.scheme() == QStringLiteral("http")) {
        return allowHttp ? QString() : QString::fromUtf8(kHttpNotAllowed);
    }
    return url.scheme() == QStringLiteral("https") ? QString() : QString::fromUtf8(kNoScheme);
}

// The default settings are the user-scope file paired with the platform's policy.
ClassSettings::ClassSettings()
    : ClassSettings(std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("Trevika"),
                                                QStringLiteral("Trevika")),
                    PolicySettings()) {}

ClassSettings::ClassSettings(std::unique_ptr<QSettings> user, std::unique_ptr<QSettings> policy)
    : m_user(std::move(user)), m_policy(std::move(policy)) {}

ClassSettings::~ClassSettings() = default;

ClassConfig ClassSettings::Config() const {
    using namespace classkeys;
    ClassConfig config;
    config.endpoint = Value(m_policy.get(), *m_user, kEndpoint);
    config.key = Value(m_policy.get(), *m_user, kKey);
    config.secret = Value(m_policy.get(), *m_user, kSecret);
    config.school = Value(m_policy.get(), *m_user, kSchool);
    config.authority = Value(m_policy.get(), *m_user, kAuthority);
    // Values are read case-insensitively: "true" or "1" is true, any other non-empty value such as
    // "yes" is false, and an empty or missing value gives the default.
    const auto yes = [this](const char* key, bool otherwise) {
        const QString value = Value(m_policy.get(), *m_user, key).toLower();
        if (value.isEmpty()) {
            return otherwise;
        }
        return value == QStringLiteral("true") || value == QStringLiteral("1");
    };
    config.allowHttp = yes(kAllowHttp, false);
    // Only the machine's policy turns the question off: a pupil cannot.
    const QString ask = m_policy != nullptr && m_policy->contains(QString::fromLatin1(kAskLearner))
                            ? m_policy->value(QString::fromLatin1(kAskLearner)).toString().toLower()
                            : QString();
    // Only the policy is read here, so a value in the user's file has no effect. Anything but
    // "false" or "0", absence included, leaves the question on.
    config.askLearner = ask != QStringLiteral("false") && ask != QStringLiteral("0");
    return config;
}

QSet<QString> ClassSettings::Fixed() const {
    // A key counts as fixed when the policy contains it, whatever its value.
    QSet<QString> fixed;
    using namespace classkeys;
    for (const char* key :
         {kEndpoint, kKey, kSecret, kSchool, kAuthority, kAllowHttp, kAskLearner}) {
        if (m_policy != nullptr && m_policy->contains(QString::fromLatin1(key))) {
            fixed.insert(QString::fromLatin1(key));
        }
    }
    return fixed;
}

bool ClassSettings::Save(const ClassConfig& config, QString* fault) {
    using namespace classkeys;
    const QSet<QString> fixed = Fixed();
    // Keys the policy fixes are skipped, so a policy value is never copied into the user's file.
    // The secret and AskLearner are never written.
    const auto set = [&](const char* key, const QVariant& value) {
        if (!fixed.contains(QString::fromLatin1(key))) {
            m_user->setValue(QString::fromLatin1(key), value);
        }
    };
    set(kEndpoint, config.endpoint.trimmed());
    set(kKey, config.key);
    set(kSchool, config.school.trimmed());
    set(kAuthority, config.authority);
    set(kAllowHttp, config.allowHttp);
    return Sync(fault);
}

bool ClassSettings::SecretHere() const {
    const QString key = QString::fromLatin1(classkeys::kSecret);
    // This is true for a policy secret, and for a secret still in the user's file.
    return (m_policy != nullptr && m_policy->contains(key)) || m_user->contains(key);
}

void ClassSettings::ForgetUserSecret() {
    m_user->remove(QString::fromLatin1(classkeys::kSecret));
    // The fault is not collected here; if the sync fails, the secret may remain in the file.
    Sync(nullptr);
}

bool ClassSettings::Sync(QString* fault) {
    m_user->sync();
    // On failure, fault receives the file's name rather than a reason.
    if (m_user->status() != QSettings::NoError) {
        if (fault != nullptr) {
            *fault = m_user->fileName();
        }
        return false;
    }
    // What it holds is the user's alone: a school computer has other accounts.
    if (QFile::exists(m_user->fileName())) {
        // The file is limited to owner read and write after each successful sync.
        QFile::setPermissions(m_user->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return true;
}

} // namespace window
