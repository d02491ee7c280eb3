// SPDX-License-Identifier: MIT
// The class's statements read for the teacher's view: from the learning record store, page by
// page, or from a folder of exported files, never on the window's thread.
#pragma once

#include "class/ClassSettings.h"
#include "class/Http.h"

#include <ClassFigures.h>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <vector>

namespace window {

class ActionGuard;
class Sender;

// One reading at a time. A store's page is followed by its "more" only on the store's own
// scheme, host and port (the key goes nowhere else), never to a page read before, and at most
// kMostPages times; each page is bounded as it arrives. A folder's files are read one after
// another on Qt's thread pool, each within its limits. Whatever is read comes in read(), and
// the end in finished(), with why it stopped short, if it did.
class ClassReading final : public QObject {
    Q_OBJECT
public:
    static constexpr int kMostPages = 10'000;
    // Statements asked for on one page of the store's answer.
    static constexpr int kPage = 1000;

    ClassReading(Sender& sender, ActionGuard& guard, QObject* parent);
    ~ClassReading() override;

    [[nodiscard]] bool Busy() const { return m_busy; }
    // The table's statements from the store, read with the config's key; room: how many more
    // may be taken.
    void FromStore(const ClassConfig& config, const QString& tableActivity, std::size_t room);
    // Every *.json file of the folder, in the order of their names.
    void FromFolder(const QString& folder, std::size_t room);

signals:
    void read(const std::vector<statements::Record>& records);
    // Empty when everything was read; refused is the store's status where it refused the key.
    void finished(const QString& fault, int refused);

private:
    void ReadPage(const QUrl& url);
    void PageRead(const HttpAnswer& answer);
    void Finish(const QString& fault, int refused = 0);

    Sender& m_sender;
    ActionGuard& m_guard;
    bool m_busy = false;
    ClassConfig m_config;
    std::size_t m_room = 0;
    QSet<QUrl> m_pages;
    QPointer<QObject> m_reply;
};

} // namespace window
