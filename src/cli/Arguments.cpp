#include "cli/Arguments.h"

#include <charconv>
#include <cstdint>
#include <utility>

#include "core/RandomGenerator.h"
#include "core/text/Sjis.h"

namespace kestrun {

void RunsWhenChosen(CLI::App& command, CommandRun& run, CommandRun chosen)
{
    command.callback([&run, chosen = std::move(chosen)] { run = chosen; });
}

CLI::Option* AddFlag(CLI::App& command, const std::string& name, bool& value, const std::string& description)
{
    return command.add_flag(name, value, description)->multi_option_policy(CLI::MultiOptionPolicy::Throw);
}

CLI::Option* AddPlanPath(CLI::App& command, std::string& path)
{
    return command.add_option("PLAN.krn", path, "the plan file")->required();
}

CLI::Option* AddSeed(CLI::App& command, std::optional<std::uint32_t>& seed)
{
    return command.add_option("--seed", seed, "the random generator's seed; the clock's time when not given")
        ->transform(DecimalInteger());
}

std::uint32_t SeedOf(const std::optional<std::uint32_t>& seed)
{
    return seed ? *seed : SeedFromClock();
}

const CLI::Validator& DecimalInteger()
{
    static const CLI::Validator decimal(
        [](std::string& text) {
            std::int64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            if (error != std::errc() || stop != end) {
                return "needs a decimal integer, not " + text;
            }
            text = std::to_string(value);
            return std::string();
        },
        "");
    return decimal;
}

const CLI::Validator& SjisArgument()
{
    static const CLI::Validator sjis(
        [](std::string& text) {
            auto converted = Utf8ToSjis(text);
            if (!converted) {
                return "not UTF-8 text with a Shift-JIS form: " + text;
            }
            text = std::move(*converted);
            return std::string();
        },
        "");
    return sjis;
}

const std::map<std::string, PlayType>& PlayTypeNames()
{
    static const std::map<std::string, PlayType> names = {
        {"straight", PlayType::Straight}, {"box", PlayType::Box}, {"set", PlayType::Set}};
    return names;
}

} // namespace kestrun
