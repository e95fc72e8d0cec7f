// SPDX-License-Identifier: GPL-3.0-or-later
// A small window for the harness's own test: it shows what the X input
// helpers really deliver to a Qt program under bare Xvfb. It prints every
// change of its text box and, when closed, the final text.
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

namespace {

class Probe : public QWidget {
public:
    Probe()
    {
        setWindowTitle(QStringLiteral("Input Probe"));
        setFixedSize(300, 200);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0x20, 0x50, 0x30));
        setPalette(pal);

        auto *layout = new QVBoxLayout(this);
        edit_ = new QLineEdit;
        layout->addWidget(edit_);
        auto *button = new QPushButton(QStringLiteral("Box"));
        // Clicking must leave the keyboard focus in the text box.
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
        layout->addStretch();

        connect(edit_, &QLineEdit::textChanged, this, [](const QString &t) {
            std::printf("text=%s\n", qPrintable(t));
            std::fflush(stdout);
        });
        connect(button, &QPushButton::clicked, this, [this] {
            QMessageBox::information(this, QStringLiteral("Probe Box"), QStringLiteral("Hello"));
            std::printf("box closed\n");
            std::fflush(stdout);
        });
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        std::printf("closed with text=%s\n", qPrintable(edit_->text()));
        std::fflush(stdout);
        event->accept();
    }

private:
    QLineEdit *edit_ = nullptr;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Probe probe;
    probe.move(40, 40);
    probe.show();
    return app.exec();
}
