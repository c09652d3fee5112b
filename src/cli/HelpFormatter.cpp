#include "cli/HelpFormatter.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/DisplayWidth.h"

namespace kestrun {

namespace {

constexpr std::size_t kNameColumnWidth = 34;
// The places of a line the help fills before it wraps.
constexpr std::size_t kHelpWidth = 100;

bool IsAsciiByte(char c)
{
    return static_cast<unsigned char>(c) < 0x80;
}

// The length of the UTF-8 character at the start of the text.
std::size_t CharacterLength(std::string_view text)
{
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

// A line may break before any Japanese character but those that close a
// phrase, after any but those that open one, and only between words of
// ASCII.
std::vector<std::string_view> Pieces(std::string_view text)
{
    static constexpr std::string_view kClosing[] = {"、", "。", "）", "」", "〜"};
    static constexpr std::string_view kOpening[] = {"（", "「"};
    const auto opens = [](std::string_view piece) {
        return std::ranges::any_of(kOpening,
                                   [piece](std::string_view mark) { return piece.ends_with(mark); });
    };
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        std::size_t length = 0;
        if (IsAsciiByte(text.front())) {
            const bool space = text.front() == ' ';
            while (length < text.size() && IsAsciiByte(text[length]) && (text[length] == ' ') == space) {
                ++length;
            }
        } else {
            length = CharacterLength(text);
        }
        const std::string_view piece = text.substr(0, length);
        const bool closes = std::ranges::find(kClosing, piece) != std::end(kClosing);
        if (!pieces.empty() && ((closes && pieces.back() != " ") || opens(pieces.back()))) {
            pieces.back() = std::string_view(pieces.back().data(), pieces.back().size() + length);
        } else {
            pieces.push_back(piece);
        }
        text.remove_prefix(length);
    }
    return pieces;
}

// The description's lines, none wider than `width` where its words allow;
// the descriptions are single lines.
std::vector<std::string> WrappedLines(std::string_view description, std::size_t width)
{
    std::vector<std::string> lines{""};
    std::size_t used = 0;
    for (const std::string_view piece : Pieces(description)) {
        const std::size_t pieceWidth = DisplayWidth(piece);
        if (used > 0 && used + pieceWidth > width) {
            lines.back().erase(lines.back().find_last_not_of(' ') + 1);
            lines.emplace_back();
            used = 0;
        }
        if (used == 0 && piece.front() == ' ') {
            continue;
        }
        lines.back() += piece;
        used += pieceWidth;
    }
    return lines;
}

// A name in the first column and its description in the second. CLI11
// pads by bytes, which sets a description after Japanese words (必須) too
// far left, and never wraps.
std::string HelpRow(const std::string& name, const std::string& description, std::size_t column)
{
    std::string row = "  " + name;
    if (description.empty()) {
        return row + "\n";
    }
    const std::string indent(column, ' ');
    const std::size_t used = DisplayWidth(row);
    row += used >= column ? "\n" + indent : std::string(column - used, ' ');
    bool first = true;
    for (const std::string& line : WrappedLines(description, kHelpWidth - column)) {
        row += (first ? "" : indent) + line + "\n";
        first = false;
    }
    return row;
}

// How many of a group's options must be given: "（どれか一つ）"; the most 0
// for no limit.
std::string RequiredCountText(std::size_t least, std::size_t most)
{
    if (least == 0 && most == 0) {
        return "";
    }
    if (least == 1 && most == 1) {
        return "（どれか一つ）";
    }
    if (least == most) {
        return "（" + std::to_string(least) + "個）";
    }
    if (most == 0) {
        return "（" + std::to_string(least) + "個以上）";
    }
    return "（" + std::to_string(least) + "〜" + std::to_string(most) + "個）";
}

class JapaneseFormatter : public CLI::Formatter
{
public:
    JapaneseFormatter()
    {
        label("Usage", "使い方");
        label("OPTIONS", "オプション");
        label("SUBCOMMAND", "コマンド");
        label("SUBCOMMANDS", "コマンド");
        label("Positionals", "引数");
        label("Options", "オプション");
        label("REQUIRED", "必須");
        label("Excludes", "併用不可");
        label("Needs", "必要");
        column_width(kNameColumnWidth);
    }

    // The options' group keeps CLI11's name, "Options", which a sub-command
    // gives its help flag before it takes any defaults.
    std::string make_group(std::string group, bool positional,
                           std::vector<const CLI::Option*> options) const override
    {
        return CLI::Formatter::make_group(get_label(group), positional, std::move(options));
    }

    // An argument's name says what it is ("PLAN.krn"): no type after it.
    std::string make_option(const CLI::Option* option, bool positional) const override
    {
        const std::string opts = positional ? (option->get_required() ? " " + get_label("REQUIRED") : "")
                                            : make_option_opts(option);
        return HelpRow(make_option_name(option, positional) + opts, make_option_desc(option),
                       get_column_width());
    }

    // Sub-commands and option groups only say what they are: their
    // requirements are shown beside their options.
    std::string make_description(const CLI::App* command) const override
    {
        std::string text;
        for (const std::string& line : WrappedLines(command->get_description(), kHelpWidth)) {
            text += line + "\n";
        }
        return command->get_description().empty() ? std::string() : text;
    }

    std::string make_subcommand(const CLI::App* command) const override
    {
        return HelpRow(command->get_display_name(true), command->get_description(), get_column_width());
    }

    // Only the option groups are shown expanded: a heading, then their
    // options like any others.
    std::string make_expanded(const CLI::App* group) const override
    {
        const std::string heading =
            group->get_description().empty() ? group->get_group() : group->get_description();
        std::string text =
            "\n" + heading +
            RequiredCountText(group->get_require_option_min(), group->get_require_option_max()) + ":\n";
        for (const CLI::Option* option : group->get_options()) {
            if (option != group->get_help_ptr()) {
                text += make_option(option, option->get_positional());
            }
        }
        return text;
    }
};

} // namespace

std::shared_ptr<CLI::Formatter> JapaneseHelpFormatter()
{
    return std::make_shared<JapaneseFormatter>();
}

} // namespace kestrun
