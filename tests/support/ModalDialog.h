#pragma once

#include <QDialog>

#include <functional>

namespace kestrun {

// Answers the modal dialog that the next command opens: once it runs its
// own event loop, `answer` gets it and is expected to close it (a button
// click, accept or reject). Call it just before the command. When the
// command opens no dialog the answer is dropped, and it is never given
// after `context` (the window under test) is gone.
void AnswerModalDialog(QObject& context, std::function<void(QDialog&)> answer);

} // namespace kestrun
