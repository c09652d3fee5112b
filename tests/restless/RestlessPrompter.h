#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <random>

#include "platform/Prompter.h"

namespace kestrun {

// The prompter of a restless user: every question gets a random answer from
// the session's generator, file dialogs a random one of the offered paths or
// a cancel, the print dialog a PDF file now and then. Every message is
// checked to be one the program wrote (see IsProgramText); the first one
// that is not is kept as the session's failure.
class RestlessPrompter final : public Prompter
{
public:
    RestlessPrompter(std::mt19937_64& random, QStringList paths, QString pdfPath);

    MessageAnswer ShowMessage(QWidget* parent, const QString& text, MessageIcon icon,
                              MessageButtons buttons) override;
    std::optional<QString> AskOpenFileName(QWidget* parent, const QString& filter,
                                           const QString& directory) override;
    std::optional<QString> AskSaveFileName(QWidget* parent, const QString& filter,
                                           const QString& suggestedPath, QString* chosenFilter) override;
    bool AskPrinter(QWidget* parent, QPrinter& printer) override;
    bool AskPrinterPages(QWidget* parent, QPrinter& printer, int lastPage) override;

    // From now on every question is answered No (or Cancel), so the session
    // can wind down without saving or printing.
    void DeclineEverything() { m_declining = true; }

    const std::optional<QString>& Failure() const { return m_failure; }
    int MessageCount() const { return m_messages; }

private:
    bool Chance(int percent);
    std::optional<QString> RandomPath();

    std::mt19937_64& m_random;
    QStringList m_paths;
    QString m_pdfPath;
    bool m_declining = false;
    int m_messages = 0;
    std::optional<QString> m_failure;
};

// A text the program itself writes: not empty, with Japanese in it, without
// the replacement character of a failed conversion, and without a
// placeholder left unfilled ("%1", "%s", "%d").
bool IsProgramText(const QString& text);

} // namespace kestrun
