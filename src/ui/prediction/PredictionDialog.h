// PredictionDialog: what the three prediction dialogs share.
#pragma once

#include <QDialog>

#include <string>

#include "platform/DataExchange.h"
#include "resources/DialogTemplate.h"

class QPushButton;

namespace kestrun {

class Prompter;

// The part the number prediction, pattern prediction and extraction by
// prediction dialogs share: each is built from its template with its texts
// on the text colour, "予想" or "抽出" (1137), OK and Cancel are disabled
// while its job runs, and it never closes while its job writes into it.
class PredictionDialog : public QDialog
{
    Q_OBJECT

public:
    // Every way of closing ends here; while a job is pending the dialog
    // stays open (Esc and the close box included).
    void done(int result) override;
    // True from the start of a job until its completion is handled.
    bool IsPredicting() const { return m_jobPending; }

protected:
    PredictionDialog(QWidget* parent, Prompter& prompter, const DialogTemplate& dialogTemplate);

    // Disables 1137, OK and Cancel until EndJob.
    void BeginJob();
    void EndJob();
    void Warn(const std::string& sjisText);
    void Inform(const std::string& sjisText);
    QPushButton& Button(int id) const;

    Prompter& m_prompter;
    DataExchange m_exchange;

private:
    void SetJobButtonsEnabled(bool enabled);

    bool m_jobPending = false;
};

} // namespace kestrun
