/*
 * Judges an edit's text against an integer range as it is typed, and puts such a check on a
 * QLineEdit. LimitToRange updates a RangeValidator already there instead of making a second one.
 */
#include "platform/RangeValidator.h"

#include <QLineEdit>

#include "core/DecimalText.h"

namespace kestrun {

RangeValidator::RangeValidator(std::int64_t minimum, std::int64_t maximum, QObject* parent)
    : QValidator(parent), m_minimum(minimum), m_maximum(maximum)
{
}

void RangeValidator::SetRange(std::int64_t minimum, std::int64_t maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    emit changed();
}

QValidator::State RangeValidator::validate(QString& input, int& /*position*/) const
{
    const bool negative = input.startsWith(QLatin1Char('-'));
    if (negative && m_minimum >= 0) {
        return Invalid;
    }
    const QStringView digits = QStringView(input).mid(negative ? 1 : 0);
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return Invalid;
        }
    }
    // Empty text or a lone "-" stays typable, so the field can be cleared.
    if (digits.isEmpty()) {
        return Intermediate;
    }
    // A further digit moves a value away from 0: past the end on that side
    // there is no way back.
    const std::int64_t value = ReadLeadingInteger(input.toStdString());
    // With -20 to -5, "-3" passes here and is Intermediate below, while "-21" and "3" are past
    // their ends and Invalid.
    const bool pastEnd = negative ? value < m_minimum : value > m_maximum;
    if (pastEnd) {
        return Invalid;
    }
    return value < m_minimum || value > m_maximum ? Intermediate : Acceptable;
}

void LimitToRange(QLineEdit& edit, std::int64_t minimum, std::int64_t maximum)
{
    const QValidator* old = edit.validator();
    if (auto* range = qobject_cast<RangeValidator*>(const_cast<QValidator*>(old))) {
        range->SetRange(minimum, maximum);
        return;
    }
    edit.setValidator(new RangeValidator(minimum, maximum, &edit));
    // Deleted only once the edit has its new validator, and only when the edit is its parent;
    // another owner's validator is left alone.
    if (old != nullptr && old->parent() == &edit) {
        delete old;
    }
}

} // namespace kestrun
