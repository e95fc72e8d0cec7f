// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>

class QTextEdit;

// A short description of the program, beside the board, not modal.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr, double zoom = 1.0);
    // Size and lettering this much bigger; the place stays.
    void setZoom(double zoom);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QTextEdit *m_textBox = nullptr;
    double m_zoom = 1.0;
};
