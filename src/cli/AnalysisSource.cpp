/*
 * Registers the options that choose the draw history and the first analysed draw, then settles
 * that draw once the database is loaded, because its default depends on the stored draws.
 */
#include "cli/AnalysisSource.h"

#include "analysis/DatabaseAnalysis.h"
#include "cli/Arguments.h"

namespace kestrun {

void AddAnalysisSource(CLI::App& command, AnalysisSource& source)
{
    AddHistorySource(command, source.history, "--db", "結果データベース");
    command
        .add_option("--from", source.startDrawNumber,
                    "分析する範囲の最初の回。指定しないときは保存された最初の回")
        ->transform(DecimalInteger())
        ->type_name("DRAW");
}

int StartDrawNumberIn(const AnalysisSource& source, const CNumbersDataBase& database)
{
    return source.startDrawNumber.value_or(DefaultStartDrawNumber(database));
}

} // namespace kestrun
