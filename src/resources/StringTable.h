#pragma once

// The program's fixed texts shown by the shell (UTF-8).
namespace kestrun::text {

// The parts of the document string (id::MainFrame) the shell shows: window
// title, file-dialog filter and default extension.
inline constexpr const char* kAppTitle = "Kestrun";
inline constexpr const char* kFileFilter = "Kestrun ファイル (*.krn)";
inline constexpr const char* kDefaultExtension = ".krn";

inline constexpr const char* kIdlePrompt = "レディ";
// The platform's texts around the single document.
inline constexpr const char* kUntitled = "無題";
inline constexpr const char* kAskToSave = "%1 への変更を保存しますか？";
inline constexpr const char* kIntegerExpected = "整数を入力してください。";
inline constexpr const char* kIntegerOutOfRange = "%1 から %2 までの整数を入力してください。";

// The status-bar indicators after the message pane.
inline constexpr const char* kIndicators[] = {"CAP", "NUM", "SCRL"};

} // namespace kestrun::text
