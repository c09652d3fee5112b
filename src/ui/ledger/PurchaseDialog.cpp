/*
 * Lets the player adjust a suggested purchase and hands it back once it passes the checks. The
 * constructor binds the number edits to members, fills them and shows the first cost; after that
 * each change of text recomputes the cost from the raw text. OK reads the edits into the members,
 * builds a candidate record and has it checked, and only then replaces the stored purchase and
 * closes.
 */
#include "ui/ledger/PurchaseDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/DrawNumber.h"
#include "core/YenText.h"
#include "ledger/PlanPurchase.h"
#include "platform/DialogBuilder.h"
#include "platform/Prompter.h"
#include "platform/SjisText.h"
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace kestrun {

namespace {

namespace pu = id::purchase;

// The number an edit holds, or 0.
int EditValue(const QWidget& dialog, int id)
{
    // toInt gives 0 for empty, non-numeric or overflowing text, so the cost can be worked out
    // while an edit is half typed.
    return Control<QLineEdit>(dialog, id)->text().toInt();
}

// "買い目 5口（ボックス）"; a purchase of ナンバーズ3 names its game first,
// as the main window's title does.
QString LinesText(const LedgerRecord& purchase)
{
    const QString game =
        purchase.game == Game::Numbers4 ? QString() : FromUtf8(GameName(purchase.game)) + QLatin1Char(' ');
    return game + QStringLiteral("買い目 %1口（%2）")
                      .arg(purchase.lines.Size())
                      .arg(FromUtf8(PlayTypeLabel(purchase.playType)));
}

} // namespace

// The counts are read from m_purchase, not from the parameter, which has been moved from by then;
// this relies on m_purchase being declared before them.
PurchaseDialog::PurchaseDialog(QWidget* parent, Prompter& prompter, LedgerRecord purchase)
    : QDialog(parent), m_prompter(prompter), m_purchase(std::move(purchase)),
      m_firstDraw(m_purchase.firstDraw), m_drawCount(m_purchase.drawCount), m_units(m_purchase.units),
      m_exchange(*this, prompter)
{
    BuildDialog(PurchaseDialogTemplate(), *this);
    m_exchange.BindInt(pu::FirstDrawEdit, m_firstDraw, DrawNumberField("最初の開催回"));
    m_exchange.BindInt(pu::DrawsEdit, m_drawCount, {"継続回数", 1, kMostDraws});
    m_exchange.BindInt(pu::UnitsEdit, m_units, {"口数", 1, kMostUnits});
    // The edits are filled before textChanged is connected, so this does not set off ShowCost; the
    // call at the end shows the first cost.
    m_exchange.UpdateData(false);
    Control<QLabel>(*this, pu::LinesText)->setText(LinesText(m_purchase));
    for (const int edit : {pu::FirstDrawEdit, pu::DrawsEdit, pu::UnitsEdit}) {
        connect(Control<QLineEdit>(*this, edit), &QLineEdit::textChanged, this, [this] { ShowCost(); });
    }
    // accept is virtual, so this connection runs the override below with its checks.
    connect(Control<QPushButton>(*this, id::Ok), &QPushButton::clicked, this, &QDialog::accept);
    connect(Control<QPushButton>(*this, id::Cancel), &QPushButton::clicked, this, &QDialog::reject);
    ShowCost();
}

// From what is typed, before it is checked.
void PurchaseDialog::ShowCost()
{
    LedgerRecord typed = m_purchase;
    typed.drawCount = EditValue(*this, pu::DrawsEdit);
    typed.units = EditValue(*this, pu::UnitsEdit);
    Control<QLabel>(*this, pu::CostText)
        ->setText(QStringLiteral("購入金額：%1円").arg(QString::fromStdString(YenText(RecordCost(typed)))));
}

void PurchaseDialog::accept()
{
    if (!m_exchange.UpdateData(true)) {
        return;
    }
    // The changes go into a copy, so a refused OK leaves m_purchase as it was and the dialog open
    // for correction.
    LedgerRecord purchase = m_purchase;
    purchase.firstDraw = m_firstDraw;
    purchase.drawCount = m_drawCount;
    purchase.units = m_units;
    // The note is not bound to the exchange, so it is read here, without its outer spaces and as
    // UTF-8.
    purchase.note = {Control<QLineEdit>(*this, pu::NoteEdit)->text().trimmed().toStdString()};
    if (const auto checked = CheckPurchase(purchase); !checked) {
        m_prompter.Warn(this, checked.error().bytes);
        return;
    }
    m_purchase = std::move(purchase);
    // The qualified call closes the dialog with the accepted result; an unqualified one would call
    // this override again without end.
    QDialog::accept();
}

} // namespace kestrun
