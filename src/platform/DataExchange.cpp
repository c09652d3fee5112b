/*
 * Moves values between a window's controls and the variables bound to them. Each Bind method
 * appends an entry with a read closure and a write closure, and UpdateData runs one or the other
 * over the list in binding order. A reader returns either nothing or the message that refuses the
 * control's value. The closures hold references to the bound variables, which must therefore
 * outlive the last UpdateData call, and a control must exist before it is bound.
 */
#include "platform/DataExchange.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <stdexcept>
#include <utility>

#include "platform/DialogBuilder.h"
#include "platform/Prompter.h"
#include "platform/RangeValidator.h"
#include "platform/SjisText.h"
#include "platform/UpDownControl.h"
#include "resources/StringTable.h"

namespace kestrun {
namespace {

// Expects a QLineEdit or a QPlainTextEdit; the second cast is not checked, so no other kind may be
// bound as text.
QString TextOf(QWidget& control)
{
    if (const auto* edit = qobject_cast<QLineEdit*>(&control)) {
        return edit->text();
    }
    return qobject_cast<QPlainTextEdit*>(&control)->toPlainText();
}

void SetTextOf(QWidget& control, const QString& text)
{
    const QSignalBlocker blocker(control);
    if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        edit->setText(text);
    } else {
        qobject_cast<QPlainTextEdit*>(&control)->setPlainText(text);
    }
}

// The buttons of the radio group a button belongs to, in template order.
QList<QAbstractButton*> RadioGroupOf(QWidget& firstRadio)
{
    auto* radio = qobject_cast<QAbstractButton*>(&firstRadio);
    // A radio outside any group counts as a group of one, so its member reads as 0 or -1.
    if (radio->group() == nullptr) {
        return {radio};
    }
    return radio->group()->buttons();
}

// The standard message for the field, with its range line under it.
QString RefusalOf(const char* message, const FieldRange& field)
{
    return QString::fromUtf8(message) + QLatin1Char('\n') + FromUtf8(RangeLine(field));
}

std::optional<QString> ReadInt(QWidget& control, std::int32_t& member, const FieldRange& field,
                               bool checksRange)
{
    bool isInteger = false;
    // toInt also fails on an empty text and on a number too large for int, so those get the
    // integer message rather than the range one. The member is written only after the checks pass
    // and keeps its old value on a refusal.
    const int value = TextOf(control).trimmed().toInt(&isInteger);
    if (!isInteger) {
        return RefusalOf(text::kIntegerExpected, field);
    }
    if (checksRange && (value < field.minimum || value > field.maximum)) {
        // arg replaces the lowest-numbered marker first, so the minimum goes in before the
        // maximum.
        return RefusalOf(text::kIntegerOutOfRange, field).arg(field.minimum).arg(field.maximum);
    }
    member = value;
    return std::nullopt;
}

} // namespace

DataExchange::DataExchange(QWidget& window, Prompter& prompter) : m_window(window), m_prompter(prompter) {}

void DataExchange::BindCheck(int id, std::int32_t& member)
{
    Add({id, nullptr,
         [&member](QWidget& control) -> std::optional<QString> {
             member = qobject_cast<QAbstractButton*>(&control)->isChecked() ? 1 : 0;
             return std::nullopt;
         },
         [&member](QWidget& control) {
             const QSignalBlocker blocker(control);
             qobject_cast<QAbstractButton*>(&control)->setChecked(member != 0);
         }});
}

void DataExchange::BindRadio(int firstId, std::int32_t& member)
{
    Add({firstId, nullptr,
         [&member](QWidget& control) -> std::optional<QString> {
             const auto group = RadioGroupOf(control);
             // Stays -1 unless a checked button is found; with the second of three checked, i is 1
             // and so is the member.
             member = -1;
             for (qsizetype i = 0; i < group.size(); ++i) {
                 if (group[i]->isChecked()) {
                     member = static_cast<std::int32_t>(i);
                 }
             }
             return std::nullopt;
         },
         [&member](QWidget& control) {
             const auto group = RadioGroupOf(control);
             QButtonGroup* exclusive = group.front()->group();
             // Unchecking every button needs the group's exclusivity lifted.
             if (exclusive != nullptr) {
                 exclusive->setExclusive(false);
             }
             for (qsizetype i = 0; i < group.size(); ++i) {
                 const QSignalBlocker blocker(group[i]);
                 // A member of -1, or one past the last index, matches no button and leaves the
                 // whole group unchecked.
                 group[i]->setChecked(i == member);
             }
             if (exclusive != nullptr) {
                 exclusive->setExclusive(true);
             }
         }});
}

void DataExchange::BindInt(int id, std::int32_t& member, FieldRange field)
{
    AddInt(id, member, std::move(field), true);
}

void DataExchange::BindIntCheckedByWindow(int id, std::int32_t& member, FieldRange field)
{
    AddInt(id, member, std::move(field), false);
}

void DataExchange::AddInt(int id, std::int32_t& member, FieldRange field, bool checksRange)
{
    // Runs while the field still has its contents, which the next line moves away. A missing
    // control throws here, before anything is bound.
    LimitControl(id, field);
    // The binding and its reader point at one FieldRange, so limits changed by SetRange are the
    // ones ReadInt compares with on the next read.
    auto shared = std::make_shared<FieldRange>(std::move(field));
    Add({id, shared,
         [&member, shared, checksRange](QWidget& control) {
             return ReadInt(control, member, *shared, checksRange);
         },
         [&member](QWidget& control) { SetTextOf(control, QString::number(member)); }});
}

void DataExchange::SetRange(int id, std::int64_t minimum, std::int64_t maximum)
{
    for (const Binding& binding : m_bindings) {
        // Only integer bindings have a field; an identifier without one is passed over silently.
        if (binding.id == id && binding.field) {
            binding.field->minimum = minimum;
            binding.field->maximum = maximum;
            LimitControl(id, *binding.field);
        }
    }
}

// The edit and its up-down control, if it has one, go no further than the
// field's range.
void DataExchange::LimitControl(int id, const FieldRange& field) const
{
    auto& edit = *qobject_cast<QLineEdit*>(&ControlOf(id));
    LimitToRange(edit, field.minimum, field.maximum);
    if (UpDownControl* upDown = UpDownOf(edit)) {
        // The up-down control takes int limits, so both ends of the 64-bit range have to fit an
        // int.
        upDown->SetRange(static_cast<int>(field.minimum), static_cast<int>(field.maximum));
    }
}

void DataExchange::BindText(int id, std::string& member)
{
    Add({id, nullptr,
         [&member](QWidget& control) -> std::optional<QString> {
             member = ToSjis(TextOf(control));
             return std::nullopt;
         },
         [&member](QWidget& control) { SetTextOf(control, FromSjis(member)); }});
}

bool DataExchange::UpdateData(bool fromControls)
{
    for (const Binding& binding : m_bindings) {
        QWidget& control = ControlOf(binding.id);
        if (!fromControls) {
            binding.write(control);
            continue;
        }
        // Members read before the refused one already hold their new values and later ones are
        // untouched: when the third of five bindings fails, the first two have been stored.
        if (const auto message = binding.read(control)) {
            control.setFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
                edit->selectAll();
            }
            m_prompter.ShowMessage(&m_window, *message, MessageIcon::Warning);
            return false;
        }
    }
    return true;
}

void DataExchange::Add(Binding binding)
{
    ControlOf(binding.id); // a binding to a missing control is a programming error, found at once
    m_bindings.push_back(std::move(binding));
}

QWidget& DataExchange::ControlOf(int id) const
{
    QWidget* control = FindControl(m_window, id);
    if (control == nullptr) {
        throw std::logic_error("no control with the bound identifier");
    }
    return *control;
}

} // namespace kestrun
