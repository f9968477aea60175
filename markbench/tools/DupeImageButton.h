#pragma once

#include <QLabel>
#include <QPixmap>

// A picture that works as a button: it shows its pressed picture while the
// mouse button is held on it and its normal one otherwise, and clicks on a
// release over it or on Space or Enter when it has the focus.
class DupeImageButton : public QLabel
{
    Q_OBJECT
public:
    explicit DupeImageButton(QWidget *parent = nullptr);

    void setPictures(const QPixmap &normal, const QPixmap &pressed);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPixmap normal_;
    QPixmap pressed_;
};
