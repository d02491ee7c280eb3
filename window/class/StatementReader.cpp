// SPDX-License-Identifier: MIT
#include "class/StatementReader.h"

#include <QDir>
#include <filesystem>

namespace window {
namespace {

constexpr const char* kTooLong = "„%1“ е по-дълъг от %2 MB.";
constexpr const char* kFaultAt = "„%1“, ред %2: %3.";
constexpr const char* kFault = "„%1“ %2.";

ReadStatements Told(statements::ReadBack back, const QString& source) {
    ReadStatements read;
    // A fault wins: any records read before it are dropped, so the caller gets either records or a
    // fault.
    if (!back.fault.empty()) {
        const QString fault = QString::fromStdString(back.fault);
        read.fault = back.line == 0
                         ? QString::fromUtf8(kFault).arg(source, fault)
                         : QString::fromUtf8(kFaultAt).arg(source).arg(back.line).arg(fault);
        return read;
    }
    read.records = std::move(back.records);
    read.more = QString::fromStdString(back.more);
    return read;
}

} // namespace

ReadStatements ReadStatementsFrom(const QByteArray& json, const QString& source, std::size_t room) {
    // Checked before parsing, so an oversized answer is never parsed; the limit >> 20 gives it in
    // MB.
    if (static_cast<std::size_t>(json.size()) > statements::kLongestStatements) {
        ReadStatements read;
        read.fault =
            QString::fromUtf8(kTooLong).arg(source).arg(statements::kLongestStatements >> 20);
        return read;
    }
    return Told(statements::ReadStatements(
                    std::string_view(json.constData(), static_cast<std::size_t>(json.size())), room,
                    kMostStatements),
                source);
}

ReadStatements ReadStatementsFile(const QString& path, std::size_t room) {
    // Built from UTF-16, so a path with non-ASCII names reaches the filesystem whole; faults name
    // it in native form.
    const std::filesystem::path file(QDir::toNativeSeparators(path).toStdU16String());
    return Told(statements::ReadStatementsFile(file, room, kMostStatements),
                QDir::toNativeSeparators(path));
}

} // namespace window
