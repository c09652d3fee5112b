/*
 * Defines two groups of plan options shared by commands: the number classes to exclude and a prize
 * for each category. Both write straight into objects the caller passes by reference, which must
 * therefore live until parsing is over.
 */
#include "cli/PlanOptionArguments.h"

#include <map>
#include <string_view>
#include <vector>

#include "cli/Arguments.h"

namespace kestrun {

namespace {

// One table serves both the check of the allowed names and the lookup of the flag to set, so the
// two cannot drift apart.
const std::map<std::string, bool ClassExclusions::*>& ExclusionNames()
{
    static const std::map<std::string, bool ClassExclusions::*> names = {
        {"all", &ClassExclusions::excludeAll},
        {"triple", &ClassExclusions::excludeTriple},
        {"doubledouble", &ClassExclusions::excludeDoubleDouble},
        {"double", &ClassExclusions::excludeDouble},
        {"single", &ClassExclusions::excludeSingle},
    };
    return names;
}

// Indexed by CategoryIndex, so the names must follow its order. The assertion below compares only
// the number of entries.
constexpr std::string_view kPrizeOptions[] = {"--prize-straight", "--prize-box", "--prize-set-straight",
                                              "--prize-set-box", "--prize-mini"};
static_assert(std::size(kPrizeOptions) == kPrizeCategories.size());

} // namespace

CLI::Option* AddClassExclusions(CLI::App& command, ClassExclusions& exclusions)
{
    return command
        .add_option_function<std::vector<std::string>>(
            "--exclude",
            [&exclusions](const std::vector<std::string>& names) {
                for (const std::string& name : names) {
                    // The membership check has already refused unknown names, so at() finds each
                    // one. Flags are only switched on: "double,single" sets two, and a repeated
                    // name changes nothing.
                    exclusions.*ExclusionNames().at(name) = true;
                }
            },
            "除外する数字の種類、','で区切って")
        ->delimiter(',')
        ->check(CLI::IsMember(ExclusionNames()))
        ->type_name("CLASS");
}

void AddPrizeOptions(CLI::App& command, PerCategory<std::optional<std::string>>& prizes,
                     const std::string& description, std::span<const HitKind> categories)
{
    for (const HitKind category : categories) {
        // The same index picks the option's name and its slot in `prizes`. Categories left out of
        // the list get no option, and their slots stay untouched.
        const std::size_t k = CategoryIndex(category);
        command.add_option(std::string(kPrizeOptions[k]), prizes[k], description)
            ->transform(SjisArgument())
            ->type_name("YEN");
    }
}

} // namespace kestrun
