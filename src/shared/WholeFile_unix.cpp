#include "WholeFile.h"

#include "PrintableText.h"

#include <QRandomGenerator>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The signals that end a program politely: ^C, kill, a closed terminal.
constexpr std::array CleanedSignals{SIGINT, SIGTERM, SIGHUP};

// The temporary file while it has a name in its folder, for the handler:
// plain memory, since a handler may only call async-signal-safe functions.
volatile std::sig_atomic_t tempNamed = 0;
char tempName[PATH_MAX];
std::array<struct sigaction, CleanedSignals.size()> previousActions{};

extern "C" void removeTempAndEnd(int signal)
{
    if (tempNamed)
        unlink(tempName);
    // What the signal did before; raised again, it acts once this returns.
    for (std::size_t i = 0; i < CleanedSignals.size(); ++i) {
        if (CleanedSignals[i] == signal)
            sigaction(signal, &previousActions[i], nullptr);
    }
    raise(signal);
}

// The handler, for the time of one write; a signal the program ignores
// (nohup's SIGHUP) stays ignored.
class SignalCleanup {
public:
    SignalCleanup()
    {
        struct sigaction action {};
        action.sa_handler = removeTempAndEnd;
        sigemptyset(&action.sa_mask);
        for (const int signal : CleanedSignals)
            sigaddset(&action.sa_mask, signal);
        for (std::size_t i = 0; i < CleanedSignals.size(); ++i) {
            sigaction(CleanedSignals[i], nullptr, &previousActions[i]);
            if (previousActions[i].sa_handler != SIG_IGN)
                sigaction(CleanedSignals[i], &action, nullptr);
        }
    }
    ~SignalCleanup()
    {
        for (std::size_t i = 0; i < CleanedSignals.size(); ++i)
            sigaction(CleanedSignals[i], &previousActions[i], nullptr);
    }
    SignalCleanup(const SignalCleanup&) = delete;
    SignalCleanup& operator=(const SignalCleanup&) = delete;
};

// Those signals held back while a name is given to the temporary file or
// taken from it, so that the handler always knows whether it has one.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : CleanedSignals)
            sigaddset(&held, signal);
        sigprocmask(SIG_BLOCK, &held, &m_before);
    }
    ~SignalsHeld()
    {
        const int saved = errno;
        sigprocmask(SIG_SETMASK, &m_before, nullptr);
        errno = saved;
    }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t m_before;
};

void nameTemp(const QByteArray& name)
{
    std::memcpy(tempName, name.constData(), std::size_t(name.size()) + 1);
    tempNamed = 1;
}

// Signals held.
void forgetTemp(bool remove)
{
    if (remove && tempNamed)
        unlink(tempName);
    tempNamed = 0;
}

// The folder part of a name ("." for a bare name) and the last part.
QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray lastPartOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// A free name beside the target: "fiche.pdf.vistarel-k3Xw9q", the target's
// part cut so that the whole fits a folder entry (255 bytes).
QByteArray tempNameBeside(const QByteArray& folder, const QByteArray& target)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray suffix(".vistarel-");
    for (int i = 0; i < 6; ++i)
        suffix += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
    return folder + '/' + lastPartOf(target).left(NAME_MAX - suffix.size()) + suffix;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What is written and where, once the target is known to be fit.
struct Target {
    QByteArray path;               // the file itself, past any symbolic link
    std::optional<struct stat> st; // the file replaced, if any
};

// The target past its links, or why it may not be written.
QString checkTarget(const QByteArray& given, const QStringList& keptFiles, Target& target)
{
    struct stat link {};
    if (lstat(given.constData(), &link) != 0) {
        if (errno != ENOENT)
            return fileErrorReason(errno);
        const QByteArray folder = folderOf(given);
        struct stat st {};
        if (stat(folder.constData(), &st) != 0)
            return errno == ENOENT ? QStringLiteral("le dossier « %1 » n'existe pas")
                                         .arg(printableText(decodeArgument(folder.constData())))
                                   : fileErrorReason(errno);
        if (!S_ISDIR(st.st_mode))
            return QStringLiteral("« %1 » n'est pas un dossier").arg(printableText(decodeArgument(folder.constData())));
        target.path = given;
        return {};
    }
    struct stat st = link;
    target.path = given;
    if (S_ISLNK(link.st_mode)) {
        if (stat(given.constData(), &st) != 0)
            return errno == ENOENT  ? QStringLiteral("c'est un lien symbolique vers un fichier absent")
                   : errno == ELOOP ? QStringLiteral("c'est une boucle de liens symboliques")
                                    : fileErrorReason(errno);
        char* resolved = realpath(given.constData(), nullptr);
        if (!resolved)
            return fileErrorReason(errno);
        target.path = resolved;
        std::free(resolved);
    }
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("c'est un dossier");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("ce n'est pas un fichier ordinaire (un périphérique, un tube ou une prise)");
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat output {};
        if (fstat(stream, &output) == 0 && sameFile(output, st))
            return stream == STDOUT_FILENO ? QStringLiteral("c'est la sortie standard du programme")
                                           : QStringLiteral("c'est la sortie d'erreur du programme");
    }
    for (const QString& kept : keptFiles) {
        struct stat own {};
        if (stat(encodeArgument(kept).constData(), &own) == 0 && sameFile(own, st))
            return QStringLiteral("c'est un fichier dont Vistarel a besoin");
    }
    if (st.st_nlink > 1)
        return QStringLiteral("ce fichier a d'autres noms (liens physiques), qui garderaient l'ancien contenu");
    if (access(target.path.constData(), W_OK) != 0)
        return fileErrorReason(errno);
    target.st = st;
    return {};
}

// Every byte, despite short writes and interruptions.
bool writeAll(int fd, const QByteArray& bytes)
{
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = write(fd, at, std::size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

// The replaced file's owner and permissions, then the bytes, on the disk.
// errno says why not.
QString fill(int fd, const Target& target, const QByteArray& bytes)
{
    if (target.st) {
        struct stat own {};
        if (fstat(fd, &own) != 0)
            return fileErrorReason(errno);
        if ((own.st_uid != target.st->st_uid || own.st_gid != target.st->st_gid) &&
            fchown(fd, target.st->st_uid, target.st->st_gid) != 0)
            return QStringLiteral("son propriétaire ne pourrait pas être gardé (le fichier d'un autre utilisateur)");
        if (fchmod(fd, target.st->st_mode & 07777) != 0)
            return fileErrorReason(errno);
    }
    if (!writeAll(fd, bytes) || fsync(fd) != 0)
        return fileErrorReason(errno);
    return {};
}

// The folder's entries on the disk too; not every file system can.
void syncFolder(const QByteArray& folder)
{
    const int fd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// An unnamed file in the folder (O_TMPFILE), which vanishes with the program
// until it is given its name; -1 where the file system has none (vfat, exFAT,
// some network file systems), with errno for any other failure.
int openUnnamed(const QByteArray& folder, bool* unsupported)
{
#ifdef O_TMPFILE
    const int fd = open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    *unsupported = fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL);
    return fd;
#else
    (void)folder;
    *unsupported = true;
    return -1;
#endif
}

// Gives the unnamed file its name: the target's when there is none yet, else
// a name beside it that then replaces the target. Empty once done.
QString publishUnnamed(int fd, const QByteArray& folder, const Target& target, bool* noProc)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    SignalsHeld held;
    if (!target.st) {
        if (linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.path.constData(), AT_SYMLINK_FOLLOW) == 0)
            return {};
        *noProc = errno == ENOENT;
        return errno == EEXIST ? QStringLiteral("un fichier de ce nom est apparu pendant l'écriture")
                               : fileErrorReason(errno);
    }
    const QByteArray temp = tempNameBeside(folder, target.path);
    if (linkat(AT_FDCWD, self.constData(), AT_FDCWD, temp.constData(), AT_SYMLINK_FOLLOW) != 0) {
        *noProc = errno == ENOENT;
        return fileErrorReason(errno);
    }
    // Signals are held from the link to the rename: the name never outlives them.
    nameTemp(temp);
    if (rename(temp.constData(), target.path.constData()) != 0) {
        const int error = errno;
        forgetTemp(true);
        return fileErrorReason(error);
    }
    forgetTemp(false);
    return {};
}

// The same with a named temporary file, where no unnamed one can be made.
QString writeThroughNamed(const QByteArray& folder, const Target& target, const QByteArray& bytes)
{
    int fd = -1;
    QByteArray temp;
    {
        SignalsHeld held;
        for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
            temp = tempNameBeside(folder, target.path);
            fd = open(temp.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST)
                return fileErrorReason(errno);
        }
        if (fd < 0)
            return fileErrorReason(EEXIST);
        nameTemp(temp);
    }
    QString failure = fill(fd, target, bytes);
    if (close(fd) != 0 && failure.isEmpty())
        failure = fileErrorReason(errno);
    SignalsHeld held;
    if (failure.isEmpty() && rename(temp.constData(), target.path.constData()) != 0)
        failure = fileErrorReason(errno);
    forgetTemp(!failure.isEmpty());
    return failure;
}

} // namespace

QString fileErrorReason(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("fichier ou dossier absent");
    case EACCES:
    case EPERM:
        return QStringLiteral("permission refusée");
    case EROFS:
        return QStringLiteral("le disque est en lecture seule");
    case ENOSPC:
        return QStringLiteral("plus de place sur le disque");
    case EDQUOT:
        return QStringLiteral("quota de disque dépassé");
    case EFBIG:
        return QStringLiteral("fichier trop grand pour ce disque");
    case ENAMETOOLONG:
        return QStringLiteral("nom de fichier trop long");
    case EISDIR:
        return QStringLiteral("c'est un dossier");
    case ENOTDIR:
        return QStringLiteral("une partie du chemin n'est pas un dossier");
    case ELOOP:
        return QStringLiteral("trop de liens symboliques (une boucle ?)");
    case EINVAL:
    case EILSEQ:
        return QStringLiteral("nom de fichier refusé par ce disque");
    case EIO:
        return QStringLiteral("erreur d'entrée-sortie (disque ou support défectueux ?)");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("trop de fichiers ouverts");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("fichier occupé par un autre programme");
    case EEXIST:
        return QStringLiteral("le fichier existe déjà");
    case EMLINK:
        return QStringLiteral("trop de liens vers ce fichier");
    case EXDEV:
        return QStringLiteral("le fichier est sur un autre disque");
    default:
        return QStringLiteral("erreur système n° %1").arg(error);
    }
}

QString writeWholeFile(const QString& path, const QByteArray& bytes, const QStringList& keptFiles)
{
    const QByteArray given = encodeArgument(path);
    if (given.isEmpty())
        return QStringLiteral("le nom de fichier est vide");
    if (given.contains('\0'))
        return fileErrorReason(EINVAL);
    Target target;
    if (QString refused = checkTarget(given, keptFiles, target); !refused.isEmpty())
        return refused;
    const QByteArray folder = folderOf(target.path);
    if (folder.size() + NAME_MAX >= PATH_MAX)
        return fileErrorReason(ENAMETOOLONG);
    const SignalCleanup cleanup;
    bool unsupported = false;
    const int fd = openUnnamed(folder, &unsupported);
    if (fd < 0 && !unsupported)
        return fileErrorReason(errno);
    if (fd >= 0) {
        QString failure = fill(fd, target, bytes);
        bool noProc = false;
        if (failure.isEmpty())
            failure = publishUnnamed(fd, folder, target, &noProc);
        const int closed = close(fd);
        if (!noProc) {
            if (failure.isEmpty() && closed == 0)
                syncFolder(folder);
            return failure;
        }
        // Without /proc the unnamed file cannot be named: write it again with a name.
    }
    const QString failure = writeThroughNamed(folder, target, bytes);
    if (failure.isEmpty())
        syncFolder(folder);
    return failure;
}
