// SPDX-License-Identifier: MIT
#include "markbench/shell/frmFind.h"
#include "markbench/tools/duplicatetags/frmDupe.h"
#include "markbench/tools/jumpstart/frmJump.h"
#include "markbench/tools/tagstripper/frmStrip.h"
#include "platform/desktop/QtDialogs.h"
#include "tests/support/WorkbenchFixture.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace markbench;

namespace {

using Command = std::function<void(WorkbenchFixture &, frmDoc *)>;
using Answer = std::function<void(QWidget &)>;

// Answers the next modal window once the window manager has made it the
// active one, as a user can only answer the window that has the keyboard.
// A window that never becomes active is rejected, so the run goes on and the
// test fails on what it finds.
void answerWhenActive(Answer answer, bool *answered)
{
    auto *poll = new QTimer;
    auto *waited = new QElapsedTimer;
    waited->start();
    QObject::connect(poll, &QTimer::timeout, [poll, waited, answer, answered] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        const bool active = QApplication::activeWindow() == modal;
        if (!active && waited->elapsed() < 10000)
            return;
        poll->stop();
        poll->deleteLater();
        delete waited;
        if (active) {
            *answered = true;
            answer(*modal);
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->reject();
        }
    });
    poll->start(20);
}

// Presses a button with a real key through the X server, as a user would: the
// window manager sees the user's input, which is what it weighs when another
// window later asks for the focus.
void press(QPushButton *button)
{
    button->setFocus(Qt::TabFocusReason);
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {"key", "space"}), 0);
}

template <typename Dialog> Answer click(QPushButton *Dialog::*button)
{
    return [button](QWidget &modal) {
        auto *dialog = qobject_cast<Dialog *>(&modal);
        QVERIFY(dialog);
        press(dialog->*button);
    };
}

Answer clickBox(QMessageBox::StandardButton which)
{
    return [which](QWidget &modal) {
        auto *box = qobject_cast<QMessageBox *>(&modal);
        QVERIFY(box);
        press(qobject_cast<QPushButton *>(box->button(which)));
    };
}

Command trigger(const char *item)
{
    return
        [item](WorkbenchFixture &, frmDoc *doc) { WorkbenchFixture::item(doc, item)->trigger(); };
}

} // namespace

Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Answer)

class WindowManagerFocusTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        for (int page : {1, 2}) {
            QByteArray bytes;
            for (int link = 0; link < 60000; ++link)
                bytes += "<A HREF=\"page" + QByteArray::number(page) + "-" +
                         QByteArray::number(link * 7919 % 100003) + ".html\">link</A>\n";
            QFile file(pages_.path() + QStringLiteral("/page%1.html").arg(page));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        }
    }

    // After every tool, dialog and box the window manager gives the keyboard
    // back to a document's text box: the result window after a run, the
    // document the command came from after Cancel.
    void keyboardGoesToADocumentAfterEachDialog_data()
    {
        // Pages large enough that the progress window stays up a while, as
        // the window manager then has it to hand the focus to.
        const QString page1 = pages_.path() + "/page1.html";
        const QString page2 = pages_.path() + "/page2.html";
        QTest::addColumn<Command>("command");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("newDocument");
        // Where the focus lands after a run is a race between the program's
        // requests and the window manager's own choice, so the run is repeated.
        for (int run = 1; run <= 4; ++run)
            QTest::addRow("Duplicate Tag Finder, Ok, run %d", run)
                << trigger("mnuDupe") << Answer([page1, page2](QWidget &modal) {
                       auto *dupe = qobject_cast<frmDupe *>(&modal);
                       QVERIFY(dupe);
                       dupe->txtFile1->setText(page1);
                       dupe->txtFile2->setText(page2);
                       dupe->chkSearch->setChecked(true);
                       press(dupe->cmdOk);
                   })
                << true;
        QTest::newRow("Duplicate Tag Finder, Cancel")
            << trigger("mnuDupe") << click(&frmDupe::cmdCancel) << false;
        QTest::newRow("Jump Start, Ok") << trigger("mnuJump") << click(&frmJump::cmdOk) << true;
        QTest::newRow("Jump Start, Cancel")
            << trigger("mnuJump") << click(&frmJump::cmdCancel) << false;
        QTest::newRow("Tag Stripper, Strip")
            << trigger("mnuStrip") << Answer([page1](QWidget &modal) {
                   auto *strip = qobject_cast<frmStrip *>(&modal);
                   QVERIFY(strip);
                   strip->txtInput->setText(page1);
                   press(strip->cmdStrip);
               })
            << true;
        QTest::newRow("Tag Stripper, Cancel")
            << trigger("mnuStrip") << click(&frmStrip::cmdCancel) << false;
        QTest::newRow("a message box, OK") << Command([](WorkbenchFixture &f, frmDoc *) {
            platform::dialogs().messageBox(f.main.get(), "Done.", "Markwright Studio",
                                           platform::MsgButtons::Ok,
                                           platform::MsgIcon::Information);
        }) << clickBox(QMessageBox::Ok) << false;
        QTest::newRow("the close question, Cancel") << Command([](WorkbenchFixture &, frmDoc *doc) {
            doc->setText("changed");
            WorkbenchFixture::item(doc, "mnuClose")->trigger();
        }) << clickBox(QMessageBox::Cancel) << false;
    }
    void keyboardGoesToADocumentAfterEachDialog()
    {
        QFETCH(Command, command);
        QFETCH(Answer, answer);
        QFETCH(bool, newDocument);
        WorkbenchFixture f;
        platform::QtDialogs real;
        platform::setDialogs(&real);
        frmMain &main = f.start();
        main.NewDocumentWindow();
        frmDoc *doc = f.doc(0);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), doc->Text1, 5000);

        bool answered = false;
        answerWhenActive(answer, &answered);
        command(f, doc);
        QVERIFY2(answered, "the dialog never became the active window");

        frmDoc *expected = newDocument ? main.activeDocument() : doc;
        QVERIFY(expected);
        QCOMPARE(expected != doc, newDocument);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &main, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), expected->Text1, 5000);
        platform::setDialogs(&f.sandbox.dialogs);
        doc->setText(QString());
        for (frmDoc *window : main.findChildren<frmDoc *>())
            window->setText(QString());
    }

    // Find is modeless: after its Cancel the document it searched has the keyboard.
    void keyboardGoesBackToTheDocumentAfterFind()
    {
        WorkbenchFixture f;
        frmMain &main = f.start();
        main.NewDocumentWindow();
        frmDoc *doc = f.doc(0);
        doc->setText("Alpha beta");
        WorkbenchFixture::item(doc, "mnuFind")->trigger();
        frmFind *find = frmFind::of(main);
        QVERIFY(find);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), find, 5000);
        QTest::keyClicks(find->Text1, "beta");
        find->cmdFind->click();
        find->cmdcancel->click();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &main, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), doc->Text1, 5000);
    }

private:
    QTemporaryDir pages_;
};

QTEST_MAIN(WindowManagerFocusTest)
#include "WindowManagerFocusTest.moc"
