// SPDX-License-Identifier: MIT
#include "markbench/shell/Main.h"
#include "markbench/tools/jumpstart/JumpStartFolder.h"
#include "platform/core/SettingsStore.h"
#include "tests/support/ForkedChild.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace markbench;

// An installed program's folder is root's: what an ordinary user then gets
// instead of the program's own folder.
class InstalledFoldersTest : public QObject
{
    Q_OBJECT
private slots:
    void foldersBesideAnInstalledProgramAreNotUsed()
    {
        QTemporaryDir sandbox;
        const QString home = sandbox.path();
        // QTemporaryDir makes a folder that only its owner can enter, so the ordinary user has to
        // be let in before the function runs as one.
        QVERIFY(QFile::setPermissions(home, QFile::permissions(home) | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther));
        const QString before = QDir::currentPath();
        // The result comes back as bytes: the working folder on the first line, the Jump Start
        // folder on the second.
        const std::optional<QByteArray> seen = inkhold::test::runAsNobody([&] {
            qputenv("HOME", QFile::encodeName(home));
            qputenv("XDG_DATA_HOME", QFile::encodeName(home + "/data"));
            // An empty store: no working folder was ever stored.
            auto settings = platform::SettingsStore::atFile(home + "/Inkhold.conf");
            applyWorkingFolder(*settings);
            return QFile::encodeName(QDir::currentPath()) + '\n' +
                   QFile::encodeName(jumpStartSettingsFolder()) + '\n';
        });
        // Done before the skip and the checks, any of which can leave the function.
        QDir::setCurrent(before);
        if (!seen)
            QSKIP("needs root to become an ordinary user");
        // currentPath() has symbolic links resolved, so home is made canonical for the first line;
        // the second is built from XDG_DATA_HOME as it was set.
        const QByteArray expected =
            QFile::encodeName(QDir(home).canonicalPath()) + '\n' +
            QFile::encodeName(home + "/data/" + QCoreApplication::applicationName()) + '\n';
        QCOMPARE(*seen, expected);
        // The sandbox began empty, so the folder was created during the call, not just named.
        QVERIFY(QFileInfo(home + "/data/" + QCoreApplication::applicationName()).isDir());
    }
};

QTEST_MAIN(InstalledFoldersTest)
#include "InstalledFoldersTest.moc"
