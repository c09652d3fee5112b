#include "ui/filter/FilterCommands.h"

#include <optional>
#include <vector>

#include "database/HistoryFile.h"
#include "document/KestrunDoc.h"
#include "document/PlanCommands.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"
#include "ui/MainView.h"
#include "ui/filter/LineFilterDialog.h"

namespace kestrun {
namespace {

// The history's winning numbers, oldest first; a history that cannot be read
// is reported and gives none, so that no condition reads a part of it.
std::optional<std::vector<std::string>> WinningNumbersAt(CKestrunView& view, Prompter& prompter,
                                                         const std::string& historyPath)
{
    CNumbersDataBase history;
    if (const auto loaded = LoadHistory(history, historyPath); !loaded) {
        prompter.Warn(&view, loaded.error().message.bytes);
        return std::nullopt;
    }
    return std::move(history.m_winningNumbers);
}

} // namespace

void RunLineFilter(CKestrunView& view, Prompter& prompter, SettingsStore& settings,
                   const std::string& historyPath)
{
    view.TakeControlValues();
    auto winningNumbers = WinningNumbersAt(view, prompter, historyPath);
    const std::vector<std::string> history = winningNumbers.value_or(std::vector<std::string>{});
    LineFilterDialog dialog(&view, prompter, settings, view.Plan().Lines(), std::move(winningNumbers));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    view.ApplyPlanChange([&](CKestrunDoc& doc) { (void)FilterPlanLines(doc, dialog.Filters(), history); },
                         FilterDoneText(dialog.KeptLines()));
}

} // namespace kestrun
