// Setting up a plan one field or one line at a time, as tests describe the
// plan they start from.
#pragma once

#include <utility>
#include <vector>

#include "core/PatternCreation.h"
#include "document/KestrunDoc.h"
#include "document/PlanCommands.h"
#include "document/PrintSettings.h"

namespace kestrun {

// A new plan of the game, with the print settings of a first start.
inline CKestrunDoc NewPlanOf(Game game)
{
    struct FirstStartSettings final : PrintSettingsSource {
        PrintSettings ReadPrintSettings() const override { return {}; }
    };
    CKestrunDoc doc;
    doc.OnNewDocument(FirstStartSettings{}, game);
    return doc;
}

template <class Edit> void EditPrintSettings(CKestrunDoc& doc, Edit edit)
{
    PrintSettings print = doc.StoredPrintSettings();
    edit(print);
    doc.SetStoredPrintSettings(print);
}

template <class Edit> void EditReductionOptions(CKestrunDoc& doc, Edit edit)
{
    ReductionOptions options = StoredReductionOptions(doc);
    edit(options);
    doc.SetReductionOptions(options);
}

inline void AppendLine(CKestrunDoc& doc, const NumberPattern& line)
{
    PatternList lines = doc.Lines();
    lines.Append(line);
    doc.SetLines(std::move(lines));
}

inline void AppendHitKind(CKestrunDoc& doc, HitKind kind)
{
    std::vector<HitKind> kinds = doc.HitKinds();
    kinds.push_back(kind);
    doc.SetHitKinds(std::move(kinds));
}

} // namespace kestrun
