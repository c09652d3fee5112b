/*
 * Turns p-values already worked out into Japanese sentences; the only judging done here is to
 * compare a p-value with kSignificance. BeyondUniformText words the result against the
 * class-matched players, ClassMixVerdictText joins it to the uniform result or leaves one of them
 * out, and BandText sets the figures above that sentence. The pieces are joined as plain UTF-8
 * bytes, so each brings its own 。 where another may follow.
 */
#include "backtest/ClassMixText.h"

#include <string>

#include "core/Game.h"
#include "core/PlayType.h"

namespace kestrun {

namespace {

constexpr std::string_view kMatchedPlayers = "同じ種類の数字を買うランダムな買い方";
constexpr std::string_view kManyWays = "ただし、多くの方法を試すと偶然でもこの程度の差は出ます。";

std::string PIn(double pValue)
{
    return "（p = " + PValueText(pValue) + "）";
}

// The limit itself counts as chance, which agrees with the >= test in BestMethodText.
bool BeyondChance(const ChanceVerdict& verdict)
{
    return verdict.pValue < kSignificance;
}

} // namespace

bool ExplainedByClasses(const ClassMixVerdict& classMix)
{
    return classMix.gainingClass && !BeyondChance(classMix.verdict);
}

Utf8Text BeyondUniformText(const ClassMixVerdict& classMix)
{
    // The empty text lets a caller append the result without asking whether the play type has
    // classes.
    if (!classMix.hasClasses) {
        return {};
    }
    const std::string matchedP = PIn(classMix.verdict.pValue) + "。";
    if (BeyondChance(classMix.verdict)) {
        return {std::string(kMatchedPlayers) + "と比べても良い結果です" + matchedP};
    }
    const std::string prediction = "予想そのものの効果は偶然の範囲です" + matchedP;
    if (!ExplainedByClasses(classMix)) {
        return {std::string(kMatchedPlayers) + "と比べると、" + prediction};
    }
    return {PlayTypeLabel(classMix.playType).bytes + "で" + NumberClassName(*classMix.gainingClass).bytes +
            "を多く買う分だけ有利でした。" + prediction};
}

Utf8Text ClassMixVerdictText(const ChanceVerdict& uniform, const ClassMixVerdict& classMix)
{
    // Comes before the other cases because with too few draws neither p-value may be read as a
    // result.
    if (!uniform.decidable) {
        return VerdictText(uniform);
    }
    if (!classMix.hasClasses) {
        return {VerdictText(uniform).bytes + "ミニの数字には種類がないので、" + std::string(kMatchedPlayers) +
                "はふつうのランダムな買い方と同じです。"};
    }
    const double p = uniform.pValue;
    const double matchedP = classMix.verdict.pValue;
    const std::string matched(kMatchedPlayers);
    if (BeyondChance(uniform)) {
        // The class named says already that the way beat uniform lines.
        const std::string lead =
            ExplainedByClasses(classMix) ? "" : "ランダムな買い方より良い結果です" + PIn(p) + "。";
        // When the class-matched p-value is within chance, BeyondUniformText already ends by
        // saying so, and the caution would add nothing. With p = 0.01, a matched p of 0.31 and a
        // gaining class, lead and caution are both empty.
        const std::string_view caution = BeyondChance(classMix.verdict) ? kManyWays : "";
        return {lead + BeyondUniformText(classMix).bytes + std::string(caution)};
    }
    if (BeyondChance(classMix.verdict)) {
        return {"ランダムな買い方との差は偶然の範囲ですが" + PIn(p) + "、" + matched + "よりは良い結果です" +
                PIn(matchedP) + "。" + std::string(kManyWays)};
    }
    return {"この差は偶然の範囲です" + PIn(p) + "。" + matched + "と比べても偶然の範囲です" + PIn(matchedP) +
            "。"};
}

Utf8Text BandText(const ChanceVerdict& uniform, const ClassMixVerdict& classMix)
{
    return {"偶然の範囲: " + PercentText(uniform.bandLow, uniform.cost) + "〜" +
            PercentText(uniform.bandHigh, uniform.cost) + "\np値: " + PValueText(uniform.pValue) +
            "\np値（同じ種類の数字）: " + PValueText(classMix.verdict.pValue) + "\n" +
            ClassMixVerdictText(uniform, classMix).bytes + "\n"};
}

} // namespace kestrun
