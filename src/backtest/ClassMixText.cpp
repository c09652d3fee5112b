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

bool BeyondChance(const ChanceVerdict& verdict)
{
    return verdict.pValue < kSignificance;
}

// Uniform lines beaten, class-matched ones not.
std::string ExplainedByClasses(const ClassMixVerdict& classMix, double uniformPValue)
{
    const std::string prediction = "予想そのものの効果は偶然の範囲です" + PIn(classMix.verdict.pValue) + "。";
    if (!classMix.gainingClass) {
        return "ランダムな買い方より良い結果ですが" + PIn(uniformPValue) + "、" +
               std::string(kMatchedPlayers) + "と比べると、" + prediction;
    }
    return PlayTypeLabel(classMix.playType).bytes + "で" + NumberClassName(*classMix.gainingClass).bytes +
           "を多く買う分だけ有利でした。" + prediction;
}

} // namespace

Utf8Text ClassMixVerdictText(const ChanceVerdict& uniform, const ClassMixVerdict& classMix)
{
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
    if (BeyondChance(uniform) && BeyondChance(classMix.verdict)) {
        return {"ランダムな買い方より良い結果で" + PIn(p) + "、" + matched + "と比べても良い結果です" +
                PIn(matchedP) + "。" + std::string(kManyWays)};
    }
    if (BeyondChance(uniform)) {
        return {ExplainedByClasses(classMix, p)};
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
