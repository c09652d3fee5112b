#include "ui/printing/PrintSettingDialog.h"

#include <QPushButton>

#include "document/KestrunDoc.h"
#include "platform/Colors.h"
#include "platform/DialogBuilder.h"
#include "resources/DialogTemplate.h"
#include "resources/Palette.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsStore.h"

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
    const PlanChangeScope command(doc);
    doc.SetStoredPrintSettings(stored);
    doc.SetPitchAdjusts(positionPitchAdjust, digitPitchAdjust);
}

CPrintSettingDlg::CPrintSettingDlg(QWidget* parent, Prompter& prompter, const PrintSettingFields& fields)
    : QDialog(parent), m_fields(fields), m_exchange(*this, prompter)
{
    BuildDialog(PrintSettingDialogTemplate(), *this);
    // The texts draw transparently on the dialog's light-yellow background.
    FillBackground(*this, kTextBackground);
    BindFields();
    m_exchange.UpdateData(false);
    connect(Control<QPushButton>(*this, id::Ok), &QPushButton::clicked, this, [this] { OnOk(); });
    connect(Control<QPushButton>(*this, id::Cancel), &QPushButton::clicked, this, &QDialog::reject);
    connect(Control<QPushButton>(*this, DefaultsButton), &QPushButton::clicked, this,
            [this] { OnDefaults(); });
}

void CPrintSettingDlg::BindFields()
{
    PrintSettings& stored = m_fields.stored;
    m_exchange.BindRadio(PortraitRadio, stored.sheetOrientation);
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
    m_fields = PrintSettingFields{};
    m_exchange.UpdateData(false);
}

bool EditPrintSettings(QWidget& parent, Prompter& prompter, SettingsStore& settings, CKestrunDoc& doc)
{
    CPrintSettingDlg dialog(&parent, prompter, PrintSettingFields::Of(doc));
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    dialog.Fields().ApplyTo(doc);
    settings.WritePrintSettings(dialog.Fields().stored);
    doc.SetModifiedFlag();
    return true;
}

} // namespace kestrun
