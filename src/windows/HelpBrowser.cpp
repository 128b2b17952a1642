#include "HelpBrowser.h"

#include "ShownText.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessibleWidget>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr qint64 BytesPerMegabyte = 1 << 20;
// The characters that mark where a frame (a table, a cell) starts and ends
// in a document's raw text (Qt's QTextBeginningOfFrame and QTextEndOfFrame).
constexpr char16_t FrameStart = 0xfdd0;
constexpr char16_t FrameEnd = 0xfdd1;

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

// The help page as a screen reader finds it: a document (Qt's own interface
// calls a text browser a static text, which readers announce as a label and
// do not browse), named by the widget's accessible name, its text read
// through the text interface in the page's character positions.
class HelpPageAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit HelpPageAccessible(HelpBrowser* page) : QAccessibleWidget(page, QAccessible::Document) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Selection: the page's one selection, made with the mouse or found.
    void selection(int index, int* start, int* end) const override
    {
        const QTextCursor cursor = page()->textCursor();
        const bool has = index == 0 && cursor.hasSelection();
        *start = has ? cursor.selectionStart() : 0;
        *end = has ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return page()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index != 0)
            return;
        QTextCursor cursor = page()->textCursor();
        cursor.clearSelection();
        page()->setTextCursor(cursor);
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            page()->setTextCursor(range(start, end));
    }

    int cursorPosition() const override { return page()->textCursor().position(); }
    void setCursorPosition(int position) override { page()->setTextCursor(range(position, position)); }

    // The page's characters from start to end, as in its plain text but for
    // the no-break spaces: paragraphs, lines and the edges of tables end with
    // a line feed, one character for one.
    QString text(int start, int end) const override
    {
        const int last = characterCount();
        start = std::clamp(start, 0, last);
        end = std::clamp(end, start, last);
        QString said = page()->document()->toRawText().mid(start, end - start);
        for (QChar& c : said) {
            if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == FrameStart || c == FrameEnd)
                c = QLatin1Char('\n');
        }
        return said;
    }
    // The segment before (after) the one at the offset: the nearest one, not
    // empty, that ends where that one starts (starts where it ends). Qt's
    // boundaries give a word again from the position just past it.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        const int from = boundaries(offset, boundary).first;
        for (int position = from - 1; position >= 0; --position) {
            const QPair<int, int> at = boundaries(position, boundary);
            if (at.first < at.second && at.second <= from)
                return textOf(at, start, end);
        }
        return textOf({0, 0}, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        const int to = boundaries(offset, boundary).second;
        const int last = characterCount();
        for (int position = to; position <= last; ++position) {
            const QPair<int, int> at = boundaries(position, boundary);
            if (at.first < at.second && at.first >= to)
                return textOf(at, start, end);
        }
        return textOf({last, last}, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        return textOf(boundaries(offset, boundary), start, end);
    }
    int characterCount() const override { return page()->document()->characterCount() - 1; }

    // Screen coordinates, in pixels.
    QRect characterRect(int offset) const override
    {
        QRect box = page()->cursorRect(range(offset, offset));
        const QRect next = page()->cursorRect(range(offset + 1, offset + 1));
        if (offset < characterCount() && next.top() == box.top() && next.left() > box.left())
            box.setRight(next.left() - 1); // the character's width, on one line
        return box.translated(page()->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint inDocument = page()->viewport()->mapFromGlobal(point) + scrolled();
        return page()->document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
    }
    // Scrolls the page to show the text, leaving the cursor where it is.
    void scrollToSubstring(int start, int end) override
    {
        // A long page is laid out bit by bit after it is shown, and the scroll
        // bar learns the page's height from a timer: both made whole at once.
        QAbstractTextDocumentLayout* layout = page()->document()->documentLayout();
        emit layout->documentSizeChanged(layout->documentSize());
        const QRect text = page()->cursorRect(range(start, start)).united(page()->cursorRect(range(end, end)));
        const QRect view = page()->viewport()->rect();
        QScrollBar* vertical = page()->verticalScrollBar();
        if (text.top() < view.top() || text.height() > view.height())
            vertical->setValue(vertical->value() + text.top() - view.top());
        else if (text.bottom() > view.bottom())
            vertical->setValue(vertical->value() + text.bottom() - view.bottom());
    }
    // The run of characters of one format around the offset: weight, style and size.
    QString attributes(int offset, int* start, int* end) const override
    {
        const int count = characterCount();
        if (offset < 0 || offset > count) {
            *start = *end = -1;
            return {};
        }
        const QTextBlock block = page()->document()->findBlock(offset);
        *start = block.position();
        *end = block.position() + block.length() - 1;
        QTextCharFormat format = block.charFormat();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.contains(offset)) {
                *start = fragment.position();
                *end = fragment.position() + fragment.length();
                format = fragment.charFormat();
                break;
            }
        }
        const QFont font = format.font();
        QString said = QStringLiteral("font-weight:%1;font-style:%2;")
                           .arg(QLatin1String(font.bold() ? "bold" : "normal"),
                                QLatin1String(font.italic() ? "italic" : "normal"));
        if (font.pointSizeF() > 0)
            said += QStringLiteral("font-size:%1pt;").arg(qRound(font.pointSizeF()));
        if (format.isAnchor())
            said += QStringLiteral("text-underline-style:solid;text-underline-type:single;");
        return said;
    }

private:
    HelpBrowser* page() const { return static_cast<HelpBrowser*>(widget()); }
    QPoint scrolled() const { return {page()->horizontalScrollBar()->value(), page()->verticalScrollBar()->value()}; }
    // A cursor over the characters from start to end, both within the page.
    QTextCursor range(int start, int end) const
    {
        QTextCursor cursor(page()->document());
        const int last = characterCount();
        cursor.setPosition(std::clamp(start, 0, last));
        cursor.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
        return cursor;
    }
    QPair<int, int> boundaries(int offset, QAccessible::TextBoundaryType boundary) const
    {
        return QAccessible::qAccessibleTextBoundaryHelper(range(offset, offset), boundary);
    }
    QString textOf(QPair<int, int> segment, int* start, int* end) const
    {
        *start = segment.first;
        *end = segment.second;
        return text(segment.first, segment.second);
    }
};

QAccessibleInterface* helpPageAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(HelpBrowser::staticMetaObject.className()))
        return new HelpPageAccessible(static_cast<HelpBrowser*>(object));
    return nullptr;
}

} // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    static const bool accessibleInstalled = (QAccessible::installFactory(helpPageAccessible), true);
    Q_UNUSED(accessibleInstalled);
}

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
    // Qt's own limit as well, should a reader allocate more than its header
    // says: 4 bytes a pixel of the largest side, as its PNG reader needs for a
    // palette picture (64 MB for 4096 x 4096, 16 MB once decoded).
    constexpr qint64 ReaderBytesPerPixel = 4;
    reader.setAllocationLimit(
        int(qint64(MaxPictureSidePx) * MaxPictureSidePx * ReaderBytesPerPixel / BytesPerMegabyte));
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
