// AboutDialog: the About box (id::AboutDialog).
#pragma once

#include <QDialog>

namespace kestrun {

// The About box (id::AboutDialog): the program icon, the version text and OK, on
// the light yellow of the text-bearing windows.
class AboutDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent);
};

} // namespace kestrun
