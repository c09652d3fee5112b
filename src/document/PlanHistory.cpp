#include "document/PlanHistory.h"

#include <utility>

namespace kestrun {

namespace {

void Restore(CKestrunDoc& doc, const PlanState& state)
{
    // The fields are the plan's own, written by Serialize: they read back.
    const PlanChangeScope command(doc);
    (void)doc.Deserialize(state.fields);
    doc.SetModifiedFlag(state.modified);
}

} // namespace

PlanState StateOf(const CKestrunDoc& doc)
{
    return PlanState{doc.Serialize(), doc.IsModified()};
}

void PlanHistory::Record(PlanState before, const CKestrunDoc& after, int field)
{
    if (before.fields == after.Serialize()) {
        return;
    }
    m_redo.clear();
    const bool changeGoesOn = field != kNoField && field == m_changingField && CanUndo();
    m_changingField = field;
    if (changeGoesOn) {
        return;
    }
    m_undo.push_back(std::move(before));
    if (m_undo.size() > kDepth) {
        m_undo.pop_front();
    }
}

void PlanHistory::Undo(CKestrunDoc& doc)
{
    MoveStep(m_undo, m_redo, doc);
}

void PlanHistory::Redo(CKestrunDoc& doc)
{
    MoveStep(m_redo, m_undo, doc);
}

// Undo and redo hand the plan's states between the two lists, so together
// they never hold more than kDepth.
void PlanHistory::MoveStep(std::deque<PlanState>& from, std::deque<PlanState>& to, CKestrunDoc& doc)
{
    if (from.empty()) {
        return;
    }
    to.push_back(StateOf(doc));
    Restore(doc, from.back());
    from.pop_back();
    m_changingField = kNoField;
}

void PlanHistory::Clear()
{
    m_undo.clear();
    m_redo.clear();
    m_changingField = kNoField;
}

void PlanHistory::MarkSaved(const CKestrunDoc& doc)
{
    const std::string saved = doc.Serialize();
    for (std::deque<PlanState>* steps : {&m_undo, &m_redo}) {
        for (PlanState& state : *steps) {
            state.modified = state.fields != saved;
        }
    }
    // Typing on after a save makes a step of its own, so undo can return to
    // the saved plan.
    m_changingField = kNoField;
}

} // namespace kestrun
