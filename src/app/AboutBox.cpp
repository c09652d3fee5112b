/*
 * Builds the about box from its dialog template, then colours its background and lets the OK
 * button close it.
 */
#include "app/AboutBox.h"

#include <QPushButton>

#include "app/DialogBuilder.h"
#include "resources/Palette.h"
#include "resources/ResourceIds.h"

namespace kestrun {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent)
{
    BuildDialog(AboutBoxTemplate(), *this);
    // The texts draw transparently on the dialog's own background.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(kTextBackground.red, kTextBackground.green, kTextBackground.blue));
    setPalette(palette);
    setAutoFillBackground(true);
    // The button is looked up by id, so this has to follow BuildDialog.
    connect(Control<QPushButton>(*this, id::Ok), &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace kestrun
