/*
 * Turns the message of a CLI11 error into Japanese. The text is tried against a fixed table of
 * sentence patterns in order, and the captured parts of the first match are put into that row's
 * Japanese template. A text that matches no row is returned unchanged.
 */
#include "cli/UsageError.h"

#include <regex>
#include <span>

namespace kestrun {

namespace {

// One sentence CLI11 says, and how it reads in Japanese ($1… are its parts).
struct Translation {
    std::regex english;
    const char* japanese;
};

// The first that matches wins: the particular before the general.
std::span<const Translation> Translations()
{
    // Static, so the expressions are compiled once, on the first call, and the returned span stays
    // valid. The order matters: "(.+) is required" would also match the subcommand and "Exactly 1
    // option" sentences above it.
    static const Translation translations[] = {
        {std::regex("A subcommand is required"), "コマンドを指定してください。"},
        {std::regex(R"(Exactly 1 option from \[(.+)\] is required and (\d+) were given)"),
         "[$1] のどれか一つだけを指定してください（$2個あります）。"},
        {std::regex(R"(Exactly 1 option from \[(.+)\] is required)"),
         "[$1] のどれか一つを指定してください。"},
        {std::regex("(.+) is required"), "$1 を指定してください。"},
        {std::regex("The following arguments? w(?:as|ere) not expected: (.+)"), "使えない引数です: $1"},
        {std::regex(R"((.+): At Most 1 required but received \d+)"), "$1 は一度だけ指定できます。"},
        {std::regex(R"((.+): At Most (\d+) required but received (\d+))"),
         "$1 の値は$2個までです（$3個あります）。"},
        {std::regex(R"((.+): At least (\d+) required but received (\d+))"),
         "$1 の値を$2個指定してください（$3個あります）。"},
        {std::regex(R"((.+): \d+ required (.+) missing)"), "$1 のあとに $2 を指定してください。"},
        {std::regex("Could not convert: (.+) = (.+)"), "$1: $2 は使えない値です。"},
        {std::regex(R"((.+): Value (.+) not in range (.+) to (.+))"),
         "$1: $2 は $3〜$4 の範囲にありません。"},
        {std::regex(R"((.+): (.+) not in \{(.+)\})"), "$1: $2 は使えません（$3 のどれか）。"},
        {std::regex("(.+) excludes (.+)"), "$1 と $2 は一緒に指定できません。"},
        {std::regex("(.+) requires (.+)"), "$1 には $2 が必要です。"},
    };
    return translations;
}

} // namespace

std::string UsageErrorText(const CLI::Error& error)
{
    // The match results hold iterators into this string, so it must outlive them.
    const std::string english = error.what();
    for (const Translation& translation : Translations()) {
        std::smatch parts;
        // The whole sentence must match, not just a part of it.
        if (std::regex_match(english, parts, translation.english)) {
            return parts.format(translation.japanese);
        }
    }
    return english;
}

} // namespace kestrun
