#pragma once
#include <QImage>
#include <QWidget>

// A drawing that persists: pieces are painted into an image held here, and
// the widget shows that image whenever it is exposed, so covering, moving or
// resizing the window loses nothing. Outside the image the widget is white.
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

    const QImage &image() const { return m_image; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};
