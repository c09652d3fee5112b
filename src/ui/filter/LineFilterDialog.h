// LineFilterDialog: the filter dialog (id::LineFilterDialog), the program's own addition.
#pragma once

#include <QDialog>

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "core/LineFilter.h"
#include "core/PatternList.h"

namespace kestrun {

class Prompter;
class SettingsStore;

// The filter dialog: the conditions, the number of lines that would remain
// and what each condition removes, counted anew at every change. "適用"
// accepts a filter set that leaves lines and remembers it in the settings;
// "リセット" turns every condition off and forgets the remembered set.
class LineFilterDialog final : public QDialog
{
    Q_OBJECT

public:
    // `lines` are the plan's, of the kind; `winningNumbers` the history
    // oldest first, or nullopt when it could not be read, which leaves the
    // recent-winner condition unavailable.
    LineFilterDialog(QWidget* parent, Prompter& prompter, SettingsStore& settings, PatternList lines,
                     LineKind kind, std::optional<std::vector<std::string>> winningNumbers);

    // The filter set "適用" accepted.
    const LineFilterSet& Filters() const { return m_filters; }
    // How many lines that set keeps.
    std::size_t KeptLines() const { return m_keptLines; }

private:
    void ConnectControls();
    void WriteControls(const LineFilterSet& filters);
    std::expected<LineFilterSet, Utf8Text> ReadControls() const;
    void EnableValueControls();
    void Recount();
    void OnApply();
    void OnReset();

    Prompter& m_prompter;
    SettingsStore& m_settings;
    const PatternList m_lines;
    const LineKind m_kind;
    const std::vector<std::string> m_winningNumbers;
    const bool m_historyAvailable;
    LineFilterSet m_filters;
    std::size_t m_keptLines = 0;
    bool m_writing = false; // the controls are being set: no recount per control
};

} // namespace kestrun
