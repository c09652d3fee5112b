#pragma once

#include <QString>

#include <optional>
#include <string>

#include "core/text/TypedText.h"

class QPrinter;
class QWidget;

namespace kestrun {

enum class MessageIcon { None, Information, Warning, Error, Question };
// YesNoDefaultNo: a question whose "はい" cannot be undone, with "いいえ" the
// answer Enter gives.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoDefaultNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// Every modal question the program asks: message boxes, the open and save
// dialogs and the print dialog. Windows receive one, so a test answers them
// with a recording fake instead of blocking on a modal box.
class Prompter
{
public:
    virtual ~Prompter() = default;

    virtual MessageAnswer ShowMessage(QWidget* parent, const QString& text, MessageIcon icon,
                                      MessageButtons buttons = MessageButtons::Ok) = 0;
    // The chosen file, or nothing when the user cancels. `filter` is a
    // file-dialog filter such as "Kestrun ファイル (*.krn)".
    virtual std::optional<QString> AskOpenFileName(QWidget* parent, const QString& filter,
                                                   const QString& directory) = 0;
    // `chosenFilter`, when given, receives the entry of `filter` the user
    // saved as, the first one unless another was picked.
    virtual std::optional<QString> AskSaveFileName(QWidget* parent, const QString& filter,
                                                   const QString& suggestedPath,
                                                   QString* chosenFilter = nullptr) = 0;
    // Lets the user choose and set up the printer; false when cancelled.
    virtual bool AskPrinter(QWidget* parent, QPrinter& printer) = 0;
    // The same for a job of pages 1 to `lastPage`: the page range from 1 to
    // `lastPage` is preselected and a selection cannot be chosen. The chosen
    // range is the printer's print range and from and to pages.
    virtual bool AskPrinterPages(QWidget* parent, QPrinter& printer, int lastPage) = 0;

    // The program's own warnings and notices, written in Shift-JIS.
    void Warn(QWidget* parent, const std::string& sjisText);
    // A warning built in UTF-8: one that names a field and its range.
    void Warn(QWidget* parent, const Utf8Text& text);
    void Inform(QWidget* parent, const std::string& sjisText);
};

} // namespace kestrun
