// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>

class QAction;

namespace frame {

class FormClient;

// A top-level form of the program: a menu bar of plain commands over a client
// area that holds the controls at their places in twips. The form's size in
// twips is the size of that client area, so every control placed within the
// given size is visible; width and height read back the same measure.
class FormWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit FormWindow(QWidget *parent = nullptr);

    int twipsWidth() const;
    int twipsHeight() const;
    // Call once the menu bar holds its items.
    void setTwipsGeometry(int left, int top, int width, int height);

protected:
    FormClient *client() const { return client_; }
    // A menu bar item that runs its command when chosen; it has no submenu.
    QAction *addMenuCommand(const char *name, const QString &text);

private:
    int menuBarHeight(int width) const;

    FormClient *client_;
};

} // namespace frame
