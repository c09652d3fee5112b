#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "printing/MarkSheetLayout.h"

namespace kestrun {

// A page of a PDF file rendered in grey at 254 dots per inch, one pixel per
// 0.1 mm: the pixel in column c and row r covers the sheet units x from c to
// c + 1 and y from -r to -(r + 1).
class RenderedSheet
{
public:
    RenderedSheet(int width, int height, std::vector<unsigned char> pixels);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Dark enough to be ink; outside the page counts as paper.
    bool Ink(int column, int row) const;
    // Every pixel of the area is ink, and every pixel of the one-pixel ring
    // around it is paper: the mark stands exactly there.
    bool HasSolidMark(const MarkRect& area) const;
    // The smallest area holding all the ink inside `area`; nothing without ink.
    std::optional<MarkRect> InkBounds(const MarkRect& area) const;
    // The ink pixels outside all the areas.
    int InkOutside(std::span<const MarkRect> areas) const;
    bool operator==(const RenderedSheet&) const = default;

private:
    int m_width;
    int m_height;
    std::vector<unsigned char> m_pixels;
};

// Where an index text may ink: its character cell, 40 across the text from
// the reference point, and along the text as far as any index text reaches.
// On a sideways sheet (1) the text runs to the right and its cell reaches
// downwards; on an upright one (0) it runs downwards and its cell reaches to
// the left.
MarkRect IndexTextArea(const IndexText& text, std::int32_t sheetOrientation);

// The ink on the sheet outside the page's marks and index text areas.
int StrayInk(const RenderedSheet& sheet, const MarkSheetPage& page, std::int32_t sheetOrientation);

// The marks of the page that do not stand exactly where the layout puts them.
std::vector<MarkRect> MisplacedMarks(const RenderedSheet& sheet, const MarkSheetPage& page);

// Renders every page with pdftoppm into `folder`; nothing when it fails.
std::optional<std::vector<RenderedSheet>> RenderPdf(const std::filesystem::path& pdf,
                                                    const std::filesystem::path& folder);

} // namespace kestrun
