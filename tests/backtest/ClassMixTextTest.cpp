/*
 * Pins the Japanese sentences that tell a player whether a result beats plain random buying, and
 * whether it still does against random buying of the same kinds of numbers. Verdict and ClassMix
 * turn each SentenceCase into the two verdicts the text function takes, so no back test has to
 * run. The last test calls BandText instead, to check the band and both p-values printed ahead of
 * such a sentence.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "backtest/ClassMixText.h"

namespace kestrun {
namespace {

struct SentenceCase {
    std::string name;
    bool decidable;
    double pValue;
    // The p-value against random players who buy the same classes of numbers; pValue is the one
    // against plain random players.
    double matchedPValue;
    PlayType playType;
    std::optional<NumberClass> gainingClass;
    std::string sentence;
};

class ClassMixSentenceTest : public testing::TestWithParam<SentenceCase>
{
};

ChanceVerdict Verdict(bool decidable, double pValue)
{
    ChanceVerdict verdict;
    verdict.decidable = decidable;
    verdict.pValue = pValue;
    return verdict;
}

// Both verdicts get the same decidable flag, so a case cannot leave just one of them undecided.
// hasClasses is false for Mini alone.
ClassMixVerdict ClassMix(const SentenceCase& c)
{
    ClassMixVerdict classMix;
    classMix.verdict = Verdict(c.decidable, c.matchedPValue);
    classMix.playType = c.playType;
    classMix.hasClasses = c.playType != PlayType::Mini;
    classMix.gainingClass = c.gainingClass;
    return classMix;
}

TEST_P(ClassMixSentenceTest, TheSentenceTellsClassMixFromPrediction)
{
    const SentenceCase& c = GetParam();
    EXPECT_EQ(ClassMixVerdictText(Verdict(c.decidable, c.pValue), ClassMix(c)), Utf8Text{c.sentence});
}

// Across the rows, p-values up to 0.03 read as better than chance and those from 0.08 up as
// chance. 0.004 keeps three decimals, while 0.5 prints as 0.50. CannotTell has two low p-values,
// so it shows that an undecidable verdict outranks them.
INSTANTIATE_TEST_SUITE_P(
    EveryCase, ClassMixSentenceTest,
    testing::Values(
        SentenceCase{
            "BothBeyondChance", true, 0.004, 0.02, PlayType::Box, NumberClass::Double,
            "ランダムな買い方より良い結果です（p = 0.004）。同じ種類の数字を買うランダムな買い方と比べても"
            "良い結果です（p = 0.02）。ただし、多くの方法を試すと偶然でもこの程度の差は出ます。"},
        SentenceCase{
            "ClassMixExplainsIt", true, 0.005, 0.31, PlayType::Box, NumberClass::Double,
            "ボックスでダブルを多く買う分だけ有利でした。予想そのものの効果は偶然の範囲です（p = 0.31）。"},
        SentenceCase{
            "ClassMixExplainsItInStraight", true, 0.01, 0.5, PlayType::Straight, NumberClass::Triple,
            "ストレートでトリプルを多く買う分だけ有利でした。予想そのものの効果は偶然の範囲です（p = "
            "0.50）。"},
        SentenceCase{
            "NoClassGained", true, 0.03, 0.08, PlayType::Set, std::nullopt,
            "ランダムな買い方より良い結果です（p = 0.03）。同じ種類の数字を買うランダムな買い方と比べると、"
            "予想そのものの効果は偶然の範囲です（p = 0.08）。"},
        SentenceCase{
            "OnlyAgainstTheSameClasses", true, 0.2, 0.03, PlayType::Box, std::nullopt,
            "ランダムな買い方との差は偶然の範囲ですが（p = 0.20）、同じ種類の数字を買うランダムな買い方よりは"
            "良い結果です（p = 0.03）。ただし、多くの方法を試すと偶然でもこの程度の差は出ます。"},
        SentenceCase{
            "Neither", true, 0.41, 0.52, PlayType::Box, NumberClass::Single,
            "この差は偶然の範囲です（p = 0.41）。同じ種類の数字を買うランダムな買い方と比べても偶然の範囲です"
            "（p = 0.52）。"},
        SentenceCase{"CannotTell", false, 0.004, 0.004, PlayType::Box, NumberClass::Double,
                     "検証した回数が少なすぎて、偶然の差かどうか判断できません。"},
        SentenceCase{
            "MiniHasNoClasses", true, 0.41, 0.41, PlayType::Mini, std::nullopt,
            "この差は偶然の範囲です（p = 0.41）。ミニの数字には種類がないので、同じ種類の数字を買うランダムな"
            "買い方はふつうのランダムな買い方と同じです。"}),
    [](const testing::TestParamInfo<SentenceCase>& named) { return named.param.name; });

TEST(ClassMixTextTest, TheBandTextGivesBothPValuesThenTheSentence)
{
    // The band is printed as a share of the cost: 412500 / 200000 = 2.0625 gives 206.3%, and a
    // bandLow of 0 gives 0.0%. expectedPayout does not appear in the text.
    ChanceVerdict uniform = Verdict(true, 0.004);
    uniform.cost = 200000;
    uniform.expectedPayout = 88000.4;
    uniform.bandLow = 0;
    uniform.bandHigh = 412500;
    ClassMixVerdict classMix;
    classMix.verdict = Verdict(true, 0.31);
    classMix.playType = PlayType::Box;
    classMix.gainingClass = NumberClass::Double;
    EXPECT_EQ(BandText(uniform, classMix),
              Utf8Text{"偶然の範囲: 0.0%〜206.3%\np値: 0.004\np値（同じ種類の数字）: 0.31\n"
                       "ボックスでダブルを多く買う分だけ有利でした。予想そのものの効果は偶然の範囲です（p = "
                       "0.31）。\n"});
}

} // namespace
} // namespace kestrun
