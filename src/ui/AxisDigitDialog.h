// CJikuNumSelDlg: the axis-digit dialog (id::AxisDigitDialog).
#pragma once

#include <QDialog>

#include "core/AxisExtraction.h"
#include "platform/DataExchange.h"

namespace kestrun {

class Prompter;

// The axis-digit dialog (id::AxisDigitDialog): one text per position under
// its name, thousands first; a ナンバーズ3 plan uses those of 百 十 一 (ミニ
// 十 一) and the others are greyed. "抽出開始" checks the texts against the
// grid of the last pattern creation; a refusal is told and the dialog stays
// open with what was typed, so one wrong digit costs no retyping.
class CJikuNumSelDlg final : public QDialog
{
    Q_OBJECT

public:
    // `texts` are per position of the kind's game, as the plan's lines hold them.
    CJikuNumSelDlg(QWidget* parent, Prompter& prompter, const AxisTexts& texts,
                   const DigitGrid& lastCreationGrid, LineKind kind);

    // The digits taken, once the dialog was accepted.
    const AxisDigits& Axis() const { return m_axis; }

private:
    void OnOk();

    Prompter& m_prompter;
    const DigitGrid& m_lastCreationGrid;
    const LineKind m_kind;
    AxisTexts m_editTexts; // per edit: 千 百 十 一
    AxisDigits m_axis{};
    DataExchange m_exchange;
};

} // namespace kestrun
