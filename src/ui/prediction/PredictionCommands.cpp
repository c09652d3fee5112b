/*
 * Connects the main view, the session and the plan with the prediction dialogs. Every command
 * first takes the form's values and a copy of the analysis, then runs its dialog modally. Unless
 * the dialog is accepted, the command returns without applying a result. On acceptance the result
 * goes to the plan through the view's plan change, and the number prediction also stores its picks
 * in the session.
 */
#include "ui/prediction/PredictionCommands.h"

#include <optional>
#include <string>

#include "core/text/Format.h"
#include "core/text/Sjis.h"
#include "document/KestrunDoc.h"
#include "document/PredictionApplication.h"
#include "prediction/NumberPrediction.h"
#include "prediction/PredictionOpening.h"
#include "ui/CommandReasons.h"
#include "ui/MainView.h"
#include "ui/PlayerSession.h"
#include "ui/prediction/NumberPredictionDialog.h"
#include "ui/prediction/PatternPredictionDialog.h"
#include "ui/prediction/PredictionExtractDialog.h"

namespace kestrun {
namespace {

// What every prediction dialog opens with: the form's values taken, the
// dialog's own copy of the analysis of the plan's game and the draw to
// predict.
struct PredictionOpening {
    CNumbersDataBase database;
    std::string targetDrawNumber;
};

PredictionOpening OpenPrediction(CKestrunView& view, PlayerSession& session)
{
    // Comes first because the game and the draw number read below should reflect what the form
    // holds now.
    view.TakeControlValues();
    const Game game = view.Plan().Game();
    CNumbersDataBase database = PredictionDatabaseOf(session.Analysis(game).database);
    // Each game's analysis is of that game's history.
    database.m_game = game;
    // The target is worked out while the database is still whole; the return statement then moves
    // both out.
    std::string target = TargetDrawNumberAtOpening(view.DrawNumberText(), database);
    return {std::move(database), std::move(target)};
}

} // namespace

QString WhyPredictionsDisabled(const CKestrunView& view, const PlayerSession& session)
{
    // The reasons are tried in this order and only the first that holds is given: no analysis, one
    // still running, then whatever the view says about its lines.
    if (!session.AnalysisAvailable()) {
        return command_reason::AnalyseFirst();
    }
    if (session.Analysis().running) {
        return command_reason::AnalysisRunning();
    }
    return view.WhyLinesBusy();
}

void RunNumberPrediction(CKestrunView& view, PlayerSession& session, Prompter& prompter)
{
    PredictionOpening opening = OpenPrediction(view, session);
    std::optional<CellPicks> applied;
    // Without an applied prediction the optional stays empty, and the dialog opens with no earlier
    // picks.
    if (session.PredictionApplied()) {
        applied = session.PredictedCells();
    }
    CNumbersDBYosouDialog dialog(&view, prompter, std::move(opening.database),
                                 std::move(opening.targetDrawNumber), std::move(applied),
                                 view.Plan().PlayType());
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // Refers to the dialog's own picks, so the dialog must outlive every use below, including the
    // change function that captures by reference.
    const CellPicks& picks = dialog.Picks();
    // OK can be pressed without a prediction having been shown, so the session is given that flag
    // along with the picks.
    session.ApplyPrediction(picks, dialog.PredictionShown(), AxisTextsOfPicks(picks));
    view.ApplyPlanChange(
        [&](CKestrunDoc& doc) { ApplyNumberPrediction(doc, dialog.TargetDrawNumber(), GridOfPicks(picks)); },
        Sjis("数字を選択してください"));
}

void RunPatternPrediction(CKestrunView& view, PlayerSession& session, Prompter& prompter)
{
    PredictionOpening opening = OpenPrediction(view, session);
    CNumbersDBPatternYosouDialog dialog(&view, prompter, std::move(opening.database),
                                        std::move(opening.targetDrawNumber), view.Plan().PlayType());
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    view.ApplyPlanChange(
        [&](CKestrunDoc& doc) {
            // The lines go with the play type they were predicted for, as held by the dialog, and
            // not with one read again from the plan.
            ApplyPatternPrediction(doc, dialog.TargetDrawNumber(), dialog.Result(),
                                   dialog.HandedInPlayType());
        },
        Sjis("パターン作成終了"));
}

void RunPredictionExtraction(CKestrunView& view, PlayerSession& session, Prompter& prompter)
{
    PredictionOpening opening = OpenPrediction(view, session);
    CYosouSelNumDialog dialog(&view, prompter, std::move(opening.database),
                              std::move(opening.targetDrawNumber), view.Plan().PlayType(),
                              view.Plan().Lines());
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // Counts what the dialog holds at OK. If 12 lines were narrowed to 5 the message says 5; if no
    // extraction was run, it is the plan's full count.
    const auto kept = static_cast<int>(dialog.Lines().Size());
    view.ApplyPlanChange(
        [&](CKestrunDoc& doc) { ApplyPredictionExtraction(doc, dialog.TargetDrawNumber(), dialog.Lines()); },
        Sjis(Format("%d口抽出完了", kept)));
}

} // namespace kestrun
