#include "ui/prediction/PredictionDialog.h"

#include <QPushButton>

#include "platform/Colors.h"
#include "platform/DialogBuilder.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"
#include "resources/Palette.h"
#include "resources/ResourceIds.h"

namespace kestrun {

PredictionDialog::PredictionDialog(QWidget* parent, Prompter& prompter, const DialogTemplate& dialogTemplate)
    : QDialog(parent), m_prompter(prompter), m_exchange(*this, prompter)
{
    BuildDialog(dialogTemplate, *this);
    // The texts draw transparently on the dialog's own background.
    FillBackground(*this, kTextBackground);
    connect(&Button(id::Ok), &QPushButton::clicked, this, &QDialog::accept);
    connect(&Button(id::Cancel), &QPushButton::clicked, this, &QDialog::reject);
}

void PredictionDialog::done(int result)
{
    if (m_jobPending) {
        return;
    }
    QDialog::done(result);
}

void PredictionDialog::BeginJob()
{
    m_jobPending = true;
    SetJobButtonsEnabled(false);
}

void PredictionDialog::EndJob()
{
    m_jobPending = false;
    SetJobButtonsEnabled(true);
}

void PredictionDialog::SetJobButtonsEnabled(bool enabled)
{
    for (const int id : {id::prediction::StartButton, id::Ok, id::Cancel}) {
        Button(id).setEnabled(enabled);
    }
}

void PredictionDialog::Warn(const std::string& sjisText)
{
    m_prompter.ShowMessage(this, FromSjis(sjisText), MessageIcon::Warning);
}

void PredictionDialog::Inform(const std::string& sjisText)
{
    m_prompter.ShowMessage(this, FromSjis(sjisText), MessageIcon::Information);
}

QPushButton& PredictionDialog::Button(int id) const
{
    return *Control<QPushButton>(*this, id);
}

} // namespace kestrun
