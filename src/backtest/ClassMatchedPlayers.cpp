/*
 * Judges a way of playing against random players who buy the same mix of number classes. Each
 * target becomes a winning pool narrowed to the winning number's class, the pools go through
 * JudgeSpansAgainstPoolSets, and each span's verdict then gets its play type and the class that
 * gained most. Pools, targets, spans and verdicts are matched by index, so their order must stay
 * the same throughout.
 */
#include "backtest/ClassMatchedPlayers.h"

#include <algorithm>
#include <span>
#include <utility>

#include "backtest/RandomLines.h"
#include "core/DigitTally.h"

namespace kestrun {

namespace {

// Every number of the game by class, straight as sold: counted once per game.
PerClass<std::size_t> CountClasses(Game game)
{
    const DigitSpan span = GameDigits(game);
    int values = 1;
    for (int k = 0; k < span.count; ++k) {
        values *= kDigitCount;
    }
    PerClass<std::size_t> sizes{};
    for (int value = 0; value < values; ++value) {
        ++sizes[ClassIndex(ClassifyNumber(PatternFromValue(value, span), span))];
    }
    return sizes;
}

// Both tables are built on the first call, whichever game is asked for, and live until the program
// ends, so the returned reference stays valid.
const PerClass<std::size_t>& ClassSizes(Game game)
{
    static const PerClass<std::size_t> numbers4 = CountClasses(Game::Numbers4);
    static const PerClass<std::size_t> numbers3 = CountClasses(Game::Numbers3);
    return game == Game::Numbers3 ? numbers3 : numbers4;
}

NumberClass WinningClass(const ChanceTarget& target)
{
    const auto digits = static_cast<std::size_t>(GameDigits(target.game).count);
    return ClassifyTally(BuildTally(target.winningNumber, digits));
}

// Lines outside the winning number's class cannot win, so they are left out; a way that bought
// none in that class gets zero lines, and its players win nothing at that draw. ミニ falls back to
// the uniform pool.
WinningPool ClassMatchedPool(const ChanceTarget& target)
{
    if (!HasNumberClasses(target.playType)) {
        return {PurchasableCount(target.playType, target.game), target.lines};
    }
    const NumberClass winning = WinningClass(target);
    return {ClassPurchasableCount(winning, target.playType, target.game),
            target.classLines[ClassIndex(winning)]};
}

// What buying each class's lines instead of uniform ones adds to the expected
// payout: at a draw only the winning number's class pays, so the class gains
// there by its lines beyond the uniform share.
std::optional<NumberClass> GainingClass(std::span<const ChanceTarget> targets)
{
    PerClass<double> gains{};
    for (const ChanceTarget& target : targets) {
        const NumberClass winning = WinningClass(target);
        const std::size_t classNumbers = ClassPurchasableCount(winning, target.playType, target.game);
        // A winning number that cannot be bought as box or set pays nobody, and its zero count
        // would be a divisor below.
        if (classNumbers == 0) {
            continue;
        }
        const auto numbers = static_cast<double>(PurchasableCount(target.playType, target.game));
        const double perLine =
            ExpectedPayoutPerLine(target.winningNumber, target.playType, target.prizes, target.game);
        const auto classLines = static_cast<double>(target.classLines[ClassIndex(winning)]);
        // With 1000 numbers, 500 of them in the class, and 8 of 10 lines there, the gain is 1000 *
        // 8 / 500 - 10 = 6 lines' average payout; with 4 lines there it is -2.
        gains[ClassIndex(winning)] += perLine * (numbers * classLines / static_cast<double>(classNumbers) -
                                                 static_cast<double>(target.lines));
    }
    std::optional<NumberClass> gaining;
    // Starting at zero with a strict comparison, a class must gain something to be named, and a
    // tie keeps the earlier class; nullopt means none gained.
    double most = 0.0;
    for (const NumberClass numberClass : NumberClassesOf(targets.front().game)) {
        if (gains[ClassIndex(numberClass)] > most) {
            most = gains[ClassIndex(numberClass)];
            gaining = numberClass;
        }
    }
    return gaining;
}

} // namespace

bool HasNumberClasses(PlayType playType)
{
    return playType != PlayType::Mini;
}

std::size_t ClassPurchasableCount(NumberClass numberClass, PlayType playType, Game game)
{
    if (!HasNumberClasses(playType)) {
        return 0;
    }
    // Box and set leave out the class UnboxableClass names, so its count is zero there although
    // straight counts it in full.
    const bool boxed = playType == PlayType::Box || playType == PlayType::Set;
    if (boxed && numberClass == UnboxableClass(game)) {
        return 0;
    }
    return ClassSizes(game)[ClassIndex(numberClass)];
}

// The counts have the form ChanceTarget::classLines takes; ミニ returns them all zero.
PerClass<std::size_t> LinesPerClass(const PatternList& lines, LineKind kind)
{
    PerClass<std::size_t> counts{};
    if (!HasNumberClasses(kind.playType)) {
        return counts;
    }
    for (const NumberPattern& line : lines) {
        ++counts[ClassIndex(ClassifyNumber(line, kind.Digits()))];
    }
    return counts;
}

namespace {

std::vector<WinningPool> ClassMatchedPools(const std::vector<ChanceTarget>& targets)
{
    std::vector<WinningPool> pools;
    pools.reserve(targets.size());
    for (const ChanceTarget& target : targets) {
        pools.push_back(ClassMatchedPool(target));
    }
    return pools;
}

// Each span's verdict against the class-matched players, with the play type
// and the gaining class of the span's targets.
std::vector<ClassMixVerdict> ClassMixVerdicts(const std::vector<ChanceTarget>& targets,
                                              const std::vector<TargetSpan>& spans,
                                              std::vector<ChanceVerdict> verdicts)
{
    std::vector<ClassMixVerdict> classMixes(spans.size());
    for (std::size_t k = 0; k < spans.size(); ++k) {
        ClassMixVerdict& classMix = classMixes[k];
        const std::span<const ChanceTarget> spanned(
            targets.begin() + static_cast<std::ptrdiff_t>(spans[k].first),
            targets.begin() + static_cast<std::ptrdiff_t>(spans[k].end));
        classMix.verdict = std::move(verdicts[k]);
        // The first target speaks for the whole span, so a span should hold one play type. An
        // empty span reads as Straight and gets no gaining class.
        classMix.playType = spanned.empty() ? PlayType::Straight : spanned.front().playType;
        classMix.hasClasses = HasNumberClasses(classMix.playType);
        if (classMix.hasClasses && !spanned.empty()) {
            classMix.gainingClass = GainingClass(spanned);
        }
    }
    return classMixes;
}

} // namespace

ClassMixVerdict JudgeAgainstClassMatched(const std::vector<ChanceTarget>& targets, std::int64_t payout,
                                         std::size_t baselines, std::uint64_t seed)
{
    const std::vector<TargetSpan> whole{{0, targets.size(), payout}};
    // The inner front() takes the only pool set, the outer one the only span.
    return ClassMixVerdicts(
               targets, whole,
               JudgeSpansAgainstPoolSets(targets, {ClassMatchedPools(targets)}, whole, baselines, seed)
                   .front())
        .front();
}

BothKindsOfPlayers JudgeSpansAgainstBothKinds(const std::vector<ChanceTarget>& targets,
                                              const std::vector<TargetSpan>& spans, std::size_t baselines,
                                              std::uint64_t seed)
{
    std::vector<std::vector<ChanceVerdict>> verdicts = JudgeSpansAgainstPoolSets(
        targets, {UniformPools(targets), ClassMatchedPools(targets)}, spans, baselines, seed);
    // The indexes follow the order of the pool sets above: 0 is uniform, 1 class-matched.
    return {std::move(verdicts[0]), ClassMixVerdicts(targets, spans, std::move(verdicts[1]))};
}

} // namespace kestrun
