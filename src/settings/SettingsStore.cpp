/*
 * Keeps the program's choices in one INI file through a single QSettings object, translating
 * between typed values and the text or integers stored under "section/name" keys. Readers replace
 * what is missing with a default, and writers set their keys and end with sync(), so a change goes
 * to disk at once instead of waiting for the object's end. Filter and analysis keys depend on the
 * line kind or game, so a value is found again only with the one it was written for. Ranges and
 * print settings go through tables that their reader and writer share.
 */
#include "settings/SettingsStore.h"

#include <QStandardPaths>
#include <QStringList>

namespace kestrun {

namespace {

const QString kFileName = QStringLiteral("3uvnkrnsys.ini");
const QString kResultsServerKey = QStringLiteral("Download/Server");
const QString kHistoryAddressKey = QStringLiteral("Download/HistoryAddress");
const QString kSourceKey = QStringLiteral("Download/Source");
const QString kFilesAddressKey = QStringLiteral("Download/FilesAddress");
const QString kCheckAtStartKey = QStringLiteral("Download/CheckAtStart");
const QString kFilesSource = QStringLiteral("files");
const QString kPagesSource = QStringLiteral("pages");

// ナンバーズ3's start draw has a key of its own beside ナンバーズ4's.
QString AnalysisStartDrawKey(Game game)
{
    return game == Game::Numbers3 ? QStringLiteral("Analysis/StartDraw3")
                                  : QStringLiteral("Analysis/StartDraw");
}
const QString kGameKey = QStringLiteral("General/Game");
// The filter set of each kind of line in a section of its own: the lines of
// ナンバーズ3 and of ミニ hold other digits than ナンバーズ4's.
QString FilterSection(LineKind kind)
{
    // The play type counts only for the other game: every kind of ナンバーズ4 line shares one filter
    // set.
    if (kind.game == Game::Numbers4) {
        return QStringLiteral("Filter");
    }
    return kind.playType == PlayType::Mini ? QStringLiteral("FilterMini") : QStringLiteral("Filter3");
}

QString FilterKey(LineKind kind, const char* name)
{
    return FilterSection(kind) + QLatin1Char('/') + QLatin1String(name);
}

// The range conditions, each kept as "A-B" under its key.
struct RangeKey {
    const char* name;
    // Naming the member by pointer lets one loop read and another write all the range conditions,
    // so a new one needs just a row in kRangeKeys.
    std::optional<FilterRange> LineFilterSet::*member;
    // Called with the kind's digit span at each read, since the bounds a stored range must keep
    // depend on the digits the lines hold.
    FilterRange (*limits)(DigitSpan);
};

const RangeKey kRangeKeys[] = {
    {"DigitSum", &LineFilterSet::digitSum, DigitSumLimits},
    {"OddDigits", &LineFilterSet::oddDigits, DigitCountLimits},
    {"HighDigits", &LineFilterSet::highDigits, DigitCountLimits},
};

// Takes exactly two integers around one "-", in order and both within the limits. "3-12" gives 3
// to 12 where the limits hold both; "12-3", "7" and empty text give no range, nor does "-1-5",
// which splits into three parts.
std::optional<FilterRange> RangeOfText(const QString& text, FilterRange limits)
{
    const QStringList ends = text.split(QLatin1Char('-'));
    bool lowRead = false;
    bool highRead = false;
    if (ends.size() != 2) {
        return std::nullopt;
    }
    const FilterRange range{ends[0].toInt(&lowRead), ends[1].toInt(&highRead)};
    // toInt() gives 0 for text it can't read, so without the two flags "x-5" would pass for 0 to 5
    // wherever 0 is allowed.
    if (!lowRead || !highRead || range.low > range.high || !limits.Holds(range.low) ||
        !limits.Holds(range.high)) {
        return std::nullopt;
    }
    return range;
}

// Writes the form RangeOfText reads back: low 3 and high 12 become "3-12".
QString TextOfRange(FilterRange range)
{
    return QStringLiteral("%1-%2").arg(range.low).arg(range.high);
}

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

// The explicit INI format makes QSettings use this very file on every platform, Windows included,
// rather than a native store.
SettingsStore::SettingsStore(const QString& filePath) : m_settings(filePath, QSettings::IniFormat) {}

QString SettingsStore::DefaultFilePath()
{
    QString folder = qEnvironmentVariable("KESTRUN_CONFIG_DIR");
    // A variable set to empty text counts as unset. A folder it does name is used as it stands,
    // without "/kestrun" added.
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
        // `value` still holds the member's initial value when it is passed as the fallback, so a
        // missing key leaves the PrintSettings default in place.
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

ResultsSourceSettings SettingsStore::ReadResultsSource() const
{
    ResultsSourceSettings source;
    source.filesAddress = m_settings.value(kFilesAddressKey).toString().trimmed().toStdString();
    source.server = ReadResultsServer();
    const QString chosen = m_settings.value(kSourceKey).toString().trimmed();
    // Applies only while no source was ever stored. A server with no files address then means the
    // month pages; with a files address as well, the files win. Both addresses are trimmed first,
    // so blanks count as empty. An unknown word under "Source" is not empty and therefore reads as
    // files.
    const bool keepsPages = chosen.isEmpty() && !source.server.empty() && source.filesAddress.empty();
    source.source =
        chosen == kPagesSource || keepsPages ? ResultSourceKind::MonthPages : ResultSourceKind::Files;
    source.checkAtStart = m_settings.value(kCheckAtStartKey, 0).toInt() != 0;
    return source;
}

void SettingsStore::WriteResultsSource(const ResultsSourceSettings& source)
{
    // Always stores an explicit choice, which ends the guess ReadResultsSource makes without one:
    // a server saved along with the files source stays unused until the pages are chosen.
    m_settings.setValue(kSourceKey,
                        source.source == ResultSourceKind::MonthPages ? kPagesSource : kFilesSource);
    m_settings.setValue(kFilesAddressKey, QString::fromStdString(source.filesAddress));
    m_settings.setValue(kResultsServerKey, QString::fromStdString(source.server));
    m_settings.setValue(kCheckAtStartKey, source.checkAtStart ? 1 : 0);
    m_settings.sync();
}

// Goes through ReadResultsSource so that a download follows the same source rule as the settings.
// Options other than these three keep their defaults.
DownloadOptions SettingsStore::ReadDownloadOptions() const
{
    const ResultsSourceSettings chosen = ReadResultsSource();
    DownloadOptions options;
    options.source = chosen.source;
    options.filesAddress = chosen.filesAddress;
    options.server = chosen.server;
    return options;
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

LineFilterSet SettingsStore::ReadLineFilters(LineKind kind) const
{
    const DigitSpan digits = kind.Digits();
    LineFilterSet filters;
    for (const RangeKey& entry : kRangeKeys) {
        // A missing key reads as empty text, which RangeOfText turns into no range, so the
        // condition is off.
        filters.*entry.member =
            RangeOfText(m_settings.value(FilterKey(kind, entry.name)).toString(), entry.limits(digits));
    }
    filters.excludeEqualNeighbours = m_settings.value(FilterKey(kind, "NoEqualNeighbours"), 0).toInt() != 0;
    filters.excludeRuns = m_settings.value(FilterKey(kind, "NoRuns"), 0).toInt() != 0;
    // WriteLineFilters stores 0 when the condition is off; a number is taken only when
    // kRecentDrawLimits holds it.
    if (const int draws = m_settings.value(FilterKey(kind, "NotWonWithin"), 0).toInt();
        kRecentDrawLimits.Holds(draws)) {
        filters.notWonWithin = draws;
    }
    // A list that ParseNumberList gives no value for is dropped whole, leaving no excluded numbers
    // rather than some of them.
    filters.excludedNumbers =
        ParseNumberList(m_settings.value(FilterKey(kind, "Exclude")).toString().toStdString(), digits)
            .value_or(std::vector<NumberPattern>{});
    return filters;
}

void SettingsStore::WriteLineFilters(const LineFilterSet& filters, LineKind kind)
{
    for (const RangeKey& entry : kRangeKeys) {
        const std::optional<FilterRange>& range = filters.*entry.member;
        // A condition that is off is written as empty text, not skipped; otherwise the range from
        // an earlier write would stay in the file and come back.
        m_settings.setValue(FilterKey(kind, entry.name), range ? TextOfRange(*range) : QString());
    }
    m_settings.setValue(FilterKey(kind, "NoEqualNeighbours"), filters.excludeEqualNeighbours ? 1 : 0);
    m_settings.setValue(FilterKey(kind, "NoRuns"), filters.excludeRuns ? 1 : 0);
    m_settings.setValue(FilterKey(kind, "NotWonWithin"), filters.notWonWithin.value_or(0));
    m_settings.setValue(FilterKey(kind, "Exclude"),
                        QString::fromStdString(NumberListText(filters.excludedNumbers, kind.Digits())));
    m_settings.sync();
}

void SettingsStore::ClearLineFilters(LineKind kind)
{
    // Given a section name, remove() deletes every key below it. Clearing "Filter" leaves
    // "Filter3" and "FilterMini" alone, as those are sections of their own and not children of it.
    m_settings.remove(FilterSection(kind));
    m_settings.sync();
}

int SettingsStore::ReadAnalysisStartDraw(Game game) const
{
    bool isNumber = false;
    const int drawNumber = m_settings.value(AnalysisStartDrawKey(game)).toInt(&isNumber);
    // A missing key, text that is no number, 0 and negative numbers all give draw 1. No upper
    // bound is checked here, so a caller may get a draw beyond the results it has.
    return isNumber && drawNumber >= 1 ? drawNumber : 1;
}

void SettingsStore::WriteAnalysisStartDraw(int drawNumber, Game game)
{
    m_settings.setValue(AnalysisStartDrawKey(game), drawNumber);
    m_settings.sync();
}

Game SettingsStore::ReadGame() const
{
    bool isNumber = false;
    const int value = m_settings.value(kGameKey).toInt(&isNumber);
    // The number is checked before the cast, so no Game outside the known values leaves here.
    // WriteGame stores the enum's own number, so renumbering Game would change what existing files
    // mean.
    return isNumber && IsGameValue(value) ? static_cast<Game>(value) : Game::Numbers4;
}

void SettingsStore::WriteGame(Game game)
{
    m_settings.setValue(kGameKey, static_cast<int>(game));
    m_settings.sync();
}

} // namespace kestrun
