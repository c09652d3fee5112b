/*
 * Edits a plan's print settings on a working copy. The fields are taken from the plan, bound to
 * the controls and written back only after the dialog was accepted. The test page applies them to
 * a temporary plan instead. On acceptance the stored settings also go to the settings store, and
 * the plan is marked as modified.
 */
#include "ui/printing/PrintSettingDialog.h"

#include <QPushButton>

#include "document/KestrunDoc.h"
#include "platform/Colors.h"
#include "platform/DialogBuilder.h"
#include "resources/DialogTemplate.h"
#include "resources/Palette.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"
#include "ui/printing/MarkSheetPrinting.h"

namespace kestrun {
namespace {

using namespace id::printSetting;

} // namespace

PrintSettingFields PrintSettingFields::Of(const CKestrunDoc& doc)
{
    return {doc.StoredPrintSettings(), doc.PositionPitchAdjust(), doc.DigitPitchAdjust()};
}

void PrintSettingFields::ApplyTo(CKestrunDoc& doc) const
{
    // Declared before the setters so that its scope covers both of them; it ends with the
    // function.
    const PlanChangeScope command(doc);
    doc.SetStoredPrintSettings(stored);
    doc.SetPitchAdjusts(positionPitchAdjust, digitPitchAdjust);
}

CPrintSettingDlg::CPrintSettingDlg(QWidget* parent, Prompter& prompter, const CKestrunDoc& plan)
    : QDialog(parent), m_prompter(prompter), m_plan(plan), m_fields(PrintSettingFields::Of(plan)),
      m_exchange(*this, prompter)
{
    BuildDialog(PrintSettingDialogTemplate(), *this);
    // The texts draw transparently on the dialog's light-yellow background.
    FillBackground(*this, kTextBackground);
    BindFields();
    m_exchange.UpdateData(false);
    // OK goes through OnOk and not straight to accept, so that input the exchange refuses keeps
    // the dialog open.
    connect(Control<QPushButton>(*this, id::Ok), &QPushButton::clicked, this, [this] { OnOk(); });
    connect(Control<QPushButton>(*this, id::Cancel), &QPushButton::clicked, this, &QDialog::reject);
    connect(Control<QPushButton>(*this, DefaultsButton), &QPushButton::clicked, this,
            [this] { OnDefaults(); });
    connect(Control<QPushButton>(*this, TestPageButton), &QPushButton::clicked, this,
            [this] { OnTestPage(); });
}

void CPrintSettingDlg::BindFields()
{
    // The controls are bound to members inside m_fields, so that object must stay in place while
    // the exchange is in use.
    PrintSettings& stored = m_fields.stored;
    m_exchange.BindRadio(PortraitRadio, stored.sheetOrientation);
    // The limits are symmetric around 0, so the sheet can be shifted either way.
    m_exchange.BindInt(OffsetXEdit, stored.offsetX, {"左右の印刷位置", -kMaxPrintOffsetX, kMaxPrintOffsetX});
    m_exchange.BindInt(OffsetYEdit, stored.offsetY, {"上下の印刷位置", -kMaxPrintOffsetY, kMaxPrintOffsetY});
    m_exchange.BindCheck(PrintMultipleCheck, stored.printMultiple);
    m_exchange.BindCheck(PrintContinuationCheck, stored.printContinuation);
    m_exchange.BindInt(MultipleCountEdit, stored.multipleCount, {"各口数", kMinMarkedCount, kMaxMarkedCount});
    m_exchange.BindInt(ContinuationCountEdit, stored.continuationCount,
                       {"継続回数", kMinMarkedCount, kMaxMarkedCount});
    m_exchange.BindCheck(PrintIndexCheck, stored.printIndex);
}

void CPrintSettingDlg::OnOk()
{
    if (m_exchange.UpdateData(true)) {
        accept();
    }
}

void CPrintSettingDlg::OnDefaults()
{
    // Assigns into the bound object, so the bindings stay valid. This also resets the two pitch
    // adjustments, which no control here shows, and OK then writes them to the plan.
    m_fields = PrintSettingFields{};
    // Without this the controls would keep the old values, and the next read would put them back
    // into the fields.
    m_exchange.UpdateData(false);
}

// The settings are checked as OK checks them, but the plan keeps its own
// until OK.
void CPrintSettingDlg::OnTestPage()
{
    // Besides checking the input, this copies it into m_fields, which the temporary plan below is
    // filled from.
    if (!m_exchange.UpdateData(true)) {
        return;
    }
    CKestrunDoc typed = m_plan;
    m_fields.ApplyTo(typed);
    PrintTestPage(*this, m_prompter, typed);
}

bool EditPrintSettings(QWidget& parent, Prompter& prompter, SettingsStore& settings, CKestrunDoc& doc)
{
    CPrintSettingDlg dialog(&parent, prompter, doc);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    // Reached only after OK, so cancelling leaves the plan as it was.
    dialog.Fields().ApplyTo(doc);
    // Only the stored settings are written here; the pitch adjustments go to the plan alone.
    settings.WritePrintSettings(dialog.Fields().stored);
    doc.SetModifiedFlag();
    return true;
}

} // namespace kestrun
