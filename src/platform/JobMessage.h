#pragma once

namespace kestrun {

// The messages a job posts to the window that started it (WM_USER + n).
enum class JobMessage {
    WM_PATTERNS_READY = 0x40A,
    WM_PATTERNS_DONE = 0x40B,
    WM_JUDGE_DONE = 0x40C,
    WM_EXTRACT_DONE = 0x40D,
    WM_RESULT_DOWNLOADED = 0x40E,
    WM_ANALYSIS_CLOSED = 0x40F,
    WM_ANALYSIS_DONE = 0x414,
    WM_NUMBER_PREDICTION_DONE = 0x415,
    WM_PATTERN_PREDICTION_DONE = 0x416,
    WM_PREDICTION_EXTRACT_DONE = 0x417,
    WM_DRAW_TABLE_CLOSED = 0x41D,
    WM_DB_DOWNLOAD_DONE = 0x41E,
    WM_HISTORY_IMPORT_DONE = 0x41F, // the program's own addition
    WM_BACKTEST_DONE = 0x420,       // the program's own addition
    WM_RESULTS_CHECK_DONE = 0x421,  // the program's own addition
};

} // namespace kestrun
