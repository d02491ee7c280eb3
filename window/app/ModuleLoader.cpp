// SPDX-License-Identifier: MIT
#include "app/ModuleLoader.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace window {

QFunctionPointer ModuleFunction(const char* file, const char* function, QString* fault) {
    const QString folder = QCoreApplication::applicationDirPath();
    const QString name = QString::fromUtf8(file);
    // The build-tree path is tried before the installed module folder; fault is overwritten on
    // each miss, so after both fail it holds the second path's error.
    for (const QString& path :
         {folder + u'/' + name, folder + QStringLiteral("/" TREVIKA_MODULE_DIR "/") + name}) {
        QLibrary library(path);
        // resolve() loads the library; destroying the QLibrary does not unload it, so the pointer
        // stays usable.
        if (const QFunctionPointer found = library.resolve(function); found != nullptr) {
            return found;
        }
        if (fault != nullptr) {
            *fault = library.errorString();
        }
    }
    return nullptr;
}

} // namespace window
