#include "ui/AxisDigitDialog.h"

#include <QPushButton>

#include <array>

#include "platform/Colors.h"
#include "platform/DialogBuilder.h"
#include "platform/Prompter.h"
#include "resources/DialogTemplate.h"
#include "resources/Palette.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

constexpr std::array kAxisEdits{id::axis::ThousandsEdit, id::axis::HundredsEdit, id::axis::TensEdit,
                                id::axis::OnesEdit};

} // namespace

CJikuNumSelDlg::CJikuNumSelDlg(QWidget* parent, Prompter& prompter, const AxisTexts& texts,
                               const DigitGrid& lastCreationGrid)
    : QDialog(parent), m_prompter(prompter), m_lastCreationGrid(lastCreationGrid), m_texts(texts),
      m_exchange(*this, prompter)
{
    BuildDialog(AxisDigitDialogTemplate(), *this);
    // The texts draw transparently on the dialog's own background.
    FillBackground(*this, kTextBackground);
    for (std::size_t position = 0; position < kAxisEdits.size(); ++position) {
        m_exchange.BindText(kAxisEdits[position], m_texts[position]);
    }
    m_exchange.UpdateData(false);
    connect(Control<QPushButton>(*this, id::Ok), &QPushButton::clicked, this, [this] { OnOk(); });
    connect(Control<QPushButton>(*this, id::Cancel), &QPushButton::clicked, this, &QDialog::reject);
}

void CJikuNumSelDlg::OnOk()
{
    m_exchange.UpdateData(true);
    const auto axis = CheckAxisTexts(m_texts, m_lastCreationGrid);
    if (!axis) {
        m_prompter.Warn(this, ShownText(axis.error()));
        return;
    }
    m_axis = *axis;
    accept();
}

} // namespace kestrun
