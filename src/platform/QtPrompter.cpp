/*
 * Asks the program's modal questions with Qt's own dialogs. The message box maps the program's
 * icon and button enums to Qt's, runs, and maps the pressed button back. The file dialogs turn
 * Qt's empty name into no value, and the print dialogs write into the caller's QPrinter. Each
 * question blocks its caller until the user answers.
 */
#include "platform/QtPrompter.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "resources/StringTable.h"

namespace kestrun {
namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    // The switch has no default, so a compiler can warn about a new MessageIcon left out; only a
    // value outside the enum gets here.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BoxButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
    // The same two buttons as YesNo; ShowMessage sets which one Enter presses.
    case MessageButtons::YesNoDefaultNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

MessageAnswer AnswerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    // Cancel itself arrives here, as does any button value not listed above.
    default:
        return MessageAnswer::Cancel;
    }
}

std::optional<QString> Chosen(const QString& fileName)
{
    // Qt's file dialogs return an empty name on cancel.
    if (fileName.isEmpty()) {
        return std::nullopt;
    }
    return fileName;
}

} // namespace

MessageAnswer QtPrompter::ShowMessage(QWidget* parent, const QString& text, MessageIcon icon,
                                      MessageButtons buttons)
{
    QMessageBox box(BoxIcon(icon), QString::fromUtf8(text::kAppTitle), text, BoxButtons(buttons), parent);
    if (buttons == MessageButtons::YesNoDefaultNo) {
        box.setDefaultButton(QMessageBox::No);
    }
    return AnswerOf(box.exec());
}

std::optional<QString> QtPrompter::AskOpenFileName(QWidget* parent, const QString& filter,
                                                   const QString& directory)
{
    return Chosen(QFileDialog::getOpenFileName(parent, QString(), directory, filter));
}

std::optional<QString> QtPrompter::AskSaveFileName(QWidget* parent, const QString& filter,
                                                   const QString& suggestedPath, QString* chosenFilter)
{
    // Qt also reads chosenFilter: a filter already in it is the one preselected.
    return Chosen(QFileDialog::getSaveFileName(parent, QString(), suggestedPath, filter, chosenFilter));
}

bool QtPrompter::AskPrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// Printing to a file stays offered: a PDF of the sheets is worth keeping.
bool QtPrompter::AskPrinterPages(QWidget* parent, QPrinter& printer, int lastPage)
{
    // Set before the dialog is built, so that it opens on pages 1 to lastPage. Cancelling does not
    // undo it here: the caller's printer keeps this range.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(1, lastPage);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, lastPage);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace kestrun
