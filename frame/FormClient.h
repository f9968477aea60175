// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QWidget>

namespace frame {

// The area of a form below its menu bar, where its controls sit: a plain
// background with, optionally, a picture drawn at its own size from the top
// left corner (not stretched, not tiled).
class FormClient : public QWidget
{
    Q_OBJECT
public:
    explicit FormClient(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap picture_;
};

} // namespace frame
