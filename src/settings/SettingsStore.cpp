#include "settings/SettingsStore.h"

#include <QStandardPaths>

namespace kestrun {

namespace {

const QString kFileName = QStringLiteral("3uvnkrnsys.ini");
const QString kResultsServerKey = QStringLiteral("Download/Server");
const QString kHistoryAddressKey = QStringLiteral("Download/HistoryAddress");

// The section "PS" keys with the PrintSettings member each one holds, in the
// order the print settings are written.
struct PrintKey {
    QString key;
    std::int32_t PrintSettings::*member;
};

const PrintKey kPrintKeys[] = {
    {QStringLiteral("PS/PPX"), &PrintSettings::offsetX},
    {QStringLiteral("PS/PPY"), &PrintSettings::offsetY},
    {QStringLiteral("PS/PTY"), &PrintSettings::sheetOrientation},
    {QStringLiteral("PS/BKU"), &PrintSettings::printMultiple},
    {QStringLiteral("PS/BKE"), &PrintSettings::printContinuation},
    {QStringLiteral("PS/NKU"), &PrintSettings::multipleCount},
    {QStringLiteral("PS/NKE"), &PrintSettings::continuationCount},
    {QStringLiteral("PS/BIN"), &PrintSettings::printIndex},
};

} // namespace

SettingsStore::SettingsStore(const QString& filePath) : m_settings(filePath, QSettings::IniFormat) {}

QString SettingsStore::DefaultFilePath()
{
    QString folder = qEnvironmentVariable("KESTRUN_CONFIG_DIR");
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                 QStringLiteral("/kestrun");
    }
    return folder + QLatin1Char('/') + kFileName;
}

PrintSettings SettingsStore::ReadPrintSettings() const
{
    PrintSettings settings;
    for (const PrintKey& entry : kPrintKeys) {
        std::int32_t& value = settings.*entry.member;
        value = m_settings.value(entry.key, value).toInt();
    }
    return settings;
}

void SettingsStore::WritePrintSettings(const PrintSettings& settings)
{
    for (const PrintKey& entry : kPrintKeys) {
        m_settings.setValue(entry.key, settings.*entry.member);
    }
    m_settings.sync();
}

std::string SettingsStore::ReadResultsServer() const
{
    return m_settings.value(kResultsServerKey).toString().trimmed().toStdString();
}

void SettingsStore::WriteResultsServer(const std::string& server)
{
    m_settings.setValue(kResultsServerKey, QString::fromStdString(server));
    m_settings.sync();
}

std::string SettingsStore::ReadHistoryAddress() const
{
    return m_settings.value(kHistoryAddressKey).toString().trimmed().toStdString();
}

void SettingsStore::WriteHistoryAddress(const std::string& address)
{
    m_settings.setValue(kHistoryAddressKey, QString::fromStdString(address));
    m_settings.sync();
}

} // namespace kestrun
