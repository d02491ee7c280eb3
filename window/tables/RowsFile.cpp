// SPDX-License-Identifier: MIT
#include "tables/RowsFile.h"

#include "app/InBackground.h"
#include "tables/TableFileReader.h"

#include <TableFile.h>
#include <algorithm>

namespace window {

// make() is called inside the background task, so building the bytes also happens off the window's
// thread. The text WriteWhole returns is the fault handed to done.
void SaveBytes(QObject* context, ActionGuard& guard, const QString& path,
               std::function<std::string()> make, std::function<void(const QString& fault)> done) {
    InBackground(
        context, guard,
        [path, make = std::move(make)] { return TableFileReader::WriteWhole(path, make()); },
        std::move(done));
}

void SaveRows(QObject* context, ActionGuard& guard, const QString& path,
              std::vector<std::vector<std::string>> rows,
              std::function<void(const QString& fault)> done) {
    SaveBytes(
        context, guard, path,
        [rows = std::move(rows)]() mutable {
            for (std::vector<std::string>& row : rows) {
                // Every cell passes through ShownAsText before WriteRows joins the rows into the
                // file's text.
                std::transform(row.begin(), row.end(), row.begin(), quiz::ShownAsText);
            }
            return quiz::WriteRows(rows);
        },
        std::move(done));
}

} // namespace window
