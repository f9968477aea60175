// SPDX-License-Identifier: MIT
#include "markbench/tools/duplicatetags/frmDupe.h"

#include "markbench/shell/CenterForm.h"
#include "markbench/shell/Workbench.h"
#include "markbench/tools/PictureButton.h"
#include "markbench/tools/duplicatetags/DuplicateTagRun.h"
#include "platform/desktop/CommonDialog.h"
#include "platform/desktop/FormControls.h"
#include "platform/desktop/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Asks for two HTML files and what to compare and report, then hands the answers to
// runDuplicateTagFinder. The constructor lays out the controls, connects their signals and then
// sets the starting state. A browse button fills one file box; Ok goes to run, which copies the
// controls into a DuplicateTagRequest. The finder lets events through while it works, so running_
// is set around that call, and both run and reject test it. A returned slot closes the dialog and
// shows that document; without one the dialog stays open.
static void initDupeResources()
{
    // The macro declares an outside function, so it has to be expanded in the global namespace;
    // within markbench it would refer to a markbench function instead.
    Q_INIT_RESOURCE(dupe);
}

namespace markbench {

using platform::named;

frmDupe::frmDupe(Workbench &workbench)
    : QDialog(&workbench.dialogParent(), Qt::Dialog | Qt::CustomizeWindowHint |
                                             Qt::WindowTitleHint |
                                             Qt::MSWindowsFixedSizeDialogHint),
      workbench_(workbench)
{
    // Has to come before the pixmaps are loaded from ":/dupe/", since a path that is not
    // registered yet gives a null pixmap.
    initDupeResources();
    setObjectName(QStringLiteral("frmDupe"));
    setWindowTitle(QStringLiteral("Duplicate Tag Finder"));
    setFixedSize(platform::twipsSize(6600, 3600));
    setFont(platform::formFont());

    Label1 = named(new QLabel(QStringLiteral("Duplicate Tag Finder compares two HTML documents "
                                             "for the occurances of certain tags."),
                              this),
                   QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    platform::placeControl(Label1, 120, 120, 6360, 480);

    lblFile1 = named(new QLabel(QStringLiteral("File 1:"), this), QStringLiteral("lblFile1"));
    platform::placeControl(lblFile1, 120, 735, 660, 255);
    txtFile1 = named(new QLineEdit(this), QStringLiteral("txtFile1"));
    platform::placeControl(txtFile1, 840, 690, 5160, 315);
    lblFile1->setBuddy(txtFile1);
    lblFile2 = named(new QLabel(QStringLiteral("File 2:"), this), QStringLiteral("lblFile2"));
    platform::placeControl(lblFile2, 120, 1170, 660, 255);
    txtFile2 = named(new QLineEdit(this), QStringLiteral("txtFile2"));
    platform::placeControl(txtFile2, 840, 1125, 5160, 315);
    lblFile2->setBuddy(txtFile2);

    // Kept beyond the dialog's right edge, as the source of the two pictures.
    pic1 = named(new QLabel(this), QStringLiteral("pic1"));
    pic1->setPixmap(QPixmap(QStringLiteral(":/dupe/dupe_browse.png")));
    platform::placeControl(pic1, 6900, 690, 360, 345);
    pic2 = named(new QLabel(this), QStringLiteral("pic2"));
    pic2->setPixmap(QPixmap(QStringLiteral(":/dupe/dupe_browse_pressed.png")));
    platform::placeControl(pic2, 6900, 1125, 360, 345);
    for (int i = 0; i < 2; ++i) {
        imgbrowse[i] = named(new PictureButton(this), QStringLiteral("imgbrowse(%1)").arg(i));
        platform::placeControl(imgbrowse[i], 6090, i == 0 ? 675 : 1110, 360, 345);
        imgbrowse[i]->setAccessibleName(QStringLiteral("Browse for File %1").arg(i + 1));
        imgbrowse[i]->setToolTip(QStringLiteral("Browse"));
        // The lambda holds i by value because the loop variable is gone by the time of a click; 0
        // stands for File 1 and 1 for File 2.
        connect(imgbrowse[i], &PictureButton::clicked, this, [this, i] { browse(i); });
    }

    fraCompare =
        named(new QGroupBox(QStringLiteral("Compare:"), this), QStringLiteral("fraCompare"));
    platform::placeControl(fraCompare, 120, 1590, 2000, 1335);
    // Radio buttons exclude each other among the children of one parent, so being in fraCompare
    // keeps this pair independent of the optSearch pair in fraOutput. Positions are relative to
    // the group box as well.
    optCompare[0] = named(new QRadioButton(QStringLiteral("Entire Tag"), fraCompare),
                          QStringLiteral("optCompare(0)"));
    platform::placeControl(optCompare[0], 150, 300, 1750, 270);
    optCompare[1] = named(new QRadioButton(QStringLiteral("A Parameter"), fraCompare),
                          QStringLiteral("optCompare(1)"));
    platform::placeControl(optCompare[1], 150, 600, 1750, 270);
    cboParam = named(new QComboBox(fraCompare), QStringLiteral("cboParam"));
    cboParam->setEditable(true);
    cboParam->addItems({QStringLiteral("HREF"), QStringLiteral("SRC"), QStringLiteral("NAME")});
    cboParam->setAccessibleName(QStringLiteral("Parameter"));
    platform::placeControl(cboParam, 420, 900, 1420, 315);

    fraOutput = named(new QGroupBox(QStringLiteral("Output"), this), QStringLiteral("fraOutput"));
    platform::placeControl(fraOutput, 2220, 1590, 4260, 1335);
    chkDupe = named(new QCheckBox(QStringLiteral("Output duplicate tags"), fraOutput),
                    QStringLiteral("chkDupe"));
    platform::placeControl(chkDupe, 150, 300, 4000, 270);
    chkSearch =
        named(new QCheckBox(QStringLiteral("Output non-duplicated tags contained in:"), fraOutput),
              QStringLiteral("chkSearch"));
    platform::placeControl(chkSearch, 150, 600, 4000, 270);
    optSearch[0] = named(new QRadioButton(QStringLiteral("File 1"), fraOutput),
                         QStringLiteral("optSearch(0)"));
    platform::placeControl(optSearch[0], 420, 930, 1020, 270);
    optSearch[1] = named(new QRadioButton(QStringLiteral("File 2"), fraOutput),
                         QStringLiteral("optSearch(1)"));
    platform::placeControl(optSearch[1], 1500, 930, 1020, 270);

    cmdOk = named(new QPushButton(QStringLiteral("&Ok"), this), QStringLiteral("cmdOk"));
    platform::placeControl(cmdOk, 4050, 3075, 1110, 345);
    cmdOk->setDefault(true);
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"));
    platform::placeControl(cmdCancel, 5370, 3075, 1110, 345);

    platform::setTabOrder({txtFile1, imgbrowse[0], txtFile2, imgbrowse[1], optCompare[0],
                           optCompare[1], cboParam, chkDupe, chkSearch, optSearch[0], optSearch[1],
                           cmdOk, cmdCancel});

    connect(optCompare[1], &QRadioButton::toggled, cboParam, &QWidget::setEnabled);
    connect(chkSearch, &QCheckBox::toggled, this, [this](bool checked) {
        optSearch[0]->setEnabled(checked);
        optSearch[1]->setEnabled(checked);
    });
    connect(cmdOk, &QPushButton::clicked, this, &frmDupe::run);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDupe::reject);

    // Initial state, then Load.
    optCompare[0]->setChecked(true);
    // Set by hand because toggled is sent only on a change: optCompare[1] starts unchecked and
    // stays so, and its connection never runs here. The two optSearch buttons below need the same,
    // as chkSearch is not touched.
    cboParam->setEnabled(false);
    chkDupe->setChecked(true);
    optSearch[0]->setChecked(true);
    optSearch[0]->setEnabled(false);
    optSearch[1]->setEnabled(false);
    txtFile1->setFocus();
    CenterForm(*this);
    // Reads the pictures back from pic1 and pic2, so it must come after both have their pixmaps.
    for (PictureButton *button : imgbrowse)
        button->setLooks(pic1->pixmap(), pic2->pixmap());
    cboParam->setCurrentIndex(0);
}

// Puts the chosen file name into the box that index selects. When showOpen returns false, the text
// already there stays. The filter is set on each call because the dialog object comes from the
// workbench and is not this form's own.
void frmDupe::browse(int index)
{
    platform::CommonDialog &cdlg = workbench_.cdlg();
    cdlg.setFilter(QStringLiteral("HTML Files|*.html|HTM Files|*.htm|All Files|*.*"));
    if (cdlg.showOpen(this))
        (index == 0 ? txtFile1 : txtFile2)->setText(cdlg.fileName());
}

void frmDupe::run()
{
    // Events are handled during a run, so a second click on Ok can arrive here before the first
    // call has returned; it must not start another run.
    if (running_)
        return;
    DuplicateTagRequest request;
    request.file1 = txtFile1->text();
    request.file2 = txtFile2->text();
    // The option buttons choose the primary file even while they are disabled.
    request.primaryIsFile2 = optSearch[1]->isChecked();
    request.options.byParameter = optCompare[1]->isChecked();
    // The box is editable, so this may be a typed name outside the list. It is copied even when
    // whole tags are compared; byParameter says which comparison was chosen.
    request.options.parameterName = cboParam->currentText();
    request.options.outputDuplicates = chkDupe->isChecked();
    request.options.outputNonDuplicates = chkSearch->isChecked();
    running_ = true;
    const std::optional<int> lastReport = runDuplicateTagFinder(workbench_, *this, request);
    running_ = false;
    // No slot means no report to show. The dialog keeps its entries, so the user can correct them
    // and press Ok again.
    if (!lastReport)
        return;
    accept();
    // The progress window had the focus last; the user goes on in the report.
    workbench_.showDocument(*lastReport);
}

// Cancel is connected here, and QDialog sends Esc here too. Both are ignored during a run, because
// the finder is still using this dialog as the window for its messages and progress.
void frmDupe::reject()
{
    if (!running_)
        QDialog::reject();
}

} // namespace markbench
