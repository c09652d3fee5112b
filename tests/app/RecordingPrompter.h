#pragma once

#include <QString>

#include <deque>
#include <optional>
#include <vector>

#include "app/Prompter.h"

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

    MessageAnswer ShowMessage(QWidget*, const QString& text, MessageIcon icon, MessageButtons buttons) override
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

    std::optional<QString> AskSaveFileName(QWidget*, const QString& filter, const QString&) override
    {
        filters.push_back(filter);
        return NextFileName();
    }

    bool AskPrinter(QWidget*, QPrinter&) override { return false; }

    std::vector<Message> messages;
    std::vector<QString> filters;
    std::deque<MessageAnswer> answers;
    std::deque<QString> fileNames;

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
