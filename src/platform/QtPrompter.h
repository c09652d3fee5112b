/*
 * Implements the prompter interface with Qt dialogs; it holds no state of its own, so one instance
 * can serve every window.
 */
#pragma once

#include "platform/Prompter.h"

namespace kestrun {

// The prompter of the running program: Qt's message box and dialogs.
class QtPrompter final : public Prompter
{
public:
    // The default for `buttons` is declared only in Prompter. Calls through a Prompter reference
    // may leave it out; calls on a QtPrompter must pass it.
    MessageAnswer ShowMessage(QWidget* parent, const QString& text, MessageIcon icon,
                              MessageButtons buttons) override;
    std::optional<QString> AskOpenFileName(QWidget* parent, const QString& filter,
                                           const QString& directory) override;
    std::optional<QString> AskSaveFileName(QWidget* parent, const QString& filter,
                                           const QString& suggestedPath, QString* chosenFilter) override;
    bool AskPrinter(QWidget* parent, QPrinter& printer) override;
    bool AskPrinterPages(QWidget* parent, QPrinter& printer, int lastPage) override;
};

} // namespace kestrun
