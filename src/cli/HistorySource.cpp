/*
 * Binds the options that pick a results database to a HistorySource and loads from it through the
 * overloads taking a path and a game. Both are worked out at loading, so --game may come before or
 * after the file option.
 */
#include "cli/HistorySource.h"

#include "cli/GameOption.h"

namespace kestrun {

void AddHistorySource(CLI::App& command, HistorySource& source, const std::string& option,
                      const std::string& description)
{
    command.add_option(option, source.path, description + "。指定しないときは --game のゲームの既定の場所")
        ->type_name("FILE");
    AddGameOption(command, source.requested,
                  "結果のゲーム: 4 はナンバーズ4、3 はナンバーズ3。指定しないときは4");
}

std::expected<CNumbersDataBase, std::string> LoadDatabaseFile(const HistorySource& source)
{
    return LoadDatabaseFile(source.Path(), source.GameOf());
}

std::expected<HistoryWithDetails, std::string> LoadHistoryWithDetails(const HistorySource& source)
{
    return LoadHistoryWithDetails(source.Path(), source.GameOf());
}

} // namespace kestrun
