/*
 * Opens liboe_print.so from the program's folder through LoadFunctions and answers the
 * PrintSupport object that its oe_print_support function gives.
 */
#include "runtime/forms/Printing.h"

#include "db/OnDemand.h"

#include <QDir>

namespace oe {

namespace {
#define PRINT_MODULE_FUNCTIONS(F) F(oe_print_support)
OE_LIBRARY_FUNCTIONS(PrintModule, PRINT_MODULE_FUNCTIONS)
} // namespace

const PrintSupport& Printing()
{
    return *LoadFunctions<PrintModule>(QDir(ProgramFolder()).filePath(QStringLiteral("liboe_print.so")),
                                       QStringLiteral("Printing"))
                .oe_print_support();
}

} // namespace oe
