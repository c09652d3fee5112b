/*
 * Finds layout faults in a form by measuring where its controls put their pixels. TextOf describes
 * a control's text with the rectangle and flags it is drawn with, and InkRect draws that text on
 * an image and finds the visible pixels. TextsOverflowing holds this ink against the room for it,
 * and ControlsCrossing holds each control's drawing against outlines, such as the frames
 * GroupFrames returns. ChartTextsCut looks for shortened texts in charts instead. Findings are
 * readable strings, and an empty list means that nothing was found.
 */
#include "LayoutChecks.h"

#include <QAbstractButton>
#include <QChartView>
#include <QCheckBox>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kestrun {
namespace {

// Room round a text's rectangle for ink that leaves it.
constexpr int kCanvasPad = 120;
// Fainter edge pixels of antialiased glyphs do not show as cut.
constexpr int kVisibleAlpha = 64;
// What the charts put in place of the part of a text they leave out.
const QString kChartEllipsis = QStringLiteral("...");
// QLineEdit keeps this margin either side of its text.
constexpr int kLineEditTextMargin = 2;

// A text as a control draws it: in `area` with `flags`, where its ink must
// stay inside `bounds` (both in the control's coordinates).
struct ShownText {
    QString text;
    QRect area;
    // Alignment and text flags combined, in the form QPainter::drawText takes.
    int flags = 0;
    // This can be larger than the area: a label's ink may run into its margin, but not past the
    // widget.
    QRect bounds;
    QRect mark; // the check box's or radio's indicator, if any
};

// The pixels `text` inks when drawn in `area` with `flags` at the pixel
// ratio, in logical coordinates rounded outwards; empty for no ink.
QRect InkRect(const QFont& font, qreal ratio, const ShownText& shown)
{
    // The pad lets overflowing ink land on the image, where it can be measured. Without it such
    // ink would be lost and the text would seem to fit. Ink beyond the pad is not counted.
    const QRect canvas = shown.area.adjusted(-kCanvasPad, -kCanvasPad, kCanvasPad, kCanvasPad);
    // The image is sized in device pixels, while the painter goes on working in logical ones. An
    // area of 100 x 20 gives a canvas of 340 x 260 and, at a ratio of 1.5, an image of 510 x 390.
    QImage image(canvas.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The area is moved to (120,120) on the canvas, wherever it lies in the control. TextDontClip
    // lets glyphs leave it, which is what is to be measured.
    painter.drawText(shown.area.translated(-canvas.topLeft()), shown.flags | Qt::TextDontClip, shown.text);
    painter.end();
    // The limits start inverted, so the first visible pixel sets all four, and a right edge still
    // at -1 means there was none.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) >= kVisibleAlpha) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return {};
    }
    // Each edge goes to the logical pixel that holds it, and both corners belong to the rectangle.
    // At a ratio of 1.5, device columns 3 to 10 become logical columns 2 to 6.
    const auto logical = [ratio](int device) { return static_cast<int>(std::floor(device / ratio)); };
    return QRect(QPoint(logical(left), logical(top)), QPoint(logical(right), logical(bottom)))
        .translated(canvas.topLeft());
}

// The flags passed on hold no word wrap, so a wrapped label would be measured as one long line. It
// is left out, as is an empty one.
std::optional<ShownText> LabelText(const QLabel& label)
{
    if (label.wordWrap() || label.text().isEmpty()) {
        return std::nullopt;
    }
    const int margin = label.margin();
    return ShownText{label.text(),
                     label.contentsRect().adjusted(margin, margin, -margin, -margin),
                     static_cast<int>(label.alignment()),
                     label.rect(),
                     {}};
}

// Serves check boxes and radio buttons, which differ only in the style elements passed in. With
// TextShowMnemonic an & underlines the next letter instead of being drawn and measured as a
// character.
std::optional<ShownText> CheckText(const QAbstractButton& button, QStyle::SubElement contents,
                                   QStyle::SubElement indicator)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QStyle& style = *button.style();
    return ShownText{button.text(), style.subElementRect(contents, &option, &button),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, button.rect(),
                     style.subElementRect(indicator, &option, &button)};
}

// The text is centred on the whole button but has to keep off its frame: with a frame of 2, a
// button of 80 x 24 leaves room for 76 x 20.
std::optional<ShownText> PushButtonText(const QPushButton& button)
{
    const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    return ShownText{button.text(),
                     button.rect(),
                     Qt::AlignCenter | Qt::TextShowMnemonic,
                     button.rect().adjusted(frame, frame, -frame, -frame),
                     {}};
}

// A field that can be edited or is empty gives nothing and so is not measured.
std::optional<ShownText> ReadOnlyEditText(const QLineEdit& edit)
{
    if (!edit.isReadOnly() || edit.text().isEmpty()) {
        return std::nullopt;
    }
    QStyleOptionFrame option;
    option.initFrom(&edit);
    // Without a frame the width is 0, so the style sets no room aside for one.
    option.lineWidth =
        edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QMargins margins = edit.textMargins();
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    // With contents 100 wide and text margins of 3 on both sides, the area is 100 - 2 x (3 + 2) =
    // 90 wide. Negative margins could make it wider than the contents, which is why the bounds are
    // cut back to them.
    const QRect area = contents.adjusted(margins.left() + kLineEditTextMargin, margins.top(),
                                         -margins.right() - kLineEditTextMargin, -margins.bottom());
    // The text may not reach over the field's frame, whatever its margins.
    return ShownText{edit.text(), area, static_cast<int>(edit.alignment()), area.intersected(contents), {}};
}

// GroupTitle and GroupFrames share this option, so the style places the title and the frame for
// the same box. Both depend on the title and its alignment.
QStyleOptionGroupBox GroupOption(const QGroupBox& group)
{
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.lineWidth = 1;
    option.textAlignment = group.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return option;
}

std::optional<ShownText> GroupTitle(const QGroupBox& group)
{
    const QStyleOptionGroupBox option = GroupOption(group);
    const QRect label =
        group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
    // The title may outgrow the label rectangle the style gives it, but not the group box.
    return ShownText{
        group.title(), label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, group.rect(), {}};
}

// Subclasses match as well. None of the six classes derives from another, so the order of the
// tests does not matter. Any other control gives nothing, and its text is not checked.
std::optional<ShownText> TextOf(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return LabelText(*label);
    }
    if (const auto* check = qobject_cast<const QCheckBox*>(&control)) {
        return CheckText(*check, QStyle::SE_CheckBoxContents, QStyle::SE_CheckBoxIndicator);
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(&control)) {
        return CheckText(*radio, QStyle::SE_RadioButtonContents, QStyle::SE_RadioButtonIndicator);
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        return PushButtonText(*button);
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
        return ReadOnlyEditText(*edit);
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(&control)) {
        return GroupTitle(*group);
    }
    return std::nullopt;
}

// Only direct children are taken, because their geometry is already in the form's coordinates.
QList<const QWidget*> ShownControls(const QWidget& form)
{
    QList<const QWidget*> controls;
    for (const QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // This asks whether the child would be visible once the form is, so a form need not be on
        // the screen to be checked.
        if (child->isVisibleTo(&form)) {
            controls.append(child);
        }
    }
    return controls;
}

QString Describe(const QRect& rect)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QString Name(const QWidget& form, const QWidget& control, const QString& text)
{
    // The four values are filled in by a single call, so a control's text that contains something
    // like %4 is not taken for a placeholder.
    return QStringLiteral("%1 / %2 \"%3\" %4")
        .arg(form.windowTitle(), QString::fromUtf8(control.metaObject()->className()), text,
             Describe(control.geometry()));
}

// What the control draws, in the form's coordinates.
QRect DrawnRect(const QWidget& control)
{
    const std::optional<ShownText> shown = TextOf(control);
    // Buttons, fields and group boxes count with their whole rectangle, and so does a control
    // whose text is not measured, such as a wrapped label. For other labels, check boxes and radio
    // buttons only ink and indicator count, so their empty part may lie across an outline.
    if (!shown || qobject_cast<const QPushButton*>(&control) != nullptr ||
        qobject_cast<const QLineEdit*>(&control) != nullptr ||
        qobject_cast<const QGroupBox*>(&control) != nullptr) {
        return control.geometry();
    }
    const QRect ink = InkRect(control.font(), control.devicePixelRatioF(), *shown);
    // A label has no mark, and uniting with an empty rectangle leaves the ink as it is. If there
    // is no ink, the indicator alone remains.
    return ink.united(shown->mark).translated(control.pos());
}

// A drawing that holds the whole outline (a group box round its own frame)
// does not cross it.
bool RunsThrough(const QRect& drawn, const Outline& outline)
{
    const QRect& o = outline.rect;
    if (drawn.contains(o)) {
        return false;
    }
    // Edges are inclusive, so touching a line counts as crossing it. An outline at (10,10) of 100
    // x 50 has its right side in column 109: a drawing over columns 100 to 120 and rows 20 to 30
    // crosses it, one over columns 20 to 50 does not.
    const auto crossesColumn = [&](int x) {
        return drawn.left() <= x && x <= drawn.right() && drawn.top() <= o.bottom() &&
               drawn.bottom() >= o.top();
    };
    const auto crossesRow = [&](int y) {
        return drawn.top() <= y && y <= drawn.bottom() && drawn.left() <= o.right() &&
               drawn.right() >= o.left();
    };
    // Only the sides marked as present in the outline are tested, so an open side may be crossed
    // freely.
    return (outline.left && crossesColumn(o.left())) || (outline.right && crossesColumn(o.right())) ||
           (outline.top && crossesRow(o.top())) || (outline.bottom && crossesRow(o.bottom()));
}

} // namespace

QStringList TextsOverflowing(const QWidget& form)
{
    QStringList findings;
    for (const QWidget* control : ShownControls(form)) {
        const std::optional<ShownText> shown = TextOf(*control);
        if (!shown) {
            continue;
        }
        const QRect ink = InkRect(control->font(), control->devicePixelRatioF(), *shown);
        // A text without visible pixels, such as one of spaces, has nothing that could be cut.
        if (!ink.isEmpty() && !shown->bounds.contains(ink)) {
            findings.append(Name(form, *control, shown->text) + QStringLiteral(": text drawn at ") +
                            Describe(ink) + QStringLiteral(", room ") + Describe(shown->bounds));
        }
    }
    return findings;
}

QStringList ChartTextsCut(const QWidget& form)
{
    QStringList findings;
    // Unlike the other checks this one searches at every depth, so a chart inside another widget
    // is found too.
    for (const QChartView* view : form.findChildren<QChartView*>()) {
        if (!view->isVisibleTo(&form) || view->scene() == nullptr) {
            continue;
        }
        // Graphics items are not QObjects in general, so the text items are picked out with
        // dynamic_cast rather than qobject_cast.
        for (const QGraphicsItem* item : view->scene()->items()) {
            const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            // The ending is the only sign looked for, so a text that ends in three dots of its own
            // is reported as well.
            if (text != nullptr && text->isVisible() && text->toPlainText().endsWith(kChartEllipsis)) {
                findings.append(QStringLiteral("%1 / chart text \"%2\" cut short")
                                    .arg(form.windowTitle(), text->toPlainText()));
            }
        }
    }
    return findings;
}

QList<Outline> GroupFrames(const QWidget& form)
{
    QList<Outline> frames;
    for (const QWidget* control : ShownControls(form)) {
        if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
            const QStyleOptionGroupBox option = GroupOption(*group);
            const QRect frame =
                group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, group);
            // The style answers in the group box's coordinates. The shift puts the frame into the
            // form's, in which ControlsCrossing compares.
            frames.append(Outline{frame.translated(group->pos())});
        }
    }
    return frames;
}

QStringList ControlsCrossing(const QWidget& form, std::span<const Outline> outlines)
{
    QStringList findings;
    for (const QWidget* control : ShownControls(form)) {
        // Taken once for each control, before the loop over the outlines, since measuring may mean
        // drawing the text.
        const QRect drawn = DrawnRect(*control);
        for (const Outline& outline : outlines) {
            // A control is reported once for each outline it crosses, so one control can give
            // several findings.
            if (RunsThrough(drawn, outline)) {
                const std::optional<ShownText> shown = TextOf(*control);
                findings.append(Name(form, *control, shown ? shown->text : QString()) +
                                QStringLiteral(": drawn at ") + Describe(drawn) +
                                QStringLiteral(" crosses the outline ") + Describe(outline.rect));
            }
        }
    }
    return findings;
}

} // namespace kestrun
