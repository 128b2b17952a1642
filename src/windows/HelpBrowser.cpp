#include "HelpBrowser.h"

#include "ShownText.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTextDocument>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr qint64 BytesPerMegabyte = 1 << 20;

// Opens a regular file for reading. On Unix without blocking (a FIFO put in
// its place since it was checked would otherwise wait for a writer for ever),
// and checked again once open.
bool openRegularFile(QFile& file)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    return file.open(QIODevice::ReadOnly);
#endif
}

} // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {}

void HelpBrowser::setFolderOf(const QUrl& page)
{
    m_folder = QDir(QFileInfo(page.toLocalFile()).absolutePath()).canonicalPath();
}

// Another page (not a place in the same page): its pictures are asked for anew.
void HelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    const QUrl page = source().resolved(name).adjusted(QUrl::RemoveFragment);
    if (page != source().adjusted(QUrl::RemoveFragment)) {
        m_pageDecodedBytes = 0;
        if (!m_refused.isEmpty()) {
            m_refused.clear();
            emit refusedPicturesChanged();
        }
    }
    QTextBrowser::doSetSource(name, type);
}

QString HelpBrowser::read(const QUrl& url, qint64 maxBytes, QByteArray& bytes) const
{
    if (!url.isLocalFile())
        return QStringLiteral("« %1 » n'est pas un fichier de l'aide").arg(url.toDisplayString());
    const QString path = url.toLocalFile();
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("le fichier « %1 » est introuvable").arg(shown);
    const QString real = info.canonicalFilePath();
    if (m_folder.isEmpty() || !real.startsWith(m_folder + QLatin1Char('/')))
        return QStringLiteral("« %1 » n'est pas dans le dossier de l'aide").arg(shown);
    const QFileInfo target(real);
    if (!target.isFile()) // a directory, a device, a FIFO, a socket
        return QStringLiteral("« %1 » n'est pas un fichier ordinaire").arg(shown);
    const QString tooLarge = QStringLiteral("« %1 » dépasse %2 Mo").arg(shown).arg(maxBytes / BytesPerMegabyte);
    if (target.size() > maxBytes)
        return tooLarge;
    QFile file(real);
    if (!openRegularFile(file))
        return QStringLiteral("« %1 » ne peut pas être lu").arg(shown);
    bytes = file.read(maxBytes + 1); // it may have grown since
    if (bytes.size() > maxBytes) {
        bytes.clear();
        return tooLarge;
    }
    return {};
}

QString HelpBrowser::decodePicture(const QUrl& url, QByteArray& bytes, QImage& picture)
{
    const QString shown = QDir::toNativeSeparators(url.toLocalFile());
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxPictureSidePx || size.height() > MaxPictureSidePx)
        return QStringLiteral("« %1 » n'est pas une image de %2 x %2 pixels au plus").arg(shown).arg(MaxPictureSidePx);
    // The depth the reader will decode to; 8 bytes a pixel, the deepest
    // common one, when the header does not say.
    const QImage::Format format = reader.imageFormat();
    const int bitsPerPixel = format == QImage::Format_Invalid ? 64 : QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 bytesPerLine = (qint64(size.width()) * bitsPerPixel + 31) / 32 * 4;
    const qint64 decodedBytes = bytesPerLine * size.height();
    if (decodedBytes > MaxPictureDecodedBytes)
        return QStringLiteral("« %1 » occuperait %2 Mo une fois décodée, plus que les %3 Mo permis")
            .arg(shown)
            .arg((decodedBytes + BytesPerMegabyte - 1) / BytesPerMegabyte)
            .arg(MaxPictureDecodedBytes / BytesPerMegabyte);
    if (m_pageDecodedBytes + decodedBytes > MaxPageDecodedBytes)
        return QStringLiteral("« %1 » dépasserait les %2 Mo d'images permis pour une page")
            .arg(shown)
            .arg(MaxPageDecodedBytes / BytesPerMegabyte);
    // Qt's own limit as well, should a reader allocate more than its header says.
    reader.setAllocationLimit(int(MaxPictureDecodedBytes / BytesPerMegabyte));
    if (!reader.read(&picture))
        return QStringLiteral("« %1 » n'est pas une image lisible").arg(shown);
    m_pageDecodedBytes += decodedBytes;
    return {};
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = source().resolved(name);
    QByteArray bytes;
    switch (type) {
    case QTextDocument::HtmlResource:
    case QTextDocument::MarkdownResource: {
        const QString problem = read(url, MaxPageBytes, bytes);
        if (problem.isEmpty())
            return bytes;
        return QStringLiteral("<html lang=\"fr\"><body><h2>Page non affichée</h2><p>Cette page de l'aide ne peut pas "
                              "être affichée : %1.</p></body></html>")
            .arg(withoutBidiControls(problem).toHtmlEscaped());
    }
    case QTextDocument::ImageResource: {
        QImage picture;
        QString problem = read(url, MaxPictureBytes, bytes);
        if (problem.isEmpty())
            problem = decodePicture(url, bytes, picture);
        if (problem.isEmpty())
            return picture;
        const QString sentence =
            QStringLiteral("Une image de cette page ne peut pas être affichée : %1.").arg(withoutBidiControls(problem));
        if (!m_refused.contains(sentence)) {
            m_refused << sentence;
            emit refusedPicturesChanged();
        }
        // Kept by the document in place of the picture: asked for once.
        QImage nothing(1, 1, QImage::Format_ARGB32);
        nothing.fill(Qt::transparent);
        return nothing;
    }
    default: {
        // Style sheets: the page shows without them.
        const QString problem = read(url, MaxPageBytes, bytes);
        return problem.isEmpty() ? QVariant(bytes) : QVariant();
    }
    }
}
