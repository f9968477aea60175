// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace markbench {

// A picture that works as a button: it shows its raised look at rest and its
// pressed look while held down, by mouse or by the space bar.
class PictureButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit PictureButton(QWidget *parent = nullptr);

    void setLooks(const QPixmap &raised, const QPixmap &pressed);
    // The picture shown now.
    QPixmap look() const { return isDown() ? pressed_ : raised_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap raised_;
    QPixmap pressed_;
};

} // namespace markbench
