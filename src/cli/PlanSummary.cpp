/*
 * Renders a plan document as UTF-8 text, mostly one labelled line per field, without changing the
 * document. Texts stored in the document pass through ToUtf8, while labels and names are UTF-8
 * already. The rows for positions, exclusions and prizes follow the document's game, so the two
 * games give different numbers of rows.
 */
#include "cli/PlanSummary.h"

#include <string_view>

#include "cli/CommandOutput.h"
#include "cli/GridText.h"
#include "document/PlanCommands.h"

namespace kestrun {

namespace {

// "label: value", or "label:" alone for an empty value.
std::string Line(std::string_view label, const std::string& value)
{
    std::string line(label);
    line += ':';
    // The space belongs to the value: an empty one leaves "数字:" with nothing trailing.
    if (!value.empty()) {
        line += ' ' + value;
    }
    return line + '\n';
}

// The document keeps its switches as integers; any value but 0 counts as ticked.
std::string YesNo(std::int32_t flag)
{
    return flag != 0 ? "する" : "しない";
}

// The ticked exclusions of the game's classes, as the form labels them
// ("オールは除外"), or "なし".
std::string Exclusions(const CKestrunDoc& doc)
{
    const ClassExclusions exclusions = StoredReductionOptions(doc).exclusions;
    std::string ticked;
    // Only the classes of this game are asked for, so a stored flag for a class the game lacks
    // does not show.
    for (const NumberClass numberClass : NumberClassesOf(doc.Game())) {
        if (exclusions.Excludes(numberClass)) {
            // The separator precedes each item but the first, so two classes read "…は除外、…は除外".
            ticked += (ticked.empty() ? "" : "、") + NumberClassName(numberClass).bytes + "は除外";
        }
    }
    return ticked.empty() ? "なし" : ticked;
}

std::string PlanPart(const CKestrunDoc& doc)
{
    // A ナンバーズ4 plan reads as it always has; the other game says which it is.
    std::string text =
        doc.Game() == Game::Numbers4 ? std::string() : Line("ゲーム", GameName(doc.Game()).bytes);
    text += Line("開催回", ToUtf8(doc.DrawNumber()));
    text += Line("申込タイプ", PlayTypeLabel(doc.PlayType()).bytes);
    text += Line("数字", {});
    // Indented under the bare heading above, four rows for ナンバーズ4 and three for ナンバーズ3. A position
    // without digits shows its label alone.
    for (int position = 0; position < GameDigits(doc.Game()).count; ++position) {
        text += Line("  " + PositionName(doc.Game(), position).bytes,
                     PositionDigitsText(doc.DigitGrid(), position));
    }
    text += Line("K削減（ボックス）", YesNo(doc.KReductionBox()));
    text += Line("K削減（セット）", YesNo(doc.KReductionSet()));
    text += Line("削減オプション", Exclusions(doc));
    text += Line("パターン", std::to_string(doc.CountBeforeReduction()) + "通り（削減前） ⇒ " +
                                 std::to_string(doc.CountAfterReduction()) + "通り");
    // Counted from the lines themselves, whereas the line above shows the two stored counts.
    text += Line("購入口数", std::to_string(doc.Lines().Size()) + "口");
    return text;
}

std::string JudgingPart(const CKestrunDoc& doc)
{
    const PerCategory<std::string> prizes = doc.Prizes();
    const PerCategory<std::int32_t> wins = doc.Wins();
    const PerCategory<std::string> amounts = doc.Amounts();
    std::string text = Line("当選数字", ToUtf8(doc.WinningNumber()));
    // Prizes, wins and amounts share the index of kPrizeCategories. The loop takes categories from
    // the front, so one that a game lacks must stand after those it has.
    for (std::size_t k = 0; k < CategoryCount(doc.Game()); ++k) {
        text += Line(CategoryName(kPrizeCategories[k]).bytes, ToUtf8(prizes[k]) + "円 × " +
                                                                  std::to_string(wins[k]) + "口 ＝ " +
                                                                  ToUtf8(amounts[k]) + "円");
    }
    return text + Line("合計", ToUtf8(doc.TotalAmount()) + "円");
}

std::string PrintPart(const CKestrunDoc& doc)
{
    std::string text = Line("マークシートの向き", doc.SheetOrientation() != 0 ? "横" : "縦");
    text += Line("印刷位置", "左右 " + std::to_string(doc.PrintOffsetX()) + "、上下 " +
                                 std::to_string(doc.PrintOffsetY()) + "（0.1mm単位）");
    text += Line("間隔の調整", "位置 " + std::to_string(doc.PositionPitchAdjust()) + "、数字 " +
                                   std::to_string(doc.DigitPitchAdjust()));
    // The count in brackets is shown even when the switch is off, as for the continuation below.
    text += Line("各口数を印刷する",
                 YesNo(doc.PrintMultiple()) + "（" + std::to_string(doc.MultipleCount()) + "口）");
    text += Line("継続回数を印刷する",
                 YesNo(doc.PrintContinuation()) + "（" + std::to_string(doc.ContinuationCount()) + "回）");
    return text + Line("インデックスを印刷する", YesNo(doc.PrintIndex()));
}

} // namespace

std::string PlanSummary(const CKestrunDoc& doc)
{
    // The multi-line texts are brought to LF because the lines built here end in LF, which gives
    // the output one kind of line end.
    return PlanPart(doc) + JudgingPart(doc) + PrintPart(doc) + "買い目:\n" +
           WithLfLineEnds(ToUtf8(doc.LinesText())) + "結果:\n" + WithLfLineEnds(ToUtf8(doc.ResultText()));
}

} // namespace kestrun
