// PlanHistory: the steps "元に戻す" and "やり直し" move the plan through.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "document/KestrunDoc.h"

namespace kestrun {

// The plan as undo returns to it: every saved field in its file form, and
// whether the plan was modified then.
struct PlanState {
    std::string fields;
    bool modified = false;
};

PlanState StateOf(const CKestrunDoc& doc);

// The plan's undo and redo steps. A step is the whole plan as it stood, so
// one kind of step serves every command, and what undo restores is exactly
// a plan that was.
class PlanHistory
{
public:
    // Older steps are forgotten: a step of 10,000 judged lines with their
    // texts holds about half a megabyte.
    static constexpr std::size_t kDepth = 20;
    // A change of no field in particular, which always makes a step of its own.
    static constexpr int kNoField = 0;

    // After a change: `before`, the plan as it stood before it, becomes the
    // step undo returns to, and the steps to redo are forgotten. A change
    // that left every saved field as it was makes no step. Changes of one
    // `field` in a row, such as the keystrokes of a draw number, make one
    // step.
    void Record(PlanState before, const CKestrunDoc& after, int field = kNoField);

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    // Returns the plan to the newest step; the plan as it stood goes to redo.
    void Undo(CKestrunDoc& doc);
    // Returns the plan to the step undone last; the plan as it stood goes
    // back to undo.
    void Redo(CKestrunDoc& doc);

    // Another plan took this one's place.
    void Clear();
    // The plan was saved as it stands: a step holding the same fields is
    // then unmodified, and every other step modified.
    void MarkSaved(const CKestrunDoc& doc);

private:
    void MoveStep(std::deque<PlanState>& from, std::deque<PlanState>& to, CKestrunDoc& doc);

    std::deque<PlanState> m_undo; // oldest first
    std::deque<PlanState> m_redo; // oldest first
    // The field of the newest step while its change may go on.
    int m_changingField = kNoField;
};

} // namespace kestrun
