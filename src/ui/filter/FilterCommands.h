#pragma once

#include <string>

namespace kestrun {

class CKestrunView;
class Prompter;
class SettingsStore;

// "フィルター...": the filter dialog over the plan's lines and the history
// at `historyPath`; "適用" replaces the lines as an extraction does.
void RunLineFilter(CKestrunView& view, Prompter& prompter, SettingsStore& settings,
                   const std::string& historyPath);

} // namespace kestrun
