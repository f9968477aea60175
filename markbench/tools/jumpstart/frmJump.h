// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/tools/jumpstart/JumpStartSettings.h"

#include <QDialog>

#include <array>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace markbench {

class PictureButton;
class Workbench;

// Jump Start: collects a title, five page colours, a background picture and
// header and footer files, and writes a skeleton page into a new document.
// Its settings live in its controls, so each opening starts afresh.
class frmJump : public QDialog
{
    Q_OBJECT
public:
    explicit frmJump(Workbench &workbench);

    // What the controls hold now, and filling them (the preview takes the
    // colours at once).
    JumpStartSettings settings() const;
    void showSettings(const JumpStartSettings &settings);

    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QFrame *Line1 = nullptr;
    QFrame *Line2 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtTitle = nullptr;
    QLabel *Label4 = nullptr;
    QFrame *Picture1 = nullptr;
    QLabel *lblBackground = nullptr;
    QLabel *lblText = nullptr;
    QLabel *lblLink = nullptr;
    QLabel *lblVisited = nullptr;
    QLabel *lblActive = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *txtImage = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *txtHeader = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *txtFooter = nullptr;
    // 0 header, 1 footer, 2 background picture.
    std::array<PictureButton *, 3> imgbrowse{};
    QLabel *pic1 = nullptr;
    QLabel *pic2 = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;
    QMenuBar *menuBar = nullptr;
    QMenu *mnuFile = nullptr;
    QAction *mnuSave = nullptr;
    QAction *mnuLoad = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls(QWidget &client);
    void createColorLabels();
    void createMenu();

    void browse(int index);
    void chooseColor(QLabel &label);
    void buildPage();
    std::optional<QString> readInsert(const QString &name);
    void saveSettings();
    void loadSettings();

    Workbench &workbench_;
};

} // namespace markbench
