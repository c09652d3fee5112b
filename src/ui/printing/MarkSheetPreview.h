// MarkSheetPreview: the preview of the mark sheets.
#pragma once

#include <QDialog>

#include <memory>
#include <vector>

#include "printing/MarkSheetLayout.h"

class QPrinter;
class QPrintPreviewWidget;

namespace kestrun {

// The sheets as they will be printed, on A4 without margins, with the places
// of all marks at no offset drawn faintly behind the marks, so that an
// offset shows against where the marks belong. It prints nothing itself:
// "印刷..." closes it with PrintChosen, and the caller prints the sheets
// without the grid.
class MarkSheetPreview final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int PrintChosen = QDialog::Accepted + 1;

    MarkSheetPreview(QWidget* parent, std::vector<MarkSheetPage> pages, const IndexFont& font,
                     std::vector<MarkRect> grid);
    ~MarkSheetPreview() override;

    QPrintPreviewWidget& PreviewWidget() const { return *m_preview; }

private:
    void Paint(QPrinter& printer) const;

    std::vector<MarkSheetPage> m_pages;
    IndexFont m_font;
    std::vector<MarkRect> m_grid;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_preview = nullptr;
};

} // namespace kestrun
