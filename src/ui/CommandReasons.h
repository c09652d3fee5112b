// CommandReasons: why a command of the main window cannot run now, in words
// a player can act on; the command's status tip and tooltip show them.
#pragma once

#include <QString>

namespace kestrun::command_reason {

inline QString AnalyseFirst()
{
    return QStringLiteral("先に「データ分析」で分析してください。");
}
inline QString AnalysisRunning()
{
    return QStringLiteral("分析が終わるまでお待ちください。");
}
inline QString JobRunning()
{
    return QStringLiteral("処理が終わるまでお待ちください。");
}
inline QString NoLines()
{
    return QStringLiteral("買い目がありません。");
}
inline QString JudgeFirst()
{
    return QStringLiteral("先に結果判定してください。");
}
inline QString Downloading()
{
    return QStringLiteral("ダウンロードが終わるまでお待ちください。");
}

} // namespace kestrun::command_reason
