#pragma once

#include <QWidget>

class QLineEdit;

namespace kestrun {

// An up-down control: two arrows that step the integer in its buddy edit
// within a range, writing the new number into the edit as the user would.
class UpDownControl final : public QWidget
{
    Q_OBJECT

public:
    UpDownControl(QLineEdit& buddy, QWidget* parent);

    void SetRange(int minimum, int maximum);
    int Minimum() const { return m_minimum; }
    int Maximum() const { return m_maximum; }
    // Moves the buddy's number by `steps`, clamped to the range; a buddy
    // without a number starts from the minimum.
    void Step(int steps);

private:
    friend UpDownControl* UpDownOf(QLineEdit& edit);

    QLineEdit& m_buddy;
    int m_minimum = 0;
    int m_maximum = 100;
};

// The up-down control whose buddy the edit is, or nullptr.
UpDownControl* UpDownOf(QLineEdit& edit);

} // namespace kestrun
