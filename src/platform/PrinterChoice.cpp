/*
 * The callback runs before this call returns and must not keep the printer, which is a local.
 */
#include "platform/PrinterChoice.h"

#include <QPrinter>

#include "platform/Prompter.h"

namespace kestrun {

void PrintOnChosenPrinter(QWidget& parent, Prompter& prompter, const std::function<void(QPrinter&)>& print)
{
    QPrinter printer;
    if (prompter.AskPrinter(&parent, printer)) {
        print(printer);
    }
}

} // namespace kestrun
