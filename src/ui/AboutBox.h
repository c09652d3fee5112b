// AboutBox: the About box (dialog 100).
#pragma once

#include <QDialog>

namespace kestrun {

// The About box (dialog 100): the program icon, the version text and OK, on
// the light yellow of the text-bearing windows.
class AboutBox final : public QDialog
{
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent);
};

} // namespace kestrun
