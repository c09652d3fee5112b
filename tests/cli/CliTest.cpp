/*
 * Runs the built kestrun-cli as a separate process and checks what a user or a script sees of it:
 * exit status, both output streams and the files left behind. Most cases are data: a session holds
 * starting files and steps, and one parameterised test plays the steps in order in a fresh folder,
 * so a step works on what earlier ones left. Small builders fill in what a success, a refusal or a
 * misuse looks like. A results server belongs to the fixture, and its address replaces a marker in
 * the texts. Further tests check loaded libraries and rendered mark sheets.
 */
#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <ranges>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "MonthPageBuilder.h"
#include "OperatorSite.h"
#include "RenderedSheets.h"
#include "ResultsServer.h"
#include "TemporaryFolder.h"
#include "TestData.h"
#include "core/file/FileAccess.h"
#include "core/text/Sjis.h"

namespace kestrun {
namespace {

namespace fs = std::filesystem;

// One run of kestrun-cli and what it must give. A refused run must leave
// every file as it was.
struct Step {
    // The words after the program's name, each handed over as one argument without a shell, so
    // spaces and quotes need no escaping. "$SERVER" inside a word becomes the server's address
    // just before the run.
    std::vector<std::string> args;
    // 0 for success, 1 for a refusal and 2 for bad arguments. The value also decides how standard
    // error is compared and whether the files must be unchanged.
    int exitCode = 0;
    std::string out;          // standard output
    bool outIsPrefix = false; // compare only the start of standard output
    // Left empty it matches any output, because every string ends with the empty string.
    std::string outEnd;       // with outIsPrefix, how standard output ends
    std::string err;          // standard error; for bad arguments its first line
    // Taken relative to "work", though it may climb out of it as kUserDatabase does. Empty means
    // that no file is compared.
    std::string file;         // a file of the work folder to compare afterwards
    // Compared as it stands: unlike the two output texts, it does not go through WithServer, so
    // "$SERVER" must not be used here.
    std::string fileBytes;
    bool fileBytesArePrefix = false; // compare only the start of the file
    // Needed for exit status 0 only, since a failing step is already held to unchanged files
    // unless keepsWhatItDid is set.
    bool changesNoFile = false;      // a successful run that must leave every file as it was
    // Switches off the check for unchanged files that a nonzero exit status otherwise brings.
    bool keepsWhatItDid = false;     // a failure that keeps the part done before it (an update)
};

// The basic success: status 0, and both streams compared in full. With out left empty the command
// has to be silent, and because err stays empty a warning on standard error fails the step.
Step Runs(std::vector<std::string> args, std::string out = {})
{
    Step step;
    step.args = std::move(args);
    step.out = std::move(out);
    return step;
}

// For outputs too long to spell out: `show` prints its fields first.
Step RunsPrinting(std::vector<std::string> args, std::string outStart)
{
    // Builds on Runs, so status 0 and an empty standard error still hold; only the comparison of
    // standard output is loosened. Text after the given start may be anything.
    Step step = Runs(std::move(args), std::move(outStart));
    step.outIsPrefix = true;
    return step;
}

// An output whose end is what the step is about.
Step RunsEnding(std::vector<std::string> args, std::string outEnd)
{
    // The empty start always matches, which leaves the ending as the only condition on standard
    // output.
    Step step = RunsPrinting(std::move(args), {});
    step.outEnd = std::move(outEnd);
    return step;
}

// A request that was understood but cannot be carried out: status 1, nothing on standard output,
// and the message with one line feed as the whole of standard error. The step also fails if a file
// of the work or configuration folder differs afterwards.
Step Refuses(std::vector<std::string> args, std::string_view message)
{
    Step step;
    step.args = std::move(args);
    step.exitCode = 1;
    step.err = std::string(message) + "\n";
    return step;
}

// A command line that cannot be understood: status 2 and the program's name before the reason.
// Only this beginning of standard error is compared, because the usage text follows it; the test
// looks for that text separately.
Step Misuses(std::vector<std::string> args, std::string_view reason)
{
    Step step;
    step.args = std::move(args);
    step.exitCode = 2;
    step.err = "kestrun-cli: " + std::string(reason) + "\n";
    return step;
}

// Wraps a finished step, so it can be put around Runs, RunsPrinting or another builder without a
// variant for each. The file is read right after this step, before a later one can change it.
Step Writes(Step step, std::string file, std::string bytes)
{
    step.file = std::move(file);
    step.fileBytes = std::move(bytes);
    return step;
}

// Used around a successful run it adds the comparison of all files before and after. Around
// Refuses it only spells out what the status already demands.
Step ChangesNoFile(Step step)
{
    step.changesNoFile = true;
    return step;
}

// For a command that does part of its work and then reports failure, as an update that adds the
// draws it found but names a gap. Without this the added draws would count as a forbidden change.
Step KeepsWhatItDid(Step step)
{
    step.keepsWhatItDid = true;
    return step;
}

// For files too long to spell out: the analysis exports.
Step WritesStarting(Step step, std::string file, std::string bytesStart)
{
    // Only as many bytes as are given are compared. For a report the text passes through
    // ReportBytes first, so the length counts Shift-JIS bytes with CR LF, not the characters in
    // the source.
    step = Writes(std::move(step), std::move(file), std::move(bytesStart));
    step.fileBytesArePrefix = true;
    return step;
}

// A text as `show --json` writes it: quotes, backslashes and line ends
// escaped.
std::string JsonText(std::string_view text)
{
    // A line feed becomes the two characters \n, and a quote or backslash gets a backslash before
    // it; every other byte is copied, including the bytes of UTF-8 characters. So the expected
    // Japanese texts appear unescaped.
    std::string escaped;
    for (const char c : text) {
        if (c == '\n') {
            escaped += "\\n";
        } else if (c == '"' || c == '\\') {
            escaped += std::string("\\") + c;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// The members of `show --json` before the lines: a new plan's values with
// the given changes, named as the plan's fields are ("m_drawNumber"); the
// grid is given as "1/2/3/4" and texts unquoted.
std::string ShowFields(std::initializer_list<std::pair<std::string, std::string>> changes)
{
    // How a value is written in the JSON: a number bare, a text in quotes, the grid as an array of
    // quoted texts.
    enum class Kind { Number, Text, Grid };
    struct Field {
        std::string name;
        std::string value;
        Kind kind;
    };
    // The order is part of the expectation, because the result is compared as text and not parsed.
    // The prizes and amounts are texts, since they carry thousands separators, while the win
    // counts are numbers. A field added to the program's output needs its place here, or the
    // sessions that use ShowFields fail.
    std::vector<Field> fields = {
        {"m_game", "numbers4", Kind::Text},           {"m_drawNumber", "", Kind::Text},
        {"m_digitGrid", "///", Kind::Grid},           {"m_playType", "0", Kind::Number},
        {"m_kReductionBox", "0", Kind::Number},       {"m_kReductionSet", "0", Kind::Number},
        {"m_excludeAll", "0", Kind::Number},          {"m_excludeTriple", "0", Kind::Number},
        {"m_excludeDoubleDouble", "0", Kind::Number}, {"m_excludeDouble", "0", Kind::Number},
        {"m_excludeSingle", "0", Kind::Number},       {"m_countBeforeReduction", "0", Kind::Number},
        {"m_countAfterReduction", "0", Kind::Number}, {"m_winningNumber", "", Kind::Text},
        {"m_straightPrize", "", Kind::Text},          {"m_boxPrize", "", Kind::Text},
        {"m_setStraightPrize", "", Kind::Text},       {"m_setBoxPrize", "", Kind::Text},
        {"m_straightWins", "0", Kind::Number},        {"m_boxWins", "0", Kind::Number},
        {"m_setStraightWins", "0", Kind::Number},     {"m_setBoxWins", "0", Kind::Number},
        {"m_straightAmount", "0", Kind::Text},        {"m_boxAmount", "0", Kind::Text},
        {"m_setStraightAmount", "0", Kind::Text},     {"m_setBoxAmount", "0", Kind::Text},
        {"m_totalAmount", "0", Kind::Text},           {"m_printOffsetX", "0", Kind::Number},
        {"m_printOffsetY", "0", Kind::Number},        {"m_positionPitchAdjust", "0", Kind::Number},
        {"m_digitPitchAdjust", "0", Kind::Number},    {"m_sheetOrientation", "0", Kind::Number},
        {"m_printMultiple", "0", Kind::Number},       {"m_printContinuation", "0", Kind::Number},
        {"m_multipleCount", "2", Kind::Number},       {"m_continuationCount", "2", Kind::Number},
        {"m_printIndex", "1", Kind::Number},
    };
    for (const auto& [name, value] : changes) {
        // Looks the name up by the member Field::name. Changes may come in any order, since they
        // only overwrite values and never move a field.
        const auto field = std::ranges::find(fields, name, &Field::name);
        EXPECT_NE(field, fields.end()) << name;
        // A misspelt name is recorded as a failure above and then skipped, so the end iterator is
        // not dereferenced.
        if (field != fields.end()) {
            field->value = value;
        }
    }
    std::string json = "{\n";
    for (const Field& field : fields) {
        std::string value = field.value;
        if (field.kind == Kind::Text) {
            value = '"' + JsonText(value) + '"';
        } else if (field.kind == Kind::Grid) {
            std::string positions;
            // Splitting keeps empty parts: "///" gives four empty positions, written ["", "", "",
            // ""], and "1/2/3/4" gives ["1", "2", "3", "4"]. Every part adds at least its two
            // quotes, so positions is empty only before the first part, which is how the separator
            // is left out there.
            for (const auto part : std::views::split(std::string_view(value), '/')) {
                positions +=
                    (positions.empty() ? "" : ", ") + ('"' + std::string(part.begin(), part.end()) + '"');
            }
            value = '[' + positions + ']';
        }
        // Drops the leading "m_", so m_drawNumber with 6000 becomes "drawNumber": "6000". Each
        // field ends in a comma, the last one too, because further members follow.
        json += "  \"" + field.name.substr(2) + "\": " + value + ",\n";
    }
    // The object is left open, so this text can only serve as the start of an output, as with
    // RunsPrinting.
    return json;
}

// The start of `show --json`'s lines text.
std::string ShowLinesStart(std::string_view lines)
{
    // The closing quote is left off, so further lines may follow the given ones. Use ShowAll where
    // the list has to end there.
    return "  \"linesText\": \"" + JsonText(lines);
}

// `show --json` up to its texts: the fields, the lines and the result.
std::string ShowAll(std::initializer_list<std::pair<std::string, std::string>> changes,
                    std::string_view lines, std::string_view result)
{
    // The quote that closes the lines text comes directly after the given lines, so one line too
    // many or too few fails the comparison. The same holds for the result text.
    return ShowFields(changes) + ShowLinesStart(lines) + "\",\n  \"resultText\": \"" + JsonText(result) +
           "\",\n";
}

// A report or export as written: Shift-JIS with CR LF line ends.
std::string ReportBytes(std::string_view utf8)
{
    // Expected texts are written with plain line feeds, and each gets its CR here. A text that
    // already held CR LF would end up with two CRs.
    std::string crlf;
    for (const char c : utf8) {
        if (c == '\n') {
            crlf += '\r';
        }
        crlf += c;
    }
    return Sjis(crlf);
}

// The database without --file when the work folder holds none, relative to
// the work folder.
const std::string kUserDatabase = "../data/kestrun/Numbers4DB.dat";

// Stands for the loopback results server's address in a step's arguments.
const std::string kServer = "$SERVER";

// What a command gives when it would read the results files but neither an option nor the settings
// name their address.
const std::string kFilesAddressUnset = "結果ファイルのアドレスが設定されていません。「結果サーバー設定」の「"
                                       "結果ファイル（現行）」に入力してください。";

// Expected wherever a command needs stored draws and the database it chose holds none or is not
// there.
const std::string kNoHistory = "履歴がありません。「データベース」の「管理」か「インポート」で取り込めます。";

// All ten digits at each of the four positions, so 10 x 10 x 10 x 10 = 10,000 numbers before any
// exclusion. Many of the counts below start from it.
const std::string kFullGrid = "0123456789/0123456789/0123456789/0123456789";

// Seed 1 draws these five of the 4,960 numbers that are not singles.
const std::string kExtractedLines = "00001:   [ 0041 ]\n"
                                    "00002:   [ 7273 ]\n"
                                    "00003:   [ 2747 ]\n"
                                    "00004:   [ 3397 ]\n"
                                    "00005:   [ 8778 ]\n";

// Judging kExtractedLines against 2747 finds the third line as a straight win. The line keeps its
// number 00003 in the result, and each category without a win still has its heading, with なし under
// it.
const std::string kJudgedResult = "\n<ストレート>\n00003:   [ 2747 ]\n"
                                  "\n<ボックス>\nなし\n"
                                  "\n<セットストレート>\nなし\n"
                                  "\n<セットボックス>\nなし\n";

// One test case of CliSessionTest. Its steps share one folder and run in order, so moving or
// dropping a step can change what later ones find.
struct Session {
    // Becomes part of the test's name, so it must be unique among the sessions and made of
    // letters, digits or underscores, as GoogleTest demands.
    std::string name;
    // Written before the first step, relative to the session's folder, which
    // holds the work folder "work" and the configuration folder "config".
    std::vector<std::pair<std::string, std::string>> files;
    // All steps run even when an earlier one fails its checks, so one broken step may bring
    // failures in those after it.
    std::vector<Step> steps;
};

// GoogleTest finds this overload by the argument's type and prints a parameter with it; otherwise
// it would print the object's raw bytes.
void PrintTo(const Session& session, std::ostream* out)
{
    *out << session.name;
}

// A file of tests/data, which holds the files that once broke the program.
std::string Fixture(std::string_view name)
{
    // A file that cannot be read is recorded as a failure and stands as an empty text, so the
    // other sessions can still be built.
    const auto bytes = ReadWholeFile(TestDataPath(name));
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or(std::string());
}

// The whole path of a plan: made, filled, cut down, judged, shown and written out. Of the 10,000
// numbers, 10 x 9 x 8 x 7 = 5,040 have four different digits, and excluding them leaves 4,960.
Session PlanSession()
{
    // The plan's fields after judging. One straight hit at 900,000 yen makes both the straight
    // amount and the total, and the box prize was given but won nothing, so its amount stays 0.
    // The count before reduction still tells of the 10,000 created, while the count after it is
    // the 5 lines extracted.
    const std::initializer_list<std::pair<std::string, std::string>> judgedFields = {
        {"m_drawNumber", "6000"},       {"m_digitGrid", kFullGrid},
        {"m_excludeSingle", "1"},       {"m_countBeforeReduction", "10000"},
        {"m_countAfterReduction", "5"}, {"m_winningNumber", "2747"},
        {"m_straightPrize", "900,000"}, {"m_boxPrize", "37,500"},
        {"m_straightWins", "1"},        {"m_straightAmount", "900,000"},
        {"m_totalAmount", "900,000"},
    };
    // The fixed seed makes the extraction repeatable; kExtractedLines is what seed 1 gives. The
    // purchase list counts 5 lines at 200 yen, 1,000 yen in all. The result report leaves a prize
    // that was never given empty before 円. The last step names a folder that does not exist, and
    // the refusal has to leave everything as it was.
    return {
        "NewCreateExtractJudgeReport",
        {},
        {
            Runs({"new", "plan.krn"}),
            Runs({"create", "plan.krn", "--grid", kFullGrid, "--exclude", "single"}, "パターン作成終了\n"),
            RunsPrinting({"show", "--json", "plan.krn"}, ShowFields({{"m_digitGrid", kFullGrid},
                                                                     {"m_excludeSingle", "1"},
                                                                     {"m_countBeforeReduction", "10000"},
                                                                     {"m_countAfterReduction", "4960"}}) +
                                                             ShowLinesStart("00001:   [ 0000 ]\n")),
            Runs({"extract", "plan.krn", "-n", "5", "--seed", "1"}, "5口抽出完了\n"),
            Runs({"judge", "plan.krn", "--winning", "2747", "--draw", "6000", "--prize-straight", "900,000",
                  "--prize-box", "37,500"},
                 "結果判定終了\n"),
            RunsPrinting({"show", "--json", "plan.krn"},
                         ShowAll(judgedFields, kExtractedLines, kJudgedResult)),
            Writes(Runs({"report", "plan.krn", "--purchase-list", "list.txt"}), "list.txt",
                   ReportBytes("\n第　6000　回　　ナンバーズ4　　購入パターンリスト\n\n"
                               "購入パターン数：5口　　購入金額：1,000円\n\n" +
                               kExtractedLines)),
            Writes(Runs({"report", "plan.krn", "out.txt", "--result"}), "out.txt",
                   ReportBytes("\n第　6000　回　　ナンバーズ4　　結果\n\n"
                               "当選数字：[ 2747 ]\n\n"
                               "当選金額：\n"
                               "　ストレート　　　：900,000円　×　1口　＝　900,000円\n"
                               "　ボックス　　　　：37,500円　×　0口　＝　0円\n"
                               "　セットストレート：円　×　0口　＝　0円\n"
                               "　セットボックス　：円　×　0口　＝　0円\n"
                               "　合計：900,000円\n\n" +
                               kJudgedResult)),
            Refuses(
                {"report", "plan.krn", "--result", "no-such-folder/out.txt"},
                "エラーが発生しました。\nno-such-folder/out.txt: ファイルまたはフォルダーが見つかりません。"),
        },
    };
}

// Creation with --add keeps the earlier lines: the single 9999 and the ten numbers 1230 to 1239
// give the 11 shown before reduction. The grid kept is the last one given.
Session AxisAddAndDeleteSession()
{
    // The axis 9999 is refused although that line exists, because the current grid
    // 1/2/3/0123456789 has no 9 in the thousands. Extraction needs a count below the number of
    // lines held, so with one line left even -n 1 is refused. Once that line is deleted too,
    // extract and judge both ask for patterns to be created first.
    return {
        "AddModeAxisExtractionAndDeletion",
        {},
        {
            // A missing plan is started as File New.
            Runs({"create", "plan.krn", "--grid", "9/9/9/9"}, "パターン作成終了\n"),
            Runs({"create", "plan.krn", "--add", "--grid", "1/2/3/0123456789"}, "パターン作成終了\n"),
            Refuses({"extract", "plan.krn", "-n", "2", "--axis", "9999"},
                    "パターン作成に使用していない数字は軸数字に指定できません。"),
            Refuses({"extract", "plan.krn", "-n", "2", "--axis", "123"}, "軸数字を指定してください。"),
            Runs({"extract", "plan.krn", "-n", "2", "--axis", "1234", "--seed", "1"}, "2口抽出完了\n"),
            Runs({"delete", "plan.krn", "--line", "1"}, "1番を削除しました\n"),
            RunsPrinting({"show", "--json", "plan.krn"}, ShowAll({{"m_digitGrid", "1/2/3/0123456789"},
                                                                  {"m_countBeforeReduction", "11"},
                                                                  {"m_countAfterReduction", "1"}},
                                                                 "00001:   [ 1237 ]\n", "")),
            Refuses({"delete", "plan.krn", "--line", "2"}, "入力された数値は正しくありません。"),
            Refuses({"extract", "plan.krn", "-n", "1"},
                    "作成されたパターン数より少ない口数を入力してください。"),
            Runs({"delete", "plan.krn", "--line", "1"}, "1番を削除しました\n"),
            Refuses({"extract", "plan.krn", "-n", "1"}, "パターンを作成してください。"),
            Refuses({"judge", "plan.krn", "--winning", "1234"}, "パターンを作成してください。"),
        },
    };
}

// Which options count depends on the play type, and the plan stores those in effect rather than
// those typed. Set and box never hold the ten numbers of four equal digits, so both start from
// 9,990 and show excludeAll as 1 though it was not asked for.
Session EffectiveOptionsSession()
{
    // Excluding the other repeats leaves 5,040 numbers of four different digits, and K-reduction
    // keeps one of each 24 orders: 5,040 / 24 = 210. Adding 1234 as straight raises the count
    // before reduction to 9,991 but not the 210, since it is excluded as a single. The last
    // creation comes without --add and starts over, so 9,990 stands both before and after.
    return {
        "PlayTypeDecidesTheEffectiveOptions",
        {},
        {
            Runs({"create", "plan.krn", "--grid", kFullGrid, "--type", "set", "--k-reduce", "--exclude",
                  "triple,doubledouble,double", "--seed", "9"},
                 "パターン作成終了\n"),
            // One line per box group of four different digits.
            RunsPrinting({"show", "--json", "plan.krn"}, ShowFields({{"m_digitGrid", kFullGrid},
                                                                     {"m_playType", "2"},
                                                                     {"m_kReductionSet", "1"},
                                                                     {"m_excludeAll", "1"},
                                                                     {"m_excludeTriple", "1"},
                                                                     {"m_excludeDoubleDouble", "1"},
                                                                     {"m_excludeDouble", "1"},
                                                                     {"m_countBeforeReduction", "9990"},
                                                                     {"m_countAfterReduction", "210"}})),
            Runs({"create", "plan.krn", "--grid", "1/2/3/4", "--add", "--k-reduce", "--exclude", "single"},
                 "パターン作成終了\n"),
            // Straight drops both K-reductions; the single 1234 is excluded.
            RunsPrinting({"show", "--json", "plan.krn"}, ShowFields({{"m_digitGrid", "1/2/3/4"},
                                                                     {"m_excludeSingle", "1"},
                                                                     {"m_countBeforeReduction", "9991"},
                                                                     {"m_countAfterReduction", "210"}})),
            Runs({"create", "plan.krn", "--grid", kFullGrid, "--type", "box"}, "パターン作成終了\n"),
            RunsPrinting({"show", "--json", "plan.krn"}, ShowFields({{"m_digitGrid", kFullGrid},
                                                                     {"m_playType", "1"},
                                                                     {"m_excludeAll", "1"},
                                                                     {"m_countBeforeReduction", "9990"},
                                                                     {"m_countAfterReduction", "9990"}})),
        },
    };
}

// A filter removes lines from an existing plan and reports two numbers per condition: what it
// would remove alone, and what it removes after the conditions before it.
Session FilterSession()
{
    // The plan's fields after a filter, with only the first lines given. The count before
    // reduction stays 10,000, as filtering changes just the count after it.
    const auto shownAfter = [](std::string count, std::string lines) {
        return ShowFields({{"m_digitGrid", kFullGrid},
                           {"m_countBeforeReduction", "10000"},
                           {"m_countAfterReduction", count}}) +
               ShowLinesStart(lines);
    };
    // 670 numbers have the digit sum 18, so that condition alone removes 9,330; 625 consist of odd
    // digits, so the second alone removes 9,375. In order they remove 9,330, then 590, then 0,
    // which leaves 80. The next filter takes out 1197, the newest winner, and 1179, for 78, and
    // then 1359 goes, for 77. Every line left sums to 18, so --sum 0-17 would empty the plan and
    // is refused.
    return {
        "FilterRemovesAndReportsPerCondition",
        {},
        {
            Runs({"new", "empty.krn"}),
            Refuses({"filter", "empty.krn", "--no-runs"}, "パターンを作成してください。"),
            Runs({"create", "plan.krn", "--grid", kFullGrid}, "パターン作成終了\n"),
            // Odd digits never stand next to each other in a run, so the runs
            // remove none of the 80 numbers of odd digits summing to 18.
            Runs({"filter", "plan.krn", "--sum", "18", "--odd", "4-4", "--no-runs"},
                 "数字の合計: 単独で9330口、順に9330口を除外\n"
                 "奇数の個数: 単独で9375口、順に590口を除外\n"
                 "連番: 単独で306口、順に0口を除外\n"
                 "80口フィルター適用\n"),
            RunsPrinting({"show", "--json", "plan.krn"},
                         shownAfter("80", "00001:   [ 1179 ]\n00002:   [ 1197 ]\n"
                                          "00003:   [ 1359 ]\n")),
            Runs({"db", "--file", "n4.dat", "add", "1", "1359"}),
            Runs({"db", "--file", "n4.dat", "add", "2", "1197"}),
            // Only the last draw counts; 9999 is not among the lines.
            Runs({"filter", "plan.krn", "--not-won-within", "1", "--db", "n4.dat", "--exclude", "9999,1179"},
                 "最近の当選数字: 単独で1口、順に1口を除外\n"
                 "除外する数字: 単独で1口、順に1口を除外\n"
                 "78口フィルター適用\n"),
            RunsPrinting({"show", "--json", "plan.krn"},
                         shownAfter("78", "00001:   [ 1359 ]\n00002:   [ 1377 ]\n")),
            // The name the back-test knows the option by.
            Runs({"filter", "plan.krn", "--exclude-numbers", "1359"},
                 "除外する数字: 単独で1口、順に1口を除外\n77口フィルター適用\n"),
            Refuses({"filter", "plan.krn", "--sum", "0-17"}, "フィルターの条件に合う買い目がありません。"),
            Misuses({"filter", "plan.krn", "--sum", "37"},
                    "--sum: A-B（A ≦ B）か A を、0〜36 の範囲で指定してください（37）"),
            Misuses({"filter", "plan.krn", "--odd", "3-1"},
                    "--odd: A-B（A ≦ B）か A を、0〜4 の範囲で指定してください（3-1）"),
            Misuses({"filter", "plan.krn", "--high", "1-"},
                    "--high: A-B（A ≦ B）か A を、0〜4 の範囲で指定してください（1-）"),
            Misuses({"filter", "plan.krn", "--exclude", "12a4"},
                    "--exclude: 4桁の数字を','で区切って指定してください: --exclude 1234,0056"),
            Misuses({"filter", "plan.krn", "--not-won-within", "0"},
                    "--not-won-within: 0 は 1〜99999 の範囲にありません。"),
        },
    };
}

// Bad values and damaged files are refused at the edges of what is accepted, and each refusal must
// leave the files as they were. The steps between them show that the same plan still works.
Session RefusalsSession()
{
    return {
        "RefusedInputsChangeNoFile",
        {{"work/damaged.krn", std::string("\x01\x00", 2)},
         {"work/damaged.dat", std::string("\x05\x00\x01", 3)},
         {"work/unequal.dat", Fixture("db-unequal-lists.dat")}},
        {
            Refuses({"create", "plan.krn", "--grid", "0123456789//5/0"}, "数字が正しく選択されていません。"),
            Runs({"create", "plan.krn", "--grid", "1/2/3/0123"}, "パターン作成終了\n"),
            Refuses({"extract", "plan.krn", "-n", "4"},
                    "作成されたパターン数より少ない口数を入力してください。"),
            Refuses({"extract", "plan.krn", "-n", "0"}, "入力された数値は正しくありません。"),
            Refuses({"judge", "plan.krn", "--winning", "123"}, "数字が正しく入力されていません。"),
            Refuses({"judge", "plan.krn", "--winning", "1234", "--prize-straight", "400,000,001"},
                    "入力された数値は正しくありません。"),
            Refuses({"judge", "plan.krn", "--winning", "1234", "--prize-box", "150,000,001"},
                    "入力された数値は正しくありません。"),
            Refuses({"judge", "plan.krn", "--winning", "1234", "--prize-set-box", "1O0"},
                    "入力された数値は正しくありません。"),
            Runs({"judge", "plan.krn", "--winning", "1233", "--draw", "77", "--prize-straight", "400,000,000",
                  "--prize-box", "150,000,000"},
                 "結果判定終了\n"),
            // A second judging keeps the draw and the prizes the plan holds.
            Runs({"judge", "plan.krn", "--winning", "1231"}, "結果判定終了\n"),
            RunsPrinting(
                {"show", "--json", "plan.krn"},
                ShowAll({{"m_drawNumber", "77"},
                         {"m_digitGrid", "1/2/3/0123"},
                         {"m_countBeforeReduction", "4"},
                         {"m_countAfterReduction", "4"},
                         {"m_winningNumber", "1231"},
                         {"m_straightPrize", "400,000,000"},
                         {"m_boxPrize", "150,000,000"},
                         {"m_straightWins", "1"},
                         {"m_straightAmount", "400,000,000"},
                         {"m_totalAmount", "400,000,000"}},
                        "00001:   [ 1230 ]\n00002:   [ 1231 ]\n00003:   [ 1232 ]\n00004:   [ 1233 ]\n",
                        "\n<ストレート>\n00002:   [ 1231 ]\n\n<ボックス>\nなし\n"
                        "\n<セットストレート>\nなし\n\n<セットボックス>\nなし\n")),
            Refuses({"show", "missing.krn"},
                    "ファイルを開けませんでした。\nmissing.krn: ファイルまたはフォルダーが見つかりません。"),
            Refuses({"show", "damaged.krn"}, "予期しないファイル形式です。"),
            Refuses({"db", "--file", "damaged.dat", "list"}, "データベースファイルの読み込みエラー"),
            Refuses({"db", "--file", "unequal.dat", "list"}, "データベースファイルの読み込みエラー"),
            Refuses({"db", "--file", "unequal.dat", "add", "6001", "1111"},
                    "データベースファイルの読み込みエラー"),
        },
    };
}

// A new plan takes its print settings from the settings file instead of the defaults that
// ShowFields assumes, whether new makes it or create starts it.
Session PrintSettingsSession()
{
    // The values come back in the plan: PPX=-15 as printOffsetX, NKU=5 as multipleCount, NKE=7 as
    // continuationCount, and BIN=0 turns printIndex off, which is 1 by default. An empty lines
    // text and result passed to ShowAll also prove that the new plan holds no lines.
    return {
        "NewPlansTakeThePrintSettings",
        {{"config/3uvnkrnsys.ini", "[PS]\nPPX=-15\nPPY=30\nPTY=1\nBKU=1\nBKE=1\nNKU=5\nNKE=7\nBIN=0\n"}},
        {
            Runs({"new", "plan.krn"}),
            RunsPrinting({"show", "--json", "plan.krn"}, ShowAll({{"m_printOffsetX", "-15"},
                                                                  {"m_printOffsetY", "30"},
                                                                  {"m_sheetOrientation", "1"},
                                                                  {"m_printMultiple", "1"},
                                                                  {"m_printContinuation", "1"},
                                                                  {"m_multipleCount", "5"},
                                                                  {"m_continuationCount", "7"},
                                                                  {"m_printIndex", "0"}},
                                                                 "", "")),
            // create starts a missing plan as File New does.
            Runs({"create", "other.krn", "--grid", "1/2/3/4"}, "パターン作成終了\n"),
            RunsPrinting({"show", "--json", "other.krn"}, ShowFields({{"m_digitGrid", "1/2/3/4"},
                                                                      {"m_countBeforeReduction", "1"},
                                                                      {"m_countAfterReduction", "1"},
                                                                      {"m_printOffsetX", "-15"},
                                                                      {"m_printOffsetY", "30"},
                                                                      {"m_sheetOrientation", "1"},
                                                                      {"m_printMultiple", "1"},
                                                                      {"m_printContinuation", "1"},
                                                                      {"m_multipleCount", "5"},
                                                                      {"m_continuationCount", "7"},
                                                                      {"m_printIndex", "0"}})),
        },
    };
}

// Draws are added, listed and changed one at a time. They are entered as 1030, 1032, 1031 and
// listed in order of their numbers, so the place is found by the number and not by the time of
// entry.
Session DatabaseSession()
{
    // The literals are cut after each \x04 because a hexadecimal escape takes in every hex digit
    // that follows: "\x041030" would be read as one escape. The lengths are given because of the
    // zero bytes: 3 + 4 + 3 + 4 = 14 for one draw, 24 for two. A changed or added draw with a
    // number already present is refused, and so is any change to twice.dat, where 1030 stands
    // twice.
    return {
        "DatabaseAddListChange",
        // Draw 1030 twice, as no edit here would store it.
        {{"work/twice.dat", std::string("\x02\x00\x04"
                                        "1030\x04"
                                        "1030\x02\x00\x04"
                                        "0812\x04"
                                        "1111",
                                        24)}},
        {
            // Reading a database that is not there creates no file.
            ChangesNoFile(Runs({"db", "--file", "n4.dat", "list"})),
            // No history: it says so, and where to get one.
            Refuses({"analyze", "--db", "n4.dat", "--from", "1"}, kNoHistory),
            Writes(Runs({"db", "--file", "n4.dat", "add", "1030", "0812"}), "n4.dat",
                   std::string("\x01\x00\x04"
                               "1030"
                               "\x01\x00\x04"
                               "0812",
                               14)),
            Runs({"db", "add", "1032", "1111", "--file", "n4.dat"}),
            Runs({"db", "--file", "n4.dat", "add", "1031", "2222"}),
            Runs({"db", "--file", "n4.dat", "list"}, "1030 0812\n1031 2222\n1032 1111\n"),
            Refuses({"db", "--file", "n4.dat", "add", "1031", "3333"}, "開催回が重複しています。"),
            Refuses({"db", "--file", "n4.dat", "add", "1033", "123"}, "数字が正しく入力されていません。"),
            Refuses({"db", "--file", "n4.dat", "add", "1033", "12345"}, "数字が正しく入力されていません。"),
            Refuses({"db", "--file", "n4.dat", "add", "1033", "12ab"}, "数字が正しく入力されていません。"),
            Refuses({"db", "--file", "n4.dat", "add", "10a3", "1234"}, "数字が正しく入力されていません。"),
            // Draw numbers are compared by value.
            Refuses({"db", "--file", "n4.dat", "add", "01031", "3333"}, "開催回が重複しています。"),
            Refuses({"db", "--file", "n4.dat", "change", "1040", "1234"},
                    "更新するデータを選択してください。"),
            Refuses({"db", "--file", "n4.dat", "change", "1031", "123"}, "数字が正しく入力されていません。"),
            Runs({"db", "--file", "n4.dat", "change", "1031", "4444"}),
            Runs({"db", "--file", "n4.dat", "list"}, "1030 0812\n1031 4444\n1032 1111\n"),
            Refuses({"db", "--file", "twice.dat", "change", "1030", "2222"}, "開催回が重複しています。"),
            // Without --file and without a database in the current folder,
            // the database is the user's, its folder made on the first save.
            Writes(Runs({"db", "add", "7", "0000"}), kUserDatabase,
                   std::string("\x01\x00\x01"
                               "7"
                               "\x01\x00\x04"
                               "0000",
                               11)),
        },
    };
}

// History files are merged into a database: new draws are added, differing ones are reported, and
// unreadable rows are counted by line.
Session HistoryImportSession()
{
    // The newer draw comes first, so the ordered list and export cannot come from copying the
    // rows. Draw 1031 has just one prize, and its other three stay empty on export.
    const std::string history = "\xEF\xBB\xBF"
                                "draw_no,draw_date,winning_number,digit1,digit2,digit3,digit4,"
                                "straight_payout,box_payout,set_straight_payout,set_box_payout\n"
                                "1031,2001-01-01,1111,1,1,1,1,900000,,,\n"
                                "1030,2000-12-28,0812,0,8,1,2,100000,4000,52000,2000\n";
    return {
        "HistoryImportAndExport",
        {{"work/history.csv", history},
         {"work/bad.csv", "draw_no,winning_number\n1,12\n"},
         {"work/other.csv", "回号,当せん番号\n第1030回,9999\n1032,abcd\n"}},
        {
            Runs({"db", "--file", "n4.dat", "import", "history.csv"},
                 "追加: 2件\n登録済み: 0件\n不一致: 0件\n読めない行: 0件\n"),
            Runs({"db", "--file", "n4.dat", "list"}, "1030 0812\n1031 1111\n"),
            // The export gives the draws in order, with their dates and prizes.
            Writes(Runs({"db", "--file", "n4.dat", "export", "out.csv"}), "out.csv",
                   "\xEF\xBB\xBF"
                   "draw_no,draw_date,winning_number,digit1,digit2,digit3,digit4,"
                   "straight_payout,box_payout,set_straight_payout,set_box_payout\n"
                   "1030,2000-12-28,0812,0,8,1,2,100000,4000,52000,2000\n"
                   "1031,2001-01-01,1111,1,1,1,1,900000,,,\n"),
            Runs({"db", "--file", "n4.dat", "import", "other.csv"},
                 "追加: 0件\n登録済み: 0件\n不一致: 1件\n読めない行: 1件\n"
                 "2行目: 第1030回 登録済み 0812、ファイル 9999\n3行目: 当選番号が正しくありません。\n"),
            Refuses({"db", "--file", "n4.dat", "import", "bad.csv"}, "読み込める行がありません。"),
            Refuses({"db", "--file", "n4.dat", "import", "n4.dat"}, "テキストファイルではありません。"),
            Runs({"db", "--file", "n4.dat", "import", kServer + "/history.csv"},
                 "追加: 1件\n登録済み: 0件\n不一致: 0件\n読めない行: 0件\n"),
            Refuses({"db", "--file", "n4.dat", "import", kServer + "/gone.csv"},
                    "履歴ファイルをダウンロードできませんでした。 (HTTP status 404)"),
        },
    };
}

// Draw 1030 pays box 4,000 yen a unit; 1031 pays straight 900,000 with the
// other prizes unknown; 1032 is not drawn yet. The box line 0812 bought
// twice for three draws wins 8,000 at 1030; the straight line 1111 wins at
// 1031.
Session LedgerSession()
{
    // The prizes of 1031 beyond the straight one are empty, which means unknown rather than zero.
    // The box line loses that draw, so its 0 yen can still be counted as settled.
    const std::string history = "draw_no,draw_date,winning_number,straight_payout,box_payout,"
                                "set_straight_payout,set_box_payout\n"
                                "1030,2000-12-28,0812,100000,4000,52000,2000\n"
                                "1031,2001-01-01,1111,900000,,,\n";
    // Every command made from these words uses n4.dat as its history; the last steps leave them
    // out on purpose.
    const std::vector<std::string> ledger{"ledger", "--db", "n4.dat"};
    // Appends the given words to a copy of the common ones. It holds a reference to ledger, which
    // is enough as it is only called while this function builds its steps.
    const auto command = [&ledger](std::vector<std::string> words) {
        std::vector<std::string> args = ledger;
        args.insert(args.end(), words.begin(), words.end());
        return args;
    };
    // A line costs 200 yen: entry 1 is 1 line x 2 units x 3 draws = 1,200 yen, of which 400 wait
    // for draw 1032. Settled are 400 + 400 + 200 = 1,000 yen against 8,000 + 900,000 won, a return
    // of 90,800 %. By year or month only dated draws count, so 2001 takes both entries at draw
    // 1031, 600 yen. Draw 999999999 alone is allowed, but two draws from there pass the limit.
    return {
        "LedgerAddedJudgedTotalledAndExported",
        {{"work/history.csv", history},
         {"work/bad.sqlite", std::string(2048, 'x')},
         {"data/kestrun/Numbers3DB.dat", "xyz"}},
        {
            Runs({"db", "--file", "n4.dat", "import", "history.csv"},
                 "追加: 2件\n登録済み: 0件\n不一致: 0件\n読めない行: 0件\n"),
            Runs({"create", "box.krn", "--grid", "0/8/1/2", "--type", "box"}, "パターン作成終了\n"),
            Runs({"create", "straight.krn", "--grid", "1/1/1/1"}, "パターン作成終了\n"),
            Runs(command(
                     {"add", "box.krn", "--draw", "1030", "--draws", "3", "--units", "2", "--note", "初回"}),
                 "1\n"),
            Runs(command({"add", "straight.krn", "--draw", "1031"}), "2\n"),
            Runs(command({"list"}), "1 第1030回〜第1032回 ボックス 1口×2 1,200円 初回\n"
                                    "2 第1031回 ストレート 1口×1 200円\n"),
            Runs(command({"totals"}), "購入金額: 1,000円\n当選金額: 908,000円\n収支: 907,000円\n"
                                      "回収率: 90800.0%\n未確定: 1回分 400円\n"),
            Runs(command({"totals", "--year", "2001"}),
                 "購入金額: 600円\n当選金額: 900,000円\n収支: 899,400円\n"
                 "回収率: 150000.0%\n未確定: 0回分 0円\n"),
            Runs(command({"totals", "--month", "2000-12"}),
                 "購入金額: 400円\n当選金額: 8,000円\n収支: 7,600円\n"
                 "回収率: 2000.0%\n未確定: 0回分 0円\n"),
            Writes(Runs(command({"export", "ledger.csv"})), "ledger.csv",
                   "\xEF\xBB\xBF"
                   "id,draw_no,draw_date,play_type,lines,units,cost,payout,straight_hits,box_hits,"
                   "set_straight_hits,set_box_hits,status,game,mini_hits\r\n"
                   "1,1030,2000-12-28,box,1,2,400,8000,0,1,0,0,settled,numbers4,\r\n"
                   "1,1031,2001-01-01,box,1,2,400,0,0,0,0,0,settled,numbers4,\r\n"
                   "1,1032,,box,1,2,400,0,0,0,0,0,pending,numbers4,\r\n"
                   "2,1031,2001-01-01,straight,1,1,200,900000,1,0,0,0,settled,numbers4,\r\n"),
            Runs(command({"delete", "2"})),
            Refuses(command({"delete", "2"}), "指定された購入記録はありません。"),
            Runs(command({"list"}), "1 第1030回〜第1032回 ボックス 1口×2 1,200円 初回\n"),
            Runs({"new", "empty.krn"}),
            Refuses(command({"add", "empty.krn"}), "パターンを作成してください。"),
            // Every draw bought lies within the draws the program takes.
            Misuses(command({"add", "box.krn", "--draw", "1000000000"}),
                    "--draw: 1000000000 は 1〜999999999 の範囲にありません。"),
            Refuses(command({"add", "box.krn", "--draw", "999999999", "--draws", "2"}),
                    "開催回は1から999999999までの数を入力してください。"),
            Runs(command({"list"}), "1 第1030回〜第1032回 ボックス 1口×2 1,200円 初回\n"),
            ChangesNoFile(Refuses({"ledger", "--file", "bad.sqlite", "add", "box.krn"},
                                  "購入記録のファイルではないか、壊れています。\nbad.sqlite")),
            // Without --db, a ledger of ナンバーズ4 alone never reads the
            // ナンバーズ3 database, even a damaged one.
            Runs({"ledger", "--file", "Numbers4Ledger.sqlite", "totals"},
                 "購入金額: 0円\n当選金額: 0円\n収支: 0円\n回収率: -\n未確定: 3回分 1,200円\n"),
        },
    };
}

// Both games in one ledger, each in its default database: ナンバーズ3 draws
// 7000 (649) and 7001 (633) at their real prizes, draw 7002 not held yet;
// ナンバーズ4 draw 7000 is 6490. ミニ 49 bought twice for three draws wins
// 9,300 a unit at 7000; box 6490 wins 40,000.
Session Numbers3LedgerSession()
{
    // The newest draw is 7001 here and 7000 for the other game. An entry added without --draw
    // therefore starts at 7002, and taking the wrong game's history would give 7001.
    const std::string numbers3 = "draw_no,draw_date,winning_number,digit1,digit2,digit3,straight_payout,"
                                 "box_payout,set_straight_payout,set_box_payout,mini_payout\n"
                                 "7000,2026-06-08,649,6,4,9,93300,15500,54400,7700,9300\n"
                                 "7001,2026-06-09,633,6,3,3,116200,38700,77400,19300,11600\n";
    const std::string numbers4 = "draw_no,draw_date,winning_number,straight_payout,box_payout,"
                                 "set_straight_payout,set_box_payout\n"
                                 "7000,2026-06-08,6490,1000000,40000,520000,20000\n";
    // Entry 2 has two settled draws of 400 yen and entry 3 one of 200, together 1,000 yen. They
    // win 2 x 9,300 = 18,600 and 40,000 yen, so 58,600 in all and 57,600 after the cost.
    const std::string both = "購入金額: 1,000円\n当選金額: 58,600円\n収支: 57,600円\n回収率: 5860.0%\n"
                             "未確定: 1回分 400円\n";
    // Draw 7000 exists in both games with different winners, so an entry judged against the wrong
    // one would show in the totals. The entry deleted was number 1 and the next one gets 2, so a
    // number is not handed out again. In the export the last column is the count of ミニ hits, left
    // empty for the ナンバーズ4 entry and 0 or 1 for the other.
    return {
        "Numbers3LedgerBesideNumbers4",
        {{"work/numbers3.csv", numbers3}, {"work/numbers4.csv", numbers4}},
        {
            Runs({"db", "--game", "3", "import", "numbers3.csv"},
                 "追加: 2件\n登録済み: 0件\n不一致: 0件\n読めない行: 0件\n"),
            Runs({"db", "import", "numbers4.csv"},
                 "追加: 1件\n登録済み: 0件\n不一致: 0件\n読めない行: 0件\n"),
            Runs({"create", "mini.krn", "--game", "3", "--grid", "/4/9", "--type", "mini"},
                 "パターン作成終了\n"),
            Runs({"create", "box.krn", "--grid", "6/4/9/0", "--type", "box"}, "パターン作成終了\n"),
            // Without --draw, the draw after the newest of the plan's own game.
            Runs({"ledger", "add", "mini.krn", "--draws", "3", "--units", "2"}, "1\n"),
            Runs({"ledger", "list"}, "1 第7002回〜第7004回 ナンバーズ3 ミニ 1口×2 1,200円\n"),
            Runs({"ledger", "delete", "1"}),
            Runs({"ledger", "add", "mini.krn", "--draw", "7000", "--draws", "3", "--units", "2"}, "2\n"),
            Runs({"ledger", "add", "box.krn", "--draw", "7000"}, "3\n"),
            Refuses({"ledger", "--game", "4", "add", "mini.krn"},
                    "--game: mini.krn はナンバーズ3のプランです（--game 4 とは合いません）"),
            Runs({"ledger", "list"}, "2 第7000回〜第7002回 ナンバーズ3 ミニ 1口×2 1,200円\n"
                                     "3 第7000回 ボックス 1口×1 200円\n"),
            Runs({"ledger", "list", "--game", "3"}, "2 第7000回〜第7002回 ナンバーズ3 ミニ 1口×2 1,200円\n"),
            Runs({"ledger", "totals"}, both),
            Runs({"ledger", "totals", "--game", "3"}, "購入金額: 800円\n当選金額: 18,600円\n収支: 17,800円\n"
                                                      "回収率: 2325.0%\n未確定: 1回分 400円\n"),
            Runs({"ledger", "totals", "--game", "4"}, "購入金額: 200円\n当選金額: 40,000円\n収支: 39,800円\n"
                                                      "回収率: 20000.0%\n未確定: 0回分 0円\n"),
            Writes(Runs({"ledger", "export", "ledger.csv"}), "ledger.csv",
                   "\xEF\xBB\xBF"
                   "id,draw_no,draw_date,play_type,lines,units,cost,payout,straight_hits,box_hits,"
                   "set_straight_hits,set_box_hits,status,game,mini_hits\r\n"
                   "2,7000,2026-06-08,mini,1,2,400,18600,0,0,0,0,settled,numbers3,1\r\n"
                   "2,7001,2026-06-09,mini,1,2,400,0,0,0,0,0,settled,numbers3,0\r\n"
                   "2,7002,,mini,1,2,400,0,0,0,0,0,pending,numbers3,0\r\n"
                   "3,7000,2026-06-08,box,1,1,200,40000,0,1,0,0,settled,numbers4,\r\n"),
        },
    };
}

constexpr std::string_view kHolmNote =
    "補正p値: 比較した方法の数で補正したp値（Holm）。いちばん良い方法を選ぶときはこちらを読みます。\n";

// The CSV of compare.txt's two ways with --baselines 0 and --confirm: each
// way's whole figures, then per part its first and last draw, cost, payout,
// return and expected rate, the p-values empty.
std::string ConfirmedCsv(const std::array<std::string, 2>& boxParts,
                         const std::array<std::string, 2>& straightParts)
{
    // Each part passed in brings six values: first and last draw, cost, payout, return and
    // expected rate. The choosing part is followed by five empty fields, its band and three
    // p-values. The confirming part has just four, as there is no adjusted p-value there. The
    // header's columns and the commas of both rows must be changed together.
    return "method,cost,payout,return_rate,expected_rate,band_low_rate,band_high_rate,p_value,adjusted_p_"
           "value,"
           "class_matched_p_value,choice_first_draw,choice_last_draw,choice_cost,choice_payout,choice_return_"
           "rate,"
           "choice_expected_rate,choice_band_low_rate,choice_band_high_rate,choice_p_value,choice_adjusted_p_"
           "value,choice_class_matched_p_value,confirm_first_draw,confirm_last_draw,confirm_cost,confirm_"
           "payout,"
           "confirm_return_rate,confirm_expected_rate,confirm_band_low_rate,confirm_band_high_rate,confirm_p_"
           "value,confirm_class_matched_p_value\n"
           "現在の買い目 1口 ボックス,800,107500,13437.5,32.3,,,,,," +
           boxParts[0] + ",,,,,," + boxParts[1] + ",,,,\n" +
           "現在の買い目 1口 ストレート,800,900000,112500.0,23.8,,,,,," + straightParts[0] + ",,,,,," +
           straightParts[1] + ",,,,\n";
}

// Draw 4 paid nothing in any category; draw 5 has no prizes stored, so the
// stand-in pays. The one line 1234 as box wins every draw from 2 on.
Session BackTestSession()
{
    const std::string history = "draw_no,draw_date,winning_number,digit1,digit2,digit3,digit4,"
                                "straight_payout,box_payout,set_straight_payout,set_box_payout\n"
                                "1,2001-01-01,0000,0,0,0,0,900000,,,\n"
                                "2,2001-01-02,1234,1,2,3,4,900000,37500,468700,18700\n"
                                "3,2001-01-03,4321,4,3,2,1,1000000,40000,520000,20000\n"
                                "4,2001-01-04,3412,3,4,1,2,0,0,0,0\n"
                                "5,2001-01-05,2143,2,1,4,3,,,,\n";
    const std::vector<std::string> planBox{
        "backtest", "--db",     "n4.dat", "--first", "2",      "--last", "5",           "--method", "plan",
        "--plan",   "plan.krn", "--type", "box",     "--seed", "1",      "--prize-box", "30,000"};
    // Takes the words by value and returns them with more at the end, so planBox and compare stay
    // as they are for the other steps.
    const auto WithArguments = [](std::vector<std::string> args, std::initializer_list<std::string> more) {
        args.insert(args.end(), more);
        return args;
    };
    // The same run with a CSV file, whose last balance, 106,700, must agree with the printed 収支.
    const std::vector<std::string> withCsv = WithArguments(planBox, {"--csv", "bt.csv"});
    // Every line once, each label ending in ": ".
    const std::string planBoxTotals =
        "検証した回数: 4回（対象外 0回）\n"
        "購入金額: 800円\n当選金額: 107,500円\n収支: 106,700円\n回収率: 13437.5%\n"
        "ストレート: 0回　ボックス: 4回\nセット（ストレート）: 0回\nセット（ボックス）: 0回\n"
        "最長連続はずれ: 1回\n"
        "＜ランダム選択（同じ口数）＞\n"
        "購入金額: 800円\n当選金額: 0円\n収支: -800円\n回収率: 0.0%\n"
        "ストレート: 0回　ボックス: 0回\nセット（ストレート）: 0回\nセット（ボックス）: 0回\n"
        "当選金額の期待値: 258円\n期待回収率: 32.3%\nランダム選択との差: 107,500円\n"
        "偶然の範囲: 0.0%〜0.0%\np値: 0.001\np値（同じ種類の数字）: 0.001\n"
        "検証した回数が少なすぎて、偶然の差かどうか判断できません。\n";
    // Ends in --compare, which takes a file name, so that name has to be the first word appended.
    const std::vector<std::string> compare{"backtest", "--db",        "n4.dat", "--first",
                                           "2",        "--last",      "5",      "--seed",
                                           "1",        "--prize-box", "30,000", "--compare"};
    // A losing streak counts draws without a payout: the box line hits all four draws, but draw 4
    // pays nothing, hence 1. The expected payout is 24 / 9,990 of 107,500 = 258 yen, or 32.3 % of
    // 800. Split at draw 3, the box line returns 77,500 / 400 = 19,375 % while choosing and 30,000
    // / 400 = 7,500 % while confirming. The comparison file shows that comments, blank lines,
    // outer spaces and CR LF are accepted, and errors name its line.
    return {
        "BackTest",
        {{"work/history.csv", history},
         {"work/compare.txt", "# the plan as box, then as straight\n"
                              "--method plan --plan plan.krn --type box\r\n"
                              "\n"
                              "  --method plan --plan plan.krn --type straight  \n"},
         {"work/unplayable.txt", "--method random\n--method patterns\n--method plan\n"},
         {"work/nameless.txt", "--count 5\n"},
         {"work/empty.txt", "# nothing\n\n"}},
        {
            Runs({"db", "--file", "n4.dat", "import", "history.csv"},
                 "追加: 5件\n登録済み: 0件\n不一致: 0件\n読めない行: 0件\n"),
            // Each draw's date and prizes, "-" where not known.
            Runs({"db", "--file", "n4.dat", "list", "--details"},
                 "1 0000 2001-01-01 900,000 - - -\n"
                 "2 1234 2001-01-02 900,000 37,500 468,700 18,700\n"
                 "3 4321 2001-01-03 1,000,000 40,000 520,000 20,000\n"
                 "4 3412 2001-01-04 該当なし 該当なし 該当なし 該当なし\n"
                 "5 2143 2001-01-05 - - - -\n"),
            Runs({"db", "--file", "n4.dat", "list"}, "1 0000\n2 1234\n3 4321\n4 3412\n5 2143\n"),
            Runs({"create", "plan.krn", "--grid", "1/2/3/4"}, "パターン作成終了\n"),
            Writes(Runs(withCsv, planBoxTotals), "bt.csv",
                   "draw,lines,straight_hits,box_hits,set_straight_hits,set_box_hits,cost,payout,balance\n"
                   "2,1,0,1,0,0,200,37500,37300\n3,1,0,1,0,0,200,40000,77100\n"
                   "4,1,0,1,0,0,200,0,76900\n5,1,0,1,0,0,200,30000,106700\n"),
            // Without --first and --last, the draws the window opens with:
            // all but the oldest of these five.
            Runs({"backtest", "--db", "n4.dat", "--method", "plan", "--plan", "plan.krn", "--type", "box",
                  "--seed", "1", "--prize-box", "30,000"},
                 planBoxTotals),
            RunsPrinting({"backtest", "--db", "n4.dat", "--method", "plan", "--plan", "plan.krn", "--last",
                          "3", "--seed", "1"},
                         "検証した回数: 2回（対象外 0回）\n"),
            // Each target removes the previous draw's winner: draw 2's 1234 is
            // not bought at draw 3, which is not played, but is at draw 2.
            Writes(RunsPrinting(
                       WithArguments(planBox, {"--not-won-within", "1", "--csv", "filtered.csv"}),
                       "検証した回数: 3回（対象外 1回）\n"
                       "購入金額: 600円\n当選金額: 67,500円\n収支: 66,900円\n回収率: 11250.0%\n"
                       "ストレート: 0回　ボックス: 3回\nセット（ストレート）: 0回\nセット（ボックス）: 0回\n"
                       "最長連続はずれ: 1回\n"),
                   "filtered.csv",
                   "draw,lines,straight_hits,box_hits,set_straight_hits,set_box_hits,cost,payout,balance\n"
                   "2,1,0,1,0,0,200,37500,37300\n3,0,0,0,0,0,0,0,37300\n"
                   "4,1,0,1,0,0,200,0,37100\n5,1,0,1,0,0,200,30000,66900\n"),
            RunsPrinting(WithArguments(planBox, {"--exclude-numbers", "1234", "--sum", "10"}),
                         "検証した回数: 0回（対象外 4回）\n購入金額: 0円\n"),
            Misuses(WithArguments(planBox, {"--sum", "40"}),
                    "--sum: A-B（A ≦ B）か A を、0〜36 の範囲で指定してください（40）"),
            Misuses(
                WithArguments(planBox, {"--exclude-numbers", "1234,99"}),
                "--exclude-numbers: 4桁の数字を','で区切って指定してください: --exclude-numbers 1234,0056"),
            // The history before target 2 lacks start draw 2.
            RunsPrinting({"backtest", "--db", "n4.dat", "--first", "2", "--last", "5", "--method", "patterns",
                          "--count", "3", "--from", "2", "--exclude-previous", "--seed", "1"},
                         "検証した回数: 3回（対象外 1回）\n購入金額: 1,800円\n"),
            Misuses({"backtest", "--db", "n4.dat", "--first", "2", "--last", "5", "--method", "plan"},
                    "--method plan には --plan PLAN.krn を指定してください。"),
            Refuses({"backtest", "--db", "n4.dat", "--first", "2", "--last", "5", "--method", "random",
                     "--from", "9"},
                    "指定した開催回のデータが見つかりませんでした。"),
            Refuses({"backtest", "--db", "n4.dat", "--first", "2", "--last", "5", "--method", "random",
                     "--prize-box", "3a"},
                    "入力された数値は正しくありません。"),
            Refuses({"backtest", "--db", "n4.dat", "--first", "6", "--last", "9", "--method", "random"},
                    "検証する開催回がありません。"),
            // Box pays 37,500 + 40,000 + 0 + 30,000 (stand-in) yen where random
            // box lines return 24 / 9,990 of that; straight pays draw 2's
            // 900,000 where random lines return 1 / 10,000 of 1,900,000.
            // Each way named as the window names it.
            Writes(Runs(WithArguments(compare, {"compare.txt", "--baselines", "0", "--csv", "cmp.csv"}),
                        "方法                         購入金額   当選金額     回収率  期待回収率  偶然の範囲 "
                        " p値  "
                        "補正p値  p値（同じ種類の数字）\n"
                        "現在の買い目 1口 ボックス       800円  107,500円   13437.5%       32.3%           - "
                        "   -        "
                        "-                      -\n"
                        "現在の買い目 1口 ストレート     800円  900,000円  112500.0%       23.8%           - "
                        "   -        "
                        "-                      -\n"
                        "期待値（ランダム）                                    28.0%\n" +
                            std::string(kHolmNote)),
                   "cmp.csv",
                   "method,cost,payout,return_rate,expected_rate,band_low_rate,band_high_rate,p_value,"
                   "adjusted_p_value,class_matched_p_value\n"
                   "現在の買い目 1口 ボックス,800,107500,13437.5,32.3,,,,,\n"
                   "現在の買い目 1口 ストレート,800,900000,112500.0,23.8,,,,,\n"),
            // Chosen on draws 2 and 3 (the first half), confirmed on 4 and 5:
            // the box line wins 37,500 + 40,000 yen there, then 30,000 yen
            // (the stand-in) at draw 5; the straight line only draw 2's.
            Writes(
                Runs(WithArguments(
                         compare, {"compare.txt", "--baselines", "0", "--confirm", "--csv", "confirmed.csv"}),
                     "選ぶ範囲: 第2回〜第3回\n"
                     "方法                         購入金額   当選金額     回収率  期待回収率  偶然の範囲  "
                     "p値  "
                     "補正p値  p値（同じ種類の数字）\n"
                     "現在の買い目 1口 ボックス       400円   77,500円   19375.0%       46.5%           -    "
                     "-  "
                     "      -                      -\n"
                     "現在の買い目 1口 ストレート     400円  900,000円  225000.0%       47.5%           -    "
                     "-  "
                     "      -                      -\n"
                     "期待値（ランダム）                                    47.0%\n"
                     "確かめる範囲: 第4回〜第5回\n"
                     "方法                         購入金額  当選金額   回収率  期待回収率  偶然の範囲  p値  "
                     "p値（同じ種類の数字）\n"
                     "現在の買い目 1口 ボックス       400円  30,000円  7500.0%       18.0%           -    -  "
                     "                    -\n"
                     "現在の買い目 1口 ストレート     400円       0円     0.0%        0.0%           -    -  "
                     "                    -\n"
                     "期待値（ランダム）                                  9.0%\n" +
                         std::string(kHolmNote) +
                         "確かめる範囲のp値: 選ぶ範囲で選んだ1つの方法だけを確かめるので、補正しません。\n"),
                "confirmed.csv",
                ConfirmedCsv({"2,3,400,77500,19375.0,46.5", "4,5,400,30000,7500.0,18.0"},
                             {"2,3,400,900000,225000.0,47.5", "4,5,400,0,0.0,0.0"})),
            // --confirm 4: the choosing part ends at draw 4.
            Writes(RunsPrinting(WithArguments(compare, {"compare.txt", "--baselines", "0", "--confirm", "4",
                                                        "--csv", "confirmed4.csv"}),
                                "選ぶ範囲: 第2回〜第4回\n"),
                   "confirmed4.csv",
                   ConfirmedCsv({"2,4,600,77500,12916.7,31.0", "5,5,200,30000,15000.0,36.0"},
                                {"2,4,600,900000,150000.0,31.7", "5,5,200,0,0.0,0.0"})),
            Refuses(WithArguments(compare, {"compare.txt", "--confirm", "5"}),
                    "選ぶ範囲と確かめる範囲の両方に検証する開催回が必要です。分ける回を変えてください。"),
            Misuses(WithArguments(planBox, {"--confirm"}), "--confirm には --compare が必要です。"),
            Misuses({"backtest", "--db", "n4.dat", "--first", "2", "--last", "5"},
                    "--method か --compare を指定してください。"),
            Misuses(WithArguments(compare, {"compare.txt", "--method", "random"}),
                    "--method と --compare は一緒に指定できません。"),
            Refuses(WithArguments(compare, {"unplayable.txt"}),
                    "unplayable.txt:3: --method plan には --plan PLAN.krn を指定してください。"),
            Refuses(WithArguments(compare, {"nameless.txt"}),
                    "nameless.txt:1: --method を指定してください。"),
            Refuses(WithArguments(compare, {"empty.txt"}), "empty.txt: 比較する買い方がありません。"),
        },
    };
}

// A ナンバーズ3 history: draw 4 paid nothing, draw 5 has no prizes stored.
// The ミニ line 19 wins draws 2 and 4; without --game the plan's game
// chooses the history.
Session BackTestNumbers3Session()
{
    // Draws 2 and 4 both end in 19, but only draw 2 pays, so the line hits twice and wins 9,000
    // yen once. The longest streak is then 3: a miss at 3, a hit worth nothing at 4 and a miss at
    // 5.
    const std::string history = "draw_no,draw_date,winning_number,digit1,digit2,digit3,straight_payout,"
                                "box_payout,set_straight_payout,set_box_payout,mini_payout\n"
                                "1,2001-01-01,555,5,5,5,90000,,,,9000\n"
                                "2,2001-01-02,019,0,1,9,90000,15000,52000,7500,9000\n"
                                "3,2001-01-03,910,9,1,0,100000,16000,58000,8000,10000\n"
                                "4,2001-01-04,019,0,1,9,0,0,0,0,0\n"
                                "5,2001-01-05,109,1,0,9,,,,,\n";
    // Random play on this history without a plan, so here --game 3 has to name the game.
    const std::vector<std::string> random3{"backtest", "--db", "n3.dat", "--game", "3", "--method", "random"};
    // Appends to a copy, so random3 can be used again by the next step.
    const auto With = [](std::vector<std::string> args, std::initializer_list<std::string> more) {
        args.insert(args.end(), more);
        return args;
    };
    // There are just 100 endings for ミニ, so 100 random lines buy them all, and the payout is
    // certain whatever the seed: 9,000 + 10,000 + 0 + 0 = 19,000 yen for 4 x 100 x 200 = 80,000.
    // One line more cannot be bought and is refused. A plan of the other game is refused, while ミニ
    // options with ナンバーズ4 are a usage error.
    return {
        "BackTestNumbers3",
        {{"work/history.csv", history}},
        {
            Runs({"db", "--game", "3", "--file", "n3.dat", "import", "history.csv"},
                 "追加: 5件\n登録済み: 0件\n不一致: 0件\n読めない行: 0件\n"),
            Runs({"create", "mini.krn", "--game", "3", "--grid", "/1/9", "--type", "mini"},
                 "パターン作成終了\n"),
            // Random ミニ lines return 9,000 / 100 + 10,000 / 100 + 0 + 8,000 / 100.
            Writes(RunsPrinting(
                       {"backtest", "--db", "n3.dat", "--method", "plan", "--plan", "mini.krn", "--seed", "1",
                        "--prize-mini", "8,000", "--csv", "bt.csv"},
                       "検証した回数: 4回（対象外 0回）\n"
                       "購入金額: 800円\n当選金額: 9,000円\n収支: 8,200円\n回収率: 1125.0%\n"
                       "ストレート: 0回　ボックス: 0回\nセット（ストレート）: 0回\nセット（ボックス）: 0回\n"
                       "ミニ: 2回\n最長連続はずれ: 3回\n"
                       "＜ランダム選択（同じ口数）＞\n"),
                   "bt.csv",
                   "draw,lines,straight_hits,box_hits,set_straight_hits,set_box_hits,mini_hits,cost,payout,"
                   "balance\n"
                   "2,1,0,0,0,0,1,200,9000,8800\n3,1,0,0,0,0,0,200,0,8600\n"
                   "4,1,0,0,0,0,1,200,0,8400\n5,1,0,0,0,0,0,200,0,8200\n"),
            RunsPrinting(
                With(random3, {"--type", "mini", "--count", "100", "--seed", "1", "--baselines", "0"}),
                "検証した回数: 4回（対象外 0回）\n購入金額: 80,000円\n当選金額: 19,000円\n"),
            Refuses(With(random3, {"--type", "mini", "--count", "101"}),
                    "入力された数値は正しくありません。"),
            Runs({"create", "n4.krn", "--grid", "1/2/3/4"}, "パターン作成終了\n"),
            Refuses({"backtest", "--db", "n3.dat", "--game", "3", "--method", "plan", "--plan", "n4.krn"},
                    "買い目はナンバーズ4のものです。ナンバーズ3の履歴では検証できません。"),
            Misuses({"backtest", "--db", "n3.dat", "--method", "random", "--type", "mini"},
                    "--type: ナンバーズ4ではミニはありません。"),
            Misuses({"backtest", "--db", "n3.dat", "--method", "random", "--prize-mini", "9,000"},
                    "--prize-mini: ナンバーズ4ではミニの賞金はありません。"),
        },
    };
}

// Straight: the 5,040 シングル lines share 1,008,000 yen at draw 1 (200 yen a
// line), the 4,320 ダブル lines 432,000 at draw 2 (100 yen); 1234 holds the
// run 123 (306 lines: 3,294 yen). Fewer than 2.5 % of the players holding one
// line hit anything: every band is 0. Draw 3 has no prizes.
// ミニ: 19 and 10 win 9,000 and 10,000 yen; both are シングル, dates and end
// in 0 or 9. One line of the 31 dates hits draw 2 for more than 2.5 % of the
// players: the band reaches 10,000 / 400.
Session PayoutsSession()
{
    // Closes the output whichever game or play type was asked for, and both full comparisons below
    // end in it.
    const std::string footer =
        "\n回収率: その種類の買い目をすべて同じだけ買ったときの、払った額に対する当せん金の割合。\n"
        "偶然の範囲: その種類から毎回1口を無作為に買った人の回収率が、100人中95人まで入る範囲。\n"
        "どの数字も当せんする確率は同じです。数字の選び方で変わるのは当せん金の期待値だけで、"
        "当せんする確率は変わりません（当せん金はその数字を買った人で分けるので、買う人の少ない数字ほど"
        "1口の当せん金が多くなります）。\n";
    // Two draws with prizes cost 400 yen a line. シングル returns 200 / 400 = 50 %, ダブル 100 / 400 = 25
    // %, and all numbers 144 / 400 = 36 %. The ミニ figures fit a return taken to whole yen per line
    // first: 19,000 / 31 = 612.9 counts as 613, and 613 / 400 gives 153.3 %. One line in 36 is
    // also above 2.5 %, so that band reaches 2,500 % as well, while one in 90 stays at 0.
    return {
        "Payouts",
        {{"work/n4.csv", "draw_no,draw_date,winning_number,straight_payout,box_payout,set_straight_payout,"
                         "set_box_payout\n"
                         "1,2001-01-01,1234,1008000,37500,468700,18700\n"
                         "2,2001-01-02,1132,432000,40000,520000,20000\n"
                         "3,2001-01-03,5678,,,,\n"},
         {"work/n3.csv", "draw_no,draw_date,winning_number,straight_payout,box_payout,set_straight_payout,"
                         "set_box_payout,mini_payout\n"
                         "1,2001-01-01,019,90000,15000,52000,7500,9000\n"
                         "2,2001-01-02,910,100000,16000,58000,8000,10000\n"
                         "3,2001-01-03,123,90000,15000,52000,7500,\n"}},
        {
            Runs({"db", "--file", "n4.dat", "import", "n4.csv"},
                 "追加: 3件\n登録済み: 0件\n不一致: 0件\n読めない行: 0件\n"),
            Runs({"db", "--game", "3", "--file", "n3.dat", "import", "n3.csv"},
                 "追加: 3件\n登録済み: 0件\n不一致: 0件\n読めない行: 0件\n"),
            ChangesNoFile(
                Runs({"payouts", "--db", "n4.dat", "--type", "straight"},
                     "当せん金の傾向: ナンバーズ4 第1回〜第3回\n\n"
                     "ストレート: 賞金の分かる2回で計算（賞金の分からない1回は除きました）\n"
                     "種類                     口数  回収率  偶然の範囲（毎回1口）  すべての数字との差\n"
                     "すべての数字           10,000   36.0%             0.0%〜0.0%\n"
                     "シングル                5,040   50.0%             0.0%〜0.0%               +14.0\n"
                     "ダブル                  4,320   25.0%             0.0%〜0.0%               -11.0\n"
                     "ダブルダブル              270    0.0%             0.0%〜0.0%               -36.0\n"
                     "トリプル                  360    0.0%             0.0%〜0.0%               -36.0\n"
                     "オール                     10    0.0%             0.0%〜0.0%               -36.0\n"
                     "日付（下2桁が01〜31）   3,100    0.0%             0.0%〜0.0%               -36.0\n"
                     "連番（123など）           306  823.5%             0.0%〜0.0%              +787.5\n"
                     "端に0か9                3,600    0.0%             0.0%〜0.0%               -36.0\n" +
                         footer)),
            Runs(
                {"payouts", "--db", "n3.dat", "--game", "3", "--type", "mini", "--first", "1", "--last", "3"},
                "当せん金の傾向: ナンバーズ3 第1回〜第3回\n\n"
                "ミニ: 賞金の分かる2回で計算（賞金の分からない1回は除きました）\n"
                "種類                   口数  回収率  偶然の範囲（毎回1口）  すべての数字との差\n"
                "すべての数字            100   47.5%             0.0%〜0.0%\n"
                "シングル                 90   52.8%             0.0%〜0.0%                +5.3\n"
                "ダブル                   10    0.0%             0.0%〜0.0%               -47.5\n"
                "日付（下2桁が01〜31）    31  153.3%          0.0%〜2500.0%              +105.8\n"
                "端に0か9                 36  132.0%          0.0%〜2500.0%               +84.5\n" +
                    footer),
            // Every play type of the game, each under its own heading.
            RunsPrinting({"payouts", "--db", "n4.dat", "--first", "2"},
                         "当せん金の傾向: ナンバーズ4 第2回〜第3回\n\n"
                         "ストレート: 賞金の分かる1回で計算（賞金の分からない1回は除きました）\n"),
            Refuses({"payouts", "--db", "n4.dat", "--first", "10", "--last", "20"},
                    "指定した範囲に保存された回がありません。"),
            Misuses({"payouts", "--db", "n4.dat", "--type", "mini"},
                    "--type: ナンバーズ4ではミニは申し込めません（ナンバーズ3の申込タイプです）。"),
        },
    };
}

// What a way of playing leaves out is refused, not dropped: every option
// of a way beside the methods that do not use it, and beside --compare,
// whose file names the ways.
Session BackTestMethodOptionsSession()
{
    // Builds the refusal for one option beside one method. The option's name must be the first
    // word of option, since the message quotes it; its value and any words the command needs
    // besides follow.
    const auto ignoredBy = [](const std::string& method, std::vector<std::string> option,
                              const std::string& users) {
        // Neither a database nor draws are named, and no plan.krn exists here, yet the usage error
        // has to come. The check therefore happens before any of them is read.
        std::vector<std::string> args{"backtest", "--method", method};
        args.insert(args.end(), option.begin(), option.end());
        return Misuses(args, option.front() + " は --method " + method + " では使えません（" + users +
                                 " で使います）。");
    };
    // The common ending of the messages for an option given next to --compare.
    const std::string notWithCompare =
        " は --compare と一緒に指定できません（比較する買い方はファイルの行ごとに指定します）。";
    return {
        "BackTestRefusesWhatItsMethodIgnores",
        {{"work/ignoring.txt", "--method numbers --picks 2,2,2,2\n--method random --picks 2,2,2,2\n"}},
        {
            ignoredBy("numbers", {"--plan", "plan.krn"}, "plan"),
            ignoredBy("patterns", {"--plan", "plan.krn"}, "plan"),
            ignoredBy("plan", {"--count", "5", "--plan", "plan.krn"}, "patterns, numbers, random"),
            ignoredBy("random", {"--exclude-previous"}, "patterns, numbers"),
            ignoredBy("plan", {"--exclude-frequent", "1,0,0,0", "--plan", "plan.krn"}, "patterns, numbers"),
            ignoredBy("random", {"--exclude-rare", "0,0,0,1"}, "patterns, numbers"),
            ignoredBy("patterns", {"--picks", "2,2,2,2"}, "numbers"),
            ignoredBy("random", {"--k-reduce", "--type", "box"}, "numbers"),
            ignoredBy("random", {"--exclude", "all"}, "numbers"),
            ignoredBy("patterns", {"--exclude", "triple"}, "numbers"),
            Misuses({"backtest", "--compare", "ignoring.txt", "--count", "5"}, "--count" + notWithCompare),
            Misuses({"backtest", "--compare", "ignoring.txt", "--type", "box"}, "--type" + notWithCompare),
            Refuses({"backtest", "--compare", "ignoring.txt"},
                    "ignoring.txt:2: --picks は --method random では使えません（numbers で使います）。"),
        },
    };
}

// One step for each kind of bad command line: missing words, unknown ones, repeated ones, values
// out of range and options that exclude each other. No session files are needed, because the
// arguments are refused before anything is read.
Session BadArgumentsSession()
{
    // 4294967296 is 2 to the power 32, one past the largest 32-bit seed. Numbers are read as
    // decimal only, so 0x65 is refused, and so is the letter O among the picks. A list must have
    // exactly four values: three are too few and five too many, with a message for each. The one
    // Refuses in between is a correct command that finds no history. At the end --help prints its
    // usage with status 0.
    return {
        "BadArgumentsShowTheUsage",
        {},
        {
            Misuses({}, "コマンドを指定してください。"),
            Misuses({"plan.krn"}, "コマンドを指定してください。"),
            Misuses({"show"}, "PLAN.krn を指定してください。"),
            Misuses({"show", "plan.krn", "--verbose"}, "使えない引数です: --verbose"),
            Misuses({"create", "plan.krn"}, "--grid を指定してください。"),
            Misuses(
                {"create", "plan.krn", "--grid", "1/2/3"},
                "--grid: 位ごとの数字を千の位から'/'で区切って4つ指定してください: --grid 0123456789/13/5/0"),
            Misuses({"create", "plan.krn", "--grid", "1/2/3/4", "--type", "combo"},
                    "--type: combo は使えません（box,mini,set,straight のどれか）。"),
            Misuses({"create", "plan.krn", "--grid", "1/2/3/4", "--exclude", "all,quad"},
                    "--exclude: quad は使えません（all,double,doubledouble,single,triple のどれか）。"),
            Misuses({"create", "plan.krn", "--grid", "1/2/3/4", "--add", "--add"},
                    "--add は一度だけ指定できます。"),
            Misuses({"extract", "plan.krn", "-n", "five"}, "-n: 10進数の整数で指定してください（five）"),
            Misuses({"extract", "plan.krn", "-n", "2", "-n", "3"}, "-n は一度だけ指定できます。"),
            Misuses({"extract", "plan.krn", "-n", "2", "--seed", "-1"}, "--seed: -1 は使えない値です。"),
            Misuses({"extract", "plan.krn", "-n", "2", "--seed", "4294967296"},
                    "--seed: 4294967296 は使えない値です。"),
            Misuses({"extract", "plan.krn", "-n", "2", "--axis", "12a4"},
                    "--axis: 軸数字を位ごとに1つずつ、千の位から指定してください: --axis 1234"),
            Misuses({"judge", "plan.krn", "--winning"}, "--winning のあとに DDDD を指定してください。"),
            Misuses({"report", "plan.krn", "--result", "--purchase-list", "out.txt"},
                    "[--purchase-list,--result] のどれか一つだけを指定してください（2個あります）。"),
            Misuses({"report", "plan.krn", "out.txt"},
                    "[--purchase-list,--result] のどれか一つを指定してください。"),
            Misuses({"db", "remove", "1030"}, "コマンドを指定してください。"),
            Misuses({"db", "list", "--server", "http://127.0.0.1"},
                    "list と --server は一緒に指定できません。"),
            Misuses({"db", "--server", "http://127.0.0.1", "add", "1030", "0812"},
                    "add と --server は一緒に指定できません。"),
            Misuses({"download", "--full"}, "DRAW を指定してください。"),
            // With no --from, the oldest stored draw: there is none.
            Refuses({"analyze", "--text", "out.txt"}, kNoHistory),
            Misuses({"analyze", "--from", "first"}, "--from: 10進数の整数で指定してください（first）"),
            Misuses({"analyze", "--from", "0x65"}, "--from: 10進数の整数で指定してください（0x65）"),
            Misuses({"predict", "numbers", "--from", "1", "--target", "2", "--picks", "1,0,0,O"},
                    "--picks: 10進数の整数で指定してください（O）"),
            Misuses({"predict"}, "コマンドを指定してください。"),
            Misuses({"predict", "digits", "--from", "1"}, "コマンドを指定してください。"),
            Misuses({"predict", "numbers", "--from", "1"}, "--target を指定してください。"),
            Misuses({"predict", "numbers", "--from", "1", "--target", "2", "--picks", "1,2,3"},
                    "--picks の値を4個指定してください（3個あります）。"),
            Misuses({"predict", "numbers", "--from", "1", "--target", "2", "--exclude-frequent", "1,1,1,1,1"},
                    "--exclude-frequent の値は4個までです（5個あります）。"),
            Misuses({"predict", "patterns", "--from", "1", "--target", "2", "--picks", "1,0,0,0"},
                    "使えない引数です: 1,0,0,0 --picks"),
            Misuses({"predict", "patterns", "--from", "1", "--target", "2", "--type", "combo"},
                    "--type: combo は使えません（box,set,straight のどれか）。"),
            Misuses({"predict", "extract", "plan.krn", "--from", "1", "--target", "2"},
                    "--count を指定してください。"),
            Misuses({"predict", "extract", "plan.krn", "--from", "1", "--target", "2", "--count", "1",
                     "--seed", "1"},
                    "使えない引数です: 1 --seed"),
            Misuses({"marksheet", "plan.krn", "--pages", "3-2"},
                    "--pages: FROM-TO（1 ≦ FROM ≦ TO）で指定してください: --pages 2-3"),
            Misuses({"marksheet", "plan.krn", "--pages", "0-2"},
                    "--pages: FROM-TO（1 ≦ FROM ≦ TO）で指定してください: --pages 2-3"),
            RunsPrinting({"--help"}, "使い方: kestrun-cli [オプション] コマンド\n"),
        },
    };
}

// Every session runs with a results server at "$SERVER" that gives this
// page for every month, so a draw on it is found with the first request,
// whatever today is.
const std::string kServedHistory = "draw_no,winning_number\n1035,5555\n";

// The page that the server gives for each request that is neither for the results files nor for a
// CSV file. Draws 1030 to 1032 follow each other, and 6180 stands apart.
std::string ServedMonthPage()
{
    // Draw 1032 mixes amounts with 該当なし, so that --full has both to print: 37,700円 comes out as
    // 37,700, and the two empty categories keep their words.
    return MonthPageBuilder()
        .Draw("1030", "0812")
        .Draw("1031", "1111")
        .Draw("1032", "2222", {"該当なし", "37,700円", "該当なし", "18,800円"})
        .Draw("6180", "1234")
        .Build();
}

// The database file after an update from an empty one: draws 1030 to 1032.
const std::string kUpdatedDatabase("\x03\x00\x04"
                                   "1030\x04"
                                   "1031\x04"
                                   "1032\x03\x00\x04"
                                   "0812\x04"
                                   "1111\x04"
                                   "2222",
                                   34);

// The operator's result pages as the source: single draws with and without prizes, then a database
// brought up to date from nothing.
Session DownloadSession()
{
    // With no settings file and no --server the commands refuse, since the results files are then
    // the source and have no address. 06180 passes as a number but is not found on the page, while
    // 0 is refused as a value. The update adds just 1030 to 1032 although the page also has 6180.
    // Running it again finds nothing new, which is a success.
    return {
        "DownloadAndUpdateFromTheResultsServer",
        {},
        {
            // The files are the source when nothing is set.
            Refuses({"download", "6180"}, kFilesAddressUnset),
            Runs({"download", "6180", "--server", kServer}, "1234\n"),
            Runs({"download", "--full", "1032", "--server", kServer},
                 "2222\nストレート 該当なし\nボックス 37,700\nセットストレート 該当なし\nセットボックス "
                 "18,800\n"),
            Refuses({"download", "06180", "--server", kServer}, "ダウンロードに失敗しました。"),
            Refuses({"download", "0", "--server", kServer}, "入力された値は正しくありません。"),
            Refuses({"download", "6180", "--server", "results.example.jp"},
                    "抽選結果サーバーのアドレスが正しくありません。"),
            Refuses({"db", "--file", "n4.dat", "update"}, kFilesAddressUnset),
            Writes(Runs({"db", "--file", "n4.dat", "update", "--server", kServer},
                        "第1030〜1032回の結果を追加しました。\n1030 0812\n1031 1111\n1032 2222\n"),
                   "n4.dat", kUpdatedDatabase),
            Runs({"db", "--file", "n4.dat", "update", "--server", kServer}, "新しい結果はありません。\n"),
        },
    };
}

// The stand-in of the operator's folder publishes draws 7120 to 7123.
std::string PublishedLines(Game game = Game::Numbers4)
{
    std::string text;
    for (std::int64_t draw = 7120; draw <= 7123; ++draw) {
        text += std::to_string(draw) + " " +
                (game == Game::Numbers3 ? Numbers3WinningNumberOf(draw) : WinningNumberOf(draw)) + "\n";
    }
    return text;
}

// ナンバーズ3's draw added by hand, then draws 7120 to 7123 with their date
// and five prizes as the files gave them.
std::string Numbers3DetailLines()
{
    // Draw 7119 was typed in, so nothing is known beyond its number; the six dashes stand for the
    // date and the five prizes.
    std::string text = "7119 " + Numbers3WinningNumberOf(7119) + " - - - - - -\n";
    for (std::int64_t draw = 7120; draw <= 7123; ++draw) {
        text += std::to_string(draw) + " " + Numbers3WinningNumberOf(draw) + " " + DateOf(draw) +
                " 84,700 14,100 49,400 7,000 8,400\n";
    }
    return text;
}

// The export of draws 7120 to 7123 as the files gave them.
std::string ExportedFromTheFiles()
{
    // Compared with the results pages, the files also give the numbers of winners and the sales,
    // so the header has five more columns than the history exported above.
    std::string text =
        "\xEF\xBB\xBF"
        "draw_no,draw_date,winning_number,digit1,digit2,digit3,digit4,straight_payout,box_payout,"
        "set_straight_payout,set_box_payout,straight_winners,box_winners,set_straight_winners,"
        "set_box_winners,sales\n";
    for (std::int64_t draw = 7120; draw <= 7123; ++draw) {
        const std::string winning = WinningNumberOf(draw);
        text += std::to_string(draw) + "," + DateOf(draw) + "," + winning;
        // The winning number is written whole and then once more digit by digit, each in its own
        // column.
        for (const char digit : winning) {
            text += "," + std::string(1, digit);
        }
        text += ",1008000,84000,546000,42000,9,203,52,745,190686200\n";
    }
    return text;
}

// The operator's results files as the source, for both games and for databases in different
// states: filled with a gap, holding one draw, and empty.
Session FilesSession()
{
    // The folder's address, with "$SERVER" still in it. Run replaces the marker in the arguments
    // and the test does so in the expected messages, so the real port never has to be known here.
    const std::string files = kServer + std::string(kResultsFolder);
    // The bundled history adds 7,105 draws and the files begin at 7120, so 7106 to 7119 are
    // missing. The update stores the four it has and still exits with 1. An empty database reports
    // no gap. The update without --game touches the user's databases, not n4.dat, which explains
    // why draws 7120 to 7123 are new there again. Draw 7119 is entered first because ナンバーズ3 is
    // left out until it has a draw.
    return {
        "DownloadAndUpdateFromTheResultsFiles",
        {},
        {
            Runs({"download", "--full", "7123", "--files", files},
                 WinningNumberOf(7123) + "\nストレート 1,008,000\nボックス 84,000\nセットストレート "
                                         "546,000\nセットボックス 42,000\n"),
            Refuses({"download", "7124", "--files", files},
                    "サーバーにファイルがありません（404）。\n" + kServer + FileTarget(7124)),
            Misuses({"download", "7123", "--files", files, "--server", kServer},
                    "--server と --files は一緒に指定できません。"),
            Misuses({"db", "--file", "n4.dat", "import"}, "FILE か --bundled を指定してください。"),
            Runs({"db", "--file", "n4.dat", "import", "--bundled"},
                 "追加: 7105件\n登録済み: 0件\n不一致: 0件\n読めない行: 0件\n"),
            // The draws the files hold are added all the same; the gap before
            // them is named with where to get it, and the update fails.
            KeepsWhatItDid(
                Refuses({"db", "--file", "n4.dat", "update", "--files", files},
                        "第7120〜7123回の結果を追加しました。\n第7106〜7119回の結果ファイルはありません。\n"
                        "「インポート...」で履歴ファイルから取り込んでください。")),
            Runs({"download", "--full", "--game", "3", "7123", "--files", files},
                 Numbers3WinningNumberOf(7123) +
                     "\nストレート 84,700\nボックス 14,100\nセットストレート 49,400\nセットボックス 7,000\n"
                     "ミニ 8,400\n"),
            Refuses({"download", "--game", "3", "7123", "--server", kServer},
                    "ナンバーズ3の結果は結果ファイルにだけあります。「結果サーバー設定」で「結果ファイル（現"
                    "行）」を選んでください。"),
            // Without --game and --file, one reading of the files brings both
            // games' databases up to date, once ナンバーズ3's holds a draw.
            Runs({"db", "--game", "3", "add", "7119", Numbers3WinningNumberOf(7119)}, ""),
            Runs({"db", "update", "--files", files}, "【ナンバーズ4】\n第7120〜7123回の結果を追加しました。\n"
                                                     "【ナンバーズ3】\n第7120〜7123回の結果を追加しました。\n"
                                                     "【ナンバーズ4】\n" +
                                                         PublishedLines() + "【ナンバーズ3】\n" +
                                                         PublishedLines(Game::Numbers3)),
            Runs({"db", "--game", "3", "list"},
                 "7119 " + Numbers3WinningNumberOf(7119) + "\n" + PublishedLines(Game::Numbers3)),
            Runs({"db", "--game", "3", "list", "--details"}, Numbers3DetailLines()),
            Refuses({"db", "--game", "3", "update", "--server", kServer},
                    "ナンバーズ3の結果は結果ファイルにだけあります。「結果サーバー設定」で「結果ファイル（現"
                    "行）」を選んでください。"),
            Runs({"db", "--file", "new.dat", "update", "--files", files},
                 "第7120〜7123回の結果を追加しました。\n" + PublishedLines()),
            Runs({"db", "--file", "new.dat", "update", "--files", files}, "新しい結果はありません。\n"),
            Writes(Runs({"db", "--file", "new.dat", "export", "new.csv"}), "new.csv", ExportedFromTheFiles()),
        },
    };
}

// Without --files or --server, the settings choose the files.
Session ConfiguredFilesSession()
{
    // The address in the settings file is written with the marker, which the test replaces as it
    // writes the file. An explicit --server still wins over Source=files, as the second step
    // shows.
    return {
        "TheFilesComeFromTheSettingsFile",
        {{"config/3uvnkrnsys.ini", "[Download]\nSource=files\nServer=" + kServer +
                                       "\nFilesAddress=" + kServer + std::string(kResultsFolder) + "\n"}},
        {
            Runs({"download", "7123"}, WinningNumberOf(7123) + "\n"),
            Runs({"download", "6180", "--server", kServer}, "1234\n"),
        },
    };
}

Session ConfiguredServerSession()
{
    // With a server in the settings and no source chosen, the pages of that server are read. The
    // update without --file lands in the user's database, whose folder does not exist before.
    return {
        "TheServerComesFromTheSettingsFile",
        {{"config/3uvnkrnsys.ini", "[Download]\nServer=" + kServer + "\n"}},
        {
            Runs({"download", "6180"}, "1234\n"),
            Writes(Runs({"db", "update"},
                        "第1030〜1032回の結果を追加しました。\n1030 0812\n1031 1111\n1032 2222\n"),
                   kUserDatabase, kUpdatedDatabase),
            // --server wins over the settings file.
            Refuses({"download", "6180", "--server", "ftp://127.0.0.1"},
                    "抽選結果サーバーのアドレスが正しくありません。"),
        },
    };
}

// Twelve draws: few enough to work the statistics out by hand.
const std::vector<std::pair<std::string, std::string>> kDraws = {
    {"101", "1234"}, {"102", "5678"}, {"103", "1111"}, {"104", "9012"}, {"105", "3456"}, {"106", "7890"},
    {"107", "1357"}, {"108", "2468"}, {"109", "1122"}, {"110", "3344"}, {"111", "5566"}, {"112", "1290"},
};

// The database file of the draws: per list a 16-bit count and texts with a
// one-byte length.
std::string DatabaseBytes(const std::vector<std::pair<std::string, std::string>>& draws)
{
    // lists[0] collects the draw numbers and lists[1] the winning numbers. The two must have the
    // same count and order, because a draw is a pair at the same place in both.
    std::string lists[2];
    for (std::string& list : lists) {
        // The count as two bytes, the low one first. The high one is fixed at zero, so this helper
        // serves for up to 255 draws, and the texts likewise up to 255 bytes.
        list = {static_cast<char>(draws.size()), '\0'};
    }
    for (const auto& [drawNumber, winningNumber] : draws) {
        // Adding a char to a string puts the length byte before the text. For draw 1 with 019 the
        // file is 01 00 01 "1", then 01 00 03 "019".
        lists[0] += static_cast<char>(drawNumber.size()) + drawNumber;
        lists[1] += static_cast<char>(winningNumber.size()) + winningNumber;
    }
    return lists[0] + lists[1];
}

// Cells given with "," for brevity, shown with tabs.
std::string Tabbed(std::string cells)
{
    // Turns every comma into a tab, so a cell that itself needs a comma cannot be given this way.
    // The line feed at the end completes the row.
    std::ranges::replace(cells, ',', '\t');
    return cells + "\n";
}

// The column titles for the first position. The test for ナンバーズ3 has its own, because that game has
// no class オール.
const std::string kThousandsTitles =
    Tabbed("数字（千）,出現回数,出現率(%),出現率の判定,周期,連続回数,連続率(%),連続率の判定,オール（回）,"
           "オール率(%),オール率の判定,トリプル（回）,トリプル率(%),トリプル率の判定,ダブル（回）,ダブル率(%)"
           ",ダブル率の判定,"
           "シングル（回）,シングル率(%),シングル率の判定,最後に出現した開催回,移行数字ベスト3");

// The thousands digits from draw 101 on are 1 5 1 9 3 7 1 2 1 3 5 1: digit 1
// comes at 101, 103, 107, 109 and 112 (cycle 11 / 4), in 1111 as all and in
// 1122 as double, and is followed by 5, 9, 2 and 3; ⌊12 / 5⌋ = 2 is the
// highest transition count searched.
const std::vector<std::string> kThousandsRowsFrom101 = {
    "0,0,0.00,,0.00,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,1:[-]　2:[-]　3:[-]",
    "1,5,41.67,,2.75,0,0.00,,1,20.00,,0,0.00,,1,20.00,,3,60.00,,112,1:[2]　2:[3]　3:[5]",
    "2,1,8.33,,0.00,0,0.00,,0,0.00,,0,0.00,,0,0.00,,1,100.00,,108,1:[1]　2:[0]　3:[2]",
    "3,2,16.67,,5.00,0,0.00,,0,0.00,,0,0.00,,1,50.00,,1,50.00,,110,1:[5]　2:[7]　3:[0]",
    "4,0,0.00,,0.00,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,1:[-]　2:[-]　3:[-]",
    "5,2,16.67,,9.00,0,0.00,,0,0.00,,0,0.00,,1,50.00,,1,50.00,,111,1:[1]　2:[0]　3:[2]",
    "6,0,0.00,,0.00,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,1:[-]　2:[-]　3:[-]",
    "7,1,8.33,,0.00,0,0.00,,0,0.00,,0,0.00,,0,0.00,,1,100.00,,106,1:[1]　2:[0]　3:[2]",
    "8,0,0.00,,0.00,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,1:[-]　2:[-]　3:[-]",
    "9,1,8.33,,0.00,0,0.00,,0,0.00,,0,0.00,,0,0.00,,1,100.00,,104,1:[3]　2:[0]　3:[1]",
};

// The titles and the ten digit rows for the thousands, the first of the tables that analyze
// prints. Callers compare it as the beginning of the output.
std::string ThousandsTableFrom101()
{
    std::string table = kThousandsTitles;
    for (const std::string& row : kThousandsRowsFrom101) {
        table += Tabbed(row);
    }
    return table;
}

// The statistics of twelve known draws, on screen, as a text report and as CSV. The database is
// called Numbers4DB.dat and lies in the current folder, so it is found without --db.
Session AnalysisSession()
{
    // Digit 1 comes 5 times in 12 draws, 41.67 %. From draw 105 it comes at 107, 109 and 112: 3 /
    // 12 = 25.00 %, and the cycle is (112 - 107) / 2 = 2.50. The draw given with --from must
    // exist, so 100 is refused. Without --from the report names 101, the oldest draw stored.
    return {
        "AnalysisWithExports",
        {{"work/Numbers4DB.dat", DatabaseBytes(kDraws)}},
        {
            WritesStarting(RunsPrinting({"analyze", "--from", "101", "--text", "report.txt"},
                                        ThousandsTableFrom101() + "\n"),
                           "report.txt",
                           ReportBytes("第101回から現在までのデータの分析結果\n\n＜千の位＞\n"
                                       "数字　出現回数　出現率（%）　判定　周期　連続回数　連続率（%"
                                       "）　判定　最後に出現した開催回　　　"
                                       "移行数字ベスト3\n"
                                       "0　        0　    0.00　　　　　     0.00　      0　   "
                                       "0.00　　　　　　　　　　　　　　     0　　"
                                       "1:[-]　2:[-]　3:[-]\n"
                                       "1　        5　   41.67　　　　　     2.75　      0　   "
                                       "0.00　　　　　　　　　　　　　　   112　　"
                                       "1:[2]　2:[3]　3:[5]\n")),
            // From draw 105 the rates still divide by all twelve draws, and
            // the last appearance of 9 (draw 104) lies before the range.
            WritesStarting(
                RunsPrinting({"analyze", "--csv", "stats.csv", "--from", "105"}, kThousandsTitles),
                "stats.csv",
                ReportBytes(
                    "＜千の位＞\n"
                    "数字,出現回数,出現率（%）,出現率の判定,周期,連続回数,連続率（%）,連続率の判定,"
                    "オール（回）,オール率（%）,オール率の判定,"
                    "トリプル（回）,トリプル率（%）,トリプル率の判定,ダブル（回）,ダブル率（%）,"
                    "ダブル率の判定,シングル（回）,"
                    "シングル率（%）,シングル率の判定,最後に出現した開催回,移行数字ベスト3\n"
                    "0,0,0.00,,0.00,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,1:[-]　2:[-]　3:[-]\n"
                    "1,3,25.00,,2.50,0,0.00,,0,0.00,,0,0.00,,1,33.33,,2,66.67,,112,1:[2]　2:[3]　3:[0]\n"
                    "2,1,8.33,,0.00,0,0.00,,0,0.00,,0,0.00,,0,0.00,,1,100.00,,108,1:[1]　2:[0]　3:[2]\n"
                    "3,2,16.67,,5.00,0,0.00,,0,0.00,,0,0.00,,1,50.00,,1,50.00,,110,1:[5]　2:[7]　3:[0]\n"
                    "4,0,0.00,,0.00,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,1:[-]　2:[-]　3:[-]\n"
                    "5,1,8.33,,0.00,0,0.00,,0,0.00,,0,0.00,,1,100.00,,0,0.00,,111,1:[1]　2:[0]　3:[2]\n"
                    "6,0,0.00,,0.00,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,1:[-]　2:[-]　3:[-]\n"
                    "7,1,8.33,,0.00,0,0.00,,0,0.00,,0,0.00,,0,0.00,,1,100.00,,106,1:[1]　2:[0]　3:[2]\n"
                    "8,0,0.00,,0.00,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,1:[-]　2:[-]　3:[-]\n"
                    "9,0,0.00,,0.00,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,0.00,,104,1:[-]　2:[-]　3:[-]\n"
                    "\n＜百の位＞\n")),
            // Decimal, as the window reads it: not octal 65.
            RunsPrinting({"analyze", "--from", "0101"}, ThousandsTableFrom101()),
            // Without --from, from the oldest stored draw, as the window first
            // offers it; the report names it.
            WritesStarting(RunsPrinting({"analyze", "--text", "oldest.txt"}, ThousandsTableFrom101()),
                           "oldest.txt", ReportBytes("第101回から現在までのデータの分析結果\n")),
            Refuses({"analyze", "--from", "100"}, "指定した開催回のデータが見つかりませんでした。"),
            Refuses({"analyze", "--from", "101", "--csv", "no-such-folder/stats.csv"},
                    "エラーが発生しました。\nno-such-folder/stats.csv: "
                    "ファイルまたはフォルダーが見つかりません。"),
        },
    };
}

// ナンバーズ3 with --game 3: 百 十 一 and the classes トリプル, ダブル and
// シングル. The 百 digits of draws 1, 2, 4 and 5 are 0 5 5 9, in 019, 555,
// 505 and 919: 5 once as triple and once as double, 9 as double.
Session Numbers3AnalysisSession()
{
    // The tables start with 百 and there are three classes instead of four, so each row is three
    // cells shorter than for ナンバーズ4.
    const std::string titles = Tabbed(
        "数字（百）,出現回数,出現率(%),出現率の判定,周期,連続回数,連続率(%),連続率の判定,トリプル（回）,"
        "トリプル率(%),トリプル率の判定,ダブル（回）,ダブル率(%),ダブル率の判定,シングル（回）,シングル率(%),"
        "シングル率の判定,"
        "最後に出現した開催回,移行数字ベスト3");
    // The rest of a row after a digit that never came in this position: zeros, no last draw and no
    // followers.
    const std::string never = ",0,0.00,,0.00,0,0.00,,0,0.00,,0,0.00,,0,0.00,,0,1:[-]　2:[-]　3:[-]\n";
    // Digit 5 comes in 555 and 505, so 2 of 4 draws are 50.00 %, and the cycle is 4 - 2 = 2.00.
    // Draw 3 is not stored, yet 2 and 4 count as following each other, which gives one repetition.
    // The heading of the next table at the end proves that digit 9 is the last row.
    const std::string hundredsCsv =
        "＜百の位＞\n"
        "数字,出現回数,出現率（%）,出現率の判定,周期,連続回数,連続率（%）,連続率の判定,トリプル（回）,"
        "トリプル率（%）,トリプル率の判定,ダブル（回）,"
        "ダブル率（%）,ダブル率の判定,シングル（回）,シングル率（%）,シングル率の判定,最後に出現した開催回,"
        "移行数字ベスト3\n"
        "0,1,25.00,,0.00,0,0.00,,0,0.00,,0,0.00,,1,100.00,,1,1:[0]　2:[1]　3:[2]\n" +
        ("1" + never + "2" + never + "3" + never + "4" + never) +
        "5,2,50.00,,2.00,1,50.00,,1,50.00,,1,50.00,,0,0.00,,4,1:[0]　2:[1]　3:[2]\n" +
        ("6" + never + "7" + never + "8" + never) +
        "9,1,25.00,,0.00,0,0.00,,0,0.00,,1,100.00,,0,0.00,,5,1:[0]　2:[1]　3:[2]\n\n＜十の位＞\n";
    // Each rate is judged for 3 positions x 10 digits, hence 30 per kind, and four draws are too
    // few to put any outside the range of chance. The last step asks for ナンバーズ4, and since only
    // Numbers3DB.dat is there it finds no history instead of reading the other game's.
    return {
        "Numbers3Analysis",
        {{"work/Numbers3DB.dat", DatabaseBytes({{"1", "019"}, {"2", "555"}, {"4", "505"}, {"5", "919"}})}},
        {
            RunsPrinting(
                {"analyze", "--game", "3"},
                titles + Tabbed("0,1,25.00,,0.00,0,0.00,,0,0.00,,0,0.00,,1,100.00,,1,1:[0]　2:[1]　3:[2]")),
            WritesStarting(RunsPrinting({"analyze", "--game", "3", "--csv", "stats.csv"}, titles),
                           "stats.csv", ReportBytes(hundredsCsv)),
            WritesStarting(
                RunsPrinting({"analyze", "--game", "3", "--from", "4", "--text", "report.txt"}, titles),
                "report.txt", ReportBytes("第4回から現在までのデータの分析結果\n\n＜百の位＞\n")),
            // After the lists, how the rates stand beside fair draws.
            RunsEnding(
                {"analyze", "--game", "3"},
                "\t1:[0]　2:[1]　3:[2]\n\n出現率: 30件中0件が偶然の範囲外\n連続率: 30件中0件が偶然の範囲外\n"
                "トリプル率: 30件中0件が偶然の範囲外\nダブル率: 30件中0件が偶然の範囲外\n"
                "シングル率: 30件中0件が偶然の範囲外\n"),
            // The ナンバーズ4 database beside it is another history.
            Refuses({"analyze", "--from", "1"}, kNoHistory),
        },
    };
}

// A prediction from the analysis of every draw, of the database "draws.dat".
std::vector<std::string> Predict(std::string kind, std::initializer_list<std::string> more)
{
    // The common words of a prediction: its kind, the database and the first draw. Steps that
    // check another start draw or leave --from out spell the command out themselves.
    std::vector<std::string> args = {"predict", std::move(kind), "--db", "draws.dat", "--from", "101"};
    args.insert(args.end(), more);
    return args;
}

// The refusal for a target whose result is already stored; draw 112 is the newest, so 113 is the
// first that can be predicted.
const std::string kAlreadyDrawn =
    "すでに結果が出ています。\n現時点でのデータを元に予想しますので\n過去の予想は意味がありません。";

// Seed 7: five thousands digits, two hundreds and one tens digit; the
// previous draw 1290 gives none of its digits at their positions.
const std::string kPickTable = "数字\t千の位\t百の位\t十の位\t一の位\n"
                               "0\t\t対抗○\t\t\n"
                               "1\t\t\t本命◎\t\n"
                               "2\t本命◎\t\t\t\n"
                               "3\t\t\t\t\n"
                               "4\t対抗○\t\t\t\n"
                               "5\t\t\t\t\n"
                               "6\t対抗○\t本命◎\t\t\n"
                               "7\t穴▲\t\t\t\n"
                               "8\t穴▲\t\t\t\n"
                               "9\t\t\t\t\n";

// Digits are predicted per position and can be handed to a plan. The refusals come first and each
// changes one thing in an otherwise valid command.
Session NumberPredictionSession()
{
    // Six picks in one position and three rare digits to leave out are too many. Target 120 works
    // only without --exclude-previous, which would need draw 119. Seed 7 picks 2, 4, 6, 7, 8 for
    // the thousands, 0 and 6 for the hundreds and 1 for the tens, so the plan's grid becomes
    // 24678/06/1/ with the units empty. Its axis line names the best digit of each position. The
    // plan's type, reductions, prizes and lines are gone after --apply.
    return {
        "NumberPredictionAppliedToAPlan",
        {{"work/draws.dat", DatabaseBytes(kDraws)}},
        {
            Refuses(Predict("numbers", {"--target", "113"}), "予想数字数を決めてください。"),
            Refuses(Predict("numbers", {"--target", "", "--picks", "1,0,0,0"}),
                    "今回の開催回を入力してください。"),
            Refuses(Predict("numbers", {"--target", "112", "--picks", "1,0,0,0"}), kAlreadyDrawn),
            Refuses(Predict("numbers", {"--target", "113", "--picks", "0,6,0,0"}),
                    "入力されたデータは正しくありません。"),
            Refuses(
                Predict("numbers", {"--target", "113", "--picks", "1,0,0,0", "--exclude-rare", "0,0,0,3"}),
                "入力されたデータは正しくありません。"),
            Refuses(Predict("numbers", {"--target", "120", "--picks", "1,0,0,0", "--exclude-previous"}),
                    "前回のデータがありません。"),
            Refuses({"predict", "numbers", "--db", "draws.dat", "--from", "99", "--target", "113", "--picks",
                     "1,0,0,0"},
                    "指定した開催回のデータが見つかりませんでした。"),
            Runs(Predict("numbers",
                         {"--target", "113", "--picks", "5,2,1,0", "--exclude-previous", "--seed", "7"}),
                 kPickTable),
            // Without --from, from the oldest stored draw, 101.
            Runs({"predict", "numbers", "--db", "draws.dat", "--target", "113", "--picks", "5,2,1,0",
                  "--exclude-previous", "--seed", "7"},
                 kPickTable),
            Runs({"create", "plan.krn", "--grid", "1/2/3/4", "--type", "box", "--k-reduce"},
                 "パターン作成終了\n"),
            Runs({"judge", "plan.krn", "--winning", "4321", "--draw", "50", "--prize-box", "37,500"},
                 "結果判定終了\n"),
            Runs(Predict("numbers", {"--target", "113", "--picks", "5,2,1,0", "--exclude-previous", "--seed",
                                     "7", "--apply", "plan.krn"}),
                 kPickTable + "軸数字: 2,6,1,\n"),
            // A pattern reset, then the target draw and exactly the picks.
            RunsPrinting({"show", "--json", "plan.krn"},
                         ShowAll({{"m_drawNumber", "113"}, {"m_digitGrid", "24678/06/1/"}}, "", "")),
        },
    };
}

// Seed 3: the five best numbers for draw 113.
const std::string kPredictedLines = "00001:   [ 2611 ]\n"
                                    "00002:   [ 1611 ]\n"
                                    "00003:   [ 2111 ]\n"
                                    "00004:   [ 2011 ]\n"
                                    "00005:   [ 4611 ]\n";
// The three of them that score best for draw 114.
const std::string kKeptLines = "00001:   [ 1611 ]\n"
                               "00002:   [ 2611 ]\n"
                               "00003:   [ 2111 ]\n";

// Whole numbers are predicted, then the lines of a plan are thinned out by how well they score for
// the next draw.
Session PatternPredictionSession()
{
    // The count must lie within 1 to 100; 0 and 101 have different messages. After --apply the
    // plan keeps type 2 but loses its grid, and 5 lines stand before and after reduction.
    // Extracting for draw 114 keeps 3 of them in the order of their new scores, so 1611 now comes
    // before 2611. Asking for 3 out of 3 is refused, as the count must be smaller than the number
    // of lines.
    return {
        "PatternPredictionAndExtractionByPrediction",
        {{"work/draws.dat", DatabaseBytes(kDraws)}},
        {
            Refuses(Predict("patterns", {"--target", "113", "--count", "0"}),
                    "予想パターン数を決めてください。"),
            Refuses(Predict("patterns", {"--target", "113", "--count", "101"}),
                    "入力されたデータは正しくありません。"),
            Refuses(Predict("patterns", {"--target", "112"}), kAlreadyDrawn),
            Runs(Predict("patterns", {"--target", "113", "--count", "5", "--seed", "3"}), kPredictedLines),
            Runs({"create", "plan.krn", "--grid", "1/2/3/4", "--type", "set"}, "パターン作成終了\n"),
            // The plan's play type is handed in and put back.
            Runs(Predict("patterns",
                         {"--target", "113", "--count", "5", "--seed", "3", "--apply", "plan.krn"}),
                 kPredictedLines),
            RunsPrinting({"show", "--json", "plan.krn"}, ShowAll({{"m_drawNumber", "113"},
                                                                  {"m_playType", "2"},
                                                                  {"m_countBeforeReduction", "5"},
                                                                  {"m_countAfterReduction", "5"}},
                                                                 kPredictedLines, "")),
            Runs({"predict", "extract", "plan.krn", "--db", "draws.dat", "--from", "101", "--target", "114",
                  "--count", "3"},
                 kKeptLines),
            RunsPrinting({"show", "--json", "plan.krn"}, ShowAll({{"m_drawNumber", "114"},
                                                                  {"m_playType", "2"},
                                                                  {"m_countBeforeReduction", "5"},
                                                                  {"m_countAfterReduction", "3"}},
                                                                 kKeptLines, "")),
            Refuses({"predict", "extract", "plan.krn", "--db", "draws.dat", "--from", "101", "--target",
                     "114", "--count", "3"},
                    "入力されたデータは正しくありません。"),
            Refuses({"predict", "extract", "plan.krn", "--db", "draws.dat", "--from", "101", "--target",
                     "114", "--count", "0"},
                    "抽出パターン数を決めてください。"),
            Refuses({"predict", "extract", "plan.krn", "--db", "draws.dat", "--from", "101", "--target",
                     "112", "--count", "1"},
                    "今回の開催回を入力してください。\n"),
            Refuses({"predict", "extract", "missing.krn", "--db", "draws.dat", "--from", "101", "--target",
                     "114", "--count", "1"},
                    "ファイルを開けませんでした。\nmissing.krn: ファイルまたはフォルダーが見つかりません。"),
        },
    };
}

// The text output of the mark sheets, which gives the marks and index texts in units of 0.1 mm,
// with y falling from 0 at the top edge.
Session MarkSheetSession()
{
    // A page takes five lines, so the six numbers 1230 to 1235 need two and page 2 holds only the
    // last. Digit d stands at 150 + 63.3 x d, cut to whole units: 1 at 213, 2 at 276, 3 at 339 and
    // 5 at 466. The index still names the full range 00006 to 00010. Asking for page 3 is refused,
    // and so are a plan without lines and the fixtures with unusable print settings.
    return {
        "MarkSheetPages",
        {{"config/3uvnkrnsys.ini", "[PS]\nPTY=1\nBKU=1\nNKU=3\n"},
         {"work/pitch.krn", Fixture("pitch-intmax.krn")},
         {"work/offset.krn", Fixture("offsetx-intmax.krn")},
         {"work/digit.krn", Fixture("marksheet-digit.krn")}},
        {
            Runs({"create", "plan.krn", "--grid", "1/2/3/012345"}, "パターン作成終了\n"),
            // Line 6, 1235, alone on page 2 of a sideways sheet; the digit
            // rows lie 63.3 apart, so row 3 starts at -trunc(339.9).
            Runs({"marksheet", "plan.krn", "--pages", "2-2"}, "font Arial 40 0\n"
                                                              "page 2\n"
                                                              "mark 370 -213 380 -253\n"
                                                              "mark 405 -276 415 -316\n"
                                                              "mark 440 -339 450 -379\n"
                                                              "mark 475 -466 485 -506\n"
                                                              "mark 510 -213 520 -253\n"
                                                              "mark 1455 -276 1465 -316\n"
                                                              "text 70 -70 2 Page\n"
                                                              "text 70 -110 No.00006\n"
                                                              "text 70 -150  - 00010\n"),
            RunsPrinting({"marksheet", "plan.krn"}, "font Arial 40 0\n"
                                                    "page 1\n"
                                                    "mark 370 -213 380 -253\n"
                                                    "mark 405 -276 415 -316\n"
                                                    "mark 440 -339 450 -379\n"
                                                    "mark 475 -150 485 -190\n"),
            Refuses({"marksheet", "plan.krn", "--pages", "2-3"},
                    "--pages: プランの最後のページは2ページです。"),
            Runs({"new", "empty.krn"}),
            Refuses({"marksheet", "empty.krn"}, "印刷する買い目がありません。"),
            Refuses({"marksheet", "pitch.krn"}, "印刷設定が範囲外のため印刷できません。"),
            Refuses({"marksheet", "offset.krn", "--pages", "1-1"}, "印刷設定が範囲外のため印刷できません。"),
            Refuses({"marksheet", "digit.krn"}, "予期しないファイル形式です。"),
            Refuses({"marksheet", "plan.krn", "--pdf", "missing/sheets.pdf"}, "エラーが発生しました。"),
        },
    };
}

// ナンバーズ3 with --game 3: its plans of three digits and of ミニ, made,
// shown, extracted, filtered, judged, reported and laid out; an option the
// plan's game cannot take is a usage error.
Session Numbers3Session()
{
    // The grid for all 1,000 three-digit numbers.
    const std::string fullGrid3 = "0123456789/0123456789/0123456789";
    // Of 1,000 numbers the 10 triples are left out for box, giving 990. One order of each group
    // leaves 120 with three different digits and 90 with a pair, 210 in all. The sum 0-1 fits just
    // the group of 0, 0 and 1, so 209 go. ミニ keeps its empty 百 position in the grid and wins with
    // 23 against 123. After a plan exists, its own game decides, and a --game that disagrees is a
    // usage error.
    return {
        "Numbers3PlansFromTheCommandLine",
        {},
        {
            Runs({"create", "box.krn", "--game", "3", "--grid", fullGrid3, "--type", "box", "--k-reduce",
                  "--seed", "1"},
                 "パターン作成終了\n"),
            RunsPrinting({"show", "box.krn"},
                         "ゲーム: ナンバーズ3\n開催回:\n申込タイプ: ボックス\n数字:\n"
                         "  百の位: 0123456789\n  十の位: 0123456789\n  一の位: 0123456789\n"
                         "K削減（ボックス）: する\nK削減（セット）: しない\n"
                         "削減オプション: トリプルは除外\n"
                         "パターン: 990通り（削減前） ⇒ 210通り\n購入口数: 210口\n"),
            Misuses({"show", "--game", "4", "box.krn"},
                    "--game: box.krn はナンバーズ3のプランです（--game 4 とは合いません）"),
            Misuses({"filter", "box.krn", "--exclude-numbers", "1234"},
                    "--exclude: 3桁の数字を','で区切って指定してください: --exclude 123,056"),
            Runs({"filter", "box.krn", "--sum", "0-1"},
                 "数字の合計: 単独で209口、順に209口を除外\n1口フィルター適用\n"),
            Refuses({"judge", "box.krn", "--winning", "1234"}, "数字が正しく入力されていません。"),
            Runs({"create", "mini.krn", "--game", "3", "--grid", "/0123456789/0123456789", "--type", "mini"},
                 "パターン作成終了\n"),
            Runs({"extract", "mini.krn", "-n", "1", "--axis", "23", "--seed", "2"}, "1口抽出完了\n"),
            Runs({"judge", "mini.krn", "--winning", "123", "--draw", "7000", "--prize-mini", "9,200"},
                 "結果判定終了\n"),
            RunsPrinting({"show", "--json", "mini.krn"},
                         "{\n  \"game\": \"numbers3\",\n  \"drawNumber\": \"7000\",\n"
                         "  \"digitGrid\": [\"\", \"0123456789\", \"0123456789\"],\n  \"playType\": 3,\n"),
            Writes(Runs({"report", "mini.krn", "--purchase-list", "list.txt"}), "list.txt",
                   ReportBytes("\n第　7000　回　　ナンバーズ3　　購入パターンリスト\n\n"
                               "購入パターン数：1口　　購入金額：200円\n\n"
                               "00001:  [ 2, 3 ]\n")),
            Runs({"create", "mark.krn", "--game", "3", "--grid", "/2/3", "--type", "mini"},
                 "パターン作成終了\n"),
            Runs({"marksheet", "mark.krn"},
                 "font Arial 40 2700\npage 1\n"
                 "mark 453 -420 493 -430\nmark 390 -455 430 -465\nmark 136 -490 176 -500\n"
                 "text 700 -80 1 Page\ntext 660 -80 No.00001\ntext 620 -80  - 00005\n"),
            Misuses({"create", "mini.krn", "--grid", "1/2/3", "--type", "mini"},
                    "--grid: ミニは十の位と一の位だけです。百の位は空にしてください: --grid /0123456789/5"),
            Misuses({"create", "other.krn", "--game", "3", "--grid", "1/2/3/4"},
                    "--grid: 位ごとの数字を百の位から'/'で区切って3つ指定してください: --grid 0123/45/6789"),
            Misuses({"create", "other.krn", "--game", "3", "--grid", "1/2/3", "--exclude", "all"},
                    "--exclude: ナンバーズ3では数字の種類は triple、double、single です。"),
            Misuses({"create", "four.krn", "--grid", "1/2/3/4", "--type", "mini"},
                    "--type: ナンバーズ4ではミニは申し込めません（ナンバーズ3の申込タイプです）。"),
            Runs({"create", "four.krn", "--grid", "1/2/3/4"}, "パターン作成終了\n"),
            Misuses({"judge", "four.krn", "--winning", "1234", "--prize-mini", "9,200"},
                    "--prize-mini: ナンバーズ4ではミニの賞金はありません。"),
            Misuses({"create", "four.krn", "--game", "3", "--grid", "1/2/3"},
                    "--game: four.krn はナンバーズ4のプランです（--game 3 とは合いません）"),
        },
    };
}

// ナンバーズ3's predictions read Numbers3DB.dat: with --game 3, or because
// the plan is a ナンバーズ3 plan. The previous draw 129 gives none of its
// digits at their positions.
Session Numbers3PredictionSession()
{
    // The same shape as the twelve draws for ナンバーズ4, with three digits. Draw 112 is again the
    // newest, so 113 is the target.
    const std::vector<std::pair<std::string, std::string>> draws = {
        {"101", "123"}, {"102", "567"}, {"103", "111"}, {"104", "901"}, {"105", "345"}, {"106", "789"},
        {"107", "135"}, {"108", "246"}, {"109", "112"}, {"110", "334"}, {"111", "556"}, {"112", "129"}};
    // Seed 7 with 3, 2 and 1 picks: 2, 7, 8 for 百, 0 and 6 for 十, and 1 for 一. The columns follow
    // the game, so there is no 千の位.
    const std::string picks = "数字\t百の位\t十の位\t一の位\n"
                              "0\t\t対抗○\t\n"
                              "1\t\t\t本命◎\n"
                              "2\t本命◎\t\t\n"
                              "3\t\t\t\n4\t\t\t\n5\t\t\t\n"
                              "6\t\t本命◎\t\n"
                              "7\t対抗○\t\t\n"
                              "8\t対抗○\t\t\n"
                              "9\t\t\t\n";
    // The same seed with no picks for 百: its column stays empty, while 十 and 一 get the same digits
    // as in the table above.
    const std::string miniPicks = "数字\t百の位\t十の位\t一の位\n"
                                  "0\t\t対抗○\t\n"
                                  "1\t\t\t本命◎\n"
                                  "2\t\t\t\n3\t\t\t\n4\t\t\t\n5\t\t\t\n"
                                  "6\t\t本命◎\t\n"
                                  "7\t\t\t\n8\t\t\t\n9\t\t\t\n";
    const std::string fullGrid3 = "0123456789/0123456789/0123456789";
    return {
        "Numbers3Predictions",
        {{"work/Numbers3DB.dat", DatabaseBytes(draws)}},
        {
            Runs({"predict", "numbers", "--game", "3", "--target", "113", "--picks", "3,2,1",
                  "--exclude-previous", "--seed", "7"},
                 picks),
            Misuses({"predict", "numbers", "--game", "3", "--target", "113", "--picks", "3,2,1,0"},
                    "--picks の値は3個までです（4個あります）。"),
            Misuses({"predict", "numbers", "--game", "3", "--target", "113", "--exclude-rare", "1,1",
                     "--picks", "1,0,0"},
                    "--exclude-rare の値を3個指定してください（2個あります）。"),
            Runs({"create", "box.krn", "--game", "3", "--grid", fullGrid3, "--type", "box", "--seed", "1"},
                 "パターン作成終了\n"),
            // The plan's game and play type: no トリプル, three digits.
            Runs({"predict", "patterns", "--target", "113", "--count", "4", "--seed", "3", "--apply",
                  "box.krn"},
                 "00001:  [ 6, 6, 1 ]\n00002:  [ 6, 1, 6 ]\n00003:  [ 1, 6, 6 ]\n00004:  [ 2, 6, 6 ]\n"),
            Misuses({"predict", "patterns", "--game", "4", "--target", "113", "--apply", "box.krn"},
                    "--game: box.krn はナンバーズ3のプランです（--game 4 とは合いません）"),
            Runs({"predict", "extract", "box.krn", "--target", "114", "--count", "2"},
                 "00001:  [ 6, 6, 1 ]\n00002:  [ 2, 6, 6 ]\n"),
            Misuses({"predict", "extract", "box.krn", "--game", "4", "--target", "114", "--count", "1"},
                    "--game: box.krn はナンバーズ3のプランです（--game 4 とは合いません）"),
            Runs({"create", "mini.krn", "--game", "3", "--grid", "/0123456789/0123456789", "--type", "mini"},
                 "パターン作成終了\n"),
            Misuses({"predict", "numbers", "--target", "113", "--picks", "1,2,1", "--apply", "mini.krn"},
                    "--picks: ミニは十の位と一の位だけです。百の位は0にしてください: --picks 0,2,1"),
            // The ミニ plan stays one, with the picks of 十 and 一.
            Runs({"predict", "numbers", "--target", "113", "--picks", "0,2,1", "--seed", "7", "--apply",
                  "mini.krn"},
                 miniPicks + "軸数字: ,6,1\n"),
            RunsPrinting({"show", "--json", "mini.krn"},
                         "{\n  \"game\": \"numbers3\",\n  \"drawNumber\": \"113\",\n"
                         "  \"digitGrid\": [\"\", \"06\", \"1\"],\n  \"playType\": 3,\n"),
            Misuses({"predict", "patterns", "--target", "113", "--type", "mini"},
                    "--type: ナンバーズ4ではミニは申し込めません（ナンバーズ3の申込タイプです）。"),
            Runs({"predict", "patterns", "--game", "3", "--target", "113", "--type", "mini", "--count", "2",
                  "--seed", "3"},
                 "00001:  [ 9, 1 ]\n00002:  [ 6, 2 ]\n"),
            // The recent winners of the plan's game: 112 won at draw 109.
            Runs({"create", "ones.krn", "--game", "3", "--grid", "1/0123456789/2"}, "パターン作成終了\n"),
            Runs({"filter", "ones.krn", "--not-won-within", "12"},
                 "最近の当選数字: 単独で1口、順に1口を除外\n9口フィルター適用\n"),
        },
    };
}

// The sessions that run: one that is not listed here is never played. The order has no influence
// on the results, since each gets its own folders and server.
std::vector<Session> Sessions()
{
    return {PlanSession(),
            AxisAddAndDeleteSession(),
            EffectiveOptionsSession(),
            FilterSession(),
            RefusalsSession(),
            PrintSettingsSession(),
            DatabaseSession(),
            HistoryImportSession(),
            DownloadSession(),
            ConfiguredServerSession(),
            FilesSession(),
            ConfiguredFilesSession(),
            AnalysisSession(),
            Numbers3AnalysisSession(),
            Numbers3PredictionSession(),
            NumberPredictionSession(),
            PatternPredictionSession(),
            MarkSheetSession(),
            BackTestSession(),
            BackTestNumbers3Session(),
            BackTestMethodOptionsSession(),
            PayoutsSession(),
            LedgerSession(),
            Numbers3LedgerSession(),
            Numbers3Session(),
            BadArgumentsSession()};
}

// The session's texts with the results server's address for "$SERVER".
std::string WithServer(std::string text, const std::string& address)
{
    // Replaces each marker in turn. The search goes on from where the address was put in, so it
    // ends only because the address does not contain the marker itself.
    for (std::size_t at = text.find(kServer); at != std::string::npos; at = text.find(kServer, at)) {
        text.replace(at, kServer.size(), address);
    }
    return text;
}

// Gives the bytes without any conversion. A file that cannot be opened yields an empty string, so
// a missing output shows up as a difference in the comparison and not as an error here.
std::string ReadBytes(const fs::path& path)
{
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

// Makes the folders on the way first; a session may place a file in one that SetUp does not
// create, such as "data/kestrun".
void WriteBytes(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every file under the folder with its bytes.
std::map<fs::path, std::string> FilesUnder(const fs::path& folder)
{
    // Keyed by path, so comparing two of these maps finds files added, removed or changed. Folders
    // themselves are not entered: an empty new one goes unnoticed.
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.emplace(entry.path(), ReadBytes(entry.path()));
        }
    }
    return files;
}

// What one run left behind, before any comparison.
struct Outcome {
    // Stays -1 if the program could not be started or was ended by a signal, which none of the
    // expected values equals.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A work folder, a configuration folder and a results server for runs of
// the program.
class CliFixture : public ::testing::Test
{
protected:
    // Creates the folders that a run relies on: "work" to start in, "config" for its settings and
    // "capture" for its output. "data" is only named to the program and is made by whoever first
    // writes there.
    void SetUp() override
    {
        fs::create_directories(m_folder / "work");
        fs::create_directories(m_folder / "config");
        fs::create_directories(m_folder / "capture");
        // Set in the test process and inherited by each run. The values stay set afterwards, and
        // the next test's SetUp replaces them with its own folder.
        setenv("KESTRUN_CONFIG_DIR", (m_folder / "config").c_str(), 1);
        // The user's data folder too, so no run writes into the real home.
        setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
    }

    // Runs the program in the work folder; its output goes to files, so a
    // long output cannot block it.
    Outcome Run(const std::vector<std::string>& args) const
    {
        // Captured outside "work" and "config", so that the output of a run never counts as a file
        // it changed.
        const fs::path out = m_folder / "capture/stdout";
        const fs::path err = m_folder / "capture/stderr";
        // Every path is made before the fork: the results server's threads
        // may hold the allocator's lock at that moment, and the child only
        // makes calls that allocate nothing until it runs the program.
        const fs::path work = m_folder / "work";
        // Holds the arguments with the server's address put in. It must stay alive and unchanged
        // until the program has been started, because argv points into its strings.
        std::vector<std::string> words;
        for (const std::string& arg : args) {
            words.push_back(WithServer(arg, m_server.Address()));
        }
        std::vector<char*> argv{const_cast<char*>(KESTRUN_CLI_PATH)};
        // A second loop on purpose: all words have to be in place before a pointer is taken, since
        // a growing vector moves its strings and the pointers would be left dangling.
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        // From here on two processes run the code below: the child gets 0 and turns into the
        // program, while the parent gets the child's number and waits.
        const pid_t child = fork();
        if (child == 0) {
            // O_TRUNC empties the file of the run before, otherwise a shorter output would keep
            // the tail of the longer one.
            const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (outFd < 0 || errFd < 0 || dup2(outFd, STDOUT_FILENO) < 0 || dup2(errFd, STDERR_FILENO) < 0 ||
                chdir(work.c_str()) != 0) {
                // _exit and not exit: the child is a copy of the test process and must not run its
                // exit handlers or flush its buffered output a second time. The 126 tells a failed
                // preparation from a program that could not be started.
                _exit(126);
            }
            // Comes back only if the program could not be started, which the 127 after it then
            // reports.
            execv(KESTRUN_CLI_PATH, argv.data());
            _exit(127);
        }
        int status = 0;
        // Blocks until the program has ended, so both output files are complete when they are read
        // below. There is no time limit, so a program that hangs stops the test here.
        if (child < 0 || waitpid(child, &status, 0) != child) {
            ADD_FAILURE() << "cannot run " << KESTRUN_CLI_PATH;
            return {};
        }
        // The status word also tells of signals; only a normal exit has an exit status, anything
        // else becomes -1.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(out), ReadBytes(err)};
    }

    // The files that a refused command has to leave alone. "capture" must stay out, because each
    // run writes there.
    std::map<fs::path, std::string> SessionFiles() const
    {
        auto files = FilesUnder(m_folder / "work");
        // merge skips keys that are already there, but the keys are full paths in two different
        // folders, so nothing is lost.
        files.merge(FilesUnder(m_folder / "config"));
        return files;
    }

    // Declared before m_folder and m_server, since members are built in this order and m_folder
    // refers to a path held by this one.
    TemporaryFolder m_temporary;
    // A reference and no copy, so it is valid as long as m_temporary, which belongs to the same
    // object.
    const fs::path& m_folder = m_temporary.Path();
    // Month pages everywhere, the operator's results files in their folder,
    // and a history file to import from an address.
    const ResultsServer m_server{
        [page = ServedMonthPage(), files = PublishedDraws(7120, 7123).Pages()](const std::string& target) {
            // The folder of the results files is asked first. The draws 7120 to 7123 exist there,
            // and files answers for the others too, which gives the 404 that a session expects for
            // 7124.
            if (target.starts_with(kResultsFolder)) {
                return files(target);
            }
            // Has to come before the general rule for ".csv", which would answer this name with
            // 404.
            if (target.ends_with("/history.csv")) {
                return ServedPage{200, kServedHistory};
            }
            // Whatever is left is taken for a month page, whichever month it asks for.
            return target.ends_with(".csv") ? ServedPage{404, "not found"} : ServedPage{200, page};
        }};
};

// CliFixture already derives from Test, so only the parameter interface is added here.
class CliSessionTest : public CliFixture, public ::testing::WithParamInterface<Session>
{
};

// Plays one session from its starting files to its last step. The checks are EXPECTs, so a failure
// does not keep the later steps from running, and the trace names the command each failure belongs
// to.
TEST_P(CliSessionTest, EveryStepGivesItsOutputAndExitStatus)
{
    const Session& session = GetParam();
    for (const auto& [file, bytes] : session.files) {
        // The names are relative to the session's folder and not to "work". The contents may hold
        // the marker too, as the settings files with a server address do.
        WriteBytes(m_folder / file, WithServer(bytes, m_server.Address()));
    }
    // Remembers whether the session itself supplied the settings file, for the check at the end.
    const bool settingsWritten = std::ranges::any_of(
        session.files, [](const auto& file) { return file.first == "config/3uvnkrnsys.ini"; });

    for (const Step& step : session.steps) {
        // Only for the messages: the words are joined by spaces without quoting, and the marker is
        // left as written.
        std::string command = "kestrun-cli";
        for (const std::string& arg : step.args) {
            command += " " + arg;
        }
        SCOPED_TRACE(command);
        // Taken anew for each step, because the steps before it were allowed to change files.
        const auto before = SessionFiles();
        const Outcome outcome = Run(step.args);

        EXPECT_EQ(outcome.exitCode, step.exitCode);
        // The program prints the real address in some messages, so the marker in the expected text
        // has to be replaced before comparing.
        const std::string out = WithServer(step.out, m_server.Address());
        const std::string err = WithServer(step.err, m_server.Address());
        if (step.outIsPrefix) {
            // substr cuts the output to the length of the expected start. An output shorter than
            // that stays as it is and so fails the comparison.
            EXPECT_EQ(outcome.out.substr(0, out.size()), out);
            EXPECT_TRUE(outcome.out.ends_with(step.outEnd)) << outcome.out;
        } else {
            EXPECT_EQ(outcome.out, out);
        }
        if (step.exitCode == 2) {
            // Bad arguments print the reason first and the usage after it. Only the reason is
            // compared word for word; of the usage its first words must be there.
            EXPECT_EQ(outcome.err.substr(0, err.size()), err);
            EXPECT_NE(outcome.err.find("使い方: kestrun-cli"), std::string::npos) << outcome.err;
        } else {
            EXPECT_EQ(outcome.err, err);
        }
        // A failure must leave no trace unless the step says that it keeps its work, and a success
        // is checked only on request. Examples: status 1 is compared, status 1 with keepsWhatItDid
        // is not, and status 0 with changesNoFile is.
        if ((step.exitCode != 0 && !step.keepsWhatItDid) || step.changesNoFile) {
            EXPECT_EQ(SessionFiles(), before) << "the command changed a file";
        }
        if (!step.file.empty()) {
            const std::string bytes = ReadBytes(m_folder / "work" / step.file);
            // The whole file or just its first bytes, depending on the step. A file that was never
            // written reads as empty and fails here.
            EXPECT_EQ(step.fileBytesArePrefix ? bytes.substr(0, step.fileBytes.size()) : bytes,
                      step.fileBytes)
                << step.file;
        }
    }
    // Reading the print settings never creates the settings file.
    EXPECT_EQ(fs::exists(m_folder / "config/3uvnkrnsys.ini"), settingsWritten);
}

// Makes one test of every session, so a single one can be run by its name.
INSTANTIATE_TEST_SUITE_P(Sessions, CliSessionTest, ::testing::ValuesIn(Sessions()),
                         [](const ::testing::TestParamInfo<Session>& paramInfo) {
                             // The session's name instead of a running number in the test's name.
                             return paramInfo.param.name;
                         });

// The plan `show` prints, judged with one straight win among five lines.
class CliShowTest : public CliFixture
{
protected:
    // Prepares the plan that the tests of this class show. The base has to come first, as it
    // creates the folders and sets the environment that Run needs.
    void SetUp() override
    {
        CliFixture::SetUp();
        // The first element is written with its type, from which the compiler takes the type of
        // the whole list; the others can then be plain braces. The order matters, since each
        // command works on the plan the one before left.
        for (const std::vector<std::string>& step :
             {std::vector<std::string>{"new", "plan.krn"},
              {"create", "plan.krn", "--grid", kFullGrid, "--exclude", "single"},
              {"extract", "plan.krn", "-n", "5", "--seed", "1"},
              {"judge", "plan.krn", "--winning", "2747", "--draw", "6000", "--prize-straight", "900,000"}}) {
            // A fatal failure in SetUp keeps the test's body from running, so a plan that could
            // not be prepared does not lead to misleading differences.
            ASSERT_EQ(Run(step).exitCode, 0);
        }
    }
};

TEST_F(CliShowTest, PrintsWhatAPlayerReadsUnderTheFormsLabels)
{
    // The plain form of show, which is compared in full so that a new or lost line is noticed.
    const Outcome shown = Run({"show", "plan.krn"});
    EXPECT_EQ(shown.exitCode, 0);
    // For ナンバーズ4 there is no line for the game, unlike the ナンバーズ3 plan shown in another session.
    // No box or set prize was given, so nothing stands before 円 there. Print settings that are off
    // still show their number in brackets, 2口 and 2回.
    EXPECT_EQ(shown.out,
              "開催回: 6000\n"
              "申込タイプ: ストレート\n"
              "数字:\n"
              "  千の位: 0123456789\n"
              "  百の位: 0123456789\n"
              "  十の位: 0123456789\n"
              "  一の位: 0123456789\n"
              "K削減（ボックス）: しない\n"
              "K削減（セット）: しない\n"
              "削減オプション: シングルは除外\n"
              "パターン: 10000通り（削減前） ⇒ 5通り\n"
              "購入口数: 5口\n"
              "当選数字: 2747\n"
              "ストレート: 900,000円 × 1口 ＝ 900,000円\n"
              "ボックス: 円 × 0口 ＝ 0円\n"
              "セットストレート: 円 × 0口 ＝ 0円\n"
              "セットボックス: 円 × 0口 ＝ 0円\n"
              "合計: 900,000円\n"
              "マークシートの向き: 縦\n"
              "印刷位置: 左右 0、上下 0（0.1mm単位）\n"
              "間隔の調整: 位置 0、数字 0\n"
              "各口数を印刷する: しない（2口）\n"
              "継続回数を印刷する: しない（2回）\n"
              "インデックスを印刷する: する\n"
              "買い目:\n" +
                  kExtractedLines + "結果:\n" +
                  "\n<ストレート>\n00003:   [ 2747 ]\n\n<ボックス>\nなし\n\n<セットストレート>\nなし\n\n"
                  "<セットボックス>\nなし\n");
}

// `analyze --player-stats` over a ナンバーズ3 history of a 月曜, a 火曜 and
// a draw without a date: the tables follow the lists, each rate with what
// fair draws give.
TEST_F(CliFixture, AnalyzePrintsThePlayersStatisticsAfterTheLists)
{
    // Two equal winners followed by a triple make each rate easy to follow: 019 on a Monday and on
    // a Tuesday, then 555 on an unknown day.
    WriteBytes(m_folder / "work/n3.csv", "draw_no,draw_date,winning_number\n"
                                         "1,2027-01-04,019\n2,2027-01-05,019\n3,,555\n");
    ASSERT_EQ(Run({"db", "--game", "3", "--file", "n3.dat", "import", "n3.csv"}).exitCode, 0);

    // The weekday table tests 5 days x 3 positions x 10 digits, hence 150. From one draw to the
    // next there are 2 steps, and the 百 digit repeats in the first of them, 1 of 2. The sum 10
    // comes from 019 twice in 3 draws, against 63 of the 1,000 numbers, 6.30 %. The ミニ ending 19
    // likewise comes twice, against 1 in 100.
    const Outcome analysed = Run({"analyze", "--game", "3", "--db", "n3.dat", "--player-stats"});

    EXPECT_EQ(analysed.exitCode, 0);
    for (const std::string_view part : {
             "\n曜日別\n項目\t回数\t対象の回数\t率\t期待値\t補正p値\t判定\n",
             "\n月曜 百の位 0\t1\t1\t100.00%\t10.00%\t1.00\t\n",
             "\n曜日別: 150件中0件が偶然の範囲外\n月〜金の日付がない回（1回）は曜日別に数えていません。\n",
             "\n百の位 前回と同じ数字\t1\t2\t50.00%\t10.00%\t",
             "\n十の位 前回+1\t0\t2\t0.00%\t10.00%\t",
             "\n合計 10\t2\t3\t66.67%\t6.30%\t",
             "\nミニ（十の位・一の位） 19\t2\t3\t66.67%\t1.00%\t",
         }) {
        // Only these rows are looked for, each with a line feed before it so that it must begin a
        // line. The p-values are left out where the text stops at a tab.
        EXPECT_NE(analysed.out.find(part), std::string::npos) << part;
    }
    // The added tables must begin exactly where the output without the option ends, so the option
    // only appends. A lost heading fails too, as find then returns npos.
    EXPECT_EQ(analysed.out.find("\n曜日別\n"), Run({"analyze", "--game", "3", "--db", "n3.dat"}).out.size());
}

// The members a script reads beyond the fields: the lines as numbers and
// what each won, closing the one object.
TEST_F(CliShowTest, JsonEndsWithTheLinesAndWhatEachWon)
{
    // The plain fields are compared in the sessions, so here only the beginning and the end of the
    // object matter.
    const Outcome shown = Run({"show", "--json", "plan.krn"});
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_TRUE(shown.out.starts_with("{\n  \"game\": \"numbers4\",\n  \"drawNumber\": \"6000\",\n"));
    // The two arrays run side by side: the third kind, "straight", belongs to the third number,
    // 2747. The closing brace at the very end shows that nothing follows the object.
    EXPECT_TRUE(
        shown.out.ends_with("  \"lines\": [\"0041\", \"7273\", \"2747\", \"3397\", \"8778\"],\n"
                            "  \"hitKinds\": [\"none\", \"none\", \"straight\", \"none\", \"none\"]\n}\n"))
        << shown.out;
}

class CliStartUpTest : public CliFixture
{
protected:
    // The shared libraries the dynamic linker loads for one run, as its
    // LD_DEBUG=files report names them.
    std::string LoadedLibraries(const std::vector<std::string>& args) const
    {
        // Only a prefix for the dynamic linker, which appends a dot and the process number. It
        // lies in "capture", apart from the files of the plan.
        const fs::path report = m_folder / "capture/libraries";
        setenv("LD_DEBUG", "files", 1);
        setenv("LD_DEBUG_OUTPUT", report.c_str(), 1);
        const Outcome outcome = Run(args);
        // Taken back at once, because every later run would inherit the variables and write
        // reports of its own.
        unsetenv("LD_DEBUG");
        unsetenv("LD_DEBUG_OUTPUT");
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        // The report goes to "libraries.PID".
        std::string loaded;
        // FilesUnder returns finished copies of names and contents, so files can be removed inside
        // the loop without upsetting it.
        for (const auto& [path, bytes] : FilesUnder(m_folder / "capture")) {
            if (path.filename().string().starts_with("libraries.")) {
                loaded += bytes;
                // Otherwise a second call in the same test would read this report again and find
                // libraries that its own run never loaded.
                fs::remove(path);
            }
        }
        // Several callers check that a name is absent. With an empty report they would succeed
        // without having checked anything, so it counts as a failure here.
        EXPECT_FALSE(loaded.empty()) << "no report of the dynamic linker";
        return loaded;
    }
};

// A command and the heavy libraries its run may load.
struct StartUpCase {
    // Also the test's name, so it must be unique and free of spaces.
    std::string name;
    // May use plan.krn, which the test creates beforehand, and "$SERVER", which Run replaces.
    std::vector<std::string> args;
    // Both flags are off by default: a case names a heavy library only if its command is expected
    // to load it.
    bool loadsQtGui = false;
    bool loadsCurl = false;
};

// Prints the case by its name in GoogleTest's messages.
void PrintTo(const StartUpCase& startUpCase, std::ostream* out)
{
    *out << startUpCase.name;
}

// Adds the parameter to CliStartUpTest, whose LoadedLibraries does the work.
class CliLoadedLibrariesTest : public CliStartUpTest, public ::testing::WithParamInterface<StartUpCase>
{
};

// libcurl brings some thirty libraries, Qt GUI some twenty (fontconfig,
// freetype, D-Bus, ...); loading them would cost every start, so only the
// commands that download load libcurl and only the PDF output Qt GUI.
TEST_P(CliLoadedLibrariesTest, HeavyLibrariesLoadOnlyForTheCommandsThatNeedThem)
{
    const StartUpCase& startUpCase = GetParam();
    // Made for every case, also for those that do not use it; its own run is not traced, since the
    // variables are set only inside LoadedLibraries.
    ASSERT_EQ(Run({"create", "plan.krn", "--grid", "1/2/3/4"}).exitCode, 0);
    const std::string loaded = LoadedLibraries(startUpCase.args);
    // Compares presence with expectation, so it fails both when a library is loaded needlessly and
    // when a command that should need it no longer loads it.
    EXPECT_EQ(loaded.find("libQt6Gui.so") != std::string::npos, startUpCase.loadsQtGui) << loaded;
    EXPECT_EQ(loaded.find("libcurl.so") != std::string::npos, startUpCase.loadsCurl) << loaded;
}

// The two values after the arguments are loadsQtGui and loadsCurl. The mark sheet appears twice:
// as text it needs neither library, as PDF it needs Qt GUI.
INSTANTIATE_TEST_SUITE_P(
    Commands, CliLoadedLibrariesTest,
    ::testing::Values(StartUpCase{"Help", {"--help"}}, StartUpCase{"Show", {"show", "plan.krn"}},
                      StartUpCase{"DbList", {"db", "list"}},
                      StartUpCase{"MarkSheetText", {"marksheet", "plan.krn"}},
                      StartUpCase{"MarkSheetPdf", {"marksheet", "plan.krn", "--pdf", "sheets.pdf"}, true},
                      StartUpCase{"Download", {"download", "6180", "--server", kServer}, false, true}),
    [](const ::testing::TestParamInfo<StartUpCase>& paramInfo) { return paramInfo.param.name; });

// Only the PDF output of the mark sheets makes a GUI application, whose
// platform plugin no other command loads.
TEST_F(CliStartUpTest, OnlyThePdfOutputStartsTheGuiPlatform)
{
    // The same plan is written as text and as PDF, so the output format is the only difference
    // between the two runs. The plugin looked for is the offscreen one, which needs no display.
    ASSERT_EQ(Run({"create", "plan.krn", "--grid", "1/2/3/4"}).exitCode, 0);
    EXPECT_EQ(LoadedLibraries({"marksheet", "plan.krn"}).find("libqoffscreen"), std::string::npos);
    EXPECT_NE(LoadedLibraries({"marksheet", "plan.krn", "--pdf", "sheets.pdf"}).find("libqoffscreen"),
              std::string::npos);
}

// The layout as the text output of "marksheet" gives it: per page its marks
// and the reference points of its index texts.
std::vector<MarkSheetPage> LayoutOf(const std::string& out)
{
    // Turns the printed listing back into numbers, so the PDF can be compared with what the
    // program itself says it draws. Only the first word of a line decides; a line with another
    // word, such as "font", is skipped.
    std::vector<MarkSheetPage> pages;
    std::istringstream lines(out);
    std::string word;
    while (lines >> word) {
        if (word == "page") {
            // Marks and texts are added to the last page, so a "page" line has to come before the
            // first of them, as the listing has it.
            pages.emplace_back();
            lines >> pages.back().number;
        } else if (word == "mark") {
            MarkRect& mark = pages.back().marks.emplace_back();
            // In the order of the listing, left, top, right, bottom: "mark 370 -213 380 -253" is
            // 10 wide and 40 high.
            lines >> mark.left >> mark.top >> mark.right >> mark.bottom;
        } else if (word == "text") {
            IndexText& text = pages.back().index.emplace_back();
            // Takes only the reference point. The third number and the words after it are dropped
            // with the rest of the line.
            lines >> text.x >> text.y;
        }
        // Moves on to the next line, so that words of an index text such as "Page" are never taken
        // for the start of an entry. The word read is not used.
        std::getline(lines, word);
    }
    return pages;
}

// One way of filling and turning the sheet, with a few marks that are known beforehand.
struct PdfCase {
    std::string name;
    // Written to the settings file as PTY: 0 for the upright sheet, 1 for the sideways one. It
    // also decides in which direction the index texts run.
    std::int32_t orientation; // "PTY"
    // Given by hand and not taken from the listing. Without them a listing and a picture that were
    // wrong in the same way would still agree.
    std::vector<MarkRect> firstPageMarks;
    // The plan's creation: eleven or twelve lines on three pages.
    std::vector<std::string> create = {"create", "plan.krn", "--grid", "0/0/01/012345", "--type", "box"};
};

// Lets GoogleTest print the case by its name.
void PrintTo(const PdfCase& pdfCase, std::ostream* out)
{
    *out << pdfCase.name;
}

// Adds the making and rendering of a PDF to the fixture and takes the sheet's orientation as its
// parameter.
class CliMarkSheetPdfTest : public CliFixture, public ::testing::WithParamInterface<PdfCase>
{
protected:
    // Runs a command that writes a PDF and returns its pages as pictures. The arguments have to
    // name sheets.pdf, because that is the file rendered afterwards.
    std::vector<RenderedSheet> Printed(const std::vector<std::string>& args) const
    {
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        // The pictures go to "capture", so the work folder holds just the PDF.
        auto sheets = RenderPdf(m_folder / "work/sheets.pdf", m_folder / "capture");
        EXPECT_TRUE(sheets) << "pdftoppm could not render the file";
        // An empty list after a failed rendering lets the caller stop at its check of the page
        // count.
        return sheets.value_or(std::vector<RenderedSheet>());
    }
};

// Twelve lines from 0000 (or eleven boxes of ナンバーズ3, 000 left out, or
// twelve of ミニ) on three pages, with both count marks: every mark of the
// layout stands exactly where it belongs on the picture, every index text
// stays inside its character cell, and there is no ink anywhere else.
TEST_P(CliMarkSheetPdfTest, PagesShowTheLayoutAtOnePixelPerTenthMillimetre)
{
    const PdfCase& pdfCase = GetParam();
    // Written before the plan is created, because a plan takes the print settings over when it is
    // made; changing the file later would not move its marks.
    WriteBytes(m_folder / "config/3uvnkrnsys.ini",
               "[PS]\nPTY=" + std::to_string(pdfCase.orientation) + "\nBKU=1\nNKU=3\nBKE=1\nNKE=10\n");
    ASSERT_EQ(Run(pdfCase.create).exitCode, 0);
    // The layout as text, from the same plan that is printed below. It serves as the expectation
    // for the picture.
    const std::string listing = Run({"marksheet", "plan.krn"}).out;
    // Turned clockwise on the upright sheet, so the texts run down the page.
    EXPECT_TRUE(listing.starts_with(pdfCase.orientation == 0 ? "font Arial 40 2700\n" : "font Arial 40 0\n"));
    const std::vector<MarkSheetPage> layout = LayoutOf(listing);
    // Fatal, because the pages are reached by number from here on. Eleven or twelve lines at five
    // a page make three pages.
    ASSERT_EQ(layout.size(), 3u);
    const std::vector<RenderedSheet> sheets = Printed({"marksheet", "plan.krn", "--pdf", "sheets.pdf"});
    ASSERT_EQ(sheets.size(), 3u);
    // The fixed marks are checked on the picture itself, independently of the listing.
    for (const MarkRect& mark : pdfCase.firstPageMarks) {
        EXPECT_TRUE(sheets[0].HasSolidMark(mark)) << mark.left << "," << mark.top;
    }
    // layout and sheets both have three entries by now, so one number serves for both.
    for (std::size_t page = 0; page < sheets.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        // A4 in whole points.
        EXPECT_NEAR(sheets[page].Width(), 2100, 1);
        // A4 is 2,100 by 2,970 tenths of a millimetre. A point is about 3.5 of them, so a size in
        // whole points misses that a little, hence the tolerance of one pixel.
        EXPECT_NEAR(sheets[page].Height(), 2970, 1);
        // Every mark of the listing has to be found in its place; the function returns those that
        // are not.
        EXPECT_TRUE(MisplacedMarks(sheets[page], layout[page]).empty());
        // The page number and the two ends of the range of lines, as in "Page", "No.00001" and " -
        // 00005".
        ASSERT_EQ(layout[page].index.size(), 3u);
        for (const IndexText& text : layout[page].index) {
            EXPECT_TRUE(sheets[page].InkBounds(IndexTextArea(text, pdfCase.orientation)))
                << "no index text at " << text.x << "," << text.y;
        }
        // The counterpart of the checks above: whatever is drawn outside the marks and the index
        // texts counts here, so a mark too many is found as well.
        EXPECT_EQ(StrayInk(sheets[page], layout[page], pdfCase.orientation), 0);
    }
    // The page text's "g" reaches into the far edge of its cell, as a font
    // whose cell, not its em, is 40 high draws it.
    const IndexText& pageText = layout[0].index[0];
    // The first index text is the one with the page number. value() throws if the cell is empty,
    // which ends the test for this case.
    const MarkRect ink = sheets[0].InkBounds(IndexTextArea(pageText, pdfCase.orientation)).value();
    // On the sideways sheet the text runs to the right and its foot points down, so the lowest ink
    // lies 35 to 39 units below the reference point.
    if (pdfCase.orientation == 1) {
        EXPECT_GE(ink.bottom, pageText.y - 39);
        EXPECT_LE(ink.bottom, pageText.y - 35);
    } else {
        // Turned clockwise, the foot of the letters points to the left, so the same depth is
        // measured in x.
        EXPECT_GE(ink.left, pageText.x - 40);
        EXPECT_LE(ink.left, pageText.x - 35);
    }
    // Every index text lies wholly on the page: its ink starts at its
    // reference point and runs the length of its text, inside the edges.
    for (const IndexText& text : layout[0].index) {
        SCOPED_TRACE(text.text.bytes);
        // The area comes from the reference point and the orientation, so the ink found belongs to
        // this text and not to a neighbour.
        const MarkRect inked = sheets[0].InkBounds(IndexTextArea(text, pdfCase.orientation)).value();
        // The page reaches from 0 to 2,100 across and from 0 down to -2,970. Strict comparisons,
        // because ink on the very edge may already be cut off.
        EXPECT_GT(inked.left, 0);
        EXPECT_LT(inked.right, 2100);
        EXPECT_LT(inked.top, 0);
        EXPECT_GT(inked.bottom, -2970);
        // The length in the direction of reading: to the right when sideways, downwards when
        // upright. Both are turned into a positive number, and 100 units are 10 mm.
        const int along = pdfCase.orientation == 1 ? inked.right - text.x : text.y - inked.bottom;
        EXPECT_GE(along, 100) << "the text is cut short: only " << along << " units on the page";
        // The gap between the reference point and the first ink, in the same direction. A large
        // one would mean that the text was shifted or lost its beginning.
        const int start = pdfCase.orientation == 1 ? inked.left - text.x : text.y - inked.top;
        EXPECT_LE(start, 20); // " - 00010" starts with a space
    }
}

// The numbers follow from the layout: columns are 35 apart and slot 1 begins six columns after
// slot 0, at 370 + 210 = 580. The box mark is at column 4 for four digits, 580 + 140 = 720, and at
// column 3 for three, 580 + 105 = 685. Rows are 63.3 apart, so row 3 is at 339 and row 7, the ミニ
// mark, at 593.
INSTANTIATE_TEST_SUITE_P(
    Orientations, CliMarkSheetPdfTest,
    ::testing::Values(
        // Digit 0 of the thousands of slot 0, and the box mark of slot 1.
        PdfCase{"Sideways", 1, {{370, -150, 380, -190}, {720, -339, 730, -379}}},
        PdfCase{"Upright", 0, {{580, -385, 620, -395}, {390, -735, 430, -745}}},
        // 百 of 001 in slot 0 and the box mark of slot 1 at column 3.
        PdfCase{"Numbers3Sideways",
                1,
                {{370, -150, 380, -190}, {685, -339, 695, -379}},
                {"create", "plan.krn", "--game", "3", "--grid", "0/01/012345", "--type", "box"}},
        PdfCase{"Numbers3Upright",
                0,
                {{580, -385, 620, -395}, {390, -700, 430, -710}},
                {"create", "plan.krn", "--game", "3", "--grid", "0/01/012345", "--type", "box"}},
        // 十 of 00 in slot 0 and the ミニ mark of slot 1 in row 7.
        PdfCase{"MiniSideways",
                1,
                {{405, -150, 415, -190}, {685, -593, 695, -633}},
                {"create", "plan.krn", "--game", "3", "--grid", "/01/012345", "--type", "mini"}},
        PdfCase{"MiniUpright",
                0,
                {{580, -420, 620, -430}, {136, -700, 176, -710}},
                {"create", "plan.krn", "--game", "3", "--grid", "/01/012345", "--type", "mini"}}),
    [](const ::testing::TestParamInfo<PdfCase>& paramInfo) { return paramInfo.param.name; });

// Pages 2 to 3 of a plan of four pages are those pages, as printing every
// page draws them, with their own index.
TEST_F(CliMarkSheetPdfTest, PageRangeDrawsOnlyItsPages)
{
    // Two times ten lines at five a page make four pages. --add in the first command starts the
    // plan, as there is none yet. This test has no parameter, so GetParam() must not be called in
    // it.
    ASSERT_EQ(Run({"create", "plan.krn", "--grid", "0/0/0/0123456789", "--add"}).exitCode, 0);
    ASSERT_EQ(Run({"create", "plan.krn", "--grid", "1/0/0/0123456789", "--add"}).exitCode, 0);
    // Held in memory, so the second command may overwrite sheets.pdf. The settings file is not
    // written here, so the default print settings apply.
    const std::vector<RenderedSheet> every = Printed({"marksheet", "plan.krn", "--pdf", "sheets.pdf"});
    ASSERT_EQ(every.size(), 4u);
    const std::vector<RenderedSheet> range =
        Printed({"marksheet", "plan.krn", "--pages", "2-3", "--pdf", "sheets.pdf"});
    ASSERT_EQ(range.size(), 2u);
    // The pictures must be equal in full, index texts included. The first page of the range is
    // therefore still numbered as page 2 of the plan.
    EXPECT_TRUE(range[0] == every[1]);
    EXPECT_TRUE(range[1] == every[2]);
    // Shows that the pages do differ, since otherwise the two comparisons above would hold for any
    // range.
    EXPECT_FALSE(range[0] == every[0]);
    EXPECT_FALSE(range[0] == range[1]);
}

} // namespace
} // namespace kestrun
