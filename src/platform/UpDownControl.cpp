/*
 * Two stacked arrow buttons that change the number in a separate line edit. Each click goes
 * through Step, which reads the edit's text afresh, so a number typed in between is what gets
 * stepped. The control holds the buddy by reference and keeps no number itself, only the range.
 */
#include "platform/UpDownControl.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kestrun {
namespace {

QToolButton* ArrowButton(Qt::ArrowType arrow, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // The buddy's arrow keys do the same from the keyboard.
    button->setAccessibleName(arrow == Qt::UpArrow ? QStringLiteral("1つ増やす")
                                                   : QStringLiteral("1つ減らす"));
    // A held arrow keeps emitting clicked, and each one is a full step.
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    // With the size hints ignored, the layout splits whatever height there is evenly between the
    // arrows.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return button;
}

} // namespace

UpDownControl::UpDownControl(QLineEdit& buddy, QWidget* parent) : QWidget(parent), m_buddy(buddy)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* up = ArrowButton(Qt::UpArrow, this);
    auto* down = ArrowButton(Qt::DownArrow, this);
    layout->addWidget(up);
    layout->addWidget(down);
    connect(up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDownControl::SetRange(int minimum, int maximum)
{
    // The minimum must not exceed the maximum, as std::clamp in Step requires. The buddy's text
    // stays untouched until the next step.
    m_minimum = minimum;
    m_maximum = maximum;
}

void UpDownControl::Step(int steps)
{
    bool isNumber = false;
    const int current = m_buddy.text().trimmed().toInt(&isNumber);
    // In the range 0 to 100, "250" stepped by -1 gives 249 and is clamped to 100; an empty edit
    // becomes 0 whichever arrow was pressed.
    const int next = isNumber ? std::clamp(current + steps, m_minimum, m_maximum) : m_minimum;
    m_buddy.setText(QString::number(next));
}

UpDownControl* UpDownOf(QLineEdit& edit)
{
    for (auto* upDown : edit.window()->findChildren<UpDownControl*>()) {
        if (&upDown->m_buddy == &edit) {
            return upDown;
        }
    }
    return nullptr;
}

} // namespace kestrun
