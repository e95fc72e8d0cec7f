// SPDX-License-Identifier: GPL-3.0-or-later
#include "reward/piecegrid.h"

#include "common/failure.h"
#include "common/numbers.h"
#include "common/random.h"
#include "media/mediadir.h"

#include <algorithm>
#include <utility>

void PictureOrder::shuffle(RandomSource &random)
{
    for (int i = 0; i < kPictures; ++i)
        pictures[i] = static_cast<std::int16_t>(i);
    random.seedFromClock();
    for (int i = 0; i < kPictures; ++i) {
        // Nine values, not ten: the last picture only moves when another
        // element is swapped onto its place.
        const int a = random.drawInt(9);
        std::swap(pictures[i], pictures[a]);
    }
}

QString PictureOrder::takeNextName()
{
    if (nextIndex < 0 || nextIndex >= kPictures)
        throw StepFailure("picture order: next index out of range");
    const QString name = pictureFileName(pictures[nextIndex]);
    if (++nextIndex > kPictures - 1)
        nextIndex = 0;
    return name;
}

QString pictureFileName(int pictureNumber)
{
    return mediaFileName(MediaKind::Picture, pictureNumber + kFirstPicture);
}

PieceGrid PieceGrid::build(int gridSize, QSize picturePixels, RandomSource &random)
{
    PieceGrid grid;
    grid.reset(gridSize);
    grid.measure(picturePixels);
    grid.fill();
    grid.shuffle(random);
    return grid;
}

void PieceGrid::reset(int gridSize)
{
    if (gridSize < kMinSize || gridSize > kMaxSize)
        throw StepFailure("piece grid: size out of range");
    m_size = gridSize;
    m_cells.assign(static_cast<size_t>(gridSize) * gridSize, PieceSpot());
}

void PieceGrid::measure(QSize picturePixels)
{
    if (m_size == 0)
        throw StepFailure("piece grid: no grid to measure");
    if (picturePixels.width() <= 0 || picturePixels.height() <= 0)
        throw StepFailure("piece grid: picture has no pixels");
    m_pieceWidth = roundLong(double(picturePixels.width()) / m_size);
    m_pieceHeight = roundLong(double(picturePixels.height()) / m_size);
    m_picture = picturePixels;
}

void PieceGrid::fill()
{
    for (int i = 0; i < m_size; ++i)
        for (int j = 0; j < m_size; ++j)
            m_cells[size_t(j) * m_size + i] = PieceSpot {i, j};
}

void PieceGrid::shuffle(RandomSource &random)
{
    for (int i = 0; i < m_size; ++i) {
        for (int j = 0; j < m_size; ++j) {
            random.mixClock();
            const int e = random.drawInt(m_size);
            random.mixClock();
            const int g = random.drawInt(m_size);
            std::swap(m_cells[size_t(j) * m_size + i], m_cells[size_t(g) * m_size + e]);
        }
    }
}

PieceSpot PieceGrid::piece(int first, int second) const
{
    if (first < 0 || first >= m_size || second < 0 || second >= m_size)
        throw StepFailure("piece grid: cell out of range");
    return m_cells[size_t(first) * m_size + second];
}

QRect PieceGrid::pieceRect(PieceSpot piece) const
{
    if (m_size == 0)
        throw StepFailure("piece grid: no grid");
    // Worked out in real numbers and rounded as 16 bits, so a picture too
    // wide for them fails the step as it always has.
    const int x = roundInt(double(m_pieceWidth) * piece.col);
    const int y = roundInt(double(m_pieceHeight) * piece.row);
    const bool lastCol = piece.col == m_size - 1;
    const bool lastRow = piece.row == m_size - 1;
    // Piece sizes are rounded, so n pieces rarely add up to the picture:
    // the last ones take up the difference, and on very small pictures the
    // pieces are cut back at the edge rather than reaching past it.
    const int right = lastCol ? m_picture.width() : std::min(x + m_pieceWidth, m_picture.width());
    const int bottom = lastRow ? m_picture.height() : std::min(y + m_pieceHeight, m_picture.height());
    return QRect(x, y, std::max(0, right - x), std::max(0, bottom - y));
}

RevealResult RevealCursor::step(const PieceGrid &grid)
{
    const int n = grid.gridSize();
    if (n == 0)
        throw StepFailure("reveal: no picture has been cut into pieces");
    RevealResult result;
    result.piece = grid.pieceRect(grid.piece(row, col));

    std::int16_t nextRow = row;
    std::int16_t nextCol = static_cast<std::int16_t>(col + 1);
    // Always true here, as the row was just found in the grid.
    result.pieceSound = nextRow < n;
    if (nextCol == n) {
        ++nextRow;
        nextCol = 0;
    }
    if (nextRow >= n) {
        result.completed = true;
        nextRow = nextCol = 0;
    }
    row = nextRow;
    col = nextCol;
    return result;
}
