#include "platform/FieldLabels.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRect>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <optional>

#include "platform/UpDownControl.h"

namespace kestrun {
namespace {

// A field of one line, named by what stands above, before or after it.
bool IsLineField(ControlKind kind)
{
    return kind == ControlKind::Edit || kind == ControlKind::ComboBox || kind == ControlKind::ProgressBar;
}

// A list or a text area, named by its heading or its group.
bool IsAreaField(ControlKind kind)
{
    return kind == ControlKind::ListView || kind == ControlKind::RichEdit;
}

// What can caption a field: a static text, or a check box or radio button
// whose field belongs to its choice.
bool IsCaption(ControlKind kind)
{
    return kind == ControlKind::Text || kind == ControlKind::CheckBox || kind == ControlKind::RadioButton;
}

QString CaptionText(const QWidget& caption)
{
    if (const auto* label = qobject_cast<const QLabel*>(&caption)) {
        return label->text();
    }
    return qobject_cast<const QAbstractButton*>(&caption)->text();
}

bool OnOneLine(const QRect& a, const QRect& b)
{
    return std::min(a.bottom(), b.bottom()) > std::max(a.top(), b.top());
}

bool OverlapAcross(const QRect& a, const QRect& b)
{
    return std::min(a.right(), b.right()) > std::max(a.left(), b.left());
}

// Whether a control other than a text, a group box or an up-down control
// stands on the line between the horizontal pixels `from` and `to`.
bool ControlBetween(std::span<const BuiltControl> controls, const QRect& line, int from, int to)
{
    return std::ranges::any_of(controls, [&](const BuiltControl& control) {
        const QRect rect = control.widget->geometry();
        return control.kind != ControlKind::Text && control.kind != ControlKind::GroupBox &&
               qobject_cast<const UpDownControl*>(control.widget) == nullptr && OnOneLine(rect, line) &&
               rect.left() >= from && rect.right() <= to;
    });
}

// The innermost group box round the control's middle, if any.
std::optional<std::size_t> GroupOf(std::span<const BuiltControl> controls, const BuiltControl& control)
{
    std::optional<std::size_t> group;
    const QPoint middle = control.widget->geometry().center();
    for (std::size_t k = 0; k < controls.size(); ++k) {
        const QRect frame = controls[k].widget->geometry();
        if (controls[k].kind != ControlKind::GroupBox || &controls[k] == &control ||
            !frame.contains(middle)) {
            continue;
        }
        const auto area = [](const QRect& r) { return r.width() * r.height(); };
        if (!group || area(frame) < area(controls[*group].widget->geometry())) {
            group = k;
        }
    }
    return group;
}

// The caption nearest the field by `distance` among those `fits` accepts;
// texts only where `textsOnly`.
template <class Fits, class Distance>
QWidget* NearestCaption(std::span<const BuiltControl> controls, bool textsOnly, Fits fits, Distance distance)
{
    QWidget* nearest = nullptr;
    int nearestDistance = 0;
    for (const BuiltControl& control : controls) {
        const bool kind = textsOnly ? control.kind == ControlKind::Text : IsCaption(control.kind);
        if (!kind || CaptionText(*control.widget).isEmpty() || !fits(control.widget->geometry())) {
            continue;
        }
        const int d = distance(control.widget->geometry());
        if (nearest == nullptr || d < nearestDistance) {
            nearest = control.widget;
            nearestDistance = d;
        }
    }
    return nearest;
}

QWidget* CaptionLeftOf(std::span<const BuiltControl> controls, const QRect& field)
{
    const int slack = field.height() / 2;
    return NearestCaption(
        controls, false,
        [&](const QRect& text) {
            return field.contains(field.left(), text.center().y()) && text.right() <= field.left() + slack &&
                   !ControlBetween(controls, field, text.right(), field.left() - 1);
        },
        [&](const QRect& text) { return field.left() - text.right(); });
}

// A heading: over the field, starting no further right than the field
// does, and no further above it than half a line of its own.
QWidget* CaptionAbove(std::span<const BuiltControl> controls, const QRect& field)
{
    return NearestCaption(
        controls, false,
        [&](const QRect& text) {
            return OverlapAcross(text, field) && text.left() <= field.left() + field.height() / 2 &&
                   text.top() < field.top() && text.center().y() < field.top() &&
                   field.top() - text.bottom() <= text.height() / 2;
        },
        [&](const QRect& text) { return field.top() - text.bottom(); });
}

// A unit after the field ("個", "口"): static texts only.
QWidget* UnitRightOf(std::span<const BuiltControl> controls, const QRect& field)
{
    return NearestCaption(
        controls, true,
        [&](const QRect& text) {
            return field.contains(field.left(), text.center().y()) &&
                   text.left() >= field.right() - field.height() / 2 &&
                   !ControlBetween(controls, field, field.right() + 1, text.left());
        },
        [&](const QRect& text) { return text.left() - field.right(); });
}

// The title of the group round the field when the field is its only one.
QWidget* SoleFieldsGroup(std::span<const BuiltControl> controls, const BuiltControl& field)
{
    const std::optional<std::size_t> group = GroupOf(controls, field);
    if (!group) {
        return nullptr;
    }
    const bool alone = std::ranges::none_of(controls, [&](const BuiltControl& other) {
        return &other != &field && (IsLineField(other.kind) || IsAreaField(other.kind)) &&
               GroupOf(controls, other) == group;
    });
    return alone ? controls[*group].widget : nullptr;
}

// What names the field: its caption, its unit or its group.
QWidget* NamerOf(std::span<const BuiltControl> controls, const BuiltControl& field)
{
    const QRect rect = field.widget->geometry();
    QWidget* namer = CaptionAbove(controls, rect);
    if (namer == nullptr && IsLineField(field.kind)) {
        namer = CaptionLeftOf(controls, rect);
        if (namer == nullptr) {
            namer = UnitRightOf(controls, rect);
        }
    }
    return namer != nullptr ? namer : SoleFieldsGroup(controls, field);
}

// A caption as read out: without its mnemonic marks and the colon that
// leads to the field. "第" alone before a field is the draw number's
// "第…回", which says nothing by itself.
QString SpokenText(const QWidget& caption)
{
    const auto* group = qobject_cast<const QGroupBox*>(&caption);
    QString text = group != nullptr ? group->title() : CaptionText(caption);
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    while (text.endsWith(QStringLiteral("：")) || text.endsWith(QLatin1Char(':'))) {
        text.chop(1);
    }
    text = text.trimmed();
    return text == QStringLiteral("第") ? QStringLiteral("開催回") : text;
}

// The name the field takes from its namer. "～" between two fields marks a
// range, whose second field is the upper end of the first's.
QString NameFrom(std::span<const BuiltControl> controls, const QWidget& namer)
{
    const QString spoken = SpokenText(namer);
    if (spoken != QStringLiteral("～")) {
        return spoken;
    }
    const QRect mark = namer.geometry();
    const QWidget* low = nullptr;
    for (const BuiltControl& control : controls) {
        const QRect rect = control.widget->geometry();
        if (IsLineField(control.kind) && OnOneLine(rect, mark) && rect.right() < mark.left() &&
            (low == nullptr || rect.right() > low->geometry().right())) {
            low = control.widget;
        }
    }
    return low != nullptr ? low->accessibleName() + QStringLiteral("（上限）") : spoken;
}

} // namespace

void NameFieldsFromLabels(std::span<const BuiltControl> controls)
{
    for (const BuiltControl& control : controls) {
        if (!IsLineField(control.kind) && !IsAreaField(control.kind)) {
            continue;
        }
        QWidget* namer = NamerOf(controls, control);
        if (namer == nullptr) {
            continue;
        }
        control.widget->setAccessibleName(NameFrom(controls, *namer));
        // A static text before the field is its label: a reader reports them
        // as a pair, and the label's mnemonic, if any, goes to the field.
        auto* label = qobject_cast<QLabel*>(namer);
        const QRect field = control.widget->geometry();
        if (label != nullptr && label->geometry().left() < field.left() + field.height()) {
            label->setBuddy(control.widget);
        }
    }
}

} // namespace kestrun
