#pragma once

#include <QValidator>

#include <cstdint>

class QLineEdit;

namespace kestrun {

// Lets an edit take only what can still become an integer within a range:
// digits, a leading "-" when the range has negative values, and never a
// value past the end on its side of 0. A value short of the range on the
// other side stays typable, since a further digit may bring it in ("1" on
// the way to "10" in 2–10).
class RangeValidator final : public QValidator
{
    Q_OBJECT

public:
    RangeValidator(std::int64_t minimum, std::int64_t maximum, QObject* parent);

    void SetRange(std::int64_t minimum, std::int64_t maximum);
    State validate(QString& input, int& position) const override;

private:
    std::int64_t m_minimum;
    std::int64_t m_maximum;
};

// Lets the edit take only what can become an integer from `minimum` to
// `maximum`, in place of the digits-only check it may have had.
void LimitToRange(QLineEdit& edit, std::int64_t minimum, std::int64_t maximum);

} // namespace kestrun
