#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace kestrun {

class Prompter;

// The one printer set-up of the program's prints of text and pictures: the
// print dialog (a PDF file is one of its printers) chooses the printer, and
// `print` draws on it; a cancelled dialog prints nothing.
void PrintOnChosenPrinter(QWidget& parent, Prompter& prompter, const std::function<void(QPrinter&)>& print);

} // namespace kestrun
