#pragma once

#include <string>

namespace kestrun {

class CKestrunView;
class PlayerSession;
class Prompter;
class SettingsStore;

// "フィルター...": the filter dialog over the plan's lines and the history
// of the plan's game; "適用" replaces the lines as an extraction does.
void RunLineFilter(CKestrunView& view, Prompter& prompter, SettingsStore& settings, PlayerSession& session);

} // namespace kestrun
