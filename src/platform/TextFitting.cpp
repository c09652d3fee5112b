#include "platform/TextFitting.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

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

int LineEditTextAreaWidth(const QLineEdit& edit)
{
    const int frame =
        edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit) : 0;
    const QMargins margins = edit.textMargins();
    return edit.contentsRect().width() - 2 * frame - margins.left() - margins.right() -
           2 * kLineEditTextMargin;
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

} // namespace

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
