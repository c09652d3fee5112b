/*
 * Renders a plan as UTF-8 text for a reader. PlanSummary joins the part with the grid and counts,
 * the part with prizes and wins and the part with the print settings, then appends the stored
 * texts of the lines and the result. Wins, amounts and the total are shown as the document holds
 * them, not worked out again. The document's own texts pass through ToUtf8 before they are joined
 * to the labels.
 */
#include "cli/PlanSummary.h"

#include <array>
#include <string_view>

#include "cli/CommandOutput.h"
#include "cli/GridText.h"

namespace kestrun {

namespace {

constexpr std::array<std::string_view, kPositionCount> kPositionLabels{"千の位", "百の位", "十の位",
                                                                       "一の位"};
// JudgingPart uses one index for these labels and its prize, win and amount arrays, so the order
// straight, box, set straight, set box has to match there.
constexpr PerCategory<std::string_view> kCategoryLabels{"ストレート", "ボックス", "セットストレート",
                                                        "セットボックス"};

// "label: value", or "label:" alone for an empty value.
std::string Line(std::string_view label, const std::string& value)
{
    std::string line(label);
    line += ':';
    if (!value.empty()) {
        line += ' ' + value;
    }
    return line + '\n';
}

// Any value other than 0 counts as ticked, so -1 gives the same text as 1.
std::string YesNo(std::int32_t flag)
{
    return flag != 0 ? "する" : "しない";
}

// The ticked exclusions, as the form labels them, or "なし".
std::string Exclusions(const CKestrunDoc& doc)
{
    const std::pair<std::int32_t, std::string_view> options[] = {
        {doc.m_excludeAll, "オールは除外"},
        {doc.m_excludeTriple, "トリプルは除外"},
        {doc.m_excludeDoubleDouble, "ダブルダブルは除外"},
        {doc.m_excludeDouble, "ダブルは除外"},
        {doc.m_excludeSingle, "シングルは除外"},
    };
    std::string ticked;
    for (const auto& [flag, label] : options) {
        if (flag != 0) {
            // The separator goes in front of every label but the first: with triple and single
            // ticked the text is "トリプルは除外、シングルは除外".
            ticked += (ticked.empty() ? "" : "、") + std::string(label);
        }
    }
    return ticked.empty() ? "なし" : ticked;
}

std::string PlanPart(const CKestrunDoc& doc)
{
    std::string text = Line("開催回", ToUtf8(doc.m_drawNumber));
    text += Line("申込タイプ", std::string(PlayTypeLabel(doc.m_playType)));
    // An empty value prints the heading "数字:" alone; the positions follow below it, indented by
    // two spaces.
    text += Line("数字", {});
    for (int position = 0; position < kPositionCount; ++position) {
        text += Line("  " + std::string(kPositionLabels[static_cast<std::size_t>(position)]),
                     PositionDigitsText(doc.m_digitGrid, position));
    }
    text += Line("K削減（ボックス）", YesNo(doc.m_kReductionBox));
    text += Line("K削減（セット）", YesNo(doc.m_kReductionSet));
    text += Line("削減オプション", Exclusions(doc));
    // With counts of 24 and 10 this reads "パターン: 24通り（削減前） ⇒ 10通り".
    text += Line("パターン", std::to_string(doc.m_countBeforeReduction) + "通り（削減前） ⇒ " +
                                 std::to_string(doc.m_countAfterReduction) + "通り");
    text += Line("購入口数", std::to_string(doc.m_lines.Size()) + "口");
    return text;
}

std::string JudgingPart(const CKestrunDoc& doc)
{
    // Pointers avoid copying the texts; they stay valid because doc outlives this call.
    const PerCategory<const std::string*> prizes{&doc.m_straightPrize, &doc.m_boxPrize,
                                                 &doc.m_setStraightPrize, &doc.m_setBoxPrize};
    const PerCategory<std::int32_t> wins{doc.m_straightWins, doc.m_boxWins, doc.m_setStraightWins,
                                         doc.m_setBoxWins};
    const PerCategory<const std::string*> amounts{&doc.m_straightAmount, &doc.m_boxAmount,
                                                  &doc.m_setStraightAmount, &doc.m_setBoxAmount};
    std::string text = Line("当選数字", ToUtf8(doc.m_winningNumber));
    for (std::size_t k = 0; k < kCategoryLabels.size(); ++k) {
        // A prize of "900", 2 wins and an amount of "1800" give "900円 × 2口 ＝ 1800円" after the
        // label.
        text += Line(kCategoryLabels[k], ToUtf8(*prizes[k]) + "円 × " + std::to_string(wins[k]) + "口 ＝ " +
                                             ToUtf8(*amounts[k]) + "円");
    }
    return text + Line("合計", ToUtf8(doc.m_totalAmount) + "円");
}

std::string PrintPart(const CKestrunDoc& doc)
{
    std::string text = Line("マークシートの向き", doc.m_sheetOrientation != 0 ? "横" : "縦");
    // The offsets are printed as stored, in tenths of a millimetre: 25 stands for 2.5 mm.
    text += Line("印刷位置", "左右 " + std::to_string(doc.m_printOffsetX) + "、上下 " +
                                 std::to_string(doc.m_printOffsetY) + "（0.1mm単位）");
    text += Line("間隔の調整", "位置 " + std::to_string(doc.m_positionPitchAdjust) + "、数字 " +
                                   std::to_string(doc.m_digitPitchAdjust));
    // The count appears even when the flag is off, as in "しない（3口）"; the continuation line below
    // does the same.
    text += Line("各口数を印刷する",
                 YesNo(doc.m_printMultiple) + "（" + std::to_string(doc.m_multipleCount) + "口）");
    text += Line("継続回数を印刷する",
                 YesNo(doc.m_printContinuation) + "（" + std::to_string(doc.m_continuationCount) + "回）");
    return text + Line("インデックスを印刷する", YesNo(doc.m_printIndex));
}

} // namespace

std::string PlanSummary(const CKestrunDoc& doc)
{
    // The heading "結果:" follows the lines text directly, so it starts a line of its own only when
    // that text is empty or ends with a line end.
    return PlanPart(doc) + JudgingPart(doc) + PrintPart(doc) + "買い目:\n" +
           WithLfLineEnds(ToUtf8(doc.m_linesText)) + "結果:\n" + WithLfLineEnds(ToUtf8(doc.m_resultText));
}

} // namespace kestrun
