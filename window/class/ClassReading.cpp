// SPDX-License-Identifier: MIT
#include "class/ClassReading.h"

#include "app/ActionGuard.h"
#include "app/InBackground.h"
#include "class/Sender.h"
#include "class/StatementReader.h"

#include <QDir>
#include <QUrlQuery>

namespace window {
namespace {

// The %1 in kReplyTooLong and kTooManyPages is filled with the limit itself, so the message states
// the bound that was hit.
constexpr const char* kStore = "хранилището";
constexpr const char* kStoreStatus = "хранилището отговори с HTTP %1";
constexpr const char* kReplyTooLong = "отговорът на хранилището е по-дълъг от %1 MB";
constexpr const char* kElsewhere =
    "хранилището посочи продължение на друг адрес („%1“), където ключът не се изпраща";
constexpr const char* kAgain = "хранилището посочи отново страница, която вече е прочетена";
constexpr const char* kTooManyPages = "отговорът на хранилището е на повече от %1 страници";
constexpr const char* kFolderUnread = "Папката „%1“ не се чете.";

// Where a page may lead: the store's own scheme, host and port.
bool SameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QStringLiteral("https") ? 443 : 80) ==
               b.port(b.scheme() == QStringLiteral("https") ? 443 : 80);
}

// This is what the background read hands back: the records of every file read, and the fault of
// the first file that failed.
struct Folder {
    std::vector<statements::Record> records;
    QString fault;
};

} // namespace

ClassReading::ClassReading(Sender& sender, ActionGuard& guard, QObject* parent)
    : QObject(parent), m_sender(sender), m_guard(guard) {}

// A request still in flight is aborted together with the reader.
ClassReading::~ClassReading() {
    AbortHttp(m_reply);
}

// A call made while a reading runs is ignored; m_busy stays set until Finish.
void ClassReading::FromStore(const ClassConfig& config, const QString& tableActivity,
                             std::size_t room) {
    if (m_busy) {
        return;
    }
    m_busy = true;
    m_config = config;
    m_room = room;
    // The set of pages read starts empty for each reading, so a page read in an earlier reading is
    // not mistaken for a repeat.
    m_pages.clear();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("activity"), tableActivity);
    query.addQueryItem(QStringLiteral("related_activities"), QStringLiteral("true"));
    query.addQueryItem(QStringLiteral("limit"), QString::number(kPage));
    QUrl url = m_config.Endpoint().resolved(QUrl(QStringLiteral("statements")));
    url.setQuery(query);
    ReadPage(url);
}

void ClassReading::ReadPage(const QUrl& url) {
    // Each URL is recorded before it is requested, so a "more" link that points back at any page
    // read earlier is caught.
    m_pages.insert(url);
    HttpRequest request = Sender::Request(m_config, url, &m_sender);
    request.longest = static_cast<qint64>(statements::kLongestStatements);
    m_reply = SendHttp(request, [this](const HttpAnswer& answer) {
        // The answer is handled through the guard, and PageRead uses it only within that call.
        m_guard.Run([this, &answer] { PageRead(answer); });
    });
}

void ClassReading::PageRead(const HttpAnswer& answer) {
    // The reply pointer is cleared first, because the request is done and must not be aborted
    // later.
    m_reply = nullptr;
    const int status = answer.status;
    if (answer.tooLong) {
        // Shifting by 20 turns bytes into whole megabytes: 67108864 bytes reads as 64.
        Finish(QString::fromUtf8(kReplyTooLong).arg(statements::kLongestStatements >> 20));
        return;
    }
    // Only 401 and 403 pass the status as refused, which lets the view ask for another key; other
    // failures carry text alone.
    if (status == 401 || status == 403) {
        Finish(QString::fromUtf8(kStoreStatus).arg(status), status);
        return;
    }
    if (!answer.error.isEmpty() || status != 200) {
        // Status 0 means no HTTP answer came, so the Sender's description of the failure is used
        // instead of a status.
        Finish(status == 0 ? Sender::Failure(answer) : QString::fromUtf8(kStoreStatus).arg(status));
        return;
    }
    // The page is parsed within the room left, and the room shrinks by what was taken. Two pages
    // of 1000 from a room of 5000 leave 3000.
    ReadStatements page = ReadStatementsFrom(answer.body, QString::fromUtf8(kStore), m_room);
    if (!page.fault.isEmpty()) {
        Finish(page.fault);
        return;
    }
    m_room -= page.records.size();
    // Each page's records are emitted before the next page is asked for.
    emit read(page.records);
    if (page.more.isEmpty()) {
        Finish({});
        return;
    }
    // A relative "more" such as /xAPI/statements?more=x resolves against the endpoint and stays on
    // its host.
    const QUrl next = m_config.Endpoint().resolved(QUrl(page.more));
    if (!SameOrigin(next, m_config.Endpoint())) {
        Finish(QString::fromUtf8(kElsewhere).arg(next.toDisplayString()));
    } else if (m_pages.contains(next)) {
        Finish(QString::fromUtf8(kAgain));
    } else if (m_pages.size() >= kMostPages) {
        Finish(QString::fromUtf8(kTooManyPages).arg(kMostPages));
    } else {
        ReadPage(next);
    }
}

void ClassReading::FromFolder(const QString& folder, std::size_t room) {
    if (m_busy) {
        return;
    }
    const QDir dir(folder);
    // A missing folder is reported straight through finished with refused 0. m_busy is never set
    // for it.
    if (!dir.exists()) {
        emit finished(QString::fromUtf8(kFolderUnread).arg(QDir::toNativeSeparators(folder)), 0);
        return;
    }
    m_busy = true;
    QStringList paths;
    // Only files matching *.json directly in the folder are taken, sorted by name.
    for (const QFileInfo& file :
         dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        paths << file.filePath();
    }
    // One file at a time: at most one file's worth of memory, whatever the folder holds.
    InBackground(
        this, m_guard,
        [paths, room] {
            // The lambda runs on another thread, working only on its copies of paths and room.
            Folder found;
            std::size_t left = room;
            for (const QString& path : paths) {
                // The room left is passed to each file, so all files together stay within room.
                // The first file that fails stops the loop, and the records of the files before it
                // are kept.
                ReadStatements file = ReadStatementsFile(path, left);
                if (!file.fault.isEmpty()) {
                    found.fault = file.fault;
                    break;
                }
                left -= file.records.size();
                found.records.insert(found.records.end(),
                                     std::make_move_iterator(file.records.begin()),
                                     std::make_move_iterator(file.records.end()));
            }
            return found;
        },
        [this](const Folder& found) {
            // Records read before a failure are still emitted, then the fault is reported.
            emit read(found.records);
            Finish(found.fault);
        });
}

void ClassReading::Finish(const QString& fault, int refused) {
    // Busy is cleared before the signal, so a slot connected to finished may start another
    // reading.
    m_busy = false;
    emit finished(fault, refused);
}

} // namespace window
