#pragma once
#include <QWidget>

class QTextEdit;

// A short description of the program, beside the board, not modal.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QTextEdit *m_textBox = nullptr;
};
