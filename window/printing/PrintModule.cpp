// SPDX-License-Identifier: MIT
// Print Support as a module (app/ModuleLoader.h) loaded when a sheet is first printed.
#include "app/ModuleLoader.h"
#include "printing/Printer.h"

namespace window {
namespace {

constexpr const char* kNoModule = "печатът не е наличен: %1";
using PrintFunction = void (*)(const PrintRequest*, PrintOutcome*);

} // namespace

PrintOutcome Print(const PrintRequest& request) {
    static PrintFunction print = nullptr;
    static QString fault;
    if (print == nullptr) {
        print = reinterpret_cast<PrintFunction>(
            ModuleFunction(TREVIKA_PRINT_MODULE, "TrevikaPrint", &fault));
    }
    if (print == nullptr) {
        return {PrintOutcome::Result::Failed, QString::fromUtf8(kNoModule).arg(fault)};
    }
    PrintOutcome outcome;
    print(&request, &outcome);
    return outcome;
}

} // namespace window
