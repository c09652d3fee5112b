// PredictionDialog: what the three prediction dialogs share.
#pragma once

#include "core/Game.h"
#include "platform/DataExchange.h"
#include "platform/JobDialog.h"
#include "resources/DialogTemplate.h"

class QPushButton;

namespace kestrun {

// The part the number prediction, pattern prediction and extraction by
// prediction dialogs share: each is built from its template with its texts
// on the text colour, and "予想" or "抽出" (id::prediction::StartButton), OK
// and Cancel are locked while its job runs.
class PredictionDialog : public JobDialog
{
    Q_OBJECT

protected:
    // `stop` is the id of the control that stops the job, 0 when the job
    // cannot be stopped. The title names the game the window predicts for
    // when it is ナンバーズ3.
    PredictionDialog(QWidget* parent, Prompter& prompter, const DialogTemplate& dialogTemplate, Game game,
                     int stop = 0);

    QPushButton& Button(int id) const;

    DataExchange m_exchange;
};

} // namespace kestrun
