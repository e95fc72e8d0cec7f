// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

// The chalkboard's drawn elements: lines, dots and strips that are not
// controls. Coordinates are the designed twips; the canvas scales them.
struct BoardShape {
    enum Kind {
        Line,
        Circle,
        Rectangle
    };
    QString name;
    Kind kind;
    QLineF line; // Line
    QRectF rect; // Circle, Rectangle
    QColor colour; // line colour or fill
    QColor border; // Rectangle border
    int widthPixels; // line width
    bool visible = true;
};

class BoardCanvas : public QWidget {
    Q_OBJECT
public:
    // Filled with the chalkboard's green, which it takes from the window it
    // is in: the window's palette is chalkboardPalette().
    explicit BoardCanvas(QWidget *parent = nullptr);
    // palette with the chalkboard's green as its window colour, or black
    // for High Contrast.
    static QPalette chalkboardPalette(QPalette palette, bool highContrast = false);
    // Adds a shape; later shapes lie in front of earlier ones.
    void addShape(BoardShape shape);
    void setShapeVisible(const QString &name, bool visible);
    bool isShapeVisible(const QString &name) const;
    // Another colour (and border) for a shape, for High Contrast.
    void setShapeColours(const QString &name, const QColor &colour, const QColor &border = QColor());
    // The shapes, their line widths included, drawn this much bigger.
    void setZoom(double zoom);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BoardShape *find(const QString &name);
    const BoardShape *find(const QString &name) const;
    std::vector<BoardShape> m_shapes;
    double m_zoom = 1.0;
};
