/*
 * Turns a PDF into grey page images and compares their dark pixels with the marks and texts a page
 * layout expects. RenderPdf runs pdftoppm, and ReadPgm loads each image it wrote into a
 * RenderedSheet. StrayInk and MisplacedMarks then ask that sheet about the page: one for ink where
 * none belongs, the other for marks that are missing, shifted or the wrong size. Layout areas
 * count y upwards while pixel rows count downwards, so PixelArea converts each area before its
 * pixels are looked up.
 */
#include "RenderedSheets.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace kestrun {
namespace {

// The comparison with it is strict: a grey of 127 is ink, 128 is paper.
constexpr unsigned char kInkLevel = 128;

// The columns and rows of an area given in sheet units, y upwards.
struct PixelArea {
    int left;
    int top;
    int right; // one past the last
    int bottom;

    // Negating y turns sheet units into rows, and min and max accept corners in either order: {10,
    // -20, 13, -22} gives columns 10 to 12 and rows 20 to 21.
    explicit PixelArea(const MarkRect& area)
        : left(std::min(area.left, area.right)), top(-std::max(area.top, area.bottom)),
          right(std::max(area.left, area.right)), bottom(-std::min(area.top, area.bottom))
    {
    }
    bool Holds(int column, int row) const
    {
        return column >= left && column < right && row >= top && row < bottom;
    }
};

// A binary PGM as pdftoppm writes it: "P5", width, height, maximum 255.
std::optional<RenderedSheet> ReadPgm(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    int maximum = 0;
    in >> magic >> width >> height >> maximum;
    // The extraction stops right after the maximum, so this takes the one whitespace byte that
    // ends the header; left in, it would shift every pixel by one.
    in.get();
    if (!in || magic != "P5" || maximum != 255 || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    // A file with fewer pixels than its header promises sets the fail state here.
    if (!in) {
        return std::nullopt;
    }
    return RenderedSheet(width, height, std::move(pixels));
}

} // namespace

RenderedSheet::RenderedSheet(int width, int height, std::vector<unsigned char> pixels)
    : m_width(width), m_height(height), m_pixels(std::move(pixels))
{
}

bool RenderedSheet::Ink(int column, int row) const
{
    if (column < 0 || row < 0 || column >= m_width || row >= m_height) {
        return false;
    }
    return m_pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width) +
                    static_cast<std::size_t>(column)] < kInkLevel;
}

bool RenderedSheet::HasSolidMark(const MarkRect& area) const
{
    const PixelArea inside(area);
    // Starts one pixel before the area and runs through the first pixel past it, so the ring is
    // compared too: there Holds is false and Ink must be as well. At the page edge the ring falls
    // outside the sheet, where Ink answers false.
    for (int row = inside.top - 1; row <= inside.bottom; ++row) {
        for (int column = inside.left - 1; column <= inside.right; ++column) {
            if (Ink(column, row) != inside.Holds(column, row)) {
                return false;
            }
        }
    }
    return true;
}

std::optional<MarkRect> RenderedSheet::InkBounds(const MarkRect& area) const
{
    const PixelArea inside(area);
    std::optional<PixelArea> bounds;
    for (int row = inside.top; row < inside.bottom; ++row) {
        for (int column = inside.left; column < inside.right; ++column) {
            if (!Ink(column, row)) {
                continue;
            }
            // The first ink pixel starts the bounds as a one-pixel area; later ones can only widen
            // it.
            if (!bounds) {
                bounds = PixelArea(MarkRect{column, -row, column + 1, -(row + 1)});
            }
            bounds->left = std::min(bounds->left, column);
            bounds->right = std::max(bounds->right, column + 1);
            bounds->top = std::min(bounds->top, row);
            bounds->bottom = std::max(bounds->bottom, row + 1);
        }
    }
    if (!bounds) {
        return std::nullopt;
    }
    // Back to sheet units with y upwards: rows 20 to 21 give top -20 and bottom -22.
    return MarkRect{bounds->left, -bounds->top, bounds->right, -bounds->bottom};
}

int RenderedSheet::InkOutside(std::span<const MarkRect> areas) const
{
    std::vector<PixelArea> pixelAreas;
    for (const MarkRect& area : areas) {
        pixelAreas.emplace_back(area);
    }
    int ink = 0;
    for (int row = 0; row < m_height; ++row) {
        for (int column = 0; column < m_width; ++column) {
            if (Ink(column, row) && std::ranges::none_of(pixelAreas, [&](const PixelArea& area) {
                    return area.Holds(column, row);
                })) {
                ++ink;
            }
        }
    }
    return ink;
}

MarkRect IndexTextArea(const IndexText& text, std::int32_t sheetOrientation)
{
    constexpr int kCell = 40;
    constexpr int kLongestText = 250;
    if (sheetOrientation == 0) {
        return {text.x - kCell, text.y, text.x, text.y - kLongestText};
    }
    return {text.x, text.y, text.x + kLongestText, text.y - kCell};
}

int StrayInk(const RenderedSheet& sheet, const MarkSheetPage& page, std::int32_t sheetOrientation)
{
    std::vector<MarkRect> inked = page.marks;
    for (const IndexText& text : page.index) {
        inked.push_back(IndexTextArea(text, sheetOrientation));
    }
    return sheet.InkOutside(inked);
}

std::vector<MarkRect> MisplacedMarks(const RenderedSheet& sheet, const MarkSheetPage& page)
{
    std::vector<MarkRect> misplaced;
    std::ranges::copy_if(page.marks, std::back_inserter(misplaced),
                         [&](const MarkRect& mark) { return !sheet.HasSolidMark(mark); });
    return misplaced;
}

std::optional<std::vector<RenderedSheet>> RenderPdf(const std::filesystem::path& pdf,
                                                    const std::filesystem::path& folder)
{
    const std::filesystem::path prefix = folder / "sheet";
    const std::string command =
        std::string(KESTRUN_PDFTOPPM) + " -r 254 -gray '" + pdf.string() + "' '" + prefix.string() + "'";
    if (std::system(command.c_str()) != 0) {
        return std::nullopt;
    }
    // pdftoppm numbers the pages with as many digits as the last one needs.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("sheet-") && entry.path().extension() == ".pgm") {
            files.push_back(entry.path());
        }
    }
    // Page numbers of equal length make the order by name the page order: sheet-02 comes before
    // sheet-10.
    std::ranges::sort(files);
    std::vector<RenderedSheet> sheets;
    for (const auto& file : files) {
        auto sheet = ReadPgm(file);
        if (!sheet) {
            return std::nullopt;
        }
        sheets.push_back(std::move(*sheet));
        // Removed once read, so that a later call on the same folder does not take these pages for
        // its own.
        std::filesystem::remove(file);
    }
    return sheets;
}

} // namespace kestrun
