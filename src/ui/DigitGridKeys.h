// DigitGridKeys: the digit grid by keyboard.
#pragma once

#include <QObject>

#include <array>
#include <optional>

#include "core/NumberPattern.h"

class QAbstractButton;
class QWidget;

namespace kestrun {

// The forty digit buttons, one column per position, are four tab stops, not
// forty: Tab enters a column at the digit last focused there. The arrow keys
// move as the grid is laid out (up and down through a position's digits,
// left and right to the same digit of the next position), and Space ticks
// the focused digit, as a check box does. A screen reader names each button
// by its position and digit ("千の位 3").
class DigitGridKeys final : public QObject
{
    Q_OBJECT

public:
    // The buttons of `form` with ids firstDigitId + position × 10 + digit.
    DigitGridKeys(QWidget& form, int firstDigitId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Cell {
        int position = 0;
        int digit = 0;
    };

    std::optional<Cell> CellOf(const QObject* button) const;
    void MakeTabStop(int position, int digit);
    void ChainColumnByColumn();

    std::array<std::array<QAbstractButton*, kDigitCount>, kPositionCount> m_buttons{};
};

} // namespace kestrun
