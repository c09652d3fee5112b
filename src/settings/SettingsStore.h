#pragma once

#include <QSettings>
#include <QString>

#include <string>

#include "core/Game.h"
#include "core/LineFilter.h"
#include "database/ResultDownload.h"
#include "document/PrintSettings.h"

namespace kestrun {

// Section "Download": where the results come from.
struct ResultsSourceSettings {
    ResultSourceKind source = ResultSourceKind::Files;
    std::string filesAddress;  // the folder of the results files; empty when none is set
    std::string server;        // the month pages' server; empty when none is set
    bool checkAtStart = false; // look for new results when the program starts

    friend bool operator==(const ResultsSourceSettings&, const ResultsSourceSettings&) = default;
};

// The program's settings file, 3uvnkrnsys.ini, in INI form. Reads of a
// missing file or key give the key's default; the file is created by the
// first write only. Both front ends construct one and hand it to what needs
// it.
class SettingsStore : public PrintSettingsSource
{
public:
    explicit SettingsStore(const QString& filePath);

    // The file in the user's configuration folder: $KESTRUN_CONFIG_DIR when
    // set, else the platform's configuration folder followed by "kestrun".
    static QString DefaultFilePath();

    // Section "PS".
    PrintSettings ReadPrintSettings() const override;
    void WritePrintSettings(const PrintSettings& settings);

    // Section "Download", key "Server": the month pages' server,
    // "http://host[:port]" or "https://host[:port]"; empty when none is set,
    // as there is no built-in one.
    std::string ReadResultsServer() const;
    void WriteResultsServer(const std::string& server);

    // Section "Download", keys "Source" ("files" or "pages"), "FilesAddress",
    // "Server" and "CheckAtStart". Without a "Source" key the files are the
    // source, unless a server is set and no files address, as a set-up made
    // before the files existed reads: it keeps its month pages.
    ResultsSourceSettings ReadResultsSource() const;
    void WriteResultsSource(const ResultsSourceSettings& source);
    // The download options the chosen source gives.
    DownloadOptions ReadDownloadOptions() const;

    // Section "Download", key "HistoryAddress": the address the last history
    // import came from, offered again by the next one; empty when none.
    std::string ReadHistoryAddress() const;
    void WriteHistoryAddress(const std::string& address);

    // Section "Filter" ("Filter3" for the lines of ナンバーズ3, "FilterMini"
    // for ミニ): the filter set the filter window last applied to lines of
    // the kind. A missing or unreadable key leaves its condition off.
    LineFilterSet ReadLineFilters(LineKind kind = {}) const;
    void WriteLineFilters(const LineFilterSet& filters, LineKind kind = {});
    // Forgets the kind's filter set: every condition off.
    void ClearLineFilters(LineKind kind = {});

    // Section "Analysis", key "StartDraw" ("StartDraw3" for ナンバーズ3): the
    // draw the game's last analysis started from, offered again in the next
    // session; 1 when none or unreadable.
    int ReadAnalysisStartDraw(Game game = Game::Numbers4) const;
    void WriteAnalysisStartDraw(int drawNumber, Game game = Game::Numbers4);

    // Section "General", key "Game": the game the player last chose, 4 or
    // 3; ナンバーズ4 when none or unreadable.
    Game ReadGame() const;
    void WriteGame(Game game);

private:
    QSettings m_settings;
};

} // namespace kestrun
