/*
 * Shows mark sheet pages on screen by drawing them into a print preview. The constructor keeps the
 * pages, font and grid, sets up an A4 printer and hands it to the preview widget, which asks for a
 * drawing through paintRequested; Paint answers from the kept members. The print button only ends
 * the dialog with its own result code.
 */
#include "ui/printing/MarkSheetPreview.h"

#include <QDialogButtonBox>
#include <QGraphicsView>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/AccessibleRole.h"
#include "platform/MarkSheetPainter.h"

namespace kestrun {

MarkSheetPreview::MarkSheetPreview(QWidget* parent, std::vector<MarkSheetPage> pages, const IndexFont& font,
                                   std::vector<MarkRect> grid)
    : QDialog(parent), m_pages(std::move(pages)), m_font(font), m_grid(std::move(grid)),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setWindowTitle(QStringLiteral("マークシート印刷プレビュー"));
    m_printer->setPageSize(QPageSize(QPageSize::A4));
    m_printer->setPageOrientation(QPageLayout::Portrait);
    m_printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { Paint(*printer); });
    // The pages' view takes the keys that scroll; a reader hears it as the
    // picture it is.
    if (auto* pagesView = m_preview->findChild<QGraphicsView*>()) {
        ReadAsRole(*pagesView, QAccessible::Graphic);
        pagesView->setAccessibleName(QStringLiteral("マークシートのプレビュー"));
    }

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* print = buttons->addButton(QStringLiteral("印刷(&P)..."), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    // PrintChosen is Accepted + 1, so exec() returns 2 here and 0 after a plain close, and the
    // caller can tell them apart.
    connect(print, &QPushButton::clicked, this, [this] { done(PrintChosen); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_preview);
    layout->addWidget(buttons);
    resize(640, 720);
    m_preview->fitInView();
}

// The preview goes before the printer it shows.
MarkSheetPreview::~MarkSheetPreview()
{
    // Members are destroyed before the base class deletes the child widgets, so without this line
    // the preview would outlive m_printer, which it still points to. Deleting a child also removes
    // it from its parent, so it is not deleted twice.
    delete m_preview;
}

void MarkSheetPreview::Paint(QPrinter& printer) const
{
    PrintMarkSheetPages(printer, m_pages, m_font, m_grid);
}

} // namespace kestrun
