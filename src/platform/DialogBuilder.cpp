#include "platform/DialogBuilder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "platform/CheckButtonAccessible.h"
#include "platform/FieldLabels.h"
#include "platform/Pictures.h"
#include "platform/TextFitting.h"
#include "platform/UpDownControl.h"
#include "resources/ResourceIds.h"

namespace kestrun {
namespace {

constexpr const char* kControlIdProperty = "kestrunId";

// The controls a template built, by identifier: windows look their controls
// up all the time, and a property read compares names up the class chain
// of every child.
class ControlIndex final : public QObject
{
public:
    explicit ControlIndex(QObject& dialog) : QObject(&dialog) {}

    void Add(int id, QWidget& control) { m_controls.try_emplace(id, &control); }
    QWidget* Find(int id) const
    {
        const auto found = m_controls.find(id);
        return found == m_controls.end() ? nullptr : found->second.data();
    }

private:
    std::unordered_map<int, QPointer<QWidget>> m_controls;
};

const ControlIndex* IndexOf(const QWidget& dialog)
{
    for (const QObject* child : dialog.children()) {
        if (const auto* index = dynamic_cast<const ControlIndex*>(child)) {
            return index;
        }
    }
    return nullptr;
}
constexpr int kHorizontalUnitsPerChar = 4;
constexpr int kVerticalUnitsPerChar = 8;
// The average character width is measured over the Latin letters, as the
// templates' original platform measures it.
const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

// The desktop font size the templates' texts were laid out beside.
constexpr qreal kUsualDesktopPoints = 9.0;

// How much larger than usual the user's desktop font is. A smaller one
// leaves the windows as laid out: their 9-point texts are small enough.
qreal DesktopFontGrowth()
{
    const qreal desktopPoints = QApplication::font().pointSizeF();
    return desktopPoints > kUsualDesktopPoints ? desktopPoints / kUsualDesktopPoints : 1.0;
}

int RoundedScale(int units, int base, int divisor)
{
    return (units * base * 2 + divisor) / (divisor * 2);
}

// What the builder keeps between controls: the current radio group and the
// last edit, which an up-down control takes as its buddy.
struct BuildState {
    QButtonGroup* radioGroup = nullptr;
    QLineEdit* lastEdit = nullptr;
};

QWidget* MakeEdit(const ControlTemplate& control, QWidget& dialog, BuildState& state)
{
    auto* edit = new QLineEdit(QString::fromUtf8(control.text), &dialog);
    edit->setReadOnly((control.style & ReadOnly) != 0);
    if ((control.style & DigitsOnly) != 0) {
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    }
    if ((control.style & RightAligned) != 0) {
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    state.lastEdit = edit;
    return edit;
}

// The templates were laid out for a frame line through the middle of the
// title, half a text line below the box's top; the platform style draws it
// under the title, a whole line down, across the first controls inside.
QWidget* MakeGroupBox(const QString& text, QWidget& dialog)
{
    auto* group = new QGroupBox(text, &dialog);
    const int halfLine = QFontMetrics(dialog.font()).height() / 2;
    group->setStyleSheet(
        QStringLiteral("QGroupBox { border: 1px solid palette(mid); margin-top: %1px; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px;"
                       " background-color: palette(window); }")
            .arg(halfLine));
    return group;
}

QWidget* MakeRadio(const ControlTemplate& control, QWidget& dialog, BuildState& state)
{
    auto* radio = new QRadioButton(QString::fromUtf8(control.text), &dialog);
    if (state.radioGroup == nullptr) {
        state.radioGroup = new QButtonGroup(&dialog);
    }
    state.radioGroup->addButton(radio);
    return radio;
}

QWidget* MakeTextArea(const ControlTemplate& control, QWidget& dialog)
{
    auto* area = new QPlainTextEdit(&dialog);
    area->setReadOnly((control.style & ReadOnly) != 0);
    // Read-only text still takes the keyboard: the caret keys, Ctrl+Home and
    // Ctrl+End and the page keys move and select in it, for copying.
    area->setTextInteractionFlags(area->textInteractionFlags() | Qt::TextSelectableByKeyboard);
    // Tab moves on to the next control rather than into the text.
    area->setTabChangesFocus(true);
    area->setVerticalScrollBarPolicy((control.style & VerticalScroll) != 0 ? Qt::ScrollBarAlwaysOn
                                                                           : Qt::ScrollBarAsNeeded);
    return area;
}

// The report style of the platform's list view: no row headers, whole rows
// selected one at a time, grid lines, rows of one height so that a long list
// is laid out without measuring every row.
QWidget* MakeListView(QWidget& dialog)
{
    auto* list = new QTableView(&dialog);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setShowGrid(true);
    list->setWordWrap(false);
    list->verticalHeader()->hide();
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->verticalHeader()->setDefaultSectionSize(QFontMetrics(dialog.font()).height() + 2);
    list->horizontalHeader()->setHighlightSections(false);
    list->horizontalHeader()->setStretchLastSection(false);
    // Tab leaves the list, as it leaves the platform's list view; the arrows
    // move within it.
    list->setTabKeyNavigation(false);
    return list;
}

QWidget* MakeControl(const ControlTemplate& control, QWidget& dialog, BuildState& state)
{
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
    case ControlKind::Text: {
        auto* label = new QLabel(text, &dialog);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap((control.style & WordWrap) != 0);
        return label;
    }
    case ControlKind::GroupBox:
        return MakeGroupBox(text, dialog);
    case ControlKind::PushButton:
        return new QPushButton(text, &dialog);
    case ControlKind::DefaultPushButton: {
        auto* button = new QPushButton(text, &dialog);
        button->setDefault(true);
        return button;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(text, &dialog);
    case ControlKind::PushLikeCheckBox: {
        auto* button = new QPushButton(text, &dialog);
        button->setCheckable(true);
        ReadAsCheckBox(*button);
        return button;
    }
    case ControlKind::RadioButton:
        return MakeRadio(control, dialog, state);
    case ControlKind::Edit:
        return MakeEdit(control, dialog, state);
    case ControlKind::UpDown:
        if (state.lastEdit == nullptr) {
            throw std::logic_error("an up-down control needs an edit before it in its template");
        }
        return new UpDownControl(*state.lastEdit, &dialog);
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(&dialog);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        bar->setAccessibleName(QStringLiteral("進行状況"));
        return bar;
    }
    case ControlKind::Picture:
        return new QLabel(&dialog);
    case ControlKind::Icon: {
        auto* label = new QLabel(&dialog);
        label->setPixmap(ProgramIcon().pixmap(QSize(32, 32), dialog.devicePixelRatioF()));
        return label;
    }
    case ControlKind::RichEdit:
        return MakeTextArea(control, dialog);
    case ControlKind::ListView:
        return MakeListView(dialog);
    case ControlKind::ComboBox:
        return new QComboBox(&dialog);
    }
    return nullptr;
}

// A right-aligned up-down control moves to the right end of its buddy, which
// gives up that much of its width, as the original control aligns itself.
void AttachToBuddysRightEnd(QWidget& upDown, QLineEdit& buddy)
{
    const QRect edit = buddy.geometry();
    const int width = upDown.width();
    upDown.setGeometry(edit.right() + 1 - width, edit.top(), width, edit.height());
    buddy.resize(edit.width() - width, edit.height());
}

// Every template text but a wrapped one is one line; a text wider than its
// control in the stand-in font is narrowed rather than cut.
void FitText(QWidget& control)
{
    if (auto* label = qobject_cast<QLabel*>(&control); label != nullptr && !label->wordWrap()) {
        CondenseToFit(*label);
    } else if (qobject_cast<QCheckBox*>(&control) != nullptr ||
               qobject_cast<QRadioButton*>(&control) != nullptr) {
        CondenseToFit(*qobject_cast<QAbstractButton*>(&control));
    } else if (auto* button = qobject_cast<QPushButton*>(&control);
               button != nullptr && !button->isCheckable()) {
        CondensePushButtonToFit(*button);
    } else if (auto* edit = qobject_cast<QLineEdit*>(&control); edit != nullptr && edit->isReadOnly()) {
        KeepCondensedToFit(*edit);
    }
}

} // namespace

// The character height is the font's em size in pixels: the templates' font
// has ascent and descent adding up to one em, whereas the CJK fonts standing
// in for it have far taller line spacing that would stretch every dialog
// beyond its window.
DialogUnits::DialogUnits(const QFont& font)
    : DialogUnits((QFontMetrics(font).horizontalAdvance(kAlphabet) / 26 + 1) / 2, QFontInfo(font).pixelSize())
{
}

DialogUnits::DialogUnits(int averageCharWidth, int charHeight)
    : m_averageCharWidth(averageCharWidth), m_charHeight(charHeight)
{
}

int DialogUnits::ToPixelsX(int units) const
{
    return RoundedScale(units, m_averageCharWidth, kHorizontalUnitsPerChar);
}

int DialogUnits::ToPixelsY(int units) const
{
    return RoundedScale(units, m_charHeight, kVerticalUnitsPerChar);
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const
{
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(width), ToPixelsY(height));
}

QRect DialogUnits::Rescale(const QRect& pixels, const DialogUnits& layoutUnits) const
{
    const auto x = [&](int value) {
        return RoundedScale(value, m_averageCharWidth, layoutUnits.m_averageCharWidth);
    };
    const auto y = [&](int value) { return RoundedScale(value, m_charHeight, layoutUnits.m_charHeight); };
    // The far edges scale as edges, so that neighbouring rectangles stay
    // neighbours.
    return QRect(QPoint(x(pixels.left()), y(pixels.top())),
                 QPoint(x(pixels.right() + 1) - 1, y(pixels.bottom() + 1) - 1));
}

QFont DialogFont(const DialogTemplate& dialogTemplate)
{
    QFont font;
    font.setFamilies({QString::fromUtf8(dialogTemplate.fontFamily), QStringLiteral("Noto Sans CJK JP")});
    font.setPointSizeF(dialogTemplate.fontPoints * DesktopFontGrowth());
    return font;
}

void BuildDialog(const DialogTemplate& dialogTemplate, QWidget& dialog)
{
    const QFont font = DialogFont(dialogTemplate);
    const DialogUnits units(font);
    dialog.setFont(font);
    dialog.setWindowTitle(QString::fromUtf8(dialogTemplate.caption));
    dialog.setFixedSize(units.ToPixelsX(dialogTemplate.width), units.ToPixelsY(dialogTemplate.height));

    BuildState state;
    auto* index = new ControlIndex(dialog);
    std::vector<BuiltControl> built;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        if ((control.style & GroupStart) != 0) {
            state.radioGroup = nullptr;
        }
        QWidget* widget = MakeControl(control, dialog, state);
        widget->setProperty(kControlIdProperty, control.id);
        index->Add(control.id, *widget);
        QRect geometry = units.ToPixels(control.x, control.y, control.width, control.height);
        if (control.kind == ControlKind::Text) {
            // A text line of the stand-in font is taller than the template's
            // text height; let it overhang downwards rather than be clipped.
            geometry.setHeight(std::max(geometry.height(), QFontMetrics(font).height()));
        }
        widget->setGeometry(geometry);
        if (control.kind == ControlKind::UpDown && (control.style & RightAligned) != 0) {
            AttachToBuddysRightEnd(*widget, *state.lastEdit);
        }
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            KeepTextInsideField(*edit);
        }
        FitText(*widget);
        built.push_back(BuiltControl{widget, control.kind});
    }
    NameFieldsFromLabels(built);
}

void TakeTemplatePlace(QWidget& place, QWidget& control)
{
    control.setGeometry(place.geometry());
    place.hide();
    // The place takes no focus and so has no turn of its own: the control
    // follows the last control before it that has one.
    QWidget* before = place.previousInFocusChain();
    while (before != &place && before->focusPolicy() == Qt::NoFocus) {
        before = before->previousInFocusChain();
    }
    if (before != &place) {
        QWidget::setTabOrder(before, &control);
    }
}

void PlaceControls(QWidget& dialog, std::span<const ControlPlace> places)
{
    const DialogUnits units(dialog.font());
    for (const ControlPlace& place : places) {
        QWidget& control = *FindControl(dialog, place.id);
        QRect geometry = units.ToPixels(place.x, place.y, place.width, place.height);
        // A text keeps the overhang its template place gave it.
        if (qobject_cast<QLabel*>(&control) != nullptr) {
            geometry.setHeight(std::max(geometry.height(), control.height()));
        }
        control.setGeometry(geometry);
    }
}

int ControlIdOf(const QObject& control)
{
    const QVariant value = control.property(kControlIdProperty);
    return value.isValid() ? value.toInt() : id::Static;
}

QWidget* FindControl(const QWidget& dialog, int id)
{
    if (const ControlIndex* index = IndexOf(dialog)) {
        return index->Find(id);
    }
    for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (ControlIdOf(*child) == id) {
            return child;
        }
    }
    return nullptr;
}

} // namespace kestrun
