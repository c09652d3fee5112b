/*
 * Draws the answers from the session's shared generator, so they follow from its seed and the
 * order of all draws. Both file dialogs go through RandomPath, both print dialogs through
 * AskPrinter, and once m_declining is set they refuse without drawing. ShowMessage also checks
 * each text until a first failure is held.
 */
#include "RestlessPrompter.h"

#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <utility>

namespace kestrun {

RestlessPrompter::RestlessPrompter(std::mt19937_64& random, QStringList paths, QString pdfPath)
    : m_random(random), m_paths(std::move(paths)), m_pdfPath(std::move(pdfPath))
{
}

MessageAnswer RestlessPrompter::ShowMessage(QWidget*, const QString& text, MessageIcon,
                                            MessageButtons buttons)
{
    ++m_messages;
    if (!m_failure && !IsProgramText(text)) {
        m_failure = QStringLiteral("a message that is not one of the program's texts: \"%1\"").arg(text);
    }
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
        return !m_declining && Chance(50) ? MessageAnswer::Ok : MessageAnswer::Cancel;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoDefaultNo:
        return !m_declining && Chance(50) ? MessageAnswer::Yes : MessageAnswer::No;
    case MessageButtons::YesNoCancel:
        // No rather than Cancel, because Cancel would usually call off the close that raised the
        // question.
        if (m_declining) {
            return MessageAnswer::No;
        }
        return std::array{MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel}[m_random() % 3];
    }
    return MessageAnswer::Cancel;
}

std::optional<QString> RestlessPrompter::AskOpenFileName(QWidget*, const QString&, const QString&)
{
    return RandomPath();
}

std::optional<QString> RestlessPrompter::AskSaveFileName(QWidget*, const QString&, const QString&, QString*)
{
    return RandomPath();
}

bool RestlessPrompter::AskPrinter(QWidget*, QPrinter& printer)
{
    if (m_declining || !Chance(25)) {
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_pdfPath);
    return true;
}

bool RestlessPrompter::AskPrinterPages(QWidget* parent, QPrinter& printer, int lastPage)
{
    if (!AskPrinter(parent, printer)) {
        return false;
    }
    // Needs lastPage of at least 1, as the remainder by zero is undefined. With lastPage 5, from
    // is 1 to 5 and to is the same page or the next, capped so that 5 gives 5-5.
    const int from = 1 + static_cast<int>(m_random() % static_cast<unsigned>(lastPage));
    const int to = std::min(lastPage, from + static_cast<int>(m_random() % 2));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(from, to);
    return true;
}

bool RestlessPrompter::Chance(int percent)
{
    // The remainder is 0 to 99, so 25 holds for 0 to 24.
    return static_cast<int>(m_random() % 100) < percent;
}

std::optional<QString> RestlessPrompter::RandomPath()
{
    // The empty list must be ruled out before the remainder by its size below.
    if (m_declining || m_paths.isEmpty() || Chance(30)) {
        return std::nullopt;
    }
    return m_paths[static_cast<qsizetype>(m_random() % static_cast<unsigned>(m_paths.size()))];
}

bool IsProgramText(const QString& text)
{
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}\\x{ff01}-\\x{ff5e}]"));
    // A percent sign counts only directly before a digit, s, d or u, so "50%" at the end of a text
    // passes.
    static const QRegularExpression placeholder(QStringLiteral("%[0-9sdu]"));
    return !text.isEmpty() && text.contains(japanese) && !text.contains(QChar::ReplacementCharacter) &&
           !text.contains(placeholder);
}

} // namespace kestrun
