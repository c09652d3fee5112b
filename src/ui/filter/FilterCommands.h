#pragma once

#include <string>

namespace kestrun {

class HistoryStore;

class CKestrunView;
class Prompter;
class SettingsStore;

// "フィルター...": the filter dialog over the plan's lines and the history
// of the history; "適用" replaces the lines as an extraction does.
void RunLineFilter(CKestrunView& view, Prompter& prompter, SettingsStore& settings, HistoryStore& history);

} // namespace kestrun
