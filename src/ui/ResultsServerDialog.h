// ResultsServerDialog: the results server setting (id::ResultsServerDialog).
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

#include "platform/DataExchange.h"
#include "settings/SettingsStore.h"

namespace kestrun {

class Prompter;

// The results server setting (id::ResultsServerDialog): where the result downloads go, the
// operator's results files or its former month pages, each with its
// address, and whether the program looks for new results when it starts;
// read from the settings file when the dialog opens and written back by OK.
// An address the download could not use is refused before it is kept.
class ResultsServerDialog final : public QDialog
{
    Q_OBJECT

public:
    ResultsServerDialog(QWidget* parent, Prompter& prompter, SettingsStore& settings);

private:
    void OnOk();
    bool CheckAddress(int editId, const std::string& address, bool filesFolder);

    Prompter& m_prompter;
    SettingsStore& m_settings;
    ResultsSourceSettings m_source;
    std::int32_t m_sourceIndex = 0; // the radio checked: 0 the files, 1 the month pages
    std::int32_t m_checkAtStart = 0;
    DataExchange m_exchange;
};

} // namespace kestrun
