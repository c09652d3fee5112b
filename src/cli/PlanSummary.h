#pragma once

#include <string>

#include "document/KestrunDoc.h"

namespace kestrun {

// A plan as a player reads it (UTF-8): each field under the label the form
// or the print settings give it ("開催回", "申込タイプ", "購入口数",
// "当選数字", the prizes with their wins and amounts, ...), then the lines
// under "買い目" and the judging under "結果".
std::string PlanSummary(const CKestrunDoc& doc);

} // namespace kestrun
