// CResultsServerDlg: the results server setting (201).
#pragma once

#include <QDialog>

#include <string>

#include "platform/DataExchange.h"

namespace kestrun {

class Prompter;
class SettingsStore;

// The results server setting (201): the address the result downloads use,
// read from the settings file when the dialog opens and written back by OK.
// An address the download could not use is refused before it is kept.
class CResultsServerDlg final : public QDialog
{
    Q_OBJECT

public:
    CResultsServerDlg(QWidget* parent, Prompter& prompter, SettingsStore& settings);

private:
    void OnOk();

    Prompter& m_prompter;
    SettingsStore& m_settings;
    std::string m_address;
    DataExchange m_exchange;
};

} // namespace kestrun
