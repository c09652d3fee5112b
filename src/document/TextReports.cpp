#include "document/TextReports.h"

#include "core/DecimalText.h"
#include "core/LineText.h"
#include "core/file/FileAccess.h"
#include "core/text/Format.h"
#include "core/text/Sjis.h"
#include "core/text/TextMode.h"

namespace kestrun {

namespace {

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

} // namespace

ResultFields ResultFieldsOf(const CKestrunDoc& doc)
{
    return {doc.DrawNumber(), doc.WinningNumber(), doc.Prizes(),
            doc.Wins(),       doc.Amounts(),       doc.TotalAmount()};
}

ReportPieces BuildPurchaseList(std::string_view drawNumber, const PatternList& lines)
{
    static const std::string title = Sjis("第　%s　回　　ナンバーズ4　　購入パターンリスト\n\n");
    static const std::string summary = Sjis("購入パターン数：%d口　　購入金額：%s円\n\n");

    const long long cost = static_cast<long long>(lines.Size()) * kLinePrice;
    std::string lineRows;
    for (std::size_t i = 0; i < lines.Size(); ++i) {
        lineRows += FormatLineText(i, lines[i]) + "\n";
    }
    return {
        {"\n"},
        {Format(title.c_str(), std::string(drawNumber).c_str())},
        {Format(summary.c_str(), static_cast<int>(lines.Size()),
                InsertThousandsSeparators(Format("%lld", cost)).c_str())},
        {lineRows},
    };
}

ReportPieces BuildResultReport(const ResultFields& fields, const PatternList& lines,
                               std::span<const HitKind> hitKinds)
{
    static const std::string title = Sjis("第　%s　回　　ナンバーズ4　　結果\n\n");
    static const std::string winning = Sjis("当選数字：[ %s ]\n\n");
    static const std::string amounts = Sjis("当選金額：\n"
                                            "　ストレート　　　：%s円　×　%d口　＝　%s円\n"
                                            "　ボックス　　　　：%s円　×　%d口　＝　%s円\n"
                                            "　セットストレート：%s円　×　%d口　＝　%s円\n"
                                            "　セットボックス　：%s円　×　%d口　＝　%s円\n"
                                            "　合計：%s円\n\n");

    const auto& p = fields.prizes;
    const auto& n = fields.hitCounts;
    const auto& a = fields.amounts;
    return {
        {"\n"},
        {Format(title.c_str(), fields.drawNumber.c_str())},
        {Format(winning.c_str(), fields.winningNumber.c_str())},
        {Format(amounts.c_str(), p[0].c_str(), n[0], a[0].c_str(), p[1].c_str(), n[1], a[1].c_str(),
                p[2].c_str(), n[2], a[2].c_str(), p[3].c_str(), n[3], a[3].c_str(), fields.total.c_str())},
        {hitKinds.empty() ? std::string() : CrLfToLf(ResultText(lines, hitKinds).bytes)},
    };
}

std::expected<void, ReportError> WriteReport(const std::string& path, const ReportPieces& pieces,
                                             ReportEncoding encoding)
{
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
