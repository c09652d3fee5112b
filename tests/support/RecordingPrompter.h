#pragma once

#include <QPrinter>
#include <QString>

#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Prompter.h"

namespace kestrun {

// A prompter that never blocks: it records every message and answers from
// queues the test fills. Unanswered questions get Cancel (or Ok on a box
// with only that button); unanswered file dialogs are cancelled.
class RecordingPrompter final : public Prompter
{
public:
    struct Message {
        QString text;
        MessageIcon icon;
        MessageButtons buttons;
    };

    MessageAnswer ShowMessage(QWidget*, const QString& text, MessageIcon icon,
                              MessageButtons buttons) override
    {
        messages.push_back({text, icon, buttons});
        if (!answers.empty()) {
            const MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }

    std::optional<QString> AskOpenFileName(QWidget*, const QString& filter, const QString&) override
    {
        filters.push_back(filter);
        return NextFileName();
    }

    // Saves as the entry of the filter `chosenFilters` gives next, else the first.
    std::optional<QString> AskSaveFileName(QWidget*, const QString& filter, const QString&,
                                           QString* chosenFilter) override
    {
        filters.push_back(filter);
        if (chosenFilter != nullptr) {
            *chosenFilter =
                chosenFilters.empty() ? filter.split(QStringLiteral(";;")).front() : chosenFilters.front();
            if (!chosenFilters.empty()) {
                chosenFilters.pop_front();
            }
        }
        return NextFileName();
    }

    // Prints to the PDF file `printToPdf` names; cancelled without one.
    bool AskPrinter(QWidget*, QPrinter& printer) override
    {
        ++printerQuestions;
        if (!printToPdf) {
            return false;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*printToPdf);
        return true;
    }

    // As AskPrinter; the pages `printPages` names are chosen, every page
    // without them.
    bool AskPrinterPages(QWidget* parent, QPrinter& printer, int lastPage) override
    {
        offeredLastPages.push_back(lastPage);
        if (!AskPrinter(parent, printer)) {
            return false;
        }
        if (printPages) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(printPages->first, printPages->second);
        } else {
            printer.setPrintRange(QPrinter::AllPages);
        }
        return true;
    }

    std::vector<Message> messages;
    std::vector<QString> filters;
    std::deque<MessageAnswer> answers;
    std::deque<QString> fileNames;
    std::deque<QString> chosenFilters;
    std::optional<QString> printToPdf;
    std::optional<std::pair<int, int>> printPages;
    std::vector<int> offeredLastPages;
    int printerQuestions = 0;

private:
    std::optional<QString> NextFileName()
    {
        if (fileNames.empty()) {
            return std::nullopt;
        }
        QString name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
};

} // namespace kestrun
