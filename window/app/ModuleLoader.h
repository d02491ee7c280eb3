// SPDX-License-Identifier: MIT
// The program's own modules (printing, the keyring, the network), each loaded when it is first
// needed, so that starting the program loads neither them nor the libraries they bring.
#pragma once

#include <QFunctionPointer>
#include <QString>

namespace window {

// The function of the module file: beside the program in the build tree, or in the program's
// library folder where it is installed; null where neither loads, with why in fault.
QFunctionPointer ModuleFunction(const char* file, const char* function, QString* fault = nullptr);

} // namespace window
