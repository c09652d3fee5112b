/*
 * Builds the window common to the prediction dialogs and wires its closing and stop buttons. The
 * controls come from the template a derived dialog passes in. The start button is only registered
 * as a job control here; derived dialogs connect it to their own handler.
 */
#include "ui/prediction/PredictionDialog.h"

#include <QPushButton>

#include "platform/Colors.h"
#include "platform/DialogBuilder.h"
#include "platform/SjisText.h"
#include "resources/Palette.h"
#include "resources/ResourceIds.h"

namespace kestrun {

PredictionDialog::PredictionDialog(QWidget* parent, Prompter& prompter, const DialogTemplate& dialogTemplate,
                                   Game game, int stop)
    : JobDialog(parent, prompter), m_exchange(*this, prompter)
{
    // Creates the controls, so it must precede every lookup by id below.
    BuildDialog(dialogTemplate, *this);
    // As the main window's title: ナンバーズ4's stays as it always was.
    if (game != Game::Numbers4) {
        setWindowTitle(windowTitle() + QLatin1Char(' ') + FromUtf8(GameName(game)));
    }
    // The texts draw transparently on the dialog's own background.
    FillBackground(*this, kTextBackground);
    SetJobControls({id::prediction::StartButton, id::Ok, id::Cancel}, stop);
    connect(&Button(id::Ok), &QPushButton::clicked, this, &QDialog::accept);
    connect(&Button(id::Cancel), &QPushButton::clicked, this, &QDialog::reject);
    if (stop != 0) {
        connect(&Button(stop), &QPushButton::clicked, this, [this] { Jobs().Stop(); });
    }
}

QPushButton& PredictionDialog::Button(int id) const
{
    // The result is dereferenced at once, so the id must belong to a push button of the template.
    return *Control<QPushButton>(*this, id);
}

} // namespace kestrun
