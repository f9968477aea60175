// SPDX-License-Identifier: MIT
#include "platform/core/ProgramFolder.h"
#include "tests/support/ForkedChild.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

namespace {

// Checks which folders count as writable and where user data goes, as seen by an ordinary user.
// Root prepares one folder of each sort, a function run under another user collects its answers as
// lines of text, and the test process compares the whole text at once. These helper words make up
// those lines. Since root may write nearly anywhere, the questions mean something only after the
// change of user, and the test is skipped where that is impossible.
QByteArray yesNo(bool value)
{
    return value ? "yes" : "no";
}

} // namespace

class ProgramFolderTest : public QObject
{
    Q_OBJECT
private slots:
    void anOrdinaryUserGetsItsOwnFolders()
    {
        QTemporaryDir sandbox;
        const QString root = sandbox.path();
        // A temporary folder admits only its owner by default, so others need these rights to
        // reach what lies inside.
        QVERIFY(QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther));
        QVERIFY(QDir(root).mkdir("locked"));
        QVERIFY(QDir(root).mkdir("open"));
        // Set explicitly because the umask usually strips write access for others when a folder is
        // made. "locked" keeps the rights it was created with.
        QVERIFY(QFile::setPermissions(root + "/open", QFile::permissions(root)));
        // An ordinary file, to show that something which exists but is no folder gets a no.
        QFile plain(root + "/plain");
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();

        const std::optional<QByteArray> seen = inkhold::test::runAsNobody([&] {
            QByteArray out;
            out += "locked " + yesNo(isWritableFolder(root + "/locked")) + '\n';
            out += "open " + yesNo(isWritableFolder(root + "/open")) + '\n';
            out += "plain " + yesNo(isWritableFolder(root + "/plain")) + '\n';
            out += "missing " + yesNo(isWritableFolder(root + "/missing")) + '\n';
            // The test program's folder is root's, as an installed program's is.
            out += "program " + yesNo(writableProgramFolder().has_value()) + '\n';
            // Set inside the function, so the test process does not depend on these values.
            qputenv("HOME", QFile::encodeName(root + "/open"));
            qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/open/data"));
            const QString data = userDataFolder();
            out += "data " + QFile::encodeName(data) + ' ' + yesNo(QFileInfo(data).isDir()) + '\n';
            // This folder cannot be created under "locked", so the expected answer falls back to
            // the home folder set above, with no application name added.
            qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/locked/data"));
            out += "unmakeable " + QFile::encodeName(userDataFolder()) + '\n';
            return out;
        });
        // An empty result means the function was not run as another user, which is different from
        // wrong answers.
        if (!seen)
            QSKIP("needs root to become an ordinary user");
        const QString app = QCoreApplication::applicationName();
        const QByteArray expected = "locked no\nopen yes\nplain no\nmissing no\nprogram no\n"
                                    "data " +
                                    QFile::encodeName(root + "/open/data/" + app) +
                                    " yes\nunmakeable " + QFile::encodeName(root + "/open") + '\n';
        QCOMPARE(*seen, expected);
    }

    void theProgramsOwnFolderWhenItsUserMayWriteThere()
    {
        // Runs as the present user, and so covers the case opposite to the "program no" line
        // above.
        const QString program = QCoreApplication::applicationDirPath();
        if (!isWritableFolder(program))
            QSKIP("the test program's folder is not writable here");
        QCOMPARE(writableProgramFolder(), std::optional<QString>(program));
    }
};

QTEST_MAIN(ProgramFolderTest)
#include "ProgramFolderTest.moc"
