#pragma once
#include <QWidget>

class QTextEdit;

// A short description of the program, beside the board, not modal.
class frmAbout : public QWidget {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QTextEdit *txtAbout;
};
