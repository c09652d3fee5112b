/*
 * Checks which values the settings store reads from an ini file, what it writes there, and where
 * the file lies by default. Most tests put text or settings into a file in a temporary folder and
 * read it through a newly made store, so a value held only in the writer's memory cannot satisfy
 * them. Several also search the raw text, which fixes the section and key names that a round trip
 * alone would not. The path test changes environment variables instead and restores them by scope.
 */
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

#include "TemporaryFolder.h"
#include "settings/SettingsStore.h"

namespace kestrun {
namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test
{
protected:
    QString PathOf(const fs::path& file) const { return QString::fromStdString((m_folder / file).string()); }

    // Must stay declared before m_folder, which is a reference obtained from it; members are
    // initialised in the order of declaration.
    TemporaryFolder m_temporary;
    const fs::path& m_folder = m_temporary.Path();
};

// Replaces the whole file, so no key of an earlier text remains. Binary mode keeps CR LF exactly
// as the test spells it.
void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty string rather than an error, so a check that some
// text is absent would pass on it too.
std::string ReadText(const fs::path& path)
{
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

TEST_F(SettingsStoreTest, AMissingFileGivesTheDefaultsAndIsNotCreatedByReading)
{
    const SettingsStore store(PathOf("3uvnkrnsys.ini"));
    EXPECT_EQ(store.ReadPrintSettings(), PrintSettings{});
    EXPECT_FALSE(fs::exists(m_folder / "3uvnkrnsys.ini"));
}

TEST_F(SettingsStoreTest, ReadsTheKeysOfSectionPSAndDefaultsTheMissingOnes)
{
    // As the Windows program leaves it: CR LF, and a key of another section
    // that must not be taken for the print index.
    WriteText(m_folder / "3uvnkrnsys.ini", "[Recent File List]\r\nBIN=0\r\n"
                                           "[PS]\r\nPPX=-15\r\nPPY=3000\r\nPTY=1\r\nNKU=7\r\n");
    const SettingsStore store(PathOf("3uvnkrnsys.ini"));
    // Fields whose keys are not in the file stay as PrintSettings{} has them, so the comparison
    // also covers the defaults.
    PrintSettings expected;
    expected.offsetX = -15;
    expected.offsetY = 3000;
    expected.sheetOrientation = 1;
    expected.multipleCount = 7;
    EXPECT_EQ(store.ReadPrintSettings(), expected);
}

TEST_F(SettingsStoreTest, WrittenSettingsReadBackFromANewFileInANewFolder)
{
    // The values are given by position, so a reordered PrintSettings would change their meaning:
    // -2000 comes first and is looked for as PPX, 9 comes seventh and is looked for as NKE.
    const PrintSettings written{-2000, 3000, 1, 1, 1, 10, 9, 0};
    // Nothing has made the folder config yet, so the write has to create it along with the file.
    SettingsStore(PathOf("config/3uvnkrnsys.ini")).WritePrintSettings(written);

    EXPECT_EQ(SettingsStore(PathOf("config/3uvnkrnsys.ini")).ReadPrintSettings(), written);
    const std::string text = ReadText(m_folder / "config/3uvnkrnsys.ini");
    EXPECT_NE(text.find("[PS]"), std::string::npos) << text;
    EXPECT_NE(text.find("PPX=-2000"), std::string::npos) << text;
    EXPECT_NE(text.find("NKE=9"), std::string::npos) << text;
}

TEST_F(SettingsStoreTest, TheResultsServerHasNoBuiltInValueAndReadsBackAsWritten)
{
    EXPECT_EQ(SettingsStore(PathOf("3uvnkrnsys.ini")).ReadResultsServer(), "");

    WriteText(m_folder / "3uvnkrnsys.ini",
              "[PS]\r\nPPX=5\r\n[Download]\r\nServer=http://results.example.jp:8080\r\n");
    EXPECT_EQ(SettingsStore(PathOf("3uvnkrnsys.ini")).ReadResultsServer(), "http://results.example.jp:8080");

    SettingsStore(PathOf("3uvnkrnsys.ini")).WriteResultsServer("https://other.example.jp");
    const SettingsStore store(PathOf("3uvnkrnsys.ini"));
    EXPECT_EQ(store.ReadResultsServer(), "https://other.example.jp");
    // PPX=5 was in the file before the server was written, so this shows that the write left the
    // other section alone.
    EXPECT_EQ(store.ReadPrintSettings().offsetX, 5);
}

// The files are the source unless the file says otherwise, or a set-up
// made before them has a server and no files address.
TEST_F(SettingsStoreTest, TheResultsSourceDefaultsToTheFilesAndKeepsAnOldSetUpOnTheMonthPages)
{
    // The second and fourth cases have the same server and no files address. Without a Source key
    // that means the month pages; with Source=files the key decides. The fifth case chooses the
    // pages by key alone, with no server set.
    const struct {
        const char* download; // the lines of section [Download]
        ResultsSourceSettings expected;
    } cases[] = {
        {"", {ResultSourceKind::Files, "", "", false}},
        {"Server=http://old.example\r\n", {ResultSourceKind::MonthPages, "", "http://old.example", false}},
        {"Server=http://old.example\r\nFilesAddress=https://new.example/csv/\r\n",
         {ResultSourceKind::Files, "https://new.example/csv/", "http://old.example", false}},
        {"Source=files\r\nServer=http://old.example\r\n",
         {ResultSourceKind::Files, "", "http://old.example", false}},
        {"Source=pages\r\nCheckAtStart=1\r\n", {ResultSourceKind::MonthPages, "", "", true}},
    };
    for (const auto& check : cases) {
        WriteText(m_folder / "3uvnkrnsys.ini", std::string("[Download]\r\n") + check.download);
        EXPECT_EQ(SettingsStore(PathOf("3uvnkrnsys.ini")).ReadResultsSource(), check.expected)
            << check.download;
    }
}

TEST_F(SettingsStoreTest, TheResultsSourceReadsBackAsWrittenAndGivesTheDownloadOptions)
{
    const ResultsSourceSettings chosen{ResultSourceKind::Files, "https://example.jp/numbers/csv/",
                                       "http://pages.example", true};
    SettingsStore(PathOf("3uvnkrnsys.ini")).WriteResultsSource(chosen);

    const SettingsStore store(PathOf("3uvnkrnsys.ini"));
    EXPECT_EQ(store.ReadResultsSource(), chosen);
    // The options come from the same stored keys, and both addresses are handed on, including that
    // of the source not chosen.
    const DownloadOptions options = store.ReadDownloadOptions();
    EXPECT_EQ(options.source, ResultSourceKind::Files);
    EXPECT_EQ(options.filesAddress, chosen.filesAddress);
    EXPECT_EQ(options.server, chosen.server);
    const std::string text = ReadText(m_folder / "3uvnkrnsys.ini");
    EXPECT_NE(text.find("Source=files"), std::string::npos) << text;
    EXPECT_NE(text.find("FilesAddress=https://example.jp/numbers/csv/"), std::string::npos) << text;
}

// Sets an environment variable for one test and restores it afterwards.
class ScopedVariable
{
public:
    // A null value removes the variable for the scope, which differs from setting it to an empty
    // text.
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) {
            // Copied into a string because the setenv or unsetenv below may invalidate the pointer
            // from getenv.
            m_old = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable()
    {
        // An empty m_old means the variable did not exist before, so it is removed again instead
        // of being left behind empty.
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept and the destructor uses it again, so the name must outlive the
    // object, as a string literal does.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(SettingsStorePathTest, TheConfigurationFolderVariableWinsOverTheUserFolder)
{
    const ScopedVariable home("XDG_CONFIG_HOME", "/tmp/kestrun-xdg");
    {
        // The inner block ends this override before the next one begins. The folder is used as it
        // stands, whereas the path under XDG_CONFIG_HOME gets a kestrun folder added.
        const ScopedVariable folder("KESTRUN_CONFIG_DIR", "/tmp/kestrun-config");
        EXPECT_EQ(SettingsStore::DefaultFilePath().toStdString(), "/tmp/kestrun-config/3uvnkrnsys.ini");
    }
    // Removed explicitly, since the environment the tests run in may define it and would then win
    // here as well.
    const ScopedVariable folder("KESTRUN_CONFIG_DIR", nullptr);
    EXPECT_EQ(SettingsStore::DefaultFilePath().toStdString(), "/tmp/kestrun-xdg/kestrun/3uvnkrnsys.ini");
}

// The tests below compare against these values as text, so a change here must be repeated there:
// 12 is expected as 0012, and the sum range as 10-26.
LineFilterSet EveryFilter()
{
    LineFilterSet filters;
    filters.digitSum = FilterRange{10, 26};
    filters.oddDigits = FilterRange{0, 4};
    filters.highDigits = FilterRange{2, 2};
    filters.excludeEqualNeighbours = true;
    filters.excludeRuns = true;
    filters.notWonWithin = 30;
    filters.excludedNumbers = {PatternFromValue(12), PatternFromValue(9876)};
    return filters;
}

TEST_F(SettingsStoreTest, TheFilterSetIsKeptInItsOwnSection)
{
    LineFilterSet oneCondition;
    oneCondition.excludeRuns = true;
    // All three sets go to the same file, from the fullest to the empty one, so each write must
    // also switch off the conditions the previous set left there.
    for (const LineFilterSet& filters : {EveryFilter(), oneCondition, LineFilterSet{}}) {
        SettingsStore(PathOf("3uvnkrnsys.ini")).WriteLineFilters(filters);
        EXPECT_EQ(SettingsStore(PathOf("3uvnkrnsys.ini")).ReadLineFilters(), filters);
    }
    SettingsStore store(PathOf("3uvnkrnsys.ini"));
    store.WritePrintSettings(PrintSettings{});
    store.WriteLineFilters(EveryFilter());
    const std::string text = ReadText(m_folder / "3uvnkrnsys.ini");
    // Matched as one run of text, so the order of the keys counts too. The list of two numbers is
    // in quotes because of its comma; a single number, as in the next test, has none.
    EXPECT_NE(text.find("[Filter]\nDigitSum=10-26\nExclude=\"0012,9876\"\nHighDigits=2-2\n"
                        "NoEqualNeighbours=1\nNoRuns=1\nNotWonWithin=30\nOddDigits=0-4\n"),
              std::string::npos)
        << text;

    // Reset forgets the filters and keeps the print settings.
    store.ClearLineFilters();
    EXPECT_EQ(SettingsStore(PathOf("3uvnkrnsys.ini")).ReadLineFilters(), LineFilterSet{});
    EXPECT_EQ(ReadText(m_folder / "3uvnkrnsys.ini").find("Filter"), std::string::npos);
    // Also shows that the file was there to read, without which the search for "Filter" above
    // would prove nothing.
    EXPECT_NE(ReadText(m_folder / "3uvnkrnsys.ini").find("[PS]"), std::string::npos);
}

// ナンバーズ3 and ミニ keep their filter sets beside ナンバーズ4's, each read
// with its own digits and limits.
TEST_F(SettingsStoreTest, EachKindOfLineKeepsItsOwnFilterSet)
{
    const LineKind three{Game::Numbers3, PlayType::Box};
    const LineKind mini{Game::Numbers3, PlayType::Mini};
    LineFilterSet threeDigits;
    threeDigits.digitSum = FilterRange{20, 27};
    // The digit count sets the leading zeros: 12 with three digits is written as 012, and 5 with
    // two digits below as 05.
    threeDigits.excludedNumbers = {PatternFromValue(12, three.Digits())};
    LineFilterSet twoDigits;
    twoDigits.oddDigits = FilterRange{1, 2};
    twoDigits.excludedNumbers = {PatternFromValue(5, mini.Digits())};
    SettingsStore store(PathOf("3uvnkrnsys.ini"));
    store.WriteLineFilters(EveryFilter());
    store.WriteLineFilters(threeDigits, three);
    store.WriteLineFilters(twoDigits, mini);
    const SettingsStore reread(PathOf("3uvnkrnsys.ini"));
    EXPECT_EQ(reread.ReadLineFilters(), EveryFilter());
    EXPECT_EQ(reread.ReadLineFilters(three), threeDigits);
    // Nothing was written for Straight; it reads the set stored for Box, as both use the section
    // Filter3.
    EXPECT_EQ(reread.ReadLineFilters({Game::Numbers3, PlayType::Straight}), threeDigits);
    EXPECT_EQ(reread.ReadLineFilters(mini), twoDigits);
    const std::string text = ReadText(m_folder / "3uvnkrnsys.ini");
    EXPECT_NE(text.find("[Filter3]\nDigitSum=20-27\nExclude=012\n"), std::string::npos) << text;
    // A condition that is off still has its key, with nothing after the equals sign.
    EXPECT_NE(text.find("[FilterMini]\nDigitSum=\nExclude=05\n"), std::string::npos) << text;
    // A sum ナンバーズ3 cannot reach is unreadable there.
    WriteText(m_folder / "3uvnkrnsys.ini", "[Filter3]\r\nDigitSum=20-30\r\n");
    // Three digits add up to 27 at most, so 20-30 is dropped as a whole and not cut down to 20-27.
    EXPECT_EQ(SettingsStore(PathOf("3uvnkrnsys.ini")).ReadLineFilters(three), LineFilterSet{});
}

TEST_F(SettingsStoreTest, AFilterKeyThatCannotBeReadLeavesItsConditionOff)
{
    // Each key but the last fails in its own way: a range upside down, five odd digits where a
    // number has four, a single value instead of a range, a negative count and a number of five
    // digits. NoRuns=1 must still be read after them.
    WriteText(m_folder / "3uvnkrnsys.ini", "[Filter]\r\nDigitSum=20-10\r\nOddDigits=0-5\r\n"
                                           "HighDigits=3\r\nNotWonWithin=-4\r\nExclude=12345\r\n"
                                           "NoRuns=1\r\n");
    LineFilterSet expected;
    expected.excludeRuns = true;
    EXPECT_EQ(SettingsStore(PathOf("3uvnkrnsys.ini")).ReadLineFilters(), expected);
}

} // namespace
} // namespace kestrun
