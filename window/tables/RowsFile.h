// SPDX-License-Identifier: MIT
// A teacher's report as CSV, written off the window's thread.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QObject;

namespace window {

class ActionGuard;

// Writes the rows as the tables are saved (UTF-8 with a byte-order mark, semicolons), every
// text that a spreadsheet would take for a formula written so that it shows as text: pupils
// type their names, teachers their tables, and neither may become a formula. The file is
// written whole or not at all, on Qt's thread pool; done gets why not, or empty, on the
// context's thread.
void SaveRows(QObject* context, ActionGuard& guard, const QString& path,
              std::vector<std::vector<std::string>> rows,
              std::function<void(const QString& fault)> done);
// The bytes that make() gives, written the same way.
void SaveBytes(QObject* context, ActionGuard& guard, const QString& path,
               std::function<std::string()> make, std::function<void(const QString& fault)> done);

} // namespace window
