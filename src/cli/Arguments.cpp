/*
 * Holds the argument helpers the sub-commands share: storing the chosen command, adding common
 * options, and validating or converting their text. The validators return an empty string to
 * accept and a message to refuse, and may rewrite the text before CLI11 converts it to the
 * option's type.
 */
#include "cli/Arguments.h"

#include <charconv>
#include <cstdint>
#include <utility>

#include "core/RandomGenerator.h"
#include "core/text/Sjis.h"

namespace kestrun {

void RunsWhenChosen(CLI::App& command, CommandRun& run, CommandRun chosen)
{
    // Parsing only stores the command; whoever owns `run` calls it afterwards. `run` is captured
    // by reference and must outlive the parser.
    command.callback([&run, chosen = std::move(chosen)] { run = chosen; });
}

CLI::Option* AddFlag(CLI::App& command, const std::string& name, bool& value, const std::string& description)
{
    return command.add_flag(name, value, description)->multi_option_policy(CLI::MultiOptionPolicy::Throw);
}

CLI::Option* AddPlanPath(CLI::App& command, std::string& path)
{
    return command.add_option("PLAN.krn", path, "プランのファイル")->required();
}

CLI::Option* AddSeed(CLI::App& command, std::optional<std::uint32_t>& seed)
{
    return command.add_option("--seed", seed, "乱数の種。指定しないときは時計の時刻")
        ->transform(DecimalInteger())
        ->type_name("N");
}

std::uint32_t SeedOf(const std::optional<std::uint32_t>& seed)
{
    // Without a given seed each call reads the clock again, so code that needs one seed in two
    // places should call this once and keep the result.
    return seed ? *seed : SeedFromClock();
}

const CLI::Validator& DecimalInteger()
{
    static const CLI::Validator decimal(
        [](std::string& text) {
            std::int64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // The whole text must be a number: "12a" stops early and is refused, as are an empty
            // text, "+5" and a value beyond 64 bits. "010" is read as 10 and passed on as "10".
            if (error != std::errc() || stop != end) {
                return "10進数の整数で指定してください（" + text + "）";
            }
            text = std::to_string(value);
            return std::string();
        },
        "");
    return decimal;
}

CLI::Validator RangeOf(std::int64_t low, std::int64_t high)
{
    return CLI::Range(low, high).description(std::to_string(low) + "〜" + std::to_string(high));
}

const CLI::Validator& SjisArgument()
{
    static const CLI::Validator sjis(
        [](std::string& text) {
            auto converted = Utf8ToSjis(text);
            if (!converted) {
                return "Shift-JISで表せない文字があります（" + text + "）";
            }
            text = std::move(*converted);
            return std::string();
        },
        "");
    return sjis;
}

const std::map<std::string, PlayType>& PlayTypeNames(Game game)
{
    static const std::map<std::string, PlayType> numbers4 = {
        {"straight", PlayType::Straight}, {"box", PlayType::Box}, {"set", PlayType::Set}};
    static const std::map<std::string, PlayType> numbers3 = {{"straight", PlayType::Straight},
                                                             {"box", PlayType::Box},
                                                             {"set", PlayType::Set},
                                                             {"mini", PlayType::Mini}};
    return game == Game::Numbers3 ? numbers3 : numbers4;
}

} // namespace kestrun
