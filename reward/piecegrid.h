// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of the picture reward, free of widgets: which picture comes
// next, how a picture is cut into a shuffled grid of pieces, and the walk
// that uncovers one piece per correct answer. The session keeps these
// records as its state; the picture window only paints what they say.
#include "common/result.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class RandomSource;

// The ten pictures 100.bmp .. 109.bmp in a shuffled order that repeats for
// as long as the program runs.
struct PictureOrder {
    static constexpr int kPictures = 10;

    // Picture numbers (3 stands for 103.bmp) in the order they are shown.
    std::array<std::int16_t, kPictures> pictures {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Where in pictures the next one is taken from.
    std::int16_t nextIndex = 0;

    // Puts 0..9 in place, seeds the source from the clock once, then swaps
    // element i with element drawInt(9) for i = 0..9. Leaves nextIndex alone.
    void shuffle(RandomSource &random);

    // The file name of the picture at nextIndex ('103.bmp'); nextIndex then
    // moves on, back to 0 after 9. Throws StepFailure if nextIndex is outside
    // 0..9.
    QString takeNextName();
};

// '103.bmp' for picture number 3: the last three characters of
// spaceNumber(number + 100) and ".bmp".
QString pictureFileName(int pictureNumber);

// Which piece of the picture a cell of the grid stands for.
struct PieceSpot {
    int row = 0;
    int col = 0;

    friend bool operator==(const PieceSpot &, const PieceSpot &) = default;
};

// An n x n grid of piece labels in reveal order, for one picture. A grid
// made by the default constructor is empty: no picture has been cut yet.
class PieceGrid {
public:
    static constexpr int kMinSize = 3;
    static constexpr int kMaxSize = 10;

    PieceGrid() = default;

    // The whole cut for one picture: piece sizes, labels in order, shuffle.
    // Throws StepFailure for a grid size outside 3..10 or a picture with no
    // pixels.
    static PieceGrid build(int gridSize, QSize picturePixels, RandomSource &random);

    // The same, step by step. reset() makes a grid of (0, 0) pieces and
    // measure() sets the piece sizes; fill() puts piece (i, j) into cell (j, i);
    // shuffle() swaps cell (j, i) with cell (drawInt(n), drawInt(n)) in that
    // order, mixing the clock into the source before each draw.
    void reset(int gridSize);
    void measure(QSize picturePixels);
    void fill();
    void shuffle(RandomSource &random);

    bool isEmpty() const { return m_size == 0; }
    int gridSize() const { return m_size; }
    std::int32_t pieceWidth() const { return m_pieceWidth; }
    std::int32_t pieceHeight() const { return m_pieceHeight; }
    QSize pictureSize() const { return m_picture; }

    // The piece in cell (first, second); throws StepFailure outside the grid.
    PieceSpot piece(int first, int second) const;

    // The rectangle of the picture that a piece stands for, in pixels: at
    // (roundInt(pieceWidth * col), roundInt(pieceHeight * row)), pieceWidth x
    // pieceHeight. The last column and the last row reach the picture's
    // right and bottom edges, so rounding the piece size neither leaves a
    // strip unpainted nor reaches past the picture; nothing is outside it.
    // Throws StepFailure when a place does not fit in 16 bits.
    QRect pieceRect(PieceSpot piece) const;

private:
    int m_size = 0;
    std::int32_t m_pieceWidth = 0;
    std::int32_t m_pieceHeight = 0;
    QSize m_picture;
    std::vector<PieceSpot> m_cells; // first index major
};

// What one reveal step asks of its caller.
struct RevealResult {
    QRect piece; // copy this rectangle of the picture to the drawing
    bool pieceSound = false; // a piece sound is due (when Sounds is on)
    bool completed = false; // the last piece is in: completion sound and dialog
};

// Where the reveal stands: (row, col) names the next cell of the grid.
struct RevealCursor {
    std::int16_t row = 0;
    std::int16_t col = 0;

    void reset() { row = col = 0; }

    // One step of the reveal: the piece of cell (row, col), then the walk
    // moves on; after the last cell it starts again at (0, 0) and reports the
    // picture complete. Throws StepFailure, leaving the cursor as it was,
    // when the grid is empty or the cursor is outside it.
    RevealResult step(const PieceGrid &grid);
};

// What the pupil chose in the dialog of a finished picture.
enum class CompletionChoice {
    Restart,
    GoToPicture,
    ExitProgram
};

// Whoever shows the hidden picture loads it: the rules only need its size
// to cut it into pieces.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    // Takes the picture at path as the hidden one; its size in pixels, or
    // why it could not. On failure the previous picture stays.
    virtual Result<QSize> loadPicture(const QString &path) = 0;
};
