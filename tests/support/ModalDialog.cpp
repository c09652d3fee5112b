#include "ModalDialog.h"

#include <QApplication>
#include <QTimer>

namespace kestrun {

void AnswerModalDialog(QObject& context, std::function<void(QDialog&)> answer)
{
    // The first event loop to run the timer is the dialog's own, if the
    // command opened one.
    QTimer::singleShot(0, &context, [answer = std::move(answer)] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            answer(*dialog);
        }
    });
}

} // namespace kestrun
