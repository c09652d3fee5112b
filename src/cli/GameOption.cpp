/*
 * Works out which game and line kind a command deals with, from --game and from the plan file
 * itself. AddPlanGame registers the option and, once the command's parsing completes, has
 * ResolvedKind compare the request with what StoredKind reads from disk. The PlanGame and its path
 * are held by reference, so both must outlive parsing.
 */
#include "cli/GameOption.h"

#include <map>

#include "core/file/FileAccess.h"
#include "document/KestrunDoc.h"
#include "document/PlanFileSignature.h"

namespace kestrun {

namespace {

const std::map<std::string, Game>& GameNames()
{
    static const std::map<std::string, Game> names = {{"4", Game::Numbers4}, {"3", Game::Numbers3}};
    return names;
}

std::string GameValue(Game game)
{
    return std::to_string(static_cast<int>(game));
}

} // namespace

// Reads the file anew on each call. An unreadable or empty file gives nothing, which leaves the
// choice to the caller's default.
std::optional<LineKind> PlanGame::StoredKind() const
{
    const auto bytes = ReadWholeFile(planPath);
    if (!bytes || bytes->empty()) {
        return std::nullopt;
    }
    CKestrunDoc plan;
    if (!plan.Deserialize(*bytes)) {
        return LineKind{HasNumbers3PlanSignature(*bytes) ? Game::Numbers3 : Game::Numbers4};
    }
    return plan.LineKind();
}

// With a ナンバーズ3 plan, --game 4 throws and no --game gives the plan's own kind; with no plan,
// --game 3 gives ナンバーズ3 and no --game gives ナンバーズ4.
LineKind ResolvedKind(const PlanGame& game)
{
    const std::optional<LineKind> stored = game.StoredKind();
    if (stored && game.requested && stored->game != *game.requested) {
        throw CLI::ValidationError(PlanGameMismatch(game.planPath, stored->game, *game.requested));
    }
    return stored.value_or(LineKind{game.requested.value_or(Game::Numbers4)});
}

std::string PlanGameMismatch(const std::string& planPath, Game stored, Game requested)
{
    return "--game: " + planPath + " は" + GameName(stored).bytes + "のプランです（--game " +
           GameValue(requested) + " とは合いません）";
}

CLI::Option* AddGameOption(CLI::App& command, std::optional<Game>& game, const std::string& description)
{
    // IsMember checks the text against the map's keys before the callback runs, so at() does not
    // meet an unknown name.
    return command
        .add_option_function<std::string>(
            "--game", [&game](const std::string& name) { game = GameNames().at(name); }, description)
        ->check(CLI::IsMember(GameNames()))
        ->type_name("GAME");
}

void AddPlanGame(CLI::App& command, PlanGame& game, std::function<void(LineKind)> parsed)
{
    AddGameOption(
        command, game.requested,
        "ゲーム: 4 はナンバーズ4、3 はナンバーズ3。指定しないときはプランのゲーム、新しいプランでは4");
    command.parse_complete_callback([&game, parsed = std::move(parsed)] {
        game.resolved = ResolvedKind(game);
        if (parsed) {
            parsed(game.resolved);
        }
    });
}

void RefuseForGame(const std::string& option, Game game, const std::string& what)
{
    throw CLI::ValidationError(option + ": " + GameName(game).bytes + "では" + what);
}

void RefuseUnsoldPlayType(Game game, PlayType playType)
{
    // The message speaks of ミニ alone, so another unsold play type would need its own text.
    if (!SellsPlayType(game, playType)) {
        RefuseForGame("--type", game, "ミニは申し込めません（ナンバーズ3の申込タイプです）。");
    }
}

} // namespace kestrun
