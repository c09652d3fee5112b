#include "platform/TextFitting.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace kestrun {
namespace {

// Narrower than this the text turns hard to read; it is clipped instead.
constexpr int kNarrowestStretch = 60;
// QLineEdit keeps this margin either side of its text; no style metric
// reports it.
constexpr int kLineEditTextMargin = 2;
// A narrowed label keeps this gap to the control beside it, which often
// starts right where the label's box ends.
constexpr int kLabelClearance = 2;

// Glyphs reaching furthest above and below the line: ideographs, kana,
// brackets, Latin capitals and descenders.
const QString kInkSample = QStringLiteral("漢あ（）[]/|HÅgjpqy");

int TextWidth(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

// Sets the widget's font to the widest stretch at which `text` takes at most
// `textAreaWidth` pixels; the unstretched font when it fits as it is.
void NarrowFontToFit(QWidget& widget, const QString& text, int textAreaWidth)
{
    QFont font = widget.font();
    font.setStretch(QFont::Unstretched);
    const int width = TextWidth(font, text);
    if (width > textAreaWidth && textAreaWidth > 0) {
        int stretch = std::max(kNarrowestStretch, textAreaWidth * QFont::Unstretched / width);
        // Glyph advances round to whole pixels, so the proportional stretch
        // can still be a pixel too wide.
        for (font.setStretch(stretch);
             stretch > kNarrowestStretch && TextWidth(font, text) > textAreaWidth;) {
            font.setStretch(--stretch);
        }
    }
    if (font != widget.font()) {
        widget.setFont(font);
    }
}

// Inside the frame, as QLineEdit lays out its text.
QRect LineEditContents(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth =
        edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    return edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
}

int LineEditTextAreaWidth(const QLineEdit& edit)
{
    const QMargins margins = edit.textMargins();
    return LineEditContents(edit).width() - margins.left() - margins.right() - 2 * kLineEditTextMargin;
}

// Refits before every paint: the control exchange writes texts with the
// edit's signals blocked, so no change of text is ever announced.
class RefitBeforePaint final : public QObject
{
public:
    explicit RefitBeforePaint(QLineEdit& edit) : QObject(&edit), m_edit(edit)
    {
        edit.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_edit && event->type() == QEvent::Paint) {
            NarrowFontToFit(m_edit, m_edit.text(), LineEditTextAreaWidth(m_edit));
        }
        return false;
    }

private:
    QLineEdit& m_edit;
};

// Where QLineEdit puts the baseline when its text area starts `topMargin`
// below the contents' top: the line centred in what is left.
int BaselineFor(const QRect& contents, const QFontMetrics& metrics, int topMargin)
{
    const int top = contents.top() + topMargin;
    const int height = contents.height() - topMargin;
    return top + (height - metrics.height() + 1) / 2 + metrics.ascent();
}

} // namespace

void KeepTextInsideField(QLineEdit& edit)
{
    const QRect contents = LineEditContents(edit);
    const QFontMetrics metrics(edit.font());
    const QRect ink = metrics.tightBoundingRect(kInkSample); // about the baseline
    // A negative top margin lets the text area grow upwards, which raises
    // the centred line by half as much; the area's bottom stays the field's.
    const auto inkBottom = [&](int topMargin) {
        return BaselineFor(contents, metrics, topMargin) + ink.bottom();
    };
    const auto inkTop = [&](int topMargin) { return BaselineFor(contents, metrics, topMargin) + ink.top(); };
    int topMargin = 0;
    while (inkBottom(topMargin) > contents.bottom() && inkTop(topMargin - 1) >= contents.top()) {
        --topMargin;
    }
    const QMargins margins = edit.textMargins();
    edit.setTextMargins(margins.left(), topMargin, margins.right(), margins.bottom());
}

void CondenseToFit(QLabel& label)
{
    NarrowFontToFit(label, label.text(), label.contentsRect().width() - 2 * label.margin() - kLabelClearance);
}

void CondenseToFit(QAbstractButton& button)
{
    // The size hint is the indicator, its spacing and the text.
    const int besideText = button.sizeHint().width() - TextWidth(button.font(), button.text());
    NarrowFontToFit(button, button.text(), button.width() - besideText);
}

void CondensePushButtonToFit(QPushButton& button)
{
    const QStyle& style = *button.style();
    const int margins = 2 * (style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
                             style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button));
    NarrowFontToFit(button, button.text(), button.width() - margins);
}

void KeepCondensedToFit(QLineEdit& edit)
{
    new RefitBeforePaint(edit);
}

} // namespace kestrun
