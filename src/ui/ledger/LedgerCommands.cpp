#include "ui/ledger/LedgerCommands.h"

#include <chrono>

#include "core/text/Sjis.h"
#include "database/HistoryStore.h"
#include "document/KestrunDoc.h"
#include "document/PredictionApplication.h"
#include "ledger/LedgerFile.h"
#include "ledger/PlanPurchase.h"
#include "platform/DocumentManager.h"
#include "platform/FileFilter.h"
#include "platform/Prompter.h"
#include "ui/MainView.h"
#include "ui/ledger/PurchaseDialog.h"

namespace kestrun {

std::optional<std::int64_t> RunLedgerAdd(CKestrunView& view, DocumentManager& documents, Prompter& prompter,
                                         const std::string& ledgerPath, HistoryStore& history)
{
    view.TakeControlValues();
    // Without a readable history the first draw is the plan's, or 1 for the
    // player to change.
    history.Refresh();
    LedgerRecord suggested =
        PurchaseFromPlan(view.Plan(), history.Snapshot()->Draws(), std::chrono::system_clock::now());
    suggested.planPath = LocalPath(documents.PathName());
    PurchaseDialog dialog(&view, prompter, std::move(suggested));
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const auto added = AddToLedger(ledgerPath, dialog.Purchase());
    if (!added) {
        prompter.Warn(&view, added.error().message.bytes);
        return std::nullopt;
    }
    return *added;
}

// A new plan of the record's game with the same reset a pattern
// prediction's lines make: the record's first draw, its lines with its play
// type, and both counts the number of lines.
bool OpenRecordAsPlan(CKestrunView& view, DocumentManager& documents, const LedgerRecord& record)
{
    const bool fresh =
        record.game == documents.CurrentGame() ? documents.NewDocument() : documents.SwitchGame(record.game);
    if (!fresh) {
        return false;
    }
    view.ApplyPlanChange(
        [&record](CKestrunDoc& doc) {
            ApplyPatternPrediction(doc, std::to_string(record.firstDraw), record.lines, record.playType);
        },
        Sjis("パターン作成終了"));
    return true;
}

} // namespace kestrun
