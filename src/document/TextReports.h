#pragma once

#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Error.h"
#include "core/Judging.h"
#include "core/PatternList.h"
#include "core/text/TypedText.h"
#include "document/KestrunDoc.h"

namespace kestrun {

// A report is a list of pieces with LF line ends; the file is their
// concatenation.
using ReportPieces = std::vector<SjisText>;

// The judging fields as shown: prizes as typed, amounts and total with their
// separators. They are the plan's own fields, Shift-JIS as it stores them.
struct ResultFields {
    std::string drawNumber;
    std::string winningNumber;
    PerCategory<std::string> prizes;
    PerCategory<int> hitCounts{};
    PerCategory<std::string> amounts;
    std::string total;
};

// The judging fields as the plan holds them.
ResultFields ResultFieldsOf(const CKestrunDoc& doc);

// The lines a report lists, and what they are.
struct ReportLines {
    const PatternList& lines;
    LineKind kind = {};
};

ReportPieces BuildPurchaseList(std::string_view drawNumber, const ReportLines& lines);
ReportPieces BuildResultReport(const ResultFields& fields, const ReportLines& lines,
                               std::span<const HitKind> hitKinds);

// The two reports of the plan as it stands.
ReportPieces PurchaseListOf(const CKestrunDoc& doc);
ReportPieces ResultReportOf(const CKestrunDoc& doc);

enum class ReportErrorCode {
    WriteFailed, // the file could not be written; an old one is kept
};

// "エラーが発生しました。", then the file and the reason.
using ReportError = Error<ReportErrorCode>;

// How a report reaches its file: Shift-JIS in text mode (every LF as CR LF),
// the form the reports have always had; or UTF-8 with LF line ends, as
// Linux programs read it, with a byte-order mark for a CSV file so that
// spreadsheets tell its encoding.
enum class ReportEncoding { ShiftJis, Utf8, Utf8WithBom };

// Writes the pieces in the encoding, replacing the file only once
// everything was written. A piece with no UTF-8 form goes as it is.
std::expected<void, ReportError> WriteReport(const std::string& path, const ReportPieces& pieces,
                                             ReportEncoding encoding = ReportEncoding::ShiftJis);

} // namespace kestrun
