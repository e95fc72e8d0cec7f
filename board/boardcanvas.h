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
    // The designed size at normal zoom.
    static constexpr int widthTwips = 4860;
    static constexpr int heightTwips = 3588;
    // palette with the chalkboard's green as its window colour, or black
    // for High Contrast.
    static QPalette chalkboardPalette(QPalette palette, bool highContrast = false);
    // Adds a shape; later shapes lie in front of earlier ones.
    void addShape(BoardShape shape);
    void setShapeVisible(const QString &name, bool visible);
    bool isShapeVisible(const QString &name) const;
    // Another colour (and border) for a shape, for High Contrast.
    void setShapeColours(const QString &name, const QColor &colour, const QColor &border = QColor());
    // A control at its designed place (twips) and lettering (points), both
    // scaled by the zoom.
    void place(QWidget *control, QRectF twips, double points);
    // The canvas at its designed size this much bigger, the shapes (their
    // line widths included) drawn so and every placed control laid out so.
    void setZoom(double zoom);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BoardShape *find(const QString &name);
    const BoardShape *find(const QString &name) const;
    std::vector<BoardShape> m_shapes;
    struct DesignedPlace {
        QWidget *control;
        QRectF twips;
        double points;
    };
    std::vector<DesignedPlace> m_designedPlaces;
    double m_zoom = 1.0;
};
