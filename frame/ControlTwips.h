// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace frame {

// A control's place and size in twips, read back from its whole pixels the way
// the toolkit holds them. Setters take fractional twips and round once.
int leftTwips(const QWidget *control);
int topTwips(const QWidget *control);
int widthTwips(const QWidget *control);
int heightTwips(const QWidget *control);
void setLeftTwips(QWidget *control, double left);
void setTopTwips(QWidget *control, double top);
void setWidthTwips(QWidget *control, double width);
void setHeightTwips(QWidget *control, double height);

} // namespace frame
