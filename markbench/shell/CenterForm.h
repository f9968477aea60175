#pragma once

class QWidget;

// Places a window in the middle of the screen without changing its size.
void CenterForm(QWidget &window);
