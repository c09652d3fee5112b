/*
 * Lays out a plan's mark sheets and prints the result as text, optionally drawing the same pages
 * into a PDF. Parsing fills a shared MarkSheetArguments, and LayOutMarkSheets then loads the plan,
 * has PagesToLayOut choose the pages and formats them. The PDF and the text come from the same
 * layouts and font, so they describe the same pages.
 */
#include "cli/MarkSheetSubcommand.h"

#include <charconv>
#include <memory>
#include <vector>

#include "cli/CommandFiles.h"
#include "cli/CommandOutput.h"
#include "cli/GameOption.h"
#include "cli/MarkSheetPdf.h"
#include "core/text/Format.h"
#include "printing/MarkSheetLayout.h"
#include "settings/SettingsStore.h"

namespace kestrun {

namespace {

// Both ends are inclusive and count from 1.
struct PageRange {
    int from = 1;
    int to = 1;
};

std::optional<int> PageNumber(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so "2x" is refused, as are empty and overflowing input. A
    // minus sign is accepted here, and PageRangeOf deals with negative values.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// "FROM-TO" with 1 <= FROM <= TO, as the print dialog accepts a page range.
PageRange PageRangeOf(std::string_view text)
{
    const std::size_t dash = text.find('-');
    const auto from = PageNumber(text.substr(0, dash));
    // Splits at the first dash. "3" has none and leaves `to` empty, "-3" leaves `from` empty, and
    // "2--3" gives 2 and -3, which fails FROM <= TO.
    const auto to = dash == std::string_view::npos ? std::nullopt : PageNumber(text.substr(dash + 1));
    if (!from || !to || *from < 1 || *from > *to) {
        // Thrown while CLI11 is parsing, so it is reported as a usage error before the plan is
        // loaded.
        throw CLI::ValidationError("--pages: FROM-TO（1 ≦ FROM ≦ TO）で指定してください: --pages 2-3");
    }
    return PageRange{*from, *to};
}

// One item per line with its kind as the first word. The marks and texts after a "page" line
// belong to that page until the next one.
std::string MarkSheetText(const IndexFont& font, const std::vector<MarkSheetPage>& pages)
{
    std::string text = Format("font %s %d %d\n", font.face.c_str(), font.height, font.escapement);
    for (const MarkSheetPage& page : pages) {
        text += Format("page %d\n", page.number);
        for (const MarkRect& mark : page.marks) {
            text += Format("mark %d %d %d %d\n", mark.left, mark.top, mark.right, mark.bottom);
        }
        for (const IndexText& index : page.index) {
            text += Format("text %d %d %s\n", index.x, index.y, ToUtf8(index.text).c_str());
        }
    }
    return text;
}

struct MarkSheetArguments {
    std::string planPath;
    // Built from planPath, so it must stay declared after it: members are initialized in
    // declaration order.
    PlanGame game{planPath};
    std::optional<PageRange> pages; // every page when not given
    std::optional<std::string> pdfPath;
    bool testPage = false;
};

// The printed pages, or the test page alone.
std::expected<std::vector<MarkSheetPage>, std::string> PagesToLayOut(const MarkSheetArguments& arguments,
                                                                     const CKestrunDoc& doc)
{
    // Comes before the page count, so a plan without lines can still produce the test page.
    if (arguments.testPage) {
        auto page = LayoutTestPage(doc);
        if (!page) {
            return Failure(page.error().message.bytes);
        }
        return std::vector{std::move(*page)};
    }
    const int pageCount = MarkSheetPageCount(doc.Lines().Size());
    if (pageCount == 0) {
        return std::unexpected(std::string("印刷する買い目がありません。"));
    }
    const PageRange pages = arguments.pages.value_or(PageRange{1, pageCount});
    // Testing the upper end is enough, because parsing already ensured 1 <= from <= to. With 3
    // pages, 2-4 is refused rather than cut to 2-3.
    if (pages.to > pageCount) {
        return std::unexpected(Format("--pages: プランの最後のページは%dページです。", pageCount));
    }
    auto layouts = LayoutMarkSheets(doc, pages.from, pages.to);
    if (!layouts) {
        return Failure(layouts.error().message.bytes);
    }
    return std::move(*layouts);
}

// The window's command is disabled without lines, and its print dialog
// takes only pages that exist.
CommandResult LayOutMarkSheets(const MarkSheetArguments& arguments, const PrintSettingsSource& settings)
{
    const auto doc = LoadPlan(arguments.planPath, settings, MissingPlan::Fails);
    if (!doc) {
        return std::unexpected(doc.error());
    }
    const auto layouts = PagesToLayOut(arguments, *doc);
    if (!layouts) {
        return std::unexpected(layouts.error());
    }
    const IndexFont font = MarkSheetIndexFont(*doc);
    // The PDF is written first, and a failure there returns the error in place of the text.
    if (arguments.pdfPath) {
        if (const auto written = WriteMarkSheetPdf(*arguments.pdfPath, *layouts, font); !written) {
            return std::unexpected(written.error());
        }
    }
    return MarkSheetText(font, *layouts);
}

} // namespace

void AddMarkSheetSubcommand(CLI::App& app, CommandRun& run)
{
    auto arguments = std::make_shared<MarkSheetArguments>();
    CLI::App& command =
        *app.add_subcommand("marksheet",
                            "ページごとのマークとインデックスの文字を0.1 mm単位（yは上向き）で表示します")
             ->group(kPlanCommands);
    AddPlanPath(command, arguments->planPath);
    AddPlanGame(command, arguments->game);
    command
        .add_option_function<std::string>(
            "--pages", [arguments](const std::string& text) { arguments->pages = PageRangeOf(text); },
            "配置するページ。指定しないときはすべてのページ")
        ->type_name("FROM-TO");
    command.add_option("--pdf", arguments->pdfPath, "ページをこのPDFファイルにも描きます（A4、余白なし）")
        ->type_name("FILE");
    // excludes looks "--pages" up by name and throws when it is not registered, so this flag must
    // be added after that option.
    AddFlag(command, "--test-page", arguments->testPage,
            "プランのゲームと印刷設定で、000 のストレート1口と1 mm目盛りの定規を配置するテストページ。"
            "最初に本物のマークシートに印刷して位置を確かめます")
        ->excludes("--pages");
    RunsWhenChosen(command, run, [arguments](const SettingsStore& settings) {
        return LayOutMarkSheets(*arguments, settings);
    });
}

} // namespace kestrun
