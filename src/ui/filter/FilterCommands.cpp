#include "ui/filter/FilterCommands.h"

#include <optional>
#include <vector>

#include "database/HistoryStore.h"
#include "document/KestrunDoc.h"
#include "document/PlanCommands.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"
#include "ui/MainView.h"
#include "ui/PlayerSession.h"
#include "ui/filter/LineFilterDialog.h"

namespace kestrun {
namespace {

// The history's winning numbers, oldest first; a history that cannot be read
// is reported and gives none, so that no condition reads a part of it.
std::optional<std::vector<std::string>> WinningNumbersOf(CKestrunView& view, Prompter& prompter,
                                                         const HistorySnapshot& history)
{
    if (const auto& failure = history.LoadError()) {
        prompter.Warn(&view, failure->bytes);
        return std::nullopt;
    }
    return history.Draws().m_winningNumbers;
}

} // namespace

void RunLineFilter(CKestrunView& view, Prompter& prompter, SettingsStore& settings, PlayerSession& session)
{
    view.TakeControlValues();
    // The recent winners are of the plan's game.
    HistoryStore& history = session.History(view.Plan().Game());
    history.Refresh();
    auto winningNumbers = WinningNumbersOf(view, prompter, *history.Snapshot());
    const std::vector<std::string> drawn = winningNumbers.value_or(std::vector<std::string>{});
    LineFilterDialog dialog(&view, prompter, settings, view.Plan().Lines(), view.Plan().LineKind(),
                            std::move(winningNumbers));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    view.ApplyPlanChange([&](CKestrunDoc& doc) { (void)FilterPlanLines(doc, dialog.Filters(), drawn); },
                         FilterDoneText(dialog.KeptLines()).bytes);
}

} // namespace kestrun
