// SPDX-License-Identifier: MIT

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Installs the build with CMake into temporary folders and checks the outcome: the exact list of
// files, the agreement of desktop entries, metainfo and programs, and manual pages that match
// --help. initTestCase makes one install that the later checks share, while the prefix test makes
// its own. The helpers run outside commands and hand back exit code and merged output, which often
// serves as the failure message. kIds and kPrograms are parallel, entry i of one belonging to
// entry i of the other, so a new program needs the same place in both.
const QStringList kIds{"example.inkhold.Frame", "example.inkhold.Ledgerly",
                       "example.inkhold.Markbench"};
const QStringList kPrograms{"frame", "ledgerly", "markbench"};

struct Run
{
    int exitCode = -1;
    QString output; // stdout and stderr together
};

Run run(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
        const QString &folder = QString())
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // A command that cannot start, crashes or takes over two minutes is reported as -1, which
    // fails the callers' comparison with 0.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, program + QStringLiteral(" did not finish")};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}

// Installs the build into prefix, under destdir when one is given.
Run install(const QString &prefix, const QString &destdir = QString())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A DESTDIR inherited from the surrounding environment would send the files elsewhere, so it
    // is removed and not just left alone.
    if (destdir.isEmpty())
        environment.remove("DESTDIR");
    else
        environment.insert("DESTDIR", destdir);
    return run(QStringLiteral(INKHOLD_CMAKE),
               {"--install", QStringLiteral(INKHOLD_BUILD_DIR), "--prefix", prefix}, environment);
}

QStringList filesUnder(const QString &root)
{
    QStringList files;
    // Hidden files are listed too, so a stray one upsets the comparison.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(root.size() + 1);
    // The iterator promises no order, so this list and the expected one are both sorted before
    // they are compared.
    files.sort();
    return files;
}

// Four fixed files, two for each program and eleven for each id make 43. The comparison is exact,
// so a newly installed file has to be added here.
QStringList expectedFiles()
{
    QStringList files{"bin/ledgerly-sample", "share/man/man1/ledgerly-sample.1.gz",
                      "share/doc/inkhold/copyright", "share/doc/inkhold/changelog.gz"};
    for (const QString &program : kPrograms)
        files << "bin/" + program << "share/man/man1/" + program + ".1.gz";
    for (const QString &id : kIds) {
        files << "share/applications/" + id + ".desktop"
              << "share/metainfo/" + id + ".metainfo.xml"
              << "share/icons/hicolor/scalable/apps/" + id + ".svg";
        // The pattern holds %1 twice and arg(size) fills both, so 16 gives the folder 16x16.
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            files << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(id);
    }
    files.sort();
    return files;
}

// An unreadable file gives an empty string, which then fails the checks on its content.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Returns the value from the first line that starts with the key and an equals sign, whichever
// group it is in. Including the sign keeps Name from matching a line such as Name[de]=.
QString entryValue(const QString &entry, const QString &key)
{
    for (const QString &line : entry.split(u'\n')) {
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    }
    return QString();
}

} // namespace

class InstallTest : public QObject
{
    Q_OBJECT
private slots:
    // QTest runs this before the tests and skips them if it fails, so none of them examines an
    // incomplete install.
    void initTestCase()
    {
        const Run result = install(installed_.path());
        QVERIFY2(result.exitCode == 0, qPrintable(result.output));
    }

    void installsEverythingUnderThePrefix_data()
    {
        QTest::addColumn<bool>("staged");
        QTest::newRow("prefix") << false;
        QTest::newRow("prefix under DESTDIR") << true;
    }
    void installsEverythingUnderThePrefix()
    {
        QFETCH(bool, staged);
        QTemporaryDir root;
        // DESTDIR is put in front of the prefix, so the staged bin/frame lands in usr/local/bin
        // below root; without staging it lands in usr/bin there.
        const QString prefix = staged ? QStringLiteral("/usr/local") : root.path() + "/usr";
        const Run result = install(prefix, staged ? root.path() : QString());
        QVERIFY2(result.exitCode == 0, qPrintable(result.output));
        QCOMPARE(filesUnder(root.path() + "/usr" + (staged ? "/local" : "")), expectedFiles());
        // Counting over the whole root catches a file written outside the prefix, which the
        // comparison above does not see.
        QCOMPARE(filesUnder(root.path()).size(), expectedFiles().size());
    }

    void installedFilesValidateAndAgree()
    {
        const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
        const QString appstream = QStandardPaths::findExecutable("appstreamcli");
        QVERIFY2(!validate.isEmpty() && !appstream.isEmpty(),
                 "desktop-file-utils and appstream are missing: run scripts/install-deps");
        const QString share = installed_.path() + "/share/";
        for (int i = 0; i < kIds.size(); ++i) {
            const QString id = kIds[i];
            const QString desktopFile = share + "applications/" + id + ".desktop";
            const QString metainfo = share + "metainfo/" + id + ".metainfo.xml";
            const Run entryCheck = run(validate, {desktopFile});
            // A report containing the word error fails even when the exit code is 0.
            QVERIFY2(entryCheck.exitCode == 0 && !entryCheck.output.contains("error"),
                     qPrintable(entryCheck.output));
            // The option keeps the validator off the network, so the result does not depend on a
            // connection.
            const Run metaCheck = run(appstream, {"validate", "--no-net", metainfo});
            QVERIFY2(metaCheck.exitCode == 0, qPrintable(metaCheck.output));

            const QString entry = readText(desktopFile);
            const QString exec = entryValue(entry, "Exec");
            // The first word of Exec is the program; field codes such as %F may follow it.
            QCOMPARE(exec.section(u' ', 0, 0), kPrograms[i]);
            QVERIFY(QFileInfo(installed_.path() + "/bin/" + kPrograms[i]).isExecutable());
            QCOMPARE(entryValue(entry, "Icon"), id);
            const QString meta = readText(metainfo);
            QVERIFY(meta.contains("<id>" + id + "</id>"));
            QVERIFY(
                meta.contains("<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"));
            QVERIFY(meta.contains("<binary>" + kPrograms[i] + "</binary>"));
            QVERIFY(meta.contains("<release version=\"" INKHOLD_PROJECT_VERSION "\""));
            QVERIFY(meta.contains("<caption>"));
        }
        const QString markbench =
            readText(share + "applications/example.inkhold.Markbench.desktop");
        QCOMPARE(entryValue(markbench, "Exec"), QString("markbench %F"));
        QCOMPARE(entryValue(markbench, "MimeType"), QString("text/html;"));
    }

    void installedProgramsRunFromAnyFolder()
    {
        QTemporaryDir elsewhere;
        // In the order of kPrograms, since both are read with the same index.
        const QStringList titles{"Paneweaver", "Tallyport", "Markwright Studio"};
        for (int i = 0; i < kPrograms.size(); ++i) {
            const Run version = run(installed_.path() + "/bin/" + kPrograms[i], {"--version"},
                                    QProcessEnvironment::systemEnvironment(), elsewhere.path());
            QCOMPARE(version.exitCode, 0);
            QVERIFY2(version.output.contains(titles[i] + " " INKHOLD_PROJECT_VERSION "\n"),
                     qPrintable(version.output));
        }
    }

    // Each manual page documents every option its command's --help lists, so
    // the two cannot drift apart.
    void manualPagesNameEveryOption()
    {
        QStringList commands = kPrograms;
        commands << QStringLiteral("ledgerly-sample");
        // A home of its own, so a command that ignored --help would write nowhere that matters.
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        for (const QString &command : commands) {
            const Run help = run(installed_.path() + "/bin/" + command, {"--help"}, environment);
            QCOMPARE(help.exitCode, 0);
            const Run page =
                run(QStringLiteral("gzip"),
                    {"-dc", installed_.path() + "/share/man/man1/" + command + ".1.gz"});
            QCOMPARE(page.exitCode, 0);
            QVERIFY2(page.output.contains(".TH " + command.toUpper() + " 1"), qPrintable(command));
            // Finds long options anywhere in the help text, descriptions included; from "-h,
            // --help" it captures help.
            static const QRegularExpression longOption(QStringLiteral("--([a-z][a-z-]*)"));
            auto options = longOption.globalMatch(help.output);
            int seen = 0;
            while (options.hasNext()) {
                const QString name = options.next().captured(1);
                // The page source writes the leading hyphens as \-, so --help is looked for as
                // \-\-help.
                QVERIFY2(page.output.contains("\\-\\-" + name),
                         qPrintable(command + " --" + name + " is missing from its page"));
                ++seen;
            }
            // Without a minimum, help text in which the pattern found nothing would pass with no
            // option compared.
            QVERIFY2(seen >= 2, qPrintable(command + " --help lists no options"));
        }
    }

private:
    QTemporaryDir installed_; // one install the checks of its files share
};

QTEST_MAIN(InstallTest)
#include "InstallTest.moc"
