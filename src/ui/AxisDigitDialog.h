// CJikuNumSelDlg: the axis-digit dialog (id::AxisDigitDialog).
#pragma once

#include <QDialog>

#include "core/AxisExtraction.h"
#include "platform/DataExchange.h"

namespace kestrun {

class Prompter;

// The axis-digit dialog (id::AxisDigitDialog): one text per position, thousands first. It
// checks nothing; the caller checks the texts after "抽出開始".
class CJikuNumSelDlg final : public QDialog
{
    Q_OBJECT

public:
    CJikuNumSelDlg(QWidget* parent, Prompter& prompter, const AxisTexts& texts);

    const AxisTexts& Texts() const { return m_texts; }

private:
    void OnOk();

    AxisTexts m_texts;
    DataExchange m_exchange;
};

} // namespace kestrun
