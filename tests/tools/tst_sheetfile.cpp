// The file of "vistarel-calc --fiche", as the built program writes it: what
// it may replace and what it refuses (status 5, a French reason, nothing
// touched), and a write ended by a signal or a full disk.

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Runs the built calculator as a child process with the Brest and fransat arguments and checks
// what its --fiche option does to the file system. Some targets get a PDF; others are refused with
// status 5 and a French first line on standard error, and the folder is then left entry for entry
// as it was. folderState snapshots a folder before and after each run so the two can be compared,
// and runCalc strips the display and LC_ALL variables so the program runs without a screen.
// Further cases cover the program's own files, standard output, names that are not UTF-8, and a
// write ended by a signal or a full disk through a preloaded shim set up by environment variables.
const QStringList Brest{"--ville", "brest", "--satellite", "fransat"};
// Written to each pre-existing target and to the neighbour file; its SHA-1 in folderState shows
// whether a file was touched.
const QByteArray Earlier = "the earlier content\n";

// Each entry of a folder as ls -l would tell it apart: kind, owner, mode,
// link target, content.
QMap<QString, QString> folderState(const QString& path)
{
    // Keys are paths relative to the folder, so two snapshots of the same folder compare entry by
    // entry.
    QMap<QString, QString> state;
    // Hidden and System are included so that fifos, device nodes and dangling links are listed
    // too. Subdirectories descends into folders such as "dossier.pdf/dedans".
    QDirIterator entries(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        struct stat st {};
        // lstat, not stat, so a symlink is described as itself: a dangling link or the
        // self-pointing "boucle.pdf" still gets a mode of its own.
        lstat(QFile::encodeName(entry).constData(), &st);
        QString description =
            QStringLiteral("mode %1 owner %2 links %3").arg(st.st_mode, 0, 8).arg(st.st_uid).arg(st.st_nlink);
        // Only links and regular files get more; fifos and devices are never opened, so a snapshot
        // cannot block on a fifo.
        if (S_ISLNK(st.st_mode))
            description += QStringLiteral(" -> ") + QFileInfo(entry).symLinkTarget();
        else if (S_ISREG(st.st_mode)) {
            QFile file(entry);
            // A regular file that cannot be opened is described without its hash.
            if (file.open(QIODevice::ReadOnly))
                description +=
                    QStringLiteral(" sha ") +
                    QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
        }
        state.insert(QDir(path).relativeFilePath(entry), description);
    }
    return state;
}

bool isPdf(const QString& path)
{
    QFile file(path);
    // Checks only the five-byte PDF signature; false when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

// status is the exit code, and signalled is true when Qt reports a crash exit, as for a process
// ended by a signal. out holds the raw standard output, err standard error decoded as UTF-8.
struct Run {
    int status = -1;
    bool signalled = false;
    QByteArray out;
    QString err;
};

Run runCalc(const QStringList& arguments, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    QProcessEnvironment clean = env;
    // The display variables are removed so the calculator cannot reach a screen, and LC_ALL so it
    // cannot override the other locale variables.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL"})
        clean.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(clean);
    process.start(QStringLiteral(VISTAREL_CALC_PATH), arguments);
    // Waits at most 30 seconds for the run.
    process.waitForFinished(30000);
    return {process.exitCode(), process.exitStatus() == QProcess::CrashExit, process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

// Creates or truncates path with bytes; a failed open records a test failure.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Each slot runs the calculator in a temporary folder of its own, removed when the slot returns.
class tst_SheetFile : public QObject {
    Q_OBJECT

private slots:
    // Each kind of target: written (0) or refused (5) with its reason; in
    // both cases the rest of the folder as it was.
    void targets_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("given"); // the name given to --fiche, in the folder
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason"); // after "… dans « NAME » : "
        // Root is not held back by file permissions, so for root the read-only file is replaced
        // (status 0) rather than refused.
        const bool root = geteuid() == 0;
        QTest::newRow("absent") << "absent"
                                << "fiche.pdf" << 0 << "";
        QTest::newRow("regular, replaced with its mode") << "regular"
                                                         << "fiche.pdf" << 0 << "";
        QTest::newRow("read-only") << "read-only"
                                   << "fiche.pdf" << (root ? 0 : 5) << (root ? "" : "permission refusée.");
        QTest::newRow("another user's, kept his") << "other owner"
                                                  << "fiche.pdf" << 0 << "";
        QTest::newRow("symlink to a file") << "symlink"
                                           << "lien.pdf" << 0 << "";
        QTest::newRow("dangling symlink") << "dangling"
                                          << "lien.pdf" << 5 << "c'est un lien symbolique vers un fichier absent.";
        QTest::newRow("loop") << "loop"
                              << "boucle.pdf" << 5 << "c'est une boucle de liens symboliques.";
        QTest::newRow("fifo") << "fifo"
                              << "tube.pdf" << 5
                              << "ce n'est pas un fichier ordinaire (un périphérique, un tube ou une prise).";
        QTest::newRow("device copy") << "device"
                                     << "null.pdf" << 5
                                     << "ce n'est pas un fichier ordinaire (un périphérique, un tube ou une prise).";
        QTest::newRow("directory") << "directory"
                                   << "dossier.pdf" << 5 << "c'est un dossier.";
        QTest::newRow("hard link") << "hard link"
                                   << "fiche.pdf" << 5
                                   << "ce fichier a d'autres noms (liens physiques), qui garderaient l'ancien contenu.";
        // Kind "absent" creates nothing, so the folder "manque" does not exist; targets() replaces
        // {dir} with the temporary folder's path.
        QTest::newRow("missing folder") << "absent"
                                        << "manque/fiche.pdf" << 5 << "le dossier « {dir}/manque » n'existe pas.";
    }
    void targets()
    {
        QFETCH(QString, kind);
        QFETCH(QString, given);
        QFETCH(int, status);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // target is always fiche.pdf, the file to be written or left alone; given may be another
        // name, such as lien.pdf that leads to it.
        const QString target = dir.filePath(QStringLiteral("fiche.pdf"));
        const QByteArray path = QFile::encodeName(dir.filePath(given));
        // A neighbour whose unchanged snapshot entry shows the program wrote nothing else.
        writeFile(dir.filePath(QStringLiteral("voisin.txt")), Earlier); // never touched
        if (kind == "regular" || kind == "read-only" || kind == "other owner" || kind == "hard link") {
            writeFile(target, Earlier);
            // 0640 is set explicitly so that the mode check after a replacement compares a known
            // mode; 0444 makes the read-only case.
            QCOMPARE(chmod(QFile::encodeName(target).constData(), kind == "read-only" ? 0444 : 0640), 0);
        }
        if (kind == "other owner") {
            if (geteuid() != 0)
                QSKIP("only root writes another user's file");
            // Reached only as root; after the run the owner and group must still be these.
            QCOMPARE(chown(QFile::encodeName(target).constData(), 65534, 65534), 0); // nobody's
        }
        if (kind == "hard link")
            QCOMPARE(link(QFile::encodeName(target).constData(),
                          QFile::encodeName(dir.filePath("autre-nom.pdf")).constData()),
                     0);
        if (kind == "symlink") {
            writeFile(target, Earlier);
            // A relative target, resolved inside the folder: lien.pdf leads to fiche.pdf.
            QCOMPARE(symlink("fiche.pdf", path.constData()), 0);
        }
        if (kind == "dangling")
            QCOMPARE(symlink("nulle-part.pdf", path.constData()), 0);
        if (kind == "loop")
            QCOMPARE(symlink("boucle.pdf", path.constData()), 0);
        if (kind == "fifo")
            QCOMPARE(mkfifo(path.constData(), 0644), 0);
        if (kind == "device") {
            if (geteuid() != 0)
                QSKIP("only root makes a device node");
            // A character device node under the name null.pdf, which is not a regular file.
            QCOMPARE(mknod(path.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
        }
        if (kind == "directory")
            QVERIFY(QDir(dir.path()).mkpath(given + "/dedans"));
        struct stat before {};
        // The struct stays zeroed when fiche.pdf does not exist yet, so st_ino 0 below tells a new
        // file from a replaced one.
        lstat(QFile::encodeName(target).constData(), &before);
        // Taken after the setup, just before the run.
        QMap<QString, QString> expected = folderState(dir.path());

        const Run run = runCalc(Brest + QStringList{"--fiche", dir.filePath(given)});
        QCOMPARE(run.status, status);
        if (status == 0) {
            QVERIFY2(isPdf(target), qPrintable(run.err));
            struct stat after {};
            QCOMPARE(stat(QFile::encodeName(target).constData(), &after), 0);
            if (before.st_ino != 0) { // replaced: the same owner, group and mode
                QCOMPARE(after.st_uid, before.st_uid);
                QCOMPARE(after.st_gid, before.st_gid);
                QCOMPARE(after.st_mode, before.st_mode);
            }
            // fiche.pdf is dropped from both snapshots as the one entry meant to change. In the
            // symlink case lien.pdf must still be the same link, so the program wrote through it
            // rather than replacing it.
            expected.remove(QStringLiteral("fiche.pdf")); // the one entry that changes
            QMap<QString, QString> now = folderState(dir.path());
            now.remove(QStringLiteral("fiche.pdf"));
            QCOMPARE(now, expected);
            // On success the program's lines still go to standard output, starting with the place.
            QVERIFY(run.out.startsWith("Lieu : Brest (29200)\n"));
        } else {
            // Only the first line of standard error is compared; the name is quoted as it was
            // given.
            QCOMPARE(run.err.section(QLatin1Char('\n'), 0, 0),
                     QStringLiteral("La fiche n'a pas pu être enregistrée dans « %1 » : %2")
                         .arg(dir.filePath(given), QString(reason).replace("{dir}", dir.path())));
            // On a refusal the whole folder, fiche.pdf included, must match the snapshot.
            QCOMPARE(folderState(dir.path()), expected);
        }
    }

    // The program's own files are never written over, whatever name leads
    // to them; nor is the file that standard output goes to.
    void ownFiles_data()
    {
        QTest::addColumn<QString>("target");
        // Each row names a file the program itself reads or runs.
        QTest::newRow("database") << QStringLiteral(VISTAREL_DB);
        QTest::newRow("magnetic model") << QStringLiteral(VISTAREL_MAGNETIC_DIR "/wmm2025.wmm.cof");
        QTest::newRow("the calculator") << QStringLiteral(VISTAREL_CALC_PATH);
    }
    void ownFiles()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("raccourci.pdf"));
        // A second name in the temporary folder leads to the same file, so the refusal must hold
        // for the file reached, not just for the path given.
        QVERIFY(QFile::link(target, link));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        file.close();
        // Both names are tried, each expected to be refused with the same reason.
        for (const QString& given : {target, link}) {
            const Run run = runCalc(Brest + QStringList{"--fiche", given});
            QCOMPARE(run.status, 5);
            QVERIFY2(run.err.endsWith(" : c'est un fichier dont Vistarel a besoin.\n"), qPrintable(run.err));
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        // After both runs the file's content is byte for byte what it was.
        QVERIFY(file.readAll() == content);
    }

    // "-" is standard output: the PDF alone there, the lines on standard
    // error. The file standard output goes to is refused by its name, so
    // that the lines are not lost under the PDF.
    void standardOutput()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("sortie.txt"));
        QProcess shell;
        // The program and the output path come in as $0 and $1, so neither needs quoting in the
        // script. After the run " $?" is appended, so a clean run leaves the PDF's "%%EOF\n"
        // followed by " 0\n".
        shell.start(QStringLiteral("/bin/sh"), {"-c",
                                                "\"$0\" --ville brest --satellite fransat --fiche - >\"$1\"; "
                                                "echo \" $?\" >>\"$1\"",
                                                QStringLiteral(VISTAREL_CALC_PATH), out});
        QVERIFY(shell.waitForFinished(30000));
        QVERIFY(isPdf(out));
        QFile pdf(out);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // This proves standard output held the PDF alone, with nothing after it, and that the
        // status was 0.
        QVERIFY(pdf.readAll().endsWith("%%EOF\n 0\n"));
        QVERIFY(QString::fromUtf8(shell.readAllStandardError()).startsWith("Lieu : Brest (29200)\n"));

        // The same file named through /dev/stdout must be refused with status 5. The program's
        // lines still reach standard output, so the file then starts with them.
        shell.start(QStringLiteral("/bin/sh"),
                    {"-c", "\"$0\" --ville brest --satellite fransat --fiche /dev/stdout >\"$1\"",
                     QStringLiteral(VISTAREL_CALC_PATH), out});
        QVERIFY(shell.waitForFinished(30000));
        QCOMPARE(shell.exitCode(), 5);
        QCOMPARE(QString::fromUtf8(shell.readAllStandardError()),
                 "La fiche n'a pas pu être enregistrée dans « /dev/stdout » : c'est la sortie standard du "
                 "programme.\n");
        QFile lines(out);
        QVERIFY(lines.open(QIODevice::ReadOnly));
        QVERIFY(lines.readAll().startsWith("Lieu : Brest (29200)\n"));
    }

    // A name that is not UTF-8 is written as its bytes, and said escaped.
    void nameBytes()
    {
        QTemporaryDir dir;
        QProcess shell;
        shell.setWorkingDirectory(dir.path());
        // printf yields the bytes 0xFF 0xFE, which are not valid UTF-8. The first run writes in
        // the working folder; the second names a missing folder whose name holds the byte 0xFF.
        shell.start(QStringLiteral("/bin/sh"), {"-c",
                                                "\"$0\" --ville brest --satellite fransat --fiche "
                                                "\"$(printf '\\377\\376-fiche.pdf')\" >/dev/null; "
                                                "\"$0\" --ville brest --satellite fransat --fiche "
                                                "\"$(printf 'manque\\377/f.pdf')\"",
                                                QStringLiteral(VISTAREL_CALC_PATH)});
        QVERIFY(shell.waitForFinished(30000));
        struct stat st {};
        // The name is built from raw bytes, so the check passes only if the file exists under
        // exactly those bytes.
        QCOMPARE(stat(QByteArray(QFile::encodeName(dir.path()) + "/\xff\xfe-fiche.pdf").constData(), &st), 0);
        // More than 1000 bytes rules out an empty file.
        QVERIFY(S_ISREG(st.st_mode) && st.st_size > 1000);
        QCOMPARE(QString::fromUtf8(shell.readAllStandardError()),
                 "La fiche n'a pas pu être enregistrée dans « manque\\xFF/f.pdf » : le dossier « manque\\xFF » "
                 "n'existe pas.\n");
    }

    // Ended by a signal while the file waits for the disk, with and without
    // O_TMPFILE: the earlier file as it was, no temporary file left. A full
    // disk found then: the same, said (status 5).
    void interrupted_data()
    {
        QTest::addColumn<bool>("tmpfile");
        // Each tmpfile setting gets three signals and a full-disk row with signal 0.
        QTest::addColumn<int>("signal"); // 0: the disk is full
        for (const bool tmpfile : {true, false}) {
            const char* system = tmpfile ? "O_TMPFILE" : "no O_TMPFILE";
            QTest::addRow("SIGINT, %s", system) << tmpfile << SIGINT;
            QTest::addRow("SIGTERM, %s", system) << tmpfile << SIGTERM;
            QTest::addRow("SIGHUP, %s", system) << tmpfile << SIGHUP;
            QTest::addRow("full disk, %s", system) << tmpfile << 0;
        }
    }
    void interrupted()
    {
        QFETCH(bool, tmpfile);
        QFETCH(int, signal);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("fiche.pdf"));
        writeFile(target, Earlier);
        const QMap<QString, QString> before = folderState(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The shim is loaded into the program, and the variables set below choose the case: no
        // O_TMPFILE, the signal to raise, or ENOSPC as the error.
        env.insert("LD_PRELOAD", QStringLiteral(VISTAREL_FILE_SYSTEM_SHIM));
        // AddressSanitizer's link-order check is turned off, since a preloaded library would
        // otherwise come before it; any options already set are kept.
        env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        if (!tmpfile)
            env.insert("VISTAREL_TEST_NO_TMPFILE", "1");
        if (signal)
            env.insert("VISTAREL_TEST_SIGNAL_AT_FSYNC", QString::number(signal));
        else
            env.insert("VISTAREL_TEST_FSYNC_ERRNO", QString::number(ENOSPC));
        const Run run = runCalc(Brest + QStringList{"--fiche", target}, env);
        if (signal) {
            // A signal must end the program as a crash, not with an exit code.
            QVERIFY2(run.signalled, qPrintable(run.err));
        } else {
            QCOMPARE(run.status, 5);
            QCOMPARE(run.err, QStringLiteral("La fiche n'a pas pu être enregistrée dans « %1 » : plus de place sur "
                                             "le disque.\n")
                                  .arg(target));
        }
        // In every row the folder, with its earlier fiche.pdf and no leftover temporary file, must
        // match the snapshot taken before the run.
        QCOMPARE(folderState(dir.path()), before);
    }
};

// A QCoreApplication is enough, since the tests only start processes and read files.
QTEST_GUILESS_MAIN(tst_SheetFile)
#include "tst_sheetfile.moc"
