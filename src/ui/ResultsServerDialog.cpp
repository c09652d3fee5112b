#include "ui/ResultsServerDialog.h"

#include <QPushButton>

#include "database/ResultDownload.h"
#include "platform/DialogBuilder.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"

namespace kestrun {

CResultsServerDlg::CResultsServerDlg(QWidget* parent, Prompter& prompter, SettingsStore& settings)
    : QDialog(parent), m_prompter(prompter), m_settings(settings), m_address(settings.ReadResultsServer()),
      m_exchange(*this, prompter)
{
    BuildDialog(ResultsServerDialogTemplate(), *this);
    m_exchange.BindText(id::resultsServer::AddressEdit, m_address);
    m_exchange.UpdateData(false);
    connect(Control<QPushButton>(*this, id::Ok), &QPushButton::clicked, this, [this] { OnOk(); });
    connect(Control<QPushButton>(*this, id::Cancel), &QPushButton::clicked, this, &QDialog::reject);
}

// An empty address is kept: it removes the setting. Anything else must be
// an address the download can use.
void CResultsServerDlg::OnOk()
{
    m_exchange.UpdateData(true);
    if (!m_address.empty()) {
        const auto base = ServerBaseAddress(m_address);
        if (!base) {
            m_prompter.ShowMessage(this, FromSjis(base.error().message.bytes), MessageIcon::Warning);
            return;
        }
    }
    m_settings.WriteResultsServer(m_address);
    accept();
}

} // namespace kestrun
