/*
 * Builds the purchase list and the judging result as Shift-JIS pieces with LF line ends, and
 * writes such pieces to a file. The two builders work from plain values; PurchaseListOf and
 * ResultReportOf only gather those values from a plan and pass them on. Encoding and line ends are
 * settled in WriteReport alone, so a piece must reach it without CR LF pairs.
 */
#include "document/TextReports.h"

#include "core/DecimalText.h"
#include "core/LineText.h"
#include "core/file/FileAccess.h"
#include "core/text/DisplayWidth.h"
#include "core/text/Format.h"
#include "core/text/Sjis.h"
#include "core/text/TextMode.h"

namespace kestrun {

namespace {

// Drops a CR only when an LF follows it, so "a\r\nb" becomes "a\nb" while a lone CR, even at the
// very end, stays. Without this, text mode would expand the LF of a pair again and leave a doubled
// CR.
std::string CrLfToLf(std::string_view text)
{
    std::string converted;
    converted.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            converted.push_back(text[i]);
        }
    }
    return converted;
}

// The category's name padded with ideographic spaces to eight characters, so
// the amounts line up.
std::string CategoryLabel(HitKind category)
{
    constexpr std::size_t kLabelWidth = 16; // eight full-width characters
    std::string label = CategoryName(category).bytes;
    // Each pass adds one full-width space: a name of four full-width characters, width 8, gets
    // four. A name already 16 wide or wider is left as it is.
    while (DisplayWidth(label) < kLabelWidth) {
        label += "　";
    }
    return Sjis(label);
}

} // namespace

ResultFields ResultFieldsOf(const CKestrunDoc& doc)
{
    // Filled by position, so this order must follow the members of ResultFields; two swapped
    // strings would still compile.
    return {doc.DrawNumber(), doc.WinningNumber(), doc.Prizes(),
            doc.Wins(),       doc.Amounts(),       doc.TotalAmount()};
}

ReportPieces BuildPurchaseList(std::string_view drawNumber, const ReportLines& plan)
{
    static const std::string title = Sjis("第　%s　回　　%s　　購入パターンリスト\n\n");
    static const std::string summary = Sjis("購入パターン数：%d口　　購入金額：%s円\n\n");

    const PatternList& lines = plan.lines;
    const DigitSpan digits = plan.kind.Digits();
    // The cast comes before the product, so the cost is worked out as the long long that %lld
    // expects.
    const long long cost = static_cast<long long>(lines.Size()) * kLinePrice;
    std::string lineRows;
    for (std::size_t i = 0; i < lines.Size(); ++i) {
        lineRows += FormatLineText(i, lines[i], digits) + "\n";
    }
    return {
        {"\n"},
        {Format(title.c_str(), std::string(drawNumber).c_str(),
                SjisOf(GameName(plan.kind.game)).bytes.c_str())},
        {Format(summary.c_str(), static_cast<int>(lines.Size()),
                InsertThousandsSeparators(Format("%lld", cost)).c_str())},
        {lineRows},
    };
}

ReportPieces BuildResultReport(const ResultFields& fields, const ReportLines& plan,
                               std::span<const HitKind> hitKinds)
{
    static const std::string title = Sjis("第　%s　回　　%s　　結果\n\n");
    static const std::string winning = Sjis("当選数字：[ %s ]\n\n");
    static const std::string row = Sjis("　%s：%s円　×　%d口　＝　%s円\n");

    std::string amounts = Sjis("当選金額：\n");
    // Only the categories of this game get a row; k picks the same category's prize, count and
    // amount from the three arrays.
    for (const HitKind category : PrizeCategories(plan.kind.game)) {
        const std::size_t k = CategoryIndex(category);
        amounts += Format(row.c_str(), CategoryLabel(category).c_str(), fields.prizes[k].c_str(),
                          fields.hitCounts[k], fields.amounts[k].c_str());
    }
    amounts += Format(Sjis("　合計：%s円\n\n").c_str(), fields.total.c_str());

    // Without judged lines this piece is empty, but the amounts above are still listed.
    const std::string result =
        hitKinds.empty()
            ? std::string()
            : CrLfToLf(ResultText(plan.lines, hitKinds, plan.kind.game, plan.kind.playType).bytes);
    return {
        {"\n"},
        {Format(title.c_str(), fields.drawNumber.c_str(), SjisOf(GameName(plan.kind.game)).bytes.c_str())},
        {Format(winning.c_str(), fields.winningNumber.c_str())},
        {amounts},
        {result},
    };
}

ReportPieces PurchaseListOf(const CKestrunDoc& doc)
{
    return BuildPurchaseList(doc.DrawNumber(), {doc.Lines(), doc.LineKind()});
}

ReportPieces ResultReportOf(const CKestrunDoc& doc)
{
    return BuildResultReport(ResultFieldsOf(doc), {doc.Lines(), doc.LineKind()}, doc.HitKinds());
}

std::expected<void, ReportError> WriteReport(const std::string& path, const ReportPieces& pieces,
                                             ReportEncoding encoding)
{
    // The mark is written once, ahead of the first piece; the two UTF-8 forms differ in nothing
    // else.
    std::string content = encoding == ReportEncoding::Utf8WithBom ? "\xEF\xBB\xBF" : "";
    for (const SjisText& piece : pieces) {
        content += encoding == ReportEncoding::ShiftJis ? ToTextMode(piece.bytes) : Utf8Of(piece).bytes;
    }
    if (const auto written = WriteFileAtomically(path, content); !written) {
        return std::unexpected(
            ReportError{ReportErrorCode::WriteFailed,
                        FileFailureMessage(Sjis("エラーが発生しました。"), written.error())});
    }
    return {};
}

} // namespace kestrun
