#include "ui/AboutDialog.h"

#include <QPushButton>

#include "platform/Colors.h"
#include "platform/DialogBuilder.h"
#include "resources/Palette.h"
#include "resources/ResourceIds.h"

namespace kestrun {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    BuildDialog(AboutBoxTemplate(), *this);
    // The texts draw transparently on the dialog's own background.
    FillBackground(*this, kTextBackground);
    connect(Control<QPushButton>(*this, id::Ok), &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace kestrun
