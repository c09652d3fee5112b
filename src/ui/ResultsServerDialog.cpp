/*
 * Edits a copy of the results source settings. The constructor fills the copy, mirrors the source
 * kind and the start check into integers the controls can bind to, and shows them. OK reads the
 * controls back, checks both addresses and only then writes the settings; Cancel closes without
 * writing.
 */
#include "ui/ResultsServerDialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "database/ResultDownload.h"
#include "database/ResultFilesDownload.h"
#include "platform/DialogBuilder.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace kestrun {

ResultsServerDialog::ResultsServerDialog(QWidget* parent, Prompter& prompter, SettingsStore& settings)
    : QDialog(parent), m_prompter(prompter), m_settings(settings), m_source(settings.ReadResultsSource()),
      m_exchange(*this, prompter)
{
    BuildDialog(ResultsServerDialogTemplate(), *this);
    m_sourceIndex = m_source.source == ResultSourceKind::Files ? 0 : 1;
    m_checkAtStart = m_source.checkAtStart ? 1 : 0;
    m_exchange.BindRadio(id::resultsServer::FilesRadio, m_sourceIndex);
    m_exchange.BindText(id::resultsServer::FilesAddressEdit, m_source.filesAddress);
    m_exchange.BindText(id::resultsServer::AddressEdit, m_source.server);
    m_exchange.BindCheck(id::resultsServer::CheckAtStartCheck, m_checkAtStart);
    // Fills the controls from the bound fields, so it has to follow the bindings.
    m_exchange.UpdateData(false);
    connect(Control<QPushButton>(*this, id::Ok), &QPushButton::clicked, this, [this] { OnOk(); });
    connect(Control<QPushButton>(*this, id::Cancel), &QPushButton::clicked, this, &QDialog::reject);
}

// An empty address is kept: it removes that setting. Anything else must be
// an address the download can use.
bool ResultsServerDialog::CheckAddress(int editId, const std::string& address, bool filesFolder)
{
    if (address.empty()) {
        return true;
    }
    // The parsed base only decides acceptance; the address is kept as typed.
    const auto base = filesFolder ? FilesBaseAddress(address) : ServerBaseAddress(address);
    if (base) {
        return true;
    }
    m_prompter.Warn(this, base.error().message.bytes);
    Control<QLineEdit>(*this, editId)->setFocus();
    return false;
}

void ResultsServerDialog::OnOk()
{
    m_exchange.UpdateData(true);
    // Both addresses are checked whichever radio is chosen, and the first refusal stops the test,
    // so one warning shows at a time. The dialog then stays open with nothing written.
    if (!CheckAddress(id::resultsServer::FilesAddressEdit, m_source.filesAddress, true) ||
        !CheckAddress(id::resultsServer::AddressEdit, m_source.server, false)) {
        return;
    }
    // Index 1 gives the month pages and any other value the files, mirroring the constructor.
    m_source.source = m_sourceIndex == 1 ? ResultSourceKind::MonthPages : ResultSourceKind::Files;
    m_source.checkAtStart = m_checkAtStart != 0;
    m_settings.WriteResultsSource(m_source);
    accept();
}

} // namespace kestrun
