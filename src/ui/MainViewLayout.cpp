// CKestrunView, the form's layout: the panels it paints under its controls,
// the labels kept inside them, and what takes the room when the window is
// sized away from its template.
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

#include <cstddef>
#include <vector>

#include "core/Judging.h"
#include "document/KestrunDoc.h"
#include "platform/Colors.h"
#include "platform/DialogBuilder.h"
#include "platform/DialogResizing.h"
#include "platform/TextFitting.h"
#include "resources/DialogTemplate.h"
#include "resources/Palette.h"
#include "resources/ResourceIds.h"
#include "ui/MainView.h"
#include "ui/MainViewControls.h"

namespace kestrun {

using namespace main_view;

namespace {

// The painted panels and their header strips in pixels, laid out for the
// units of the form's font at its usual size.
constexpr int kLayoutCharWidth = 7;
constexpr int kLayoutCharHeight = 12;
constexpr std::array kPanelLayout{
    CKestrunView::Panel{QRect(QPoint(12, 12), QPoint(540, 338)), QRect(QPoint(12, 7), QPoint(540, 24))},
    CKestrunView::Panel{QRect(QPoint(545, 12), QPoint(695, 338)), QRect(QPoint(545, 7), QPoint(695, 24))},
    CKestrunView::Panel{QRect(QPoint(12, 356), QPoint(695, 490)), QRect(QPoint(12, 343), QPoint(695, 360))},
};

constexpr std::size_t kPatternPanel = 1;
constexpr std::size_t kJudgingPanel = 2;

// How the panels follow a larger window: the creation panel grows only in
// height, beside the pattern panel, which takes the new room; the judging
// panel keeps to the bottom and spans the width.
constexpr std::array kPanelShares{EdgeShares{0.0, 0.0, 0.0, 1.0}, EdgeShares{0.0, 0.0, 1.0, 1.0},
                                  EdgeShares{0.0, 1.0, 1.0, 1.0}};
constexpr std::array kHeaderShares{EdgeShares{}, EdgeShares{0.0, 0.0, 1.0, 0.0},
                                   EdgeShares{0.0, 1.0, 1.0, 1.0}};
constexpr EdgeShares kGrowing{0.0, 0.0, 1.0, 1.0};
constexpr EdgeShares kKeepingDown{0.0, 1.0, 0.0, 1.0};

} // namespace

// The panels follow the form when a larger font widens it.
std::array<CKestrunView::Panel, 3> CKestrunView::PanelsFor(const QFont& font)
{
    const DialogUnits units(font);
    const DialogUnits layoutUnits(kLayoutCharWidth, kLayoutCharHeight);
    std::array<Panel, 3> panels;
    for (std::size_t k = 0; k < panels.size(); ++k) {
        panels[k] = {units.Rescale(kPanelLayout[k].outline, layoutUnits),
                     units.Rescale(kPanelLayout[k].headerStrip, layoutUnits)};
    }
    return panels;
}

// A label whose template box runs over its panel's outline is cut back to
// end inside it, with its text narrowed to the new width.
void CKestrunView::KeepLabelsInsidePanels()
{
    constexpr int kOutlineClearance = 2;
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect box = label->geometry();
        for (const Panel& panel : m_laidOutPanels) {
            const int lastInside =
                panel.outline.right() - 1 - kOutlineClearance; // the outline is drawn at right() - 1
            if (panel.outline.contains(box.topLeft()) && box.right() > lastInside) {
                label->resize(lastInside - box.left() + 1, box.height());
                CondenseToFit(*label);
            }
        }
    }
}

// The lines' box takes what the window grows by: a result's prize columns
// need the width, a long plan the height. What lies under the box in its
// panel and the whole judging area keep to the bottom; the rest stays.
void CKestrunView::MakeResizable()
{
    const QWidget& textBox = *FindControl(*this, id::LinesTextBox);
    const QRect patternPanel = m_laidOutPanels[kPatternPanel].outline;
    const int judgingTop = m_laidOutPanels[kJudgingPanel].headerStrip.top();
    std::vector<ControlStretch> stretches;
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect place = control->geometry();
        if (control == &textBox) {
            stretches.push_back({control, kGrowing});
        } else if (place.top() >= judgingTop ||
                   (patternPanel.contains(place.topLeft()) && place.top() > textBox.geometry().bottom())) {
            stretches.push_back({control, kKeepingDown});
        }
    }
    m_resizing = new DialogResizing(*this, std::move(stretches), size(), size());
}

// The ナンバーズ3 form has the ミニ row below the template's judging rows:
// its judging panel and its least size grow by a row, and the controls keep
// their template places at that size.
void CKestrunView::FitFormToGame()
{
    const bool miniRow = HasMiniRow(m_doc.Game());
    const int rowHeight =
        FindControl(*this, id::MiniPrizeEdit)->y() - FindControl(*this, id::SetBoxPrizeEdit)->y();
    const int extra = miniRow ? rowHeight : 0;
    m_laidOutPanels = PanelsFor(font());
    m_laidOutPanels[kJudgingPanel].outline.adjust(0, 0, 0, extra);
    const DialogUnits units(font());
    const QSize templateSize(units.ToPixelsX(MainFormTemplate().width),
                             units.ToPixelsY(MainFormTemplate().height));
    m_resizing->SetLaidOutSize(templateSize + QSize(0, extra));
    LayOutPanels();
}

void CKestrunView::LayOutPanels()
{
    const QSize growth = m_resizing->Growth();
    for (std::size_t k = 0; k < m_panels.size(); ++k) {
        m_panels[k] = {MovedEdges(m_laidOutPanels[k].outline, kPanelShares[k], growth),
                       MovedEdges(m_laidOutPanels[k].headerStrip, kHeaderShares[k], growth)};
    }
    update();
}

void CKestrunView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOutPanels();
}

void CKestrunView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(ColorOf(kTextBackground));
    for (const Panel& panel : m_panels) {
        painter.drawRect(panel.outline.adjusted(0, 0, -1, -1));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorOf(kCaptionBackground));
    for (const Panel& panel : m_panels) {
        painter.drawRect(panel.headerStrip);
    }
}

} // namespace kestrun
