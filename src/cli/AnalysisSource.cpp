/*
 * Puts the database and start draw options on a command. Parsing writes straight into the given
 * source, which must therefore outlive the command's parsing.
 */
#include "cli/AnalysisSource.h"

#include "cli/Arguments.h"

namespace kestrun {

void AddAnalysisSource(CLI::App& command, AnalysisSource& source)
{
    command.add_option("--db", source.databasePath, "the results database")->capture_default_str();
    command.add_option("--from", source.startDrawNumber, "the first draw of the analysed range")
        ->required()
        ->transform(DecimalInteger())
        ->type_name("DRAW");
}

} // namespace kestrun
