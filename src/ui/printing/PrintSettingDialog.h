// CPrintSettingDlg: the print settings dialog (id::PrintSettingDialog).
#pragma once

#include <QDialog>

#include <cstdint>

#include "document/PrintSettings.h"
#include "platform/DataExchange.h"

namespace kestrun {

class CKestrunDoc;
class Prompter;
class SettingsStore;

// What the dialog edits: the settings the store keeps, and the two pitch
// adjustments, which have no control and pass through unchanged.
struct PrintSettingFields {
    PrintSettings stored;
    std::int32_t positionPitchAdjust = 0;
    std::int32_t digitPitchAdjust = 0;

    static PrintSettingFields Of(const CKestrunDoc& doc);
    void ApplyTo(CKestrunDoc& doc) const;
};

// The print settings dialog (id::PrintSettingDialog): the sheet's orientation, the offsets of
// the whole print, the count marks and the index. OK validates every field
// in table order; "デフォルトに戻す" puts the defaults into the controls and
// keeps nothing until OK; "テスト印刷" prints the test page of the plan's
// game on the settings as typed, to check them against a real card.
class CPrintSettingDlg final : public QDialog
{
    Q_OBJECT

public:
    CPrintSettingDlg(QWidget* parent, Prompter& prompter, const CKestrunDoc& plan);

    const PrintSettingFields& Fields() const { return m_fields; }

private:
    void BindFields();
    void OnOk();
    void OnDefaults();
    void OnTestPage();

    Prompter& m_prompter;
    const CKestrunDoc& m_plan;
    PrintSettingFields m_fields;
    DataExchange m_exchange;
};

// id::PrintSetting: runs the dialog on the plan's settings; OK puts them into the
// plan, writes the eight keys of section "PS" and marks the plan modified.
// True when the plan changed.
bool EditPrintSettings(QWidget& parent, Prompter& prompter, SettingsStore& settings, CKestrunDoc& doc);

} // namespace kestrun
