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

Game PlanGame::Resolved() const
{
    const std::optional<LineKind> stored = StoredKind();
    if (stored && requested && stored->game != *requested) {
        throw CLI::ValidationError("--game: " + planPath + " は" + GameName(stored->game).bytes +
                                   "のプランです（--game " + GameValue(*requested) + " とは合いません）");
    }
    return stored ? stored->game : requested.value_or(Game::Numbers4);
}

void AddPlanGame(CLI::App& command, PlanGame& game, std::function<void(Game)> parsed)
{
    command
        .add_option_function<std::string>(
            "--game", [&game](const std::string& name) { game.requested = GameNames().at(name); },
            "ゲーム: 4 はナンバーズ4、3 はナンバーズ3。指定しないときはプランのゲーム、新しいプランでは4")
        ->check(CLI::IsMember(GameNames()))
        ->type_name("GAME");
    command.parse_complete_callback([&game, parsed = std::move(parsed)] {
        const Game resolved = game.Resolved();
        if (parsed) {
            parsed(resolved);
        }
    });
}

void RefuseForGame(const std::string& option, Game game, const std::string& what)
{
    throw CLI::ValidationError(option + ": " + GameName(game).bytes + "では" + what);
}

} // namespace kestrun
