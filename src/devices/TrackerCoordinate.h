#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace quorda::devices {

// A grid cell of the area tracker: a coordinate in degrees with four decimals, stored as the
// 32-bit integer the text gives without its decimal point (47.5608 <-> 475608).
//
// The device's own tool wrote "123" as ".123" and read it back as 0; here a value always
// shows with at least one integer digit and exactly four decimals ("0.0123"), and a text
// that is not such a number (or out of range for its column) is refused before anything is
// sent, instead of being written as 0.
enum class GridColumn { LatitudeMin = 0, LongitudeMin = 1, LatitudeMax = 2, LongitudeMax = 3 };
inline constexpr int kGridColumns = 4;
inline constexpr int kGridRows = 64;
inline constexpr int kCoordinateDecimals = 4;

QString formatCoordinate(std::int32_t value);

enum class CoordinateError {
    None,
    NotANumber, // letters, a misplaced point, fewer or more than four decimals
    OutOfRange, // beyond +-90 degrees (latitude) or +-180 degrees (longitude)
};

struct CoordinateParse {
    std::int32_t value = 0;
    CoordinateError error = CoordinateError::None;
    bool ok() const { return error == CoordinateError::None; }
};

// The empty text and "0." (what the device's tool showed for an empty cell) are 0. Otherwise
// an optional "-", integer digits (none, as in ".5608", is 0), ".", and exactly four digits.
CoordinateParse parseCoordinate(const QString& text, GridColumn column);

// The largest magnitude a column takes, in stored units (900000 for latitude).
std::int32_t coordinateLimit(GridColumn column);

// A whole grid of values, row-major: rows 1..64 as indexes 0..63.
using CoordinateGrid = std::array<std::array<std::int32_t, kGridColumns>, kGridRows>;

struct GridCell {
    int row = -1; // 0-based
    int column = -1;
    CoordinateError error = CoordinateError::None;
    bool ok() const { return error == CoordinateError::None; }
};

// Checks every cell row by row, left to right, and converts the grid in one pass; the first
// failing cell is returned (and grid is left unchanged then). cellText(row, column) gives
// the text of a 0-based cell.
template <typename CellText> GridCell parseGrid(CellText cellText, CoordinateGrid& grid) {
    CoordinateGrid parsed{};
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            const CoordinateParse p = parseCoordinate(cellText(r, c), static_cast<GridColumn>(c));
            if (!p.ok())
                return {r, c, p.error};
            parsed[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = p.value;
        }
    }
    grid = parsed;
    return {};
}

} // namespace quorda::devices
