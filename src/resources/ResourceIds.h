#pragma once

// Every numeric resource identifier of the program, named once. The values are
// the program's own numbers: windows, tests and the templates address
// commands, controls, dialogs, bitmaps and strings by them.
namespace kestrun::id {

// Controls that are never addressed (labels, group boxes) share this one.
inline constexpr int Static = -1;
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;

// The main frame's resources: menu, toolbar, accelerators, program icon and
// the document string all carry this number.
inline constexpr int MainFrame = 128;
inline constexpr int ContextMenu = 141; // "コピー" / "すべて選択" on the main form

// Dialog templates.
inline constexpr int AboutDialog = 100;
inline constexpr int PrintSettingDialog = 131;
inline constexpr int MainForm = 135;
inline constexpr int DrawTableDialog = 139;
inline constexpr int NumberPredictionDialog = 137;
inline constexpr int AnalysisDialog = 149;
inline constexpr int AxisDigitDialog = 151;
inline constexpr int DataBaseDialog = 152;
inline constexpr int PatternPredictionDialog = 161;
inline constexpr int PredictionExtractDialog = 162;
// The program's own addition: the results server setting.
inline constexpr int ResultsServerDialog = 201;
// The program's own addition: importing a history file.
inline constexpr int HistoryImportDialog = 202;
// The program's own addition: back-testing a way of playing.
inline constexpr int BackTestDialog = 32781;
// The program's own addition: the filters on the lines.
inline constexpr int LineFilterDialog = 32801;
// The program's own additions: the ledger of purchases and adding to it.
inline constexpr int LedgerDialog = 32811;
inline constexpr int PurchaseDialog = 32812;
// The program's own addition: what pays more on average.
inline constexpr int PayoutTrendsDialog = 32851;

// Bitmaps: the three frames of the busy picture.
inline constexpr int BusyFrame0 = 133;
inline constexpr int BusyFrame1 = 147;
inline constexpr int BusyFrame2 = 148;

// Commands of the menu, the toolbar and the context menu.
inline constexpr int MarkSheetPrint = 130;
inline constexpr int ResultDownload = 136;
inline constexpr int EditCopy = 143;
inline constexpr int EditSelectAll = 144;
inline constexpr int PrintSetting = 146;
inline constexpr int DataAnalysis = 150;
inline constexpr int DataBaseManagement = 153;
inline constexpr int PatternPrediction = 154;
inline constexpr int PredictionExtract = 157;
inline constexpr int NumberPrediction = 160;
inline constexpr int ResultPrint = 164;
inline constexpr int LinesTextOutput = 166;
inline constexpr int ResultTextOutput = 167;
inline constexpr int LinesPrint = 168;
inline constexpr int ResultsServerSetting = 32771; // the program's own addition
inline constexpr int HistoryImport = 32772;        // the program's own addition
inline constexpr int HistoryExport = 32773;        // the program's own addition
inline constexpr int MarkSheetPreview = 32774;     // the program's own addition
inline constexpr int BackTest = 32780;             // the program's own addition
inline constexpr int LineFilter = 32800;           // the program's own addition
inline constexpr int LedgerAdd = 32810;            // the program's own addition
inline constexpr int Ledger = 32813;               // the program's own addition
inline constexpr int HelpContents = 32820;         // the program's own addition
inline constexpr int GameNumbers4 = 32830;         // the program's own addition
inline constexpr int GameNumbers3 = 32831;         // the program's own addition
inline constexpr int PayoutTrends = 32850;         // the program's own addition
inline constexpr int FileNew = 57600;
inline constexpr int FileOpen = 57601;
inline constexpr int FileSave = 57603;
inline constexpr int FileSaveAs = 57604;
inline constexpr int FirstRecentFile = 57616; // the recent files are 57616..57631
inline constexpr int LastRecentFile = 57631;
inline constexpr int EditUndo = 57643;
inline constexpr int EditRedo = 57644;
inline constexpr int AppAbout = 57664;
inline constexpr int AppExit = 57665;

// Controls of the main form (id::MainForm).
inline constexpr int LinesTextBox = 1000;
inline constexpr int CreatePatternsButton = 1001;
inline constexpr int PatternResetButton = 1003;
inline constexpr int FirstDigitCheck = 1004; // 1004..1043: position × 10 + digit
inline constexpr int LastDigitCheck = 1043;
inline constexpr int StraightRadio = 1044;
inline constexpr int BoxRadio = 1045;
inline constexpr int SetRadio = 1046;
inline constexpr int CountBeforeReductionEdit = 1047;
inline constexpr int CountAfterReductionEdit = 1048;
inline constexpr int KReductionSetCheck = 1049;
inline constexpr int RandomHundredsCountEdit = 1051;
inline constexpr int RandomHundredsUpDown = 1053;
inline constexpr int ResultDisplayRadio = 1054;
inline constexpr int ExcludeAllCheck = 1057;
inline constexpr int WinningNumberEdit = 1058;
inline constexpr int ExcludeTripleCheck = 1059;
inline constexpr int ExcludeDoubleDoubleCheck = 1060;
inline constexpr int ExcludeDoubleCheck = 1061;
inline constexpr int RandomTensCountEdit = 1063;
inline constexpr int RandomOnesCountEdit = 1064;
inline constexpr int ProgressBar = 1065; // in every window that shows a job's progress
inline constexpr int StatusEdit = 1066;
inline constexpr int RandomOnesUpDown = 1069;
inline constexpr int BusyPicture = 1070;
inline constexpr int ExcludeSingleCheck = 1072;
inline constexpr int AxisExtractButton = 1073;
inline constexpr int JudgeButton = 1074;
inline constexpr int DrawNumberEdit = 1076;
inline constexpr int StopButton = 1077;
inline constexpr int BoxPrizeEdit = 1078;
inline constexpr int SetStraightPrizeEdit = 1079;
inline constexpr int SetBoxPrizeEdit = 1080;
inline constexpr int StraightWinsEdit = 1082;
inline constexpr int BoxWinsEdit = 1083;
inline constexpr int SetStraightWinsEdit = 1084;
inline constexpr int SetBoxWinsEdit = 1085;
inline constexpr int StraightAmountEdit = 1087;
inline constexpr int BoxAmountEdit = 1088;
inline constexpr int SetStraightAmountEdit = 1089;
inline constexpr int SetBoxAmountEdit = 1090;
inline constexpr int TotalAmountEdit = 1092;
inline constexpr int LinesDisplayRadio = 1093;
inline constexpr int JudgingCaption = 1104;
inline constexpr int CreationCaption = 1105;
inline constexpr int PatternCaption = 1106;
inline constexpr int RandomThousandsButton = 1108;
inline constexpr int RandomHundredsButton = 1109;
inline constexpr int RandomTensButton = 1110;
inline constexpr int RandomOnesButton = 1111;
inline constexpr int RandomThousandsCountEdit = 1112;
inline constexpr int RandomTensUpDown = 1113;
inline constexpr int KReductionBoxCheck = 1114;
inline constexpr int RandomThousandsUpDown = 1115;
inline constexpr int ExtractCountEdit = 1117;
inline constexpr int ExtractCountUpDown = 1118;
inline constexpr int DeleteLineEdit = 1119;
inline constexpr int ExtractButton = 1120;
inline constexpr int DeleteLineButton = 1121;
inline constexpr int DeleteLineUpDown = 1163;
inline constexpr int JudgingResetButton = 1168;
inline constexpr int StraightPrizeEdit = 1174;
inline constexpr int AddModeCheck = 1180;
inline constexpr int MiniRadio = 1181;            // ナンバーズ3 only
inline constexpr int RandomThousandsLabel = 1182; // the random columns' position names
inline constexpr int RandomHundredsLabel = 1183;
inline constexpr int RandomTensLabel = 1184;
inline constexpr int RandomOnesLabel = 1185;
inline constexpr int RandomOnesUnit = 1186; // "個" of the last column, which ナンバーズ3 has not
// The ミニ row of the judging area, ナンバーズ3 only: its fields and texts.
inline constexpr int MiniPrizeEdit = 1187;
inline constexpr int MiniWinsEdit = 1188;
inline constexpr int MiniAmountEdit = 1189;
inline constexpr int MiniRowLabel = 1193;
inline constexpr int MiniTimesLabel = 1194;
inline constexpr int MiniEqualsLabel = 1195;
inline constexpr int MiniYenLabel = 1196;
// The option groups, which the ナンバーズ3 form places anew.
inline constexpr int PlayTypeGroup = 1197;
inline constexpr int ReductionGroup = 1198;

// The controls of the other dialogs that carry a number of their own; the
// text box 1000, the progress bar 1065, the busy picture 1070, the draw
// number 1076, the winning number 1058 and the stop button 1077 keep their
// main-form names wherever they appear.

// The axis-digit dialog (id::AxisDigitDialog): one digit per position.
namespace axis {
inline constexpr int ThousandsEdit = 1161;
inline constexpr int HundredsEdit = 1162;
inline constexpr int TensEdit = 1100;
inline constexpr int OnesEdit = 1101;
} // namespace axis

// The database management dialog (id::DataBaseDialog).
namespace database {
inline constexpr int DrawList = 1164;
inline constexpr int DownloadButton = 1140;
inline constexpr int AddButton = 1141;
inline constexpr int ChangeButton = 1142;
inline constexpr int AutoUpdateButton = 1190;
// The program's own addition: the full path of the database file.
inline constexpr int PathText = 2002;
// The program's own addition: shown while the history is empty.
inline constexpr int ImportHint = 2003;
// The program's own additions: the newest draw and the last update, and the
// import of the history that comes with the program (while it is empty).
inline constexpr int StandingText = 2004;
inline constexpr int BundledImportButton = 2005;
// The program's own addition: takes back the last change by hand.
inline constexpr int UndoButton = 2006;
} // namespace database

// The history import dialog (id::HistoryImportDialog), the program's own addition.
namespace historyImport {
inline constexpr int SourceEdit = 2010;
inline constexpr int BrowseButton = 2011;
inline constexpr int ImportButton = 2012;
inline constexpr int Progress = 2013;
inline constexpr int Summary = 2014;
} // namespace historyImport

// The back-test window (id::BackTestDialog), the program's own addition.
namespace backTest {
inline constexpr int PatternsRadio = 2100; // the method: four radios from here
inline constexpr int NumbersRadio = 2101;
inline constexpr int PlanRadio = 2102;
inline constexpr int RandomRadio = 2103;
inline constexpr int StraightRadio = 2104; // the play type: three radios from here, four in ナンバーズ3
inline constexpr int BoxRadio = 2105;
inline constexpr int SetRadio = 2106;
inline constexpr int CountEdit = 2107;
inline constexpr int CountUpDown = 2108;
inline constexpr int MiniRadio = 2109;     // after SetRadio in the group; ナンバーズ3 only
inline constexpr int FirstPickEdit = 2110; // edit and up-down per position: 2110..2117
inline constexpr int FirstDrawEdit = 2130;
inline constexpr int LastDrawEdit = 2131;
inline constexpr int StartDrawEdit = 2132;
inline constexpr int SeedEdit = 2133;
inline constexpr int FirstStandInPrizeEdit = 2134; // one per prize category: 2134..2138 (ミニ)
inline constexpr int StartButton = 2140;
inline constexpr int StopButton = 2141;
inline constexpr int Progress = 2142;
inline constexpr int CsvButton = 2143;
inline constexpr int ChartImageButton = 2144;
inline constexpr int Chart = 2150;
inline constexpr int DrawTable = 2151;
inline constexpr int Totals = 2152;
inline constexpr int ApplyFilterCheck = 2153; // the filter set the filter window remembers
inline constexpr int MethodList = 2154;       // the ways of playing to compare
inline constexpr int AddMethodButton = 2155;
inline constexpr int RemoveMethodButton = 2156;
inline constexpr int ComparisonTable = 2157;
inline constexpr int ComparisonLabel = 2158;
inline constexpr int MethodGroup = 2159;
inline constexpr int BestMethodLabel = 2160; // the best way once the p-values are adjusted
inline constexpr int ComparisonCsvButton = 2161;
inline constexpr int ConfirmCheck = 2162;    // choose on the earlier draws, confirm on the later
inline constexpr int ConfirmDrawEdit = 2163; // the last draw of the choosing part; empty: the middle
} // namespace backTest

// The payout trends window (id::PayoutTrendsDialog), the program's own addition.
namespace payoutTrends {
inline constexpr int FirstDrawEdit = 2500;
inline constexpr int LastDrawEdit = 2501;
inline constexpr int ShowButton = 2502;
inline constexpr int Table = 2503;
inline constexpr int Summary = 2504; // the draws counted and left out, per play type
inline constexpr int Note = 2505;
} // namespace payoutTrends

// The analysis dialog (id::AnalysisDialog).
namespace analysis {
inline constexpr int AnalyseButton = 1128;
inline constexpr int ThousandsList = 1143;
inline constexpr int HundredsList = 1157;
inline constexpr int TensList = 1158;
inline constexpr int OnesList = 1159;
inline constexpr int DrawList = 1164;
inline constexpr int DrawTableButton = 1172;
inline constexpr int StartDrawEdit = 1191;
inline constexpr int StartDrawUpDown = 1192;
inline constexpr int CsvFileButton = 1200;
inline constexpr int TextFileButton = 1201;
inline constexpr int ChartsButton = 2300; // the program's own addition: "グラフ"
// The program's own: how the rates stand beside fair draws.
inline constexpr int ChanceSummary = 2309;
} // namespace analysis

// The draw table dialog: one list per position.
namespace drawTable {
inline constexpr int ThousandsList = 1075;
inline constexpr int HundredsList = 1170;
inline constexpr int TensList = 1171;
inline constexpr int OnesList = 1173;
// The program's own: the lists' labels, which ナンバーズ3 moves.
inline constexpr int ThousandsLabel = 2310;
inline constexpr int HundredsLabel = 2311;
inline constexpr int TensLabel = 2312;
inline constexpr int OnesLabel = 2313;
} // namespace drawTable

// The three prediction dialogs share these.
namespace prediction {
inline constexpr int ExcludePreviousCheck = 1126;
inline constexpr int ResultList = 1127;
inline constexpr int ExcludeFrequentCheck = 1129;
inline constexpr int ExcludeRareCheck = 1130;
inline constexpr int FrequentThousandsEdit = 1131;
inline constexpr int FrequentThousandsUpDown = 1133;
inline constexpr int FrequentHundredsEdit = 1138;
inline constexpr int FrequentHundredsUpDown = 1139;
inline constexpr int FrequentTensEdit = 1165;
inline constexpr int FrequentTensUpDown = 1166;
inline constexpr int FrequentOnesEdit = 1167;
inline constexpr int FrequentOnesUpDown = 1144;
inline constexpr int RareThousandsEdit = 1132;
inline constexpr int RareThousandsUpDown = 1134;
inline constexpr int RareHundredsEdit = 1145;
inline constexpr int RareHundredsUpDown = 1146;
inline constexpr int RareTensEdit = 1147;
inline constexpr int RareTensUpDown = 1148;
inline constexpr int RareOnesEdit = 1149;
inline constexpr int RareOnesUpDown = 1150;
// CountEdit and CountUpDown: the thousands' digits to pick in number
// prediction, the pattern or line count in the other two; the Pick edits and
// up-downs: the other positions' digits to pick in number prediction.
inline constexpr int CountEdit = 1135;
inline constexpr int CountUpDown = 1136;
inline constexpr int PickHundredsEdit = 1151;
inline constexpr int PickHundredsUpDown = 1152;
inline constexpr int PickTensEdit = 1153;
inline constexpr int PickTensUpDown = 1154;
inline constexpr int PickOnesEdit = 1155;
inline constexpr int PickOnesUpDown = 1156;
inline constexpr int StartButton = 1137;
// The program's own addition in pattern prediction: how many boxes the
// predicted lines cover.
inline constexpr int BoxCountText = 2003;
} // namespace prediction

// The print settings dialog (id::PrintSettingDialog).
namespace printSetting {
inline constexpr int PrintIndexCheck = 1006;
inline constexpr int OffsetXUpDown = 1050;
inline constexpr int OffsetYUpDown = 1052;
inline constexpr int LandscapeRadio = 1054;
inline constexpr int PortraitRadio = 1056;
inline constexpr int OffsetXEdit = 1067;
inline constexpr int OffsetYEdit = 1068;
inline constexpr int MultipleCountEdit = 1094;
inline constexpr int MultipleCountUpDown = 1095;
inline constexpr int PrintMultipleCheck = 1096;
inline constexpr int PrintContinuationCheck = 1097;
inline constexpr int ContinuationCountEdit = 1098;
inline constexpr int ContinuationCountUpDown = 1099;
inline constexpr int DefaultsButton = 1102;
inline constexpr int TestPageButton = 1103; // prints the test page on the settings typed
} // namespace printSetting

// The results server dialog (id::ResultsServerDialog).
namespace resultsServer {
inline constexpr int AddressEdit = 2001; // the month pages' server
inline constexpr int FilesRadio = 2004;  // the source: two radios from here
inline constexpr int PagesRadio = 2005;
inline constexpr int FilesAddressEdit = 2006;
inline constexpr int CheckAtStartCheck = 2007;
} // namespace resultsServer

// The filter dialog (id::LineFilterDialog), the program's own addition. Each range
// condition has its check box, then the low and the high end, each an edit
// with its up-down.
namespace lineFilter {
inline constexpr int DigitSumCheck = 2200;
inline constexpr int DigitSumLowEdit = 2201;
inline constexpr int DigitSumLowUpDown = 2202;
inline constexpr int DigitSumHighEdit = 2203;
inline constexpr int DigitSumHighUpDown = 2204;
inline constexpr int OddDigitsCheck = 2205;
inline constexpr int OddDigitsLowEdit = 2206;
inline constexpr int OddDigitsLowUpDown = 2207;
inline constexpr int OddDigitsHighEdit = 2208;
inline constexpr int OddDigitsHighUpDown = 2209;
inline constexpr int HighDigitsCheck = 2210;
inline constexpr int HighDigitsLowEdit = 2211;
inline constexpr int HighDigitsLowUpDown = 2212;
inline constexpr int HighDigitsHighEdit = 2213;
inline constexpr int HighDigitsHighUpDown = 2214;
inline constexpr int EqualNeighboursCheck = 2215;
inline constexpr int RunsCheck = 2216;
inline constexpr int RecentWinnersCheck = 2217;
inline constexpr int RecentDrawsEdit = 2218;
inline constexpr int RecentDrawsUpDown = 2219;
inline constexpr int ExcludedNumbersCheck = 2220;
inline constexpr int ExcludedNumbersEdit = 2221;
inline constexpr int RemovalsBox = 2222;
inline constexpr int KeptCountEdit = 2223;
inline constexpr int ResetButton = 2224;
inline constexpr int LineCountEdit = 2225;
} // namespace lineFilter

// The ledger window (id::LedgerDialog), the program's own addition.
namespace ledger {
inline constexpr int Table = 2300;
inline constexpr int Chart = 2301;
inline constexpr int PeriodCombo = 2302;
inline constexpr int Totals = 2303;
inline constexpr int CsvButton = 2304;
inline constexpr int DeleteButton = 2305;
inline constexpr int OpenPlanButton = 2306;
inline constexpr int Notice = 2307; // a read-only ledger says so here
inline constexpr int GameCombo = 2308;
} // namespace ledger

// Adding the plan to the ledger (id::PurchaseDialog), the program's own
// addition.
namespace purchase {
inline constexpr int FirstDrawEdit = 2320;
inline constexpr int DrawsEdit = 2321;
inline constexpr int DrawsUpDown = 2322;
inline constexpr int UnitsEdit = 2323;
inline constexpr int UnitsUpDown = 2324;
inline constexpr int NoteEdit = 2325;
inline constexpr int LinesText = 2326;
inline constexpr int CostText = 2327;
} // namespace purchase

} // namespace kestrun::id
