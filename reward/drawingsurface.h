// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <vector>

// A drawing that persists: white, with rectangles of pictures copied onto
// it. The widget shows the drawing whenever it is exposed, so covering,
// moving or resizing the window loses nothing. Outside the drawing the
// widget is white.
//
// Pieces are not copied pixel by pixel into an image of their own. The
// surface keeps each picture it was given (a QImage shares its pixels, so
// that costs no copy) with the region of the drawing it covers, and paints
// from there. The drawing so needs no second picture-sized image, and a piece
// costs no more than painting it once. A picture changed after a copy
// detaches from the one kept here, so what was copied stays as it was.
class DrawingSurface : public QWidget {
    Q_OBJECT
public:
    explicit DrawingSurface(QWidget *parent = nullptr);

    // A white drawing of the given size, replacing what was drawn.
    void reset(QSize size);
    // Whites out the drawing, keeping its size.
    void clear();
    // Copies rect of source onto the drawing at the same place.
    void copyFrom(const QImage &source, const QRect &rect);

    // The drawing as an image, made on request (null before the first reset).
    QImage image() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Layer {
        qint64 key; // cacheKey of the picture as it was given
        QImage pixels; // that picture, opaque
        QRegion shown; // where it shows; no two layers overlap
    };
    void paintDrawing(QPainter &painter, const QRegion &area) const;

    QSize m_size;
    std::vector<Layer> m_layers;
};
